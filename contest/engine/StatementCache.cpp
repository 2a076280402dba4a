#include "StatementCache.h"

#include "db/Database.h"

#include <QSqlError>

namespace korvan {

QSqlQuery* StatementCache::run(const QString& sql, const QVariantList& values) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            m_error = db::errorText(query->lastError());
            return nullptr;
        }
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    QSqlQuery* query = it->second.get();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        m_error = db::errorText(query->lastError());
        query->finish();
        return nullptr;
    }
    return query;
}

}  // namespace korvan
