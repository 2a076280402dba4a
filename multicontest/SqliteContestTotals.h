#pragma once

#include <QSqlDatabase>

#include "ContestTotals.h"
#include "StatementCache.h"
#include "ui/WorkProgress.h"

namespace quenta {

// Quenta's totals on `tbllog` of dbcontest.mdb, and the indexes of Quenta's questions on it
// (each program builds only its own objects on the log).
//
// The counts of each contest key and band are kept in tables of Quenta's own (`quenta_` names)
// that triggers on `tbllog` update in the same transaction as every insert, edit and delete,
// whichever program writes: the QSOs, a count of rows per first and second mark (so the number
// of different marks stays exact when rows go) and the point sums. Korvan keeps totals of its
// own on the same table; neither set touches the other. keepTotals() builds Quenta's from the log
// when the file lacks them or holds them in another shape; without them (a read-only file, key
// columns that allow NULL) the same answers are counted from the log.
class SqliteContestTotals final : public ContestTotalsLog {
public:
    explicit SqliteContestTotals(QSqlDatabase database, QString fileName = {},
                                 QString openError = {});

    // Rows of the log counted at a time while the totals are built.
    static constexpr qint64 kRowsPerStep = 50000;

    // Builds Quenta's indexes on the log and its kept tables with their triggers when the file
    // lacks them or holds them in another shape, and drops the indexes no logger uses any more;
    // false with the reason when it cannot (the indexes are built even on a log whose key
    // columns allow NULL, which keeps no tables). Building them takes seconds on a large log:
    // `progress` hears each part of the build, step by step, from the start on, and beforehand
    // whether the log is large enough for that.
    bool keepTotals(QString* error, const ForeseenProgress& progress = {},
                    qint64 rowsPerStep = kRowsPerStep);
    bool totalsKept() const { return m_totalsKept; }
    // Counts the kept tables again from the log, in one transaction.
    bool recountTotals(QString* error);

    std::optional<qint64> contestQsos(const QString& key) override;
    std::optional<std::array<BandCounts, kBandButtons>> bandCounts(const QString& key) override;
    std::optional<qint64> pointTotal(const QString& key) override;
    std::optional<QString> lastReceivedExchange(const QString& key) override;
    std::optional<std::optional<LastMark>> lastSecondMark(const QString& key) override;
    QString takeError() override { return m_sql.takeError(); }
    korvan::ReadsDone takeReads(const korvan::FailureNotice& told) override {
        return m_sql.takeReads(told);
    }
    std::optional<qint64> othersVersion() override { return m_sql.dataVersion(); }

private:
    std::optional<qint64> number(const QString& sql, const QVariantList& values);

    korvan::StatementCache m_sql;
    bool m_totalsKept = false;
};

}  // namespace quenta
