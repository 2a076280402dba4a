/*
 * Holds the state of the entry line in row, station, settings, analysis, shown, lists and
 * clockState, and turns the keys, clicks and timer ticks of the main window into changes of that
 * state. The central path is wwodcall, which analyses the call, looks up earlier QSOs, the country
 * and the marks, runs the contest's own steps, scores with POINTS and applies the repeat check.
 * callInputChanged resets that decision and runs it again whenever the band, mode, contest or log
 * changes. wwodadd stores the line through the store log and empties it on success. Log errors are
 * kept in m_error, first one wins, until takeError.
 */
#include "QuentaEngine.h"

#include <utility>

#include "ContestTime.h"
#include "Points.h"
#include "PrefixTable.h"
#include "QsoStore.h"
#include "RegionTable.h"
#include "text/VbText.h"
#include "ui/Clock.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace quenta {
namespace {

// The carriage-return code that the key handlers receive for Enter.
constexpr int kEnter = 13;
const QString kLocalCaption = QStringLiteral("Местное");
const QString kUtcCaption = QStringLiteral("UTC");
// The menu caption names the other clock mode: kAutomaticCaption is shown while the clock is
// automatic, and kManualCaption while it is manual.
const QString kAutomaticCaption = QStringLiteral("Дата-Время ручн.");
const QString kManualCaption = QStringLiteral("Дата-Время авто.");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kDateFormat = QStringLiteral("dd.MM.yy");
constexpr int kBackspace = 8;

// Key codes F2 through F9 inclusive. txtcall_KeyUp does not decide the call on their release.
bool isCwKey(int keyCode) {
    return keyCode >= vk::F2 && keyCode <= vk::F9;
}

}  // namespace

// The entry line of an engine without files: nothing was worked before, nothing can be stored.
struct QuentaEngine::NoLogs {
    // Each lookup answers with an empty result rather than nullopt, so the entry line behaves as
    // with an empty log instead of reporting an unreadable one.
    struct Worked final : WorkedBeforeLog {
        std::optional<QStringList> calls(const CallScope&, int) override { return QStringList(); }
        std::optional<std::vector<TimeRow>> times(const CallScope&, int) override {
            return std::vector<TimeRow>();
        }
        std::optional<bool> marked(const MarkScope&) override { return false; }
        std::optional<std::vector<LogGridRow>> logGrid(const QString&, const QString&) override {
            return std::vector<LogGridRow>();
        }
    } worked;
    struct Chemp final : ChempHourLog {
        std::optional<bool> receivedInHour(const QString&, const QString&,
                                           const QString&) override {
            return false;
        }
    } chemp;
    struct Prefixes final : korvan::PrefixTable {
        std::optional<korvan::PrefixRow> find(const QString&) override { return std::nullopt; }
    } prefixes;
    struct Regions final : korvan::RegionTable {
        std::optional<korvan::RegionRow> find(const QString&) override { return std::nullopt; }
    } regions;
    struct Store final : QsoStore {
        // The only stub that fails. A store without files reports an error, and wwodadd keeps the
        // line as typed.
        bool insert(const StoredQso&, QString* error) override {
            if (error)
                *error = QStringLiteral("нет связи с базой данных");
            return false;
        }
    } store;

    // The references point into this object, so it must outlive the EntryLogs built from it. The
    // engine owns it through m_noLogs.
    EntryLogs logs() { return {worked, chemp, prefixes, regions, store}; }
};

QuentaEngine::QuentaEngine(Clock& clock, ContestTotalsLog& totals)
    : m_clock(clock),
      m_totals(totals),
      m_noLogs(std::make_unique<NoLogs>()),
      m_logs(m_noLogs->logs()) {
    // Both elapsed counters start when the engine is built, so the first ticks show the time since
    // loading.
    const QTime loaded = m_clock.localNow().time();
    clockState.lastBandChange = loaded;
    clockState.lastQso = loaded;
}

QuentaEngine::QuentaEngine(Clock& clock, ContestTotalsLog& totals, EntryLogs logs)
    : m_clock(clock), m_totals(totals), m_logs(logs) {
    const QTime loaded = m_clock.localNow().time();
    clockState.lastBandChange = loaded;
    clockState.lastQso = loaded;
}

QuentaEngine::~QuentaEngine() = default;

QString QuentaEngine::Label4() const {
    return clockState.local ? kLocalCaption : kUtcCaption;
}

QString QuentaEngine::mnuawto() const {
    return clockState.manual ? kManualCaption : kAutomaticCaption;
}

