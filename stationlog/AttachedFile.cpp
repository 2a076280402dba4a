#include "AttachedFile.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"

AttachedFile::AttachedFile(QSqlDatabase database, const QString& path, const QString& alias)
    : m_db(std::move(database)), m_alias(alias) {
    QSqlQuery q(m_db);
    // A detach that failed earlier would block the alias for good: let it go first.
    if (q.exec(QStringLiteral("PRAGMA database_list"))) {
        bool attached = false;
        while (q.next())
            attached = attached || q.value(1).toString() == m_alias;
        q.finish();
        if (attached)
            q.exec(QStringLiteral("DETACH DATABASE %1").arg(m_alias));
    }
    m_ok = q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(m_alias));
    if (m_ok) {
        q.bindValue(0, path);
        m_ok = q.exec();
    }
    if (!m_ok)
        m_error = m_db.isOpen() ? db::errorText(q) : db::errorText(m_db);
}

AttachedFile::~AttachedFile() {
    if (!m_ok)
        return;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("DETACH DATABASE %1").arg(m_alias));
}
