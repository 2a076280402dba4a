#pragma once

// What the worked-before rules ask of the contest log `tbllog`. Every question is about the QSOs
// of one contest, the rows whose `ps2` holds its key (compared without case).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quenta {

// One row of the time list `DBGrid1`.
struct TimeRow {
    QString ccall;
    QString ttime;  // "hh:mm"

    friend bool operator==(const TimeRow&, const TimeRow&) = default;
};

// One earlier QSO as the log grid `DBGrid3` shows it; `id` is the row's hidden key.
struct LogGridRow {
    qint64 id = 0;
    QString ccall;
    QString DDATE;
    QString ttime;
    QString bband;
    QString rsts1;
    QString rsts2;
    QString rstr1;
    QString rstr2;
    QString mult;
    QString ps;
    QString point;
    QString point2;
    QString ps1;
};

// The QSOs the log grid `DBGrid3` shows: those of contest `key` with exactly `call`.
struct LogGridScope {
    QString key;
    QString call;

    friend bool operator==(const LogGridScope&, const LogGridScope&) = default;
};

// Which QSOs of one contest a question about a call covers.
struct CallScope {
    QString key;
    QString call;                 // the typed text
    bool exact = false;           // the call itself; else every call beginning with the text
    std::optional<QString> band;  // nothing: every band
    std::optional<QString> rstr;  // the stored mode marker ("599" CW, "59" SSB); nothing: both

    friend bool operator==(const CallScope&, const CallScope&) = default;
};

// The two multiplier marks a QSO stores.
enum class MarkField {
    First,   // `mult`
    Second,  // `ps`
};

// Whether a multiplier mark was stored before in one contest.
struct MarkScope {
    MarkField field = MarkField::First;
    QString key;
    QString value;
    std::optional<QString> band;  // nothing: every band
    std::optional<QString> rsts;  // the stored sent mode marker; nothing: both

    friend bool operator==(const MarkScope&, const MarkScope&) = default;
};

// No limit on the rows of a question.
inline constexpr int kAllRows = -1;

// Every answer is nothing when the log cannot be read.
class WorkedBeforeLog {
public:
    virtual ~WorkedBeforeLog() = default;
    // The calls of the QSOs in `scope`, in ascending order, at most `limit`: each call once, or
    // for an exact scope once per QSO.
    virtual std::optional<QStringList> calls(const CallScope& scope, int limit) = 0;
    // Call and time of the QSOs in `scope` (its `rstr` is not asked), by call and then time, at
    // most `limit`.
    virtual std::optional<std::vector<TimeRow>> times(const CallScope& scope, int limit) = 0;
    // Whether a QSO in `scope` stored the mark.
    virtual std::optional<bool> marked(const MarkScope& scope) = 0;
    // The QSOs of contest `key` with exactly `call`, in table order.
    virtual std::optional<std::vector<LogGridRow>> logGrid(const QString& key,
                                                           const QString& call) = 0;
};

}  // namespace quenta
