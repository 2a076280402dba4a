#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>
#include <vector>

#include "CallAnalysis.h"
#include "ContestChoice.h"
#include "ContestItems.h"
#include "ContestSettings.h"
#include "ContestTotals.h"
#include "ReceivedExchange.h"
#include "SingleContestScoring.h"
#include "WorkedBefore.h"

class Clock;
namespace korvan {
class PrefixTable;
class RegionTable;
}  // namespace korvan

namespace quenta {

class ChempHourLog;
class QsoStore;
struct StoredQso;

// What the entry line asks of the files: the earlier QSOs, the hourly check of "chemp", the
// prefix and region tables, and the store.
struct EntryLogs {
    WorkedBeforeLog& worked;
    ChempHourLog& chemp;
    korvan::PrefixTable& prefixes;
    korvan::RegionTable& regions;
    QsoStore& store;
};

// Where a key sends the focus; the band button `cmbband(i)` when `band` is set.
struct FocusMove {
    std::optional<int> band{};
    EntryBox box = EntryBox::None;
};

// What the store button did: stored the line, stored nothing (empty call box) or failed to
// store, keeping the line.
struct StoreOutcome {
    bool stored = false;
    bool failed = false;
    // A multiplier mark was stored: the multiplier window shows it.
    bool newMark = false;
};

// The state of Quenta's main window `CONTEST` and its procedures, without a window: the contest
// settings, the band and mode buttons, the clock with its elapsed times and QSO rate, the own
// callsign and the boxes of the entry row these procedures write. The window reads its boxes into
// `row` before a handler and shows what the engine holds afterwards.
class QuentaEngine {
public:
    // Without `logs` the entry line finds nothing earlier and stores nothing.
    QuentaEngine(Clock& clock, ContestTotalsLog& totals);
    QuentaEngine(Clock& clock, ContestTotalsLog& totals, EntryLogs logs);
    ~QuentaEngine();

    ContestSettings settings;

    struct Station {
        QString bandText;                               // empty until a band is chosen
        int currentBand = -1;                           // the button of `bandText`
        int confirmedBand = 0;                          // the button Enter was last pressed on
        bool bandChanged = false;                       // the band-change flag: 1 while true
        QString defaultReport = QStringLiteral("599");  // the mode marker stored with a QSO
        QString modeCaption = QStringLiteral("CW");     // `cmbmod`
        QString ownCall;                                // `TXTNCALL` as typed
        QString ownCallTag;
    } station;

    struct ClockState {
        QTime lastBandChange;
        QTime lastQso;
        qint64 hourQsos = 0;
        bool hourReset = false;
        bool local = false;   // `Label4` reads "Местное"
        bool manual = false;  // `mnuawto` reads "Дата-Время авто."
    } clockState;

    // Boxes of the entry row. `lblrstr` and `lblrsts` are the report texts of
    // `settings.display`, which the contest items also set.
    struct Row {
        QString txtdate;
        QString txttime;
        QString txtrsts;
        QString TXTRSTS2 = QStringLiteral("Text1");
        QString txtmult2;
        QString txtcall;
        QString txtrstr;
        QString txtmult;
        QString txtpoint;
        QString txtpoint2;
        QString txtrepit;  // the repeat marker's text; shown only while `txtrepitShown`
        bool txtrepitShown = false;
        // The time-window rule showed "Рано" (`POINTS` may have written "Неверно" over it
        // since): the QSO is stored without marks, as a repeat is.
        bool tooEarly = false;
        QString txtstran5;  // the country found
        // The operator typed into the received exchange or report box since the call's last
        // key release: a step that runs again (the call decided again, the next sent exchange
        // prepared) keeps that text, and renews only a box that still holds its own guess.
        bool txtrstrTyped = false;
        bool lblrstrTyped = false;
        // The same for the sent exchange and report boxes, until the QSO is stored.
        bool txtrstsTyped = false;
        bool lblrstsTyped = false;
    } row;

    // The call analysis and the candidates the multiplier marks are decided from.
    CallAnalysis analysis;
    QString firstCandidate;
    QString secondCandidate;
    // The characters the exchange box accepts; none until a class that is on chooses them.
    QString allowedExchange;

