#pragma once

#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>

#include "CallsignAnalysis.h"
#include "RepeatRules.h"
#include "RuleState.h"
#include "contest/engine/ContestLog.h"
#include "contest/engine/EntryRow.h"

namespace korvan {

// The locator values of the distance contests: the text QTH_Koord converts, the position it
// gives and the last QSO distance, all kept until the next run.
struct LocatorState {
    QString text;
    double longitude = 0;    // minutes of arc, east positive
    double latitude = 0;     // minutes of arc, north positive
    double qsoDistance = 0;  // km, with the band factor
};

// The position of `state.text` in minutes: the centre of its sub-square, or 0, 0 for a text
// that is not six characters long.
void QTH_Koord(LocatorState& state);

// One run of the multiplier or point rules: the engine's values they read and write, and the
// tests several rules share. A rule writes only what it names; every other field keeps its text.
struct RuleRun {
    EntryRow& row;
    CallsignAnalysis& analysis;
    const OwnStationAnalysis& own;
    const RuleState& rules;
    ContestLog& log;
    QStringList& workedList;  // the list of worked second multipliers
    LocatorState& locator;
    QString band;
    QString modeCaption;  // "CW" or "SSB"
    Moment now;           // the date box and the time box
    LogScope listScope;   // the partial-call list's scope under the repeat rule
    // The received exchange is the log's (stored again) or the operator's: the rules keep it.
    bool keepExchange = false;
    QString decimalSeparator;

    // The worked list shows at most this many marks.
    static constexpr int kWorkedListLimit = 100;

    const QString& call() const { return row.call(); }
    const QString& exchange() const { return row.exchange(); }
    void setPoints(int points) { row.points() = QString::number(points); }

    // Mark tests: the mark becomes `v` when no QSO in the test's scope carries it, else empty.
    void firstBandTest(const QString& v);   // entry field 5, this band
    void firstLogTest(const QString& v);    // entry field 5, the whole log
    void hourTest(const QString& v);        // entry field 5, the clock hour on any band and day
    void secondBandTest(const QString& v);  // entry field 6, this band
    void secondLogTest(const QString& v);   // entry field 6, the whole log
    void dateTest(const QString& v);        // entry field 6, QSOs dated after the date box
    // The worked list: the band's second-multiplier marks that begin with `v`.
    void refreshWorkedList(const QString& v);

    bool sameContinent() const { return own.continent == analysis.continent; }
    bool sameCountry() const { return own.dxccPrefix == analysis.dxccPrefix; }
    // A stored QSO has this call, on any band and in any mode.
    bool loggedCall() const;
    // Whether `v` is new in the mark column on this band with the received report; the mark
    // field of the column is set to `v` or emptied accordingly.
    bool workedValueTest(ContestLog::Mark mark, const QString& v);

private:
    void markTest(ContestLog::Mark mark, const QString& v, const ContestLog::MarkScope& scope);
};

// Whether the value is exactly one of the texts.
bool isAnyOf(const QString& value, std::initializer_list<const char16_t*> texts);

// A text that is all digits, like the exchange's numbers the rules test ("12", not "1E").
bool isNumber(QStringView text);

// A typed number as a 16-bit whole number, rounded half to even; nothing for a text that is no
// number or lies outside -32768..32767.
std::optional<int> wholeNumber(const QString& text);

// A distance as the decimal text of the number, up to 15 significant digits, with `separator`.
QString decimalText(double value, const QString& separator);

}  // namespace korvan