void QuentaEngine::Timer1_Timer() {
    // In manual mode a tick changes nothing: the boxes, the elapsed counters and the hour rate all
    // stay as they are.
    if (clockState.manual)
        return;
    // One reading per tick: the date and the time shown belong to the same second.
    const QDateTime utc = m_clock.utcNow();
    const QDateTime local = m_clock.localNow();
    const QDateTime& shownNow = clockState.local ? local : utc;
    row.txttime = shownNow.time().toString(kTimeFormat);
    row.txtdate = shownNow.date().toString(kDateFormat);

    // Elapsed times always use local time, whichever clock is shown, so switching to UTC does not
    // make them jump.
    shown.txtposx1 = korvan::elapsedText(clockState.lastBandChange, local.time());
    shown.txtposq1 = korvan::elapsedText(clockState.lastQso, local.time());

    // The minute of the clock as shown.
    const QString minuteText = row.txttime.mid(3, 2);
    const bool hourStarts = minuteText == u"00";
    // hourReset makes the reset happen once per hour. Minute 00 lasts sixty ticks, but only the
    // first clears the count, and any other minute rearms the flag.
    if (!hourStarts && clockState.hourReset)
        clockState.hourReset = false;
    if (hourStarts && !clockState.hourReset) {
        clockState.hourReset = true;
        shown.txttemp = QStringLiteral("0");
        clockState.hourQsos = 0;
    }
    // During minute 00 the rate keeps the "0" set above. Otherwise hourRate gets the QSOs since
    // the hour began and the minute, for example 5 QSOs at minute 7.
    if (!hourStarts && clockState.hourQsos > 0)
        shown.txttemp = QString::number(korvan::hourRate(clockState.hourQsos, minuteText.toInt()));
}

void QuentaEngine::Label4_Click() {
    clockState.local = !clockState.local;
}

void QuentaEngine::mnuawto_Click() {
    clockState.manual = !clockState.manual;
    if (clockState.manual) {
        row.txtdate.clear();
        row.txttime.clear();
    }
}

void QuentaEngine::cmbband_Click(int index) {
    station.currentBand = index;
    // index must be a valid index into kBandTexts.
    station.bandText = QString::fromUtf16(kBandTexts[index]);
    // Back on the band last confirmed, the time since the band change keeps running.
    station.bandChanged = index == station.confirmedBand;
    shown.Label1 = station.bandText + QStringLiteral(" MHz");
    callInputChanged();
}

void QuentaEngine::cmbband_GotFocus(int, const QString& ownCallText) {
    // The tag is taken only once, from the text after the first three characters: for "ABCDEF" it
    // is "DEF".
    if (station.ownCallTag.isEmpty() && ownCallText.size() > 3)
        station.ownCallTag = ownCallText.mid(3);
}

bool QuentaEngine::cmbband_KeyPress(int index, int keyAscii) {
    // Only Enter confirms the band. Other keys return false and change nothing.
    if (keyAscii != kEnter)
        return false;
    shown.cmbwsego = station.bandText + QStringLiteral("MHz");
    station.confirmedBand = index;
    if (settings.key == u"chemp") {
        // The next second-multiplier number of the championship: one more than the last mark,
        // unless that mark was made on this band.
        const auto last = m_totals.lastSecondMark(settings.key);
        keepError();
        if (last) {
            if (!*last)
                row.txtmult2 = QStringLiteral("1");
            else if ((*last)->band != station.bandText)
                row.txtmult2 = QString::number(qint64(vb::Val((*last)->ps)) + 1);
        }
    }
    // After the championship's second mark: the call's own rules may write over it.
    callInputChanged();
    return true;
}

void QuentaEngine::cmbmod_Click() {
    // A toggle: any caption other than "CW", empty included, becomes "CW".
    if (station.modeCaption != u"CW") {
        station.modeCaption = QStringLiteral("CW");
        station.defaultReport = QStringLiteral("599");
    } else {
        station.modeCaption = QStringLiteral("SSB");
        station.defaultReport = QStringLiteral("59");
    }
    settings.display.lblrstr = station.defaultReport;
    settings.display.lblrsts = station.defaultReport;
    // The typed flags are dropped so that qsonr may overwrite both reports with the contest's
    // values for the new mode.
    row.lblrstrTyped = false;
    row.lblrstsTyped = false;
    if (const auto steps = followModeChange(settings, station.modeCaption);
        steps && steps->runQsonrInform) {
        qsonr();
        inform();
    }
    callInputChanged();
}

