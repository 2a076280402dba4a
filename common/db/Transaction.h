#pragma once

#include <QSqlDatabase>
#include <QString>

namespace db {

// Begins a transaction; rolls it back on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(QSqlDatabase database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return m_active; }
    bool commit();
    QString errorText() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};

}  // namespace db