    // The lists beside the entry line.
    struct Lists {
        QStringList DBList1;  // the partial-call list
        QString DBList1Text;  // its text: the current call
        std::vector<TimeRow> DBGrid1;
        std::vector<LogGridRow> DBGrid3;
        // Whose QSOs `DBGrid3` holds, and how often the list handler has filled it: a grid
        // bound to the log reads them again after each fill.
        LogGridScope DBGrid3Scope;
        int DBGrid3Fills = 0;
    } lists;

    // What the window shows besides the row.
    struct Shown {
        QString txtposx1 = QStringLiteral("00");
        QString txtposq1 = QStringLiteral("00");
        QString txttemp = QStringLiteral("0");
        QString Label1 = QStringLiteral("MHz");
        QString cmbwsego = QStringLiteral("Всего");
        BandTotals totals;
    } shown;

    QString Label4() const;
    QString mnuawto() const;

    // The clock tick: reads the clock once.
    void Timer1_Timer();
    void Label4_Click();
    // The clock mode toggled; the window then gives the call box the focus.
    void mnuawto_Click();

    // Chooses a band; a call in the call box is decided again on it.
    void cmbband_Click(int index);
    // Fills an empty own-call tag from the own callsign box.
    void cmbband_GotFocus(int index, const QString& ownCallText);
    // A key typed on a band button; true when it was Enter, which confirms the band and decides
    // a call in the call box on it. The window then refreshes what the multiplier window and the
    // worked-multiplier list show on the new band, and gives the call box the focus.
    bool cmbband_KeyPress(int index, int keyAscii);
    // The mode switched; for "chemp" the item runs again (its title follows the mode). A call in
    // the call box is decided again in the new mode. The window then gives the call box the focus.
    void cmbmod_Click();

    // Makes `item` the contest with the answer to its prompt, and decides a call in the call box
    // under its rules as a new question: the exchange received under the contest before goes
    // with its second mark, and the new contest's guess shows. The window then gives the focus to
    // the band button the steps name.
    ContestChoiceSteps chooseContest(const ContestItem& item,
                                     const std::optional<QString>& promptAnswer);

    // A QSO stored: the clock's times and the hour's count follow.
    void qsoStored();

    // The own callsign box takes a callsign's characters, upper-case, as the call box does.
    // Enter with more than three characters gives true (store the callsign, go to the call box)
    // and, from five on, replaces the tag. `selected` characters of the box are typed over: the
    // key replaces them.
    bool TXTNCALL_KeyPress(int& keyAscii, int selected = 0);

    void qsonr();
    // The per-band totals read again; true when they differ from those shown before, which
    // another program's store makes them do.
    bool inform();
    // The last step of "В журнал": the totals and the next sent exchange recomputed, and a call
    // in the call box decided anew on the log as the answers left it: after a clearing it is no
    // repeat, in a kept log a repeat shows and scores nothing.
    void contestLogClosed();
    // "Очистить базу" answered Yes: a call in the call box is decided on the emptied log. The
    // totals and the sent exchange stay as shown until something recomputes them.
    void contestLogCleared();
    // A QSO of the contest log was corrected (in the log grid): the totals follow it, and a call
    // in the call box is decided on the corrected log.
    void qsoCorrected();
    // Something that decides whether the typed call is a repeat changed (the band, the mode, the
    // contest, the log): a call in the call box is decided again by `wwodcall`, as its key
    // release decides it, so that the marker, the marks, the points and the lists show what
    // Enter would store. An empty call box decides nothing.
    void callInputChanged();

    // The call box. A key the filter drops comes back as 0.
    // `replaced`: the selected characters of the box, which the key replaces.
    FocusMove txtcall_KeyPress(int& keyAscii, int replaced = 0);
    // The release decides the call by `wwodcall`, unless the key changed the call, which
    // callEdited() has decided already.
    FocusMove txtcall_KeyUp(int keyCode);
    // A key goes down in the call box: its release decides the call unless the key edits it.
    void callKeyDown() { m_decidedByEdit = false; }
    // The operator changed the call box, however (a key, a paste, a cut, an undo, a drop): a
    // call other than the one decided last is decided at once, as its key release decides it.
    void callEdited();
    // Prepares the next QSO; a call in the call box is decided again when the totals show that
    // the log changed since they were last read. True when the log changed.
    bool txtcall_GotFocus();
    // The window is active again, from another of the program's windows or from another
    // program: when the totals show that the log changed, the next sent exchange follows and a
    // call in the call box is decided again. True when the log changed.
    bool checkLog();
    // The analysis of the call box on every key release, in its twelve steps.
    void wwodcall();
    // A call of the partial-call list clicked: the log grid shows its QSOs.
    void DBList1_Click(const QString& call);

