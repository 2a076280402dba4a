#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>

namespace korvan {

// Prepared statements of one connection, prepared on first use and kept, so the lookups that run
// on every key release do not parse their SQL again.
class StatementCache {
public:
    explicit StatementCache(QSqlDatabase database) : m_db(std::move(database)) {}

    // Binds the values in order and executes; nullptr (with the reason in lastError()) when the
    // statement cannot be prepared or run. The caller reads the rows and calls finish().
    QSqlQuery* run(const QString& sql, const QVariantList& values);
    QString lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    QString m_error;
};

// A text for a NOT NULL column: a null QString would bind as NULL.
inline QVariant textValue(const QString& s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

}  // namespace korvan
