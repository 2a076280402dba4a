#pragma once

// The worked-before rules of the call box: the partial-call list, the bonus of "ES" and "chemp",
// the time list with its time window ("Рано"), the repeat check ("Повтор"), the newness of both
// multiplier marks and the log grid. Each takes the texts it reads and returns what the boxes
// show; the call box runs them in `wwodcall`'s order.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "WorkedBeforeLog.h"

namespace quenta {

inline const QString kRepeatMarker = QStringLiteral("Повтор");
inline const QString kEarlyMarker = QStringLiteral("Рано");

// The partial-call list and the time list show their first rows, never a whole band of a large
// log; the list's text and the time window read the rows they need beyond that.
inline constexpr int kListRows = 100;

// The texts `WWOD` reads.
struct WwodInput {
    QString key;            // contest key, compared exactly ("ES" in capitals)
    QString band;           // current band text
    QString defaultReport;  // "599" in CW, "59" in SSB
    QString txtcall;
    int limit = kListRows;
};

// What `WWOD` shows. A box whose value is not set keeps what it shows.
struct WwodResult {
    QStringList DBList1;  // the partial-call list
    QString DBList1Text;  // its text: the first call listed, empty when none
    std::optional<QString> txtpoint2;
    // The time list, refilled in "ES", "chemp", "lzo" and "raem".
    std::optional<std::vector<TimeRow>> DBGrid1;
    // The typed call's own rows in the time list's scope, all of them, for the time window.
    std::vector<TimeRow> callTimes;
    bool readFailed = false;  // the log could not be read; the reason is with the log
};

// The QSOs the partial-call list shows: calls beginning with the text on this band; the call
// itself on every band in "chemp"; every band in the mode in "bal"; this band in the mode in
// "hol", "sp", "arrl10", "ukr" and "ari". The mode is the stored marker `rstr`, compared with
// the default report of the mode.
CallScope partialCallScope(const WwodInput& in);
// The QSOs the time list shows: this band in "ES" and "chemp", every band in "lzo" and "raem";
// nothing in any other contest.
std::optional<CallScope> timeListScope(const WwodInput& in);

// Refills the partial-call list and, in the four time-window contests, the time list. The bonus
// of "ES" and "chemp" is "10" unless the typed call itself is listed (a longer call listed first
// is another station), else empty.
WwodResult WWOD(const WwodInput& in, WorkedBeforeLog& log);

// What the repeat rules do to the entry line. A box whose value is not set keeps what it shows.
struct RepeatDecision {
    std::optional<bool> txtrepitVisible;
    QString txtrepit;                 // the marker's text when it is made visible
    std::optional<QString> txtpoint;  // "0" for a QSO too early
    std::optional<QString> txtmult;   // emptied for a repeat
    bool runListHandler = false;      // the log grid shows the call's QSOs

    friend bool operator==(const RepeatDecision&, const RepeatDecision&) = default;
};

// Whether `key` allows a repeat after a time window instead of marking it "Повтор".
bool hasTimeWindow(const QString& key);

// The texts the time window reads.
struct TimeWindowInput {
    QString key;
    QString txtcall;
    QString txttime;            // the time box, "hh:mm:ss"
    std::vector<TimeRow> rows;  // the time list's rows; only the typed call's rows count
};

// "chemp", "ES", "raem": "Рано" when the typed call was worked in the same clock hour; "lzo":
// when it was worked less than 30 minutes ago (a QSO before midnight counts as less). "Рано"
// also zeroes the points and empties the first mark; in "lzo" the log grid shows the call. With
// no row of the typed call in the window, or a time box without a clock time, the marker is
// hidden. Other contests: nothing changes.
RepeatDecision timeWindowRule(const TimeWindowInput& in);

// Every contest without a time window, with a call typed: "Повтор" when the typed call heads
// the partial-call list, with the first mark emptied and the log grid on the call; else the
// marker is hidden. Otherwise nothing changes.
RepeatDecision repeatCheck(const QString& key, const QString& txtcall, const QString& listText);

// The texts `multnew` reads.
struct MarkInput {
    QString key;
    QString band;
    QString lblrsts;    // sent report box: the mode marker in "vkzl"
    QString candidate;  // first- or second-multiplier candidate
};

// The first mark's question: new per band; once per contest in "tops" and "wpx"; once per sent
// mode marker over all bands in "vkzl".
MarkScope firstMarkScope(const MarkInput& in);
// The second mark's question: new per band in every contest.
MarkScope secondMarkScope(const MarkInput& in);

// `txtmult` / `txtmult2`: the candidate when it is new, else empty; an empty candidate gives an
// empty mark without a question. Nothing when the log cannot be read (the mark keeps its text).
std::optional<QString> multnew(const MarkInput& in, WorkedBeforeLog& log);
std::optional<QString> multnew2(const MarkInput& in, WorkedBeforeLog& log);

// The call the list handler shows: the list's text, or the typed call when the list is empty.
QString listHandlerCall(const QString& listText, const QString& txtcall);
// The log grid `DBGrid3` after the list handler: the QSOs of this contest with that call.
std::optional<std::vector<LogGridRow>> listHandler(const QString& key, const QString& listText,
                                                   const QString& txtcall, WorkedBeforeLog& log);

}  // namespace quenta
