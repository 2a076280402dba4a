#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "LogScratch.h"

namespace db {
class Transaction;
}

namespace korvan {

// The scratch as a temporary table on the connection of dbcontest.mdb that the engine's log
// uses, so the re-stored rows join the same transaction. The multi-contest logger's scratch
// table `tbllogTemp` (its QTC records) is never touched.
class SqliteLogScratch final : public LogScratch {
public:
    explicit SqliteLogScratch(QSqlDatabase database);
    ~SqliteLogScratch() override;

    bool begin(QString* error) override;
    std::optional<ContestQso> next() override;
    QString error() const override { return m_error; }
    bool commit(QString* error) override;
    void rollback() override;

private:
    bool exec(const QString& sql, QString* error);

    QSqlDatabase m_db;
    std::unique_ptr<db::Transaction> m_tx;
    std::unique_ptr<QSqlQuery> m_rows;
    QString m_error;
};

}  // namespace korvan