ContestChoiceSteps QuentaEngine::chooseContest(const ContestItem& item,
                                               const std::optional<QString>& promptAnswer) {
    const ContestChoiceSteps steps = quenta::chooseContest(
        item, settings, {.modeCaption = station.modeCaption, .promptAnswer = promptAnswer});
    // The contest's own exchange, with the operator's answer to its prompt, is sent from now on.
    row.txtrstsTyped = false;
    row.lblrstsTyped = false;
    // A new question: the exchange received under the contest before, typed or guessed, and the
    // second mark it made answer none of this one's. The call is decided as if typed anew, and
    // this contest's guess shows where it has one.
    row.txtrstr.clear();
    row.txtmult2.clear();
    forgetTypedAnswers();
    if (steps.runQsonrInform) {
        qsonr();
        inform();
    }
    callInputChanged();
    return steps;
}

void QuentaEngine::qsoStored() {
    const QTime now = m_clock.localNow().time();
    clockState.lastQso = now;
    ++clockState.hourQsos;
    if (!station.bandChanged) {
        station.bandChanged = true;
        clockState.lastBandChange = now;
    }
}

bool QuentaEngine::TXTNCALL_KeyPress(int& keyAscii, int selected) {
    if (keyAscii != kEnter) {
        // A key other than Enter is filtered against callsign characters and the maximum length.
        // The kept length is the own call's size minus the selected characters the key replaces.
        keyAscii = keyfilter::apply(keyAscii, keyfilter::kCallsign, kCallMaximum,
                                    int(station.ownCall.size()) - selected);
        return false;
    }
    const QString& call = station.ownCall;
    // Enter on a call of three characters or fewer is refused. A four-character call is accepted
    // but keeps the old tag, since a new tag needs more than four characters.
    if (call.size() <= 3)
        return false;
    if (call.size() > 4)
        station.ownCallTag = call.mid(3);
    return true;
}

void QuentaEngine::qsonr() {
    const SentExchange sent = quenta::qsonr(settings, m_totals);
    // A log that cannot be read keeps what is shown: zeros would look like an empty contest.
    if (!keepError())
        return;
    row.TXTRSTS2 = sent.TXTRSTS2;
    if (!row.txtrstsTyped)
        row.txtrsts = sent.txtrsts;
    if (sent.lblrsts && !row.lblrstsTyped)
        settings.display.lblrsts = *sent.lblrsts;
    // A report the operator typed for the call in the box is no part of the next exchange.
    if (sent.lblrstr && !row.lblrstrTyped)
        settings.display.lblrstr = *sent.lblrstr;
}

bool QuentaEngine::inform() {
    BandTotals totals = quenta::inform(settings, m_totals);
    // True only when the log was readable and the totals differ from those shown, so an unchanged
    // log causes no redraw.
    if (!keepError() || totals == shown.totals)
        return false;
    shown.totals = std::move(totals);
    return true;
}

bool QuentaEngine::changedElsewhere() {
    // Both are read: the totals shown follow the log, and the version also tells of a
    // correction that leaves the totals as they were.
    const bool totalsChanged = inform();
    const std::optional<qint64> version = m_totals.othersVersion();
    // The first reading only records the version. A change counts only when both the new and the
    // previous versions exist.
    const bool versionChanged = version && m_othersVersion && *version != *m_othersVersion;
    m_othersVersion = version;
    return totalsChanged || versionChanged;
}

void QuentaEngine::contestLogClosed() {
    // The repeat marker and the too-early state are dropped before the totals and the sent
    // exchange are read again.
    row.txtrepitShown = false;
    row.tooEarly = false;
    inform();
    qsonr();
    // A log the operator kept still holds the call's earlier QSO: a repeat stays one.
    callInputChanged();
}

void QuentaEngine::contestLogCleared() {
    callInputChanged();
}

void QuentaEngine::qsoCorrected() {
    inform();
    callInputChanged();
}

void QuentaEngine::callInputChanged() {
    // An empty call is left as it is: nothing is decided until a call is typed.
    if (row.txtcall.isEmpty())
        return;
    // What the call shows was decided under what changed, and the steps read some of it back (a
    // repeat zeroes the points on the way): it is reset, and the call is decided as when it is
    // typed anew.
    resetDecision();
    wwodcall();
}

void QuentaEngine::resetDecision() {
    // As Backspace resets it. The second mark stays: the exchange decides it, and in "chemp"
    // the band's confirmation.
    row.txtrepitShown = false;
    row.tooEarly = false;
    row.txtmult.clear();
    row.txtpoint = QStringLiteral("0");
    row.txtpoint2 = QStringLiteral("0");
}

void QuentaEngine::forgetTypedAnswers() {
    row.txtrstrTyped = false;
    row.lblrstrTyped = false;
}

