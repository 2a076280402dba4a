#include "StatementCache.h"

#include "db/Database.h"

#include <QSqlError>

namespace korvan {

QSqlQuery* StatementCache::run(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen()) {
        fail(m_openError);
        return nullptr;
    }
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            fail(db::errorText(query->lastError()));
            return nullptr;
        }
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    QSqlQuery* query = it->second.get();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        fail(db::errorText(query->lastError()));
        query->finish();
        return nullptr;
    }
    m_succeeded = true;
    return query;
}

void StatementCache::fail(const QString& reason) {
    if (!m_error.isEmpty())
        return;
    // The operator always learns which file failed, even when the driver gives no reason.
    const QString why = reason.trimmed().isEmpty()
                            ? QStringLiteral("нет связи с базой данных")
                            : reason.trimmed();
    m_error = m_fileName.isEmpty() ? why : m_fileName + QStringLiteral(": ") + why;
}

QString StatementCache::takeError() { return std::exchange(m_error, QString()); }

}  // namespace korvan