    // The received report and exchange boxes and the date and time boxes.
    // `replaced`: the selected characters of the box that the key replaces.
    FocusMove lblrstr_KeyPress(int& keyAscii, int replaced = 0);
    FocusMove lblrstr_KeyUp(int keyCode);
    // Enter on a filled exchange box normalises it, scores and stores: the outcome is then set.
    std::optional<StoreOutcome> txtrstr_KeyPress(int& keyAscii, int replaced = 0);
    FocusMove txtrstr_KeyUp(int keyCode);
    void txtrstr_GotFocus();
    void wwodrstr();
    // The date and time boxes take the characters of a date and of a time; a key they do not
    // take comes back as 0.
    FocusMove txtdate_KeyPress(int& keyAscii, int replaced = 0);
    FocusMove txttime_KeyPress(int& keyAscii, int replaced = 0);
    // The sent report and exchange boxes take what the received ones take, the sent report the
    // serial whole where the contest sends it there (reportMaximum); a key they do not take
    // comes back as 0.
    void lblrsts_KeyPress(int& keyAscii, int replaced = 0) const;
    void txtrsts_KeyPress(int& keyAscii, int replaced = 0) const;
    // What `inserted` (pasted or dropped) becomes in a box of the entry line that keeps `kept`
    // characters of its own beside it: the characters that typing it would have put there. In
    // the exchange box it chooses the allowed characters as a typed character does; the sent
    // exchange box takes the same characters without choosing them.
    QString pasted(EntryBox box, const QString& inserted, int kept);

    // The store button: the entry line stored as one QSO of the contest and emptied for the
    // next; a line that cannot be stored stays as it is, with the reason in takeError().
    StoreOutcome wwodadd();
    // The QSO the entry line stores now.
    StoredQso storedQso() const;

    // The first failure reading the contest log since the last call; empty when none.
    QString takeError();

private:
    struct NoLogs;

    // Keeps the first failure for takeError(); false when this read failed.
    bool keepError();
    bool keepError(const QString& error);
    MarkInput markInput(const QString& candidate) const;
    void runMultnew();
    void runMultnew2();
    void runListHandler();
    void runPoints();
    void apply(const RepeatDecision& decision);
    ScoringBoxes scoringBoxes() const;
    void takeScoring(const ScoringBoxes& boxes);
    ExchangeInput exchangeInput() const;
    // Runs the steps in order; true when they end with the store.
    bool run(const ExchangeSteps& steps);
    void contestStep();
    // The totals read again; true when they or the log changed since they were last compared,
    // which another program's store or correction makes them do.
    bool changedElsewhere();
    // The received exchange the call's analysis expects, unless the operator typed one.
    void guessExchange(const QString& guess);
    // The call box's call decided by `wwodcall`: a call other than the one decided last makes
    // what was typed for that one no answer of this one, and one put in its place (not the
    // same call lengthened or shortened) takes none of its marks and points.
    void decideCall();
    // The received report and exchange typed so far answer no longer: the guesses of the next
    // decision show in their place.
    void forgetTypedAnswers();
    // What the call shows of its decision: gone before it is decided again.
    void resetDecision();
    // What the key release of the call box does first, for an empty box: the exchange, the
    // points and the entity prefix emptied.
    void emptyCallResets();

    Clock& m_clock;
    ContestTotalsLog& m_totals;
    std::unique_ptr<NoLogs> m_noLogs;
    EntryLogs m_logs;
    std::vector<TimeRow> m_callTimes;
    QString m_releasedCall;                 // the call box when it was last decided
    bool m_decidedByEdit = false;           // the key down last has changed the call
    std::optional<qint64> m_othersVersion;  // the log's version when it was last compared
    QString m_error;
};

}  // namespace quenta