void QuentaEngine::decideCall() {
    const QString& call = row.txtcall;
    // A call that grows or shrinks from the same start ("UA" to "UA9" and back) only forgets the
    // typed answers. "UA9" replaced by "DL" also resets the points and marks.
    if (call != m_releasedCall) {
        // Another call: what was typed for the one before is no answer of this one.
        forgetTypedAnswers();
        // Not every step writes its mark again: a call put in place of another (typed over it,
        // pasted) would keep the marks and points of the one before.
        if (!call.startsWith(m_releasedCall) && !m_releasedCall.startsWith(call))
            resetDecision();
    }
    // The call last decided. wwodadd empties it after a store, so the next call always counts as
    // another one.
    m_releasedCall = call;
    wwodcall();
}

void QuentaEngine::callEdited() {
    // A change that has already been decided is not decided twice. m_decidedByEdit tells
    // txtcall_KeyUp to skip its own decision for this key.
    if (row.txtcall == m_releasedCall)
        return;
    m_decidedByEdit = true;
    emptyCallResets();
    decideCall();
}

// The call box.

FocusMove QuentaEngine::txtcall_KeyPress(int& keyAscii, int replaced) {
    FocusMove move;
    // With no band text yet, the window is asked to move focus to the band button kButton14.
    if (station.bandText.isEmpty())
        move.band = kButton14;
    // Backspace empties the points, both marks, the prefixes, zones, region and country box before
    // filtering. Nothing decided for the longer call stays once it shrinks.
    if (keyAscii == kBackspace) {
        row.txtpoint = QStringLiteral("0");
        row.txtpoint2 = QStringLiteral("0");
        row.txtmult.clear();
        row.txtmult2.clear();
        analysis.wpxPrefix.clear();
        analysis.cqZone.clear();
        analysis.ituZone.clear();
        analysis.regionCode.clear();
        row.txtstran5.clear();
    }
    keyAscii = keyfilter::apply(keyAscii, keyfilter::kCallsign, kCallMaximum,
                                int(row.txtcall.size()) - replaced);
    if (keyAscii == kEnter) {
        // In manual clock mode, Enter goes to the date box first. Otherwise "chemp" goes to the
        // report box, where its value is typed, and every other contest goes to the exchange.
        if (clockState.manual)
            move.box = EntryBox::Date;
        else if (!row.txtcall.isEmpty())
            move.box = settings.key == u"chemp" ? EntryBox::Report : EntryBox::Exchange;
    }
    return move;
}

void QuentaEngine::emptyCallResets() {
    if (row.txtcall.isEmpty()) {
        row.txtrstr.clear();
        row.txtpoint.clear();
        analysis.entityPrefix.clear();
    }
}

FocusMove QuentaEngine::txtcall_KeyUp(int keyCode) {
    // Runs on every key release, so a call emptied by any key also empties the exchange, the
    // points and the entity prefix.
    emptyCallResets();
    FocusMove move;
    if (keyCode == vk::Up)
        move.band = station.confirmedBand;
    else if (keyCode == vk::Down && !row.txtcall.isEmpty())
        move.box = EntryBox::Exchange;
    // A key that changed the call has had it decided by callEdited(); a key that left it as it
    // was (an arrow) decides it here, and keeps what was typed for it.
    if (keyCode != vk::Enter && !isCwKey(keyCode) && !std::exchange(m_decidedByEdit, false))
        decideCall();
    return move;
}

bool QuentaEngine::txtcall_GotFocus() {
    if (row.txtcall.isEmpty()) {
        row.txtrstr.clear();
        row.txtpoint.clear();
    }
    // The log is read before qsonr, so the next sent exchange already counts QSOs stored
    // elsewhere.
    const bool logChanged = changedElsewhere();
    qsonr();
    // Another program stored into the contest since the totals were read last.
    if (logChanged)
        callInputChanged();
    return logChanged;
}

bool QuentaEngine::checkLog() {
    if (!changedElsewhere())
        return false;
    qsonr();
    callInputChanged();
    return true;
}

