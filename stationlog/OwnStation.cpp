#include "OwnStation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include "db/Database.h"

bool OwnStation::load(QString* error) {
    QSqlQuery q(m_contest);
    if (!q.exec(QStringLiteral("SELECT id, ccall, GradN, MinN, GradE, MinE, Shir, Dolg FROM tbltit "
                               "ORDER BY id LIMIT 1"))) {
        *error = db::errorText(q.lastError());
        return false;
    }
    if (!q.next())
        return true;
    m_rowId = q.value(0).toLongLong();
    const QString fields[] = {QStringLiteral("ccall"), QStringLiteral("GradN"),
                              QStringLiteral("MinN"),  QStringLiteral("GradE"),
                              QStringLiteral("MinE"),  QStringLiteral("Shir"),
                              QStringLiteral("Dolg")};
    int column = 1;
    for (const QString& field : fields)
        m_stored.insert(field, q.value(column++).toString());
    return true;
}

bool OwnStation::store(const Fields& fields, QString* error) {
    if (!m_contest.isOpen() || m_rowId == 0)
        return true;
    QStringList sets;
    QVariantList values;
    for (const auto& [field, text] : fields) {
        if (text != m_stored.value(field)) {
            sets << field + QStringLiteral("=?");
            values << text;
        }
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery q(m_contest);
    bool ok = q.prepare(QStringLiteral("UPDATE tbltit SET %1 WHERE id=?").arg(sets.join(',')));
    if (ok) {
        int i = 0;
        for (const QVariant& v : values)
            q.bindValue(i++, v);
        q.bindValue(i, m_rowId);
        ok = q.exec();
    }
    if (!ok) {
        *error = db::errorText(q.lastError());
        return false;
    }
    for (const auto& [field, text] : fields)
        m_stored.insert(field, text);
    return true;
}
