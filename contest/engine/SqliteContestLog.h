#pragma once

#include "ContestLog.h"
#include "StatementCache.h"

namespace korvan {

// The contest log on `tbllog` of dbcontest.mdb.
class SqliteContestLog final : public ContestLog {
public:
    explicit SqliteContestLog(QSqlDatabase database) : m_sql(std::move(database)) {}

    QStringList callsBeginningWith(const QString& typed, const LogScope& scope,
                                   int limit) override;
    std::vector<Moment> moments(const QString& call, const LogScope& scope) override;
    std::vector<ContestQso> qsosOfCall(const QString& call) override;
    int countWithCall() override;
    QString lastReceivedExchange() override;
    bool insert(const ContestQso& qso, QString* error) override;
    std::vector<BandCounts> countsOnBands(const QStringList& bands) override;
    std::vector<std::optional<double>> pointSumsOnBands(const QStringList& bands) override;

private:
    int count(const QString& sql, const QVariantList& values);

    StatementCache m_sql;
};

}  // namespace korvan