void QuentaEngine::wwodcall() {
    const QString& call = row.txtcall;
    const QString& key = settings.key;
    const MultiplierSwitches& switches = settings.multipliers;

    // The steps below share analysis and the row in this order: each step reads what earlier steps
    // filled and may overwrite it.
    wpxpref(call, analysis);

    const WwodResult found = WWOD({.key = key,
                                   .band = station.bandText,
                                   .defaultReport = station.defaultReport,
                                   .txtcall = call},
                                  m_logs.worked);
    lists.DBList1 = found.DBList1;
    lists.DBList1Text = found.DBList1Text;
    // WWOD's optional results overwrite only when present, while the list, its text and the call
    // times are always replaced.
    if (found.txtpoint2)
        row.txtpoint2 = *found.txtpoint2;
    if (found.DBGrid1)
        lists.DBGrid1 = *found.DBGrid1;
    m_callTimes = found.callTimes;

    if (const std::optional<QString> country =
            STRAN(call, key, m_logs.prefixes, m_logs.regions, analysis))
        row.txtstran5 = *country;

    runListHandler();

    // With dxcc on, the entity prefix is the first-mark candidate. With wpx also on, the WPX
    // prefix runs second, and its mark, when there is one, is what txtmult keeps.
    if (switches.dxcc && !analysis.entityPrefix.isEmpty()) {
        firstCandidate = analysis.entityPrefix;
        runMultnew();
    }
    // Zone guesses reach the exchange only while the operator has not typed it. With both zone
    // switches on, the CQ zone is written last and wins.
    if (switches.ituZone)
        guessExchange(analysis.ituZone);
    if (switches.cqZone)
        guessExchange(analysis.cqZone);
    if (switches.wpx) {
        firstCandidate = analysis.wpxPrefix;
        runMultnew();
    }

    // Runs after the guesses above, so the exchange steps see the guessed exchange.
    run(quenta::wwodrstr(settings, exchangeInput()));

    // Runs before POINTS, so for a key that has a rule there, the points set in contestStep can be
    // overwritten.
    contestStep();

    if (call.isEmpty()) {
        row.txtpoint = QStringLiteral("0");
        row.txtpoint2 = QStringLiteral("0");
        row.txtmult.clear();
        analysis.wpxPrefix.clear();
        analysis.regionCode.clear();
    } else {
        // A key without a rule in POINTS, such as "uba", keeps the points its contest step set.
        runPoints();
    }

    // The repeat check runs last and may replace the points and the first mark that scoring wrote.
    apply(repeatCheck(key, call, lists.DBList1Text));
}

// The steps of single contests after the zones and the second multiplier.
void QuentaEngine::contestStep() {
    const QString& key = settings.key;
    const QString& prefix = analysis.entityPrefix;
    if (key == u"yo") {
        // An empty guess empties an exchange the operator has not typed.
        if (prefix == u"YO")
            guessExchange({});
    } else if (key == u"rudx") {
        if (analysis.country == u"RUSSIAN") {
            rusdx(row.txtcall, m_logs.regions, analysis);
            guessExchange(analysis.regionCode);
        }
    } else if (key == u"cq160") {
        // VE and K stations get no guessed exchange; every other station gets its entity prefix.
        guessExchange(prefix == u"VE" || prefix == u"K" ? QString() : prefix);
    } else if (key == u"uba") {
        if (prefix == u"ON") {
            firstCandidate = analysis.wpxPrefix;
            runMultnew();
            row.txtpoint = QStringLiteral("10");
        } else {
            row.txtmult.clear();
            row.txtpoint = QStringLiteral("0");
            ScoringBoxes boxes = scoringBoxes();
            // EUstran may change the points in boxes, and takeScoring copies them back before any
            // mark is looked up.
            const bool candidate = EUstran(analysis, boxes);
            takeScoring(boxes);
            if (candidate) {
                firstCandidate = boxes.firstCandidate;
                runMultnew();
            }
        }
    } else if (key == u"yu") {
        if (prefix == u"YU") {
            firstCandidate = analysis.wpxPrefix;
            runMultnew();
        } else {
            row.txtmult.clear();
            row.txtpoint = QStringLiteral("0");
        }
    } else if (key == u"wae") {
        if (analysis.continent != u"EU") {
            firstCandidate = prefix;
            runMultnew();
        }
    } else if (hasTimeWindow(key)) {
        apply(timeWindowRule(
            {.key = key, .txtcall = row.txtcall, .txttime = row.txttime, .rows = m_callTimes}));
    }
}

void QuentaEngine::guessExchange(const QString& guess) {
    // A typed exchange is never replaced by a guess; forgetTypedAnswers or a store lifts this.
    if (!row.txtrstrTyped)
        row.txtrstr = guess;
}

void QuentaEngine::DBList1_Click(const QString& call) {
    lists.DBList1Text = call;
    runListHandler();
}

// The received report and exchange, the date and time boxes.

FocusMove QuentaEngine::lblrstr_KeyPress(int& keyAscii, int replaced) {
    const ReportKey typed =
        lblrstrKeyPress(keyAscii, settings.display.lblrstr, settings.key, replaced);
    keyAscii = typed.keyAscii;
    // A key that the filter dropped (0) and Enter do not count as typing.
    if (keyAscii != 0 && keyAscii != kEnter)
        row.lblrstrTyped = true;
    return {.box = typed.focusExchange ? EntryBox::Exchange : EntryBox::None};
}

FocusMove QuentaEngine::lblrstr_KeyUp(int keyCode) {
    return {.box = focusOnKeyUp(EntryBox::Report, keyCode)};
}

