#pragma once

#include "ContestQso.h"
#include "RepeatRules.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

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
    struct BandCounts {
        int qsos = 0;     // rows with a call
        int mults = 0;    // rows with a multiplier mark
        int seconds = 0;  // rows with a second-multiplier mark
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
    // Number of rows with a call.
    virtual int countWithCall() = 0;
    // The received exchange of the row stored last whose call is not a single double quote;
    // empty when there is none.
    virtual QString lastReceivedExchange() = 0;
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
    // The counts of each band text, in the order given.
    virtual std::vector<BandCounts> countsOnBands(const QStringList& bands) = 0;
    // The sum of the leading numbers of `point` on each band, with a comma or a point as the
    // decimal separator; nothing for a band without rows.
    virtual std::vector<std::optional<double>> pointSumsOnBands(const QStringList& bands) = 0;
};

}  // namespace korvan
