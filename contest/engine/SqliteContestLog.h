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
    bool hasCall(const QString& call, const LogScope& scope) override;
    bool markWorked(Mark mark, const QString& value, const MarkScope& scope) override;
    QStringList secondMarksBeginningWith(const QString& typed, const QString& band,
                                         int limit) override;
    QStringList secondMarksWithReport(const QString& band, const QString& report,
                                      int limit) override;
    bool insert(const ContestQso& qso, QString* error) override;
    std::vector<BandCounts> countsOnBands(const QStringList& bands) override;
    std::vector<std::optional<double>> pointSumsOnBands(const QStringList& bands) override;

private:
    int count(const QString& sql, const QVariantList& values);
    bool any(const QString& sql, const QVariantList& values);
    QStringList texts(const QString& sql, const QVariantList& values);

    StatementCache m_sql;
};

}  // namespace korvan