std::optional<StoreOutcome> QuentaEngine::txtrstr_KeyPress(int& keyAscii, int replaced) {
    const ExchangeKey typed =
        txtrstrKeyPress(keyAscii, row.txtrstr, settings, analysis, allowedExchange, replaced);
    allowedExchange = typed.allowed;
    if (typed.clearSecondMark)
        row.txtmult2.clear();
    keyAscii = typed.keyAscii;
    if (keyAscii != 0 && keyAscii != kEnter)
        row.txtrstrTyped = true;
    if (!typed.enter)
        return std::nullopt;
    const ExchangeEnter normalised = txtrstrEnter(settings, exchangeInput());
    row.txtrstr = normalised.txtrstr;
    // The store happens only when the steps reach a Store action. Otherwise the line stays for
    // more typing.
    if (!run(normalised.steps))
        return std::nullopt;
    return wwodadd();
}

FocusMove QuentaEngine::txtrstr_KeyUp(int keyCode) {
    if (txtrstrKeyUpRunsWwodrstr(keyCode))
        wwodrstr();
    return {.box = focusOnKeyUp(EntryBox::Exchange, keyCode)};
}

void QuentaEngine::txtrstr_GotFocus() {
    run(txtrstrGotFocus(settings, exchangeInput()));
}

void QuentaEngine::wwodrstr() {
    run(quenta::wwodrstr(settings, exchangeInput()));
}

FocusMove QuentaEngine::txtdate_KeyPress(int& keyAscii, int replaced) {
    keyAscii = keyfilter::apply(keyAscii, kDateCharacters, kDateMaximum,
                                int(row.txtdate.size()) - replaced);
    // Enter moves the focus as focusOnEnter decides for the date box; any other key stays in the
    // box.
    return {.box = keyAscii == kEnter ? focusOnEnter(EntryBox::Date) : EntryBox::None};
}

FocusMove QuentaEngine::txttime_KeyPress(int& keyAscii, int replaced) {
    keyAscii = keyfilter::apply(keyAscii, kTimeCharacters, kTimeMaximum,
                                int(row.txttime.size()) - replaced);
    return {.box = keyAscii == kEnter ? focusOnEnter(EntryBox::Time) : EntryBox::None};
}

void QuentaEngine::lblrsts_KeyPress(int& keyAscii, int replaced) const {
    keyAscii = keyfilter::apply(keyAscii, keyfilter::kDigits,
                                reportMaximum(EntryBox::SentReport, settings.key),
                                int(settings.display.lblrsts.size()) - replaced);
}

void QuentaEngine::txtrsts_KeyPress(int& keyAscii, int replaced) const {
    keyAscii = keyfilter::upperCase(keyAscii);
    // Upper-cased first. Codes up to 26, Backspace and Enter among them, pass without the exchange
    // filter.
    if (keyAscii > 26)
        keyAscii =
            exchangeKey(keyAscii, allowedExchangeCharacters(settings, analysis, allowedExchange),
                        row.txtrsts.size() - replaced);
}

// Pasted text goes through the same filters as typed keys. kept is the length of text that stays
// in the box.
QString QuentaEngine::pasted(EntryBox box, const QString& inserted, int kept) {
    switch (box) {
        case EntryBox::Call:
            return keyfilter::asTyped(inserted, keyfilter::kCallsign, kCallMaximum, kept);
        case EntryBox::Report:
            // A pasted report counts as typed, so qsonr will not overwrite it.
            row.lblrstrTyped = true;
            [[fallthrough]];
        case EntryBox::SentReport:
            return keyfilter::asTyped(inserted, keyfilter::kDigits,
                                      reportMaximum(box, settings.key), kept);
        case EntryBox::SentExchange: {
            // The sent exchange reads the allowed characters without keeping them, unlike the
            // received exchange below, which updates allowedExchange.
            const QString allowed = allowedExchangeCharacters(settings, analysis, allowedExchange);
            if (allowed.isEmpty())
                return {};
            return keyfilter::asTyped(inserted, allowed, kExchangeMaximum, kept);
        }
        case EntryBox::Exchange:
            row.txtrstrTyped = true;
            // As a printable key: the classes choose the characters first; with none chosen
            // yet nothing is taken.
            allowedExchange = allowedExchangeCharacters(settings, analysis, allowedExchange);
            if (allowedExchange.isEmpty())
                return {};
            return keyfilter::asTyped(inserted, allowedExchange, kExchangeMaximum, kept);
        case EntryBox::Date:
            return keyfilter::asTyped(inserted, kDateCharacters, kDateMaximum, kept);
        case EntryBox::Time:
            return keyfilter::asTyped(inserted, kTimeCharacters, kTimeMaximum, kept);
        case EntryBox::None:
            break;
    }
    return inserted;
}

