#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "ContestQso.h"
#include "FailureNotice.h"
#include "RepeatRules.h"

namespace korvan {

// Which QSOs of the log a lookup takes: all of them, or those of one band and/or mode marker.
struct LogScope {
    std::optional<QString> band;
    std::optional<QString> mode;  // the mode marker `rstr`
};

// The engine's reads and writes of the contest log `tbllog`. Every lookup takes all rows of the
// table, the multi-contest logger's included.
class ContestLog {
public:
    // What the totals grid shows of one band.
    struct BandTotals {
        int qsos = 0;     // rows with a call
        int mults = 0;    // rows with a multiplier mark
        int seconds = 0;  // rows with a second-multiplier mark
        // The sum of the leading numbers of `point`, with a comma or a point as the decimal
        // separator; nothing for a band without rows.
        std::optional<double> points;
    };

    // The mark columns the worked tests read.
    enum class Mark { Mult, Ps };

    // Which QSOs a worked test looks at: the whole log, or those that match every value given.
    struct MarkScope {
        std::optional<QString> band;
        std::optional<QString> hour;      // the first two characters of `ttime`
        std::optional<QDate> after;       // dated after this day; an unreadable `ddate` never is
        std::optional<QString> received;  // the received report `rstr1`
    };

    virtual ~ContestLog() = default;

    // Distinct logged calls that begin with `typed`, in call order, at most `limit` of them.
    virtual QStringList callsBeginningWith(const QString& typed, const LogScope& scope,
                                           int limit) = 0;
    // Date and time of every QSO with exactly this call.
    virtual std::vector<Moment> moments(const QString& call, const LogScope& scope) = 0;
    // Every QSO with exactly this call on any band, by time of day.
    virtual std::vector<ContestQso> qsosOfCall(const QString& call) = 0;
    // Number of rows with a call; nothing when the log cannot be read.
    virtual std::optional<int> countWithCall() = 0;
    // A number that changes whenever another program commits to the log's file (a store, a
    // correction, a deletion); nothing when it is not known.
    virtual std::optional<qint64> othersVersion() { return std::nullopt; }
    // The received exchange of the row stored last whose call is not a single double quote
    // (empty when there is none); nothing when the log cannot be read.
    virtual std::optional<QString> lastReceivedExchange() = 0;
    // Whether a QSO with exactly this call lies in the scope.
    virtual bool hasCall(const QString& call, const LogScope& scope) = 0;
    // Whether a QSO in the scope carries `value` in the mark column.
    virtual bool markWorked(Mark mark, const QString& value, const MarkScope& scope) = 0;
    // The second-multiplier marks of the band's QSOs that begin with `typed` (every mark when it
    // is empty), one per QSO, in mark order, at most `limit` of them.
    virtual QStringList secondMarksBeginningWith(const QString& typed, const QString& band,
                                                 int limit) = 0;
    // The second-multiplier marks of the band's QSOs with this received report, in mark order.
    virtual QStringList secondMarksWithReport(const QString& band, const QString& report,
                                              int limit) = 0;
    // Adds a row; false with the database's text in `error` when it cannot.
    virtual bool insert(const ContestQso& qso, QString* error) = 0;
    // The totals of each band text, in the order given, the point sums only when asked for;
    // nothing when the log cannot be read.
    virtual std::optional<std::vector<BandTotals>> totalsOnBands(const QStringList& bands,
                                                                 bool withPoints) = 0;
    // Counts the totals again from every row of the log.
    virtual bool recountTotals() = 0;

    // Reads between openSnapshot() and the matching closeSnapshot() (pairs may nest) may be
    // answered from identical earlier reads while the log has not changed. The engine opens one
    // around each of its procedures, so a key release repeats no read of the one before.
    virtual void openSnapshot() {}
    virtual void closeSnapshot() {}

    // The first read or write failure since the last call, as the file's name and the
    // database's text; empty when everything worked. A failed lookup answers as if nothing
    // were logged, so its caller reports this.
    virtual QString takeError() = 0;
    // What was read or written since the last call, and what of it failed, for `told` to note
    // (see StatementCache::takeReads).
    virtual ReadsDone takeReads(const FailureNotice& told) = 0;
};

// Keeps a snapshot of the log open for its lifetime.
class LogSnapshot {
public:
    explicit LogSnapshot(ContestLog& log) : m_log(log) { m_log.openSnapshot(); }
    ~LogSnapshot() { m_log.closeSnapshot(); }
    LogSnapshot(const LogSnapshot&) = delete;
    LogSnapshot& operator=(const LogSnapshot&) = delete;

private:
    ContestLog& m_log;
};

}  // namespace korvan
