#pragma once

// The received part of a QSO in Quenta: the keys of the report box `lblrstr`, the exchange box
// `txtrstr` and the date and time boxes, the second-multiplier candidate on every key release
// (`wwodrstr`) and the normalisation at Enter. Everything here is decided from texts; what
// touches the log or another rule (`multnew2`, `POINTS`, `raempoints`, the store) comes back
// as steps that the engine runs in the order given.

#include <QString>
#include <vector>

#include "CallAnalysis.h"
#include "ContestSettings.h"
#include "ui/KeyFilter.h"

namespace quenta {

inline constexpr int kExchangeMaximum = 14;  // characters of `txtrstr` and `txtrsts`
// Characters of a report box or cell holding an RST.
inline constexpr int kReportMaximum = 3;
inline constexpr int kCallMaximum = 14;  // characters of the call box and the own callsign
// The date and time boxes typed by hand in the manual clock mode take the characters of a date
// ("dd.mm.yy", or with the whole year) and of a time ("hh:mm:ss"): their texts are stored as
// typed and go into the report files.
inline const QString& kDateCharacters = keyfilter::kDateCharacters;
inline constexpr int kDateMaximum = 10;
inline const QString& kTimeCharacters = keyfilter::kTimeCharacters;
inline constexpr int kTimeMaximum = 8;

// The boxes of the entry line: those keys move the focus between, and the sent report and
// exchange beside them.
enum class EntryBox { None, Call, Date, Time, Report, Exchange, SentReport, SentExchange };

// The most characters the received (`Report`) or sent (`SentReport`) report box of contest
// `key` takes, typed, pasted or dropped, and the log grid's cell of the column it is stored in:
// an RST's three, but the serial whole in the sent report of the contests that send it there
// ("raem", "lzo"; from QSO 1000 on it has four digits). The received serial of those contests
// goes into the exchange box.
int reportMaximum(EntryBox box, const QString& key);

// Where Enter (at key press) moves the focus from the date, time and report boxes; None for
// every other box (the exchange box's Enter is `txtrstrKeyPress`, the call box's its own).
EntryBox focusOnEnter(EntryBox from);

// Where a released arrow key (old virtual key code) moves the focus: Up from the report box to
// the call box, Down from it to the exchange box, Up from the exchange box to the report box.
EntryBox focusOnKeyUp(EntryBox from, int keyCode);

// Whether a key released in the exchange box runs `wwodrstr`: every key but Enter and F2-F9.
bool txtrstrKeyUpRunsWwodrstr(int keyCode);

// The characters the exchange box accepts after a printable key: digits for the serial or zone
// class, the letters for the letter class, the callsign set for the callsign class (the last
// class that is on wins); in "ari" the letters for an Italian station. `previous` stays when no
// class is on (empty after the window loads: nothing is accepted then).
QString allowedExchangeCharacters(const ContestSettings& settings, const CallAnalysis& analysis,
                                  const QString& previous);

// A key typed into the report box: the code to type (0: dropped) and whether the focus then
// moves to the exchange box (Enter; in "chemp" also every accepted character). The key
// replaces `replaced` selected characters of the box.
struct ReportKey {
    int keyAscii = 0;
    bool focusExchange = false;
};
ReportKey lblrstrKeyPress(int keyAscii, const QString& lblrstr, const QString& key,
                          int replaced = 0);

// A key typed into the exchange box.
struct ExchangeKey {
    int keyAscii = 0;              // the code to type; 0 when the key is dropped
    QString allowed;               // the allowed exchange characters to keep for the next key
    bool clearSecondMark = false;  // Backspace with the second-multiplier reset switch on
    bool enter = false;            // Enter on a non-empty box: run `txtrstrEnter`
};
// `replaced`: the selected characters of the box, which the key replaces.
ExchangeKey txtrstrKeyPress(int keyAscii, const QString& txtrstr, const ContestSettings& settings,
                            const CallAnalysis& analysis, const QString& allowed, int replaced = 0);

// A printable key (already upper-cased) typed into an exchange box holding `length` characters:
// the code to type, 0 when `allowed` lacks it (an empty set takes nothing) or the box is full.
int exchangeKey(int keyAscii, const QString& allowed, qsizetype length);

// What the engine does after a rule here, in order.
enum class ExchangeAction {
    SetCandidate,                // the second-multiplier candidate becomes `text`, nothing runs
    Multnew2,                    // the candidate becomes `text`, then `multnew2`
    ClearFirstMark,              // `txtmult` empty
    ClearSecondMark,             // `txtmult2` empty
    SetPoints,                   // `txtpoint` becomes `text`
    ZeroPointsIfRepeat,          // `txtpoint` "0" when the repeat marker is visible (any text)
    ZeroPointsAndBonusIfRepeat,  // `txtpoint` and `txtpoint2` "0" when the marker is visible
    Sac,                         // `SAC`, and `multnew` when it offers a candidate
    Sac1,                        // `SAC1`
    RaemPoints,                  // `raempoints` on the exchange box as it then reads
    Points,                      // `POINTS`
    Store,                       // the click of `cmbAdd`: `wwodadd`, focus to the call box
};

struct ExchangeStep {
    ExchangeAction action;
    QString text{};

    friend bool operator==(const ExchangeStep&, const ExchangeStep&) = default;
};
using ExchangeSteps = std::vector<ExchangeStep>;

// The texts the received-exchange rules read besides the contest settings.
struct ExchangeInput {
    CallAnalysis analysis;  // country and entity prefix are read
    QString txtcall;
    QString txtrstr;
};

// `wwodrstr`: the second-multiplier candidate and the marks from the exchange as typed.
ExchangeSteps wwodrstr(const ContestSettings& settings, const ExchangeInput& in);

// The exchange box gets the focus: `SAC` in "sac", then `wwodrstr`.
ExchangeSteps txtrstrGotFocus(const ContestSettings& settings, const ExchangeInput& in);

// Enter on a non-empty exchange box: the exchange normalised by the classes and the contest
// key, and the steps up to the store. An empty box gives no steps and keeps its text.
struct ExchangeEnter {
    QString txtrstr;
    ExchangeSteps steps;
};
ExchangeEnter txtrstrEnter(const ContestSettings& settings, const ExchangeInput& in);

}  // namespace quenta