// The store.

StoreOutcome QuentaEngine::wwodadd() {
    StoreOutcome out;
    if (!row.txtcall.isEmpty()) {
        // A repeat or a too-early QSO is still stored, but with empty marks and zero points.
        if (row.txtrepitShown && (row.txtrepit == kRepeatMarker || row.tooEarly)) {
            row.txtmult.clear();
            row.txtmult2.clear();
            row.txtpoint = QStringLiteral("0");
            row.txtpoint2 = QStringLiteral("0");
        }
        QString error;
        // On failure the line stays as typed, the error is kept, and the typed flags and released
        // call are left as they were.
        if (!m_logs.store.insert(storedQso(), &error)) {
            // The line stays as typed, so the operator can store it again.
            keepError(error);
            out.failed = true;
            return out;
        }
        out.stored = true;
        qsoStored();
        // Read before the boxes are emptied: any first or second mark means a new multiplier was
        // stored.
        out.newMark = !row.txtmult.isEmpty() || !row.txtmult2.isEmpty();
        // In "chemp" the report holds the received value, so it is emptied for the next QSO.
        if (settings.key == u"chemp")
            settings.display.lblrstr.clear();
        for (QString* box : {&row.txtcall, &row.txtrsts, &row.txtrstr, &row.txtmult, &row.txtpoint,
                             &row.txtpoint2, &row.txtmult2, &row.txtstran5})
            box->clear();
        for (QString* item : {&analysis.ituZone, &analysis.cqZone, &analysis.country,
                              &analysis.entityPrefix, &analysis.regionCode})
            item->clear();
    }
    // Dropped even when the call is empty or the store failed.
    row.txtrepitShown = false;
    row.tooEarly = false;
    if (out.stored) {
        row.txtrstrTyped = false;
        row.lblrstrTyped = false;
        row.txtrstsTyped = false;
        row.lblrstsTyped = false;
        m_releasedCall.clear();
    }
    return out;
}

StoredQso QuentaEngine::storedQso() const {
    const QString marker =
        station.modeCaption == u"CW" ? QStringLiteral("599") : QStringLiteral("59");
    StoredQso q;
    q.ccall = row.txtcall;
    q.ddate = row.txtdate;
    // Seconds are dropped: "14:07:30" becomes "14:07".
    q.ttime = row.txttime.left(5);
    q.bband = station.bandText;
    q.rsts = marker;
    q.rstr = marker;
    q.rstr1 = settings.display.lblrstr;
    q.rstr2 = row.txtrstr;
    q.rsts1 = settings.display.lblrsts;
    q.rsts2 = row.txtrsts;
    q.mult = row.txtmult;
    q.ps = row.txtmult2;
    q.point = row.txtpoint;
    q.point2 = row.txtpoint2;
    q.contr = analysis.country;
    q.prf = station.ownCallTag;
    q.ps2 = settings.key;
    // A repeat keeps its mode too: the reports and the transfer read the mode here.
    q.ps1 = station.modeCaption;
    return q;
}

// The steps the rules hand over.

MarkInput QuentaEngine::markInput(const QString& candidate) const {
    return {.key = settings.key,
            .band = station.bandText,
            .lblrsts = settings.display.lblrsts,
            .candidate = candidate};
}

void QuentaEngine::runMultnew() {
    // An empty answer leaves txtmult as it was. The mark is looked up under the contest key, band
    // and sent report.
    if (const std::optional<QString> mark = multnew(markInput(firstCandidate), m_logs.worked))
        row.txtmult = *mark;
}

void QuentaEngine::runMultnew2() {
    if (const std::optional<QString> mark = multnew2(markInput(secondCandidate), m_logs.worked))
        row.txtmult2 = *mark;
}

void QuentaEngine::runListHandler() {
    if (auto rows = listHandler(settings.key, lists.DBList1Text, row.txtcall, m_logs.worked)) {
        lists.DBGrid3 = std::move(*rows);
        // DBGrid3Fills counts successful fills, so a fill with the same rows can still be told
        // apart from no fill.
        lists.DBGrid3Scope = {settings.key, listHandlerCall(lists.DBList1Text, row.txtcall)};
        ++lists.DBGrid3Fills;
    }
}

