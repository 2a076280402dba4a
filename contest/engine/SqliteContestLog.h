#pragma once

#include "StatementCache.h"
#include "contest/engine/ContestLog.h"
#include "ui/WorkProgress.h"

namespace korvan {

// The contest log on `tbllog` of dbcontest.mdb.
//
// The per-band totals and the list of logged calls are kept in tables of their own that
// triggers on `tbllog` update in the same transaction as every insert, edit and delete,
// whichever program writes, so the totals after a store and the partial-call list read a handful
// of rows instead of counting the log. keepTotals() builds them from the log the first time a
// file is opened here, and again when a file holds them in an older shape; without them (a
// read-only file, a log whose key columns allow NULL) the same answers come from the log itself.
class SqliteContestLog final : public ContestLog {
public:
    explicit SqliteContestLog(QSqlDatabase database, QString fileName = {}, QString openError = {});

    // Rows of the log counted at a time while the totals are built.
    static constexpr qint64 kRowsPerStep = 50000;

    // Builds the log's indexes that Korvan's questions seek, and creates the totals, the calls
    // list, their triggers and indexes when the file lacks them or holds them in an older shape,
    // and builds the date index again when it was built with an older reading of two-digit years;
    // drops the indexes no logger uses any more. False with the reason when it cannot. Building
    // them takes seconds on a large log: `progress` hears each part of the build, step by step,
    // from the start on, and beforehand whether the log is large enough for that.
    bool keepTotals(QString* error, const ForeseenProgress& progress = {},
                    qint64 rowsPerStep = kRowsPerStep);
    bool totalsKept() const { return m_totalsKept; }

    QStringList callsBeginningWith(const QString& typed, const LogScope& scope, int limit) override;
    std::vector<Moment> moments(const QString& call, const LogScope& scope) override;
    std::vector<ContestQso> qsosOfCall(const QString& call) override;
    std::optional<int> countWithCall() override;
    std::optional<qint64> othersVersion() override { return m_sql.dataVersion(); }
    std::optional<QString> lastReceivedExchange() override;
    bool hasCall(const QString& call, const LogScope& scope) override;
    bool markWorked(Mark mark, const QString& value, const MarkScope& scope) override;
    QStringList secondMarksBeginningWith(const QString& typed, const QString& band,
                                         int limit) override;
    QStringList secondMarksWithReport(const QString& band, const QString& report,
                                      int limit) override;
    bool insert(const ContestQso& qso, QString* error) override;
    std::optional<std::vector<BandTotals>> totalsOnBands(const QStringList& bands,
                                                         bool withPoints) override;
    bool recountTotals() override;
    void openSnapshot() override { m_sql.openSnapshot(); }
    void closeSnapshot() override { m_sql.closeSnapshot(); }
    QString takeError() override { return m_sql.takeError(); }
    ReadsDone takeReads(const FailureNotice& told) override { return m_sql.takeReads(told); }

private:
    // Nothing when the log cannot be read. `read` gets the statement read.
    std::optional<QStringList> readCallsBeginningWith(const QString& typed, const LogScope& scope,
                                                      int limit, QString* read);
    std::optional<qint64> number(const QString& sql, const QVariantList& values);
    bool any(const QString& sql, const QVariantList& values);
    QStringList texts(const QString& sql, const QVariantList& values);
    std::optional<BandTotals> countedTotals(const QString& band, bool withPoints);
    std::optional<std::vector<BandTotals>> keptTotals(const QStringList& bands, bool withPoints);
    std::optional<BandTotals> keptTotalsOf(const QString& band, bool withPoints);
    std::optional<double> pointSum(const QString& band);

    // The partial-call list read last, while the reads are remembered: a complete list answers
    // the texts that extend its own.
    struct PartialList {
        quint64 generation = 0;
        QString typed;
        LogScope scope;
        int limit = 0;
        QStringList calls;
        QString sql;  // the read it came from
    };

    StatementCache m_sql;
    bool m_totalsKept = false;
    std::optional<PartialList> m_partial;
};

}  // namespace korvan