void QuentaEngine::runPoints() {
    const PointsBoxes boxes = POINTS({.key = settings.key,
                                      .band = station.bandText,
                                      .analysis = analysis,
                                      .txtcall = row.txtcall,
                                      .mode = station.modeCaption,
                                      .lblrstr = settings.display.lblrstr,
                                      .txtrstr = row.txtrstr,
                                      .txtrsts = row.txtrsts,
                                      .fixedPart = settings.fixedExchangePart,
                                      .txttime = row.txttime},
                                     m_logs.chemp);
    if (boxes.txtpoint)
        row.txtpoint = *boxes.txtpoint;
    if (boxes.txtmult)
        row.txtmult = *boxes.txtmult;
    if (boxes.txtmult2)
        row.txtmult2 = *boxes.txtmult2;
    // Setting the marker text also makes it visible. A rule that writes none leaves the visibility
    // as it was.
    if (boxes.txtrepit) {
        row.txtrepit = *boxes.txtrepit;
        row.txtrepitShown = true;
    }
}

void QuentaEngine::apply(const RepeatDecision& decision) {
    if (decision.txtrepitVisible) {
        row.txtrepitShown = *decision.txtrepitVisible;
        if (row.txtrepitShown)
            row.txtrepit = decision.txtrepit;
        // tooEarly is recomputed from the marker text only when the decision says whether the
        // marker shows.
        row.tooEarly = row.txtrepitShown && row.txtrepit == kEarlyMarker;
    }
    if (decision.txtpoint)
        row.txtpoint = *decision.txtpoint;
    if (decision.txtmult)
        row.txtmult = *decision.txtmult;
    if (decision.runListHandler)
        runListHandler();
}

ScoringBoxes QuentaEngine::scoringBoxes() const {
    return {.txtcall = row.txtcall,
            .txtrstr = row.txtrstr,
            .txtpoint = row.txtpoint,
            .txtpoint2 = row.txtpoint2,
            .repeatShown = row.txtrepitShown,
            .firstCandidate = firstCandidate};
}

void QuentaEngine::takeScoring(const ScoringBoxes& boxes) {
    // Only the points come back. The caller reads the other fields, such as firstCandidate,
    // directly.
    row.txtpoint = boxes.txtpoint;
    row.txtpoint2 = boxes.txtpoint2;
}

ExchangeInput QuentaEngine::exchangeInput() const {
    return {.analysis = analysis, .txtcall = row.txtcall, .txtrstr = row.txtrstr};
}

// Steps run in order until a Store step, which returns true and leaves any later steps unrun. A
// list without a Store step returns false.
bool QuentaEngine::run(const ExchangeSteps& steps) {
    const QString zero = QStringLiteral("0");
    for (const ExchangeStep& step : steps) {
        switch (step.action) {
            case ExchangeAction::SetCandidate:
                secondCandidate = step.text;
                // SetCandidate only records the candidate; a later Multnew2 step or runMultnew2
                // uses it.
                break;
            case ExchangeAction::Multnew2:
                secondCandidate = step.text;
                runMultnew2();
                break;
            case ExchangeAction::ClearFirstMark:
                row.txtmult.clear();
                break;
            case ExchangeAction::ClearSecondMark:
                row.txtmult2.clear();
                break;
            case ExchangeAction::SetPoints:
                row.txtpoint = step.text;
                break;
            case ExchangeAction::ZeroPointsIfRepeat:
                // These steps read the repeat marker as it stands, so their effect depends on
                // whether the repeat check has already run.
                if (row.txtrepitShown)
                    row.txtpoint = zero;
                break;
            case ExchangeAction::ZeroPointsAndBonusIfRepeat:
                if (row.txtrepitShown) {
                    row.txtpoint = zero;
                    row.txtpoint2 = zero;
                }
                break;
            case ExchangeAction::Sac: {
                ScoringBoxes boxes = scoringBoxes();
                const bool candidate = SAC(analysis, boxes);
                takeScoring(boxes);
                if (candidate) {
                    firstCandidate = boxes.firstCandidate;
                    runMultnew();
                }
                break;
            }
            case ExchangeAction::Sac1:
                SAC1(scoringBoxes());
                break;
            case ExchangeAction::RaemPoints: {
                ScoringBoxes boxes = scoringBoxes();
                raempoints(settings.fixedExchangePart, boxes);
                takeScoring(boxes);
                break;
            }
            case ExchangeAction::Points:
                runPoints();
                break;
            case ExchangeAction::Store:
                return true;
        }
    }
    return false;
}

bool QuentaEngine::keepError() {
    return keepError(m_totals.takeError());
}

bool QuentaEngine::keepError(const QString& error) {
    // The first error is kept until takeError, and later ones are dropped. Each call still returns
    // whether its own error was empty, and an empty error counts as success.
    if (m_error.isEmpty())
        m_error = error;
    return error.isEmpty();
}

QString QuentaEngine::takeError() {
    // Returns the kept error and leaves m_error empty, so the next error can be kept.
    return std::exchange(m_error, QString());
}

}  // namespace quenta
