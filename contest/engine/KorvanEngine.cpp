#include "KorvanEngine.h"

#include <QLocale>
#include <cmath>
#include <utility>

#include "BandPlan.h"
#include "ContestCodes.h"
#include "ContestRules.h"
#include "ContestTime.h"
#include "R150.h"
#include "RepeatRules.h"
#include "SentExchange.h"
#include "StoreRules.h"
#include "WpxPrefix.h"
#include "text/VbText.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"

using namespace korvan;

namespace {

const QString kRussia = QStringLiteral("RUSSIAN");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString padZone(const QString& zone) {
    return zone.size() == 1 ? u'0' + zone : zone;
}

// A count or sum as the totals show it: whole numbers without decimals.
QString totalText(double value) {
    double whole = 0;
    if (std::modf(value, &whole) == 0.0 && std::fabs(whole) < 9.0e15)
        return QString::number(qint64(whole));
    return vb::formatDecimalComma(value);
}

LogScope listScope(ListScope scope, const QString& band, const QString& mode) {
    switch (scope) {
        case ListScope::Band:
            return {band, std::nullopt};
        case ListScope::BandMode:
            return {band, mode};
        case ListScope::Mode:
            return {std::nullopt, mode};
        case ListScope::AllBands:
            break;
    }
    return {};
}

}  // namespace

KorvanEngine::KorvanEngine(ContestLog& log, PrefixTable& prefixes, RegionTable& regions,
                           BandMap& bandMap, Catalogue& catalogue, Dialogs& dialogs,
                           const Clock& clock)
    : m_log(log),
      m_prefixes(prefixes),
      m_regions(regions),
      m_bandMap(bandMap),
      m_catalogue(catalogue),
      m_dialogs(dialogs),
      m_clock(clock) {
    station.lastQsoTime = m_clock.localNow().time();
    station.bandChangeTime = station.lastQsoTime;
    station.decimalSeparator = QLocale().decimalPoint();
    // The catalogue entry the window shows at start is its first row.
    rules.contestCode = m_catalogue.firstCode();
    if (const QString error = m_failures.asked(m_catalogue.takeError()); !error.isEmpty())
        m_dialogs.message(nullptr, error, QStringLiteral("Ошибка !!!"));
}

QString KorvanEngine::band() const {
    if (station.bandIndex < 0 || station.bandIndex >= int(rules.bandTexts.size()))
        return {};
    return rules.bandTexts[station.bandIndex];
}

void KorvanEngine::txtWwod_KeyUp(int index, int keyCode) {
    if ((keyCode >= vk::F2 && keyCode <= vk::F9) || keyCode == vk::Enter)
        return;
    if (index == int(EntryField::Call)) {
        if (!std::exchange(m_decidedByEdit, false))
            decideCall();
        return;
    }
    const LogSnapshot snapshot(m_log);
    MULTY();
    POINTS();
    reportFailures();
}

void KorvanEngine::callEdited() {
    if (row.call() == m_releasedCall)
        return;
    m_decidedByEdit = true;
    decideCall();
}

void KorvanEngine::decideCall() {
    // Another call: what was typed for the one before is no answer of this one. A key that
    // left the call as it was (an arrow) keeps it.
    if (row.call() != m_releasedCall) {
        receivedRstTyped = false;
        exchangeTyped = false;
    }
    lookUpCall();
}

void KorvanEngine::lookUpCall() {
    const LogSnapshot snapshot(m_log);
    // A call put in place of another must not keep the marks and points of the one before.
    // A call extended or shortened (Backspace has run this reset already) keeps them.
    const QString& call = row.call();
    const bool replaced = !call.startsWith(m_releasedCall, Qt::CaseInsensitive) &&
                          !m_releasedCall.startsWith(call, Qt::CaseInsensitive);
    if (replaced)
        resetMarks();
    m_releasedCall = call;
    WWOD();
    analysis.wpxPrefix = GetPref(row.call());
    STRAN();
    MULTY();
    POINTS();
    // The region code is the received exchange of such contests.
    if (analysis.country == kRussia && rules.multKind == MultKind::RegionAndCountry &&
        !keepExchange())
        row.exchange() = analysis.regionCode;
    reportFailures();
}

void KorvanEngine::callInputChanged() {
    if (row.call().isEmpty())
        return;
    // What the call shows was decided under what changed, and not every rule writes its marks
    // again: the call is decided as when it is typed anew, on what the operator typed since.
    resetMarks();
    lookUpCall();
}

void KorvanEngine::contestLogCleared() {
    // Nothing is logged any more: no partial calls, no earlier QSOs.
    shown.partialCalls.clear();
    shown.currentCall.clear();
    shown.grid.clear();
    callInputChanged();
}

void KorvanEngine::WWOD() {
    const LogSnapshot snapshot(m_log);
    const QString call = row.call();
    shown.cwMemory4 = call;

    const RepeatRule* rule = repeatRule(rules.repeatRule);
    const QString mode = rules.defaultReport;
    shown.partialCalls = m_log.callsBeginningWith(
        call, listScope(rule ? rule->list : ListScope::Band, band(), mode), kPartialCallLimit);
    shown.currentCall = shown.partialCalls.value(0);

    if (rule) {
        // The list is in call order, so a logged call is its own first entry.
        const bool logged =
            !call.isEmpty() && shown.currentCall.compare(call, Qt::CaseInsensitive) == 0;
        if (!logged) {
            shown.repeatShown = false;
        } else if (rule->test == RepeatTest::AnyEarlier) {
            shown.repeatShown = true;
        } else {
            LogScope scope;
            if (rule->byBand)
                scope.band = band();
            if (rule->byMode)
                scope.mode = mode;
            // The current minute is that of the time box now: the clock's time, or the QSO's
            // own time when the clock is stopped or the log is stored again.
            shown.repeatShown =
                timedRepeat(rule->test, m_log.moments(call, scope), {row.txtDate, row.txtTime},
                            rules.repeatInterval, rules.roundLength);
        }
    }

    m_gridCall = shown.currentCall.isEmpty() ? call : shown.currentCall;
    shown.grid = m_log.qsosOfCall(m_gridCall);
    shown.cwMemory3 = row.sentFirst() + u' ' + row.sentSecond();
    reportFailures();
}

void KorvanEngine::DBList1_Click(const QString& entry) {
    const LogSnapshot snapshot(m_log);
    shown.currentCall = entry;
    m_gridCall = entry;
    shown.grid = m_log.qsosOfCall(entry);
    reportFailures();
}

QString KorvanEngine::GetPref(const QString& call) {
    return korvan::GetPref(call);
}

void KorvanEngine::STRAN() {
    analysis.clearLookups();
    row.extra() = QStringLiteral("0");
    const QString call = row.call();
    if (call.isEmpty()) {
        shown.country.clear();
        row.exchange().clear();
        row.clearMarks();
        return;
    }
    // One character more at each step: the longest beginning with a prefix row wins, and the
    // Russian rules act on what the step has found so far.
    const std::vector<std::optional<PrefixRow>> beginnings = m_prefixes.findBeginnings(call);
    for (qsizetype i = 1; i <= call.size(); ++i) {
        if (const auto& found = beginnings[std::size_t(i - 1)]; found && !found->strana.isEmpty()) {
            analysis.dxccPrefix = found->PREF;
            analysis.country = found->strana;
            analysis.continent = found->kont;
            analysis.ituZone = found->iaru;
            analysis.cqZone = found->cq;
            shown.country = found->strana;
        }
        if (analysis.country == kRussia) {
            const QChar c = call[i - 1];
            if (isDigit(c)) {
                const bool asia = c == u'9' || c == u'8' || c == u'0';
                analysis.continent = asia ? QStringLiteral("AS") : QStringLiteral("EU");
                analysis.dxccPrefix = asia        ? QStringLiteral("UA9")
                                      : c == u'2' ? QStringLiteral("UA2")
                                                  : QStringLiteral("UA");
            }
            if (i >= 2 && isDigit(call[i - 2])) {
                // A district key without a region row empties the region values, zones included.
                const RegionRow region = m_regions.find(call.mid(i - 2, 2)).value_or(RegionRow{});
                analysis.regionPrefix = region.prf;
                analysis.ituZone = region.itu;
                analysis.cqZone = region.cq;
                analysis.regionCode = region.kodsrr;
            }
        }
        analysis.ituZone = padZone(analysis.ituZone);
        analysis.cqZone = padZone(analysis.cqZone);
        prefillExchange();
    }
}

void KorvanEngine::prefillExchange() {
    if (keepExchange())
        return;
    switch (rules.multKind) {
        case MultKind::Zone:
        case MultKind::CqZone:
            row.exchange() = analysis.cqZone;
            break;
        case MultKind::ItuZone:
            row.exchange() = analysis.ituZone;
            break;
        case MultKind::RegionCode:
            row.exchange() = analysis.regionCode;
            break;
        case MultKind::Number:
            if (rules.contestCode == contest::kDxccExchange)
                row.exchange() = analysis.dxccPrefix;
            break;
        default:
            break;
    }
}

void KorvanEngine::R150() {
    analysis.dxccPrefix = r150Prefix(analysis.dxccPrefix, analysis.regionPrefix, row.call());
}

void KorvanEngine::MYkoord() {
    const QString ownCall = station.ownCall;
    if (ownCall.size() < 5) {
        m_dialogs.message(nullptr, QStringLiteral("Введите СВОЙ позывной . ( >= 5 знаков )"),
                          QStringLiteral("Ошибка !"));
        // Not the values of whatever call was analysed last.
        own = {};
    } else {
        // The lookups always read the whole call, so one pass with the whole call's WPX-style
        // prefix is enough.
        analysis.wpxPrefix = GetPref(ownCall);
        row.call() = ownCall;
        STRAN();
        own.continent = analysis.continent;
        own.dxccPrefix = analysis.dxccPrefix;
        R150();
        own.r150Prefix = analysis.dxccPrefix;
    }
    row.call().clear();
    row.exchange().clear();
    m_releasedCall.clear();
}

RuleRun KorvanEngine::ruleRun() {
    const RepeatRule* rule = repeatRule(rules.repeatRule);
    return RuleRun{
        .row = row,
        .analysis = analysis,
        .own = own,
        .rules = rules,
        .log = m_log,
        .workedList = shown.workedList,
        .locator = locator,
        .band = band(),
        .modeCaption = station.modeCaption,
        .now = {row.txtDate, row.txtTime},
        .listScope = listScope(rule ? rule->list : ListScope::Band, band(), rules.defaultReport),
        .keepExchange = keepExchange(),
        .decimalSeparator = station.decimalSeparator,
    };
}

// Multiplier marks of the contest (entry fields 5 and 6) and the call box's colour.
void KorvanEngine::MULTY() {
    const LogSnapshot snapshot(m_log);
    RuleRun run = ruleRun();
    if (const Rule rule = multiplierKindRule(rules.multKind))
        rule(run);
    if (const Rule rule = contestMultiplierRule(rules.contestCode))
        rule(run);
    shown.callMarked = !row.mark().isEmpty() || !row.secondMark().isEmpty();
    // After the colour: a repeat that would have brought a multiplier keeps the call marked.
    if (row.call().isEmpty() || shown.repeatShown)
        row.clearMarks();
    reportFailures();
}

// QSO points of the contest (entry field 7); some rules also write the marks and field 8.
void KorvanEngine::POINTS() {
    const LogSnapshot snapshot(m_log);
    RuleRun run = ruleRun();
    if (const Rule rule = pointRule(rules.contestCode))
        rule(run);
    else
        defaultPoints(run);
    if (row.call().isEmpty() || shown.repeatShown)
        row.points() = QStringLiteral("0");
    reportFailures();
}

void KorvanEngine::QTH_Koord() {
    korvan::QTH_Koord(locator);
}

void KorvanEngine::resetMarks() {
    shown.repeatShown = false;
    row.clearMarks();
}

void KorvanEngine::qsonr() {
    numberSentExchange(false);
}

void KorvanEngine::qsonrCheck() {
    // Another program stored or deleted QSOs since the last numbering.
    if (numberSentExchange(true)) {
        MultBsum();
        callInputChanged();
    }
}

bool KorvanEngine::numberSentExchange(bool check) {
    const LogSnapshot snapshot(m_log);
    // A count that cannot be read must not restart the serial at 001: the fields stay.
    const std::optional<int> count = m_log.countWithCall();
    if (!count) {
        reportFailures();
        return false;
    }
    // Another program may also have changed QSOs without changing their count (a correction).
    const std::optional<qint64> version = m_log.othersVersion();
    const bool changedElsewhere = version && m_othersVersion && *version != *m_othersVersion;
    m_othersVersion = version;
    const bool countChanged = std::max(0, *count) != station.storedCount || changedElsewhere;
    station.storedCount = std::max(0, *count);
    NumberingInput in;
    in.exchangeType = rules.exchangeType;
    in.count = station.storedCount;
    in.fixedPart = rules.fixedPart;
    in.defaultReport = rules.defaultReport;
    in.contestCode = rules.contestCode;
    if (in.count != 0 && usesPreviousExchange(in.exchangeType)) {
        const std::optional<QString> previous = m_log.lastReceivedExchange();
        if (!previous) {
            reportFailures();
            return countChanged;
        }
        in.previousExchange = *previous;
    }

    const SentFields next =
        sentExchange(in, {row.receivedRst(), row.sentFirst(), row.sentSecond()});
    // The check leaves alone what the operator may be typing: the received report, and field 3
    // while it is a report or no longer what the numbering wrote there.
    const int type = rules.exchangeType;
    const bool serialFirst = type == 2 || type == 3 || type == 5;
    // Nor does any numbering replace what the operator typed for this QSO.
    const bool refreshFirst =
        !sentFirstTyped && (!check || (serialFirst && row.sentFirst() == m_numberedSentFirst));
    if (!check && !receivedRstTyped)
        row.receivedRst() = next.received;
    if (refreshFirst) {
        row.sentFirst() = next.first;
        m_numberedSentFirst = next.first;
    }
    if (!sentSecondTyped)
        row.sentSecond() = next.second;
    shown.cwMemory3 = row.sentFirst() + u' ' + row.sentSecond();
    reportFailures();
    return countChanged;
}

ContestQso KorvanEngine::entryRecord() const {
    ContestQso qso;
    qso.ccall = row.call();
    qso.rstr1 = row.receivedRst();
    qso.rstr2 = row.exchange();
    qso.rsts1 = row.sentFirst();
    qso.rsts2 = row.sentSecond();
    qso.mult = row.mark();
    qso.ps = row.secondMark();
    qso.point = row.points();
    qso.ddate = row.txtDate;
    qso.ttime = vb::Left(row.txtTime, 5);
    qso.bband = band();
    qso.rstr = rules.defaultReport;
    qso.rsts = rules.defaultReport;
    qso.point2 = row.extra();
    qso.contr = analysis.country;
    qso.ps1 = station.modeCaption;
    qso.prf = station.ownCallTag;
    if (rules.contestCode == contest::kSplitExchange)
        qso.rstr2 = splitExchange126(qso.rstr2);
    if (rules.contestCode == contest::kBareSerial)
        qso.rsts2 = serialNumber(station.storedCount);
    return qso;
}

bool KorvanEngine::cmbWwod_Click() {
    const LogSnapshot snapshot(m_log);
    const QString call = row.call();
    // An empty call is no QSO: nothing is stored and nothing counts for the rate.
    const bool storing = !call.isEmpty();
    // A repeat brings nothing, whatever the rules that ran last wrote into the row (the point
    // rules of some contests mark after the multiplier step) and whoever calls the store.
    if (shown.repeatShown)
        row.clearMarks();
    if (storing) {
        QString error;
        if (!m_log.insert(entryRecord(), &error)) {
            // The operator pressed Enter for this QSO: every failed store is shown.
            m_dialogs.message(nullptr, m_failures.asked(error, m_log.takeReads(m_failures)),
                              QStringLiteral("Ошибка !!!"));
            return false;
        }
        if (station.bandMapShown)
            removeWorkedSpots(call);
        noteStoredQso();
    }
    shown.grid = m_log.qsosOfCall(m_gridCall);
    for (EntryField field : {EntryField::Call, EntryField::Exchange, EntryField::Mark,
                             EntryField::SecondMark, EntryField::Points})
        row[field].clear();
    m_releasedCall.clear();
    receivedRstTyped = false;
    exchangeTyped = false;
    sentFirstTyped = false;
    sentSecondTyped = false;
    qsonr();
    MultBsum();
    return storing;
}

void KorvanEngine::noteStoredQso() {
    ++station.hourQsoCount;
    const QTime now = m_clock.localNow().time();
    if (!station.sameBand) {
        station.sameBand = true;
        station.bandChangeTime = now;
    }
    station.lastQsoTime = now;
    // The marker belonged to the call just stored.
    shown.repeatShown = false;
}

void KorvanEngine::removeWorkedSpots(const QString& call) {
    const QString current = band();
    for (const BandMap::Spot& spot : m_bandMap.spotsOf(call)) {
        if (frequencyInBand(spot.mesto, current))
            m_bandMap.remove(spot.id);
    }
}

void KorvanEngine::MultBsum() {
    const LogSnapshot snapshot(m_log);
    const QStringList bands(rules.bandTexts.begin(), rules.bandTexts.end());
    const bool points = rules.pointsSum != 0;
    const std::optional<std::vector<ContestLog::BandTotals>> totals =
        m_log.totalsOnBands(bands, points);
    if (!totals) {
        reportFailures();
        return;
    }

    double qsoSum = 0;
    double dxccSum = 0;
    double zoneSum = 0;
    for (int i = 0; i < 6; ++i) {
        const ContestLog::BandTotals& band = (*totals)[i];
        double qsos = 0;
        if (points) {
            // The multiplier columns keep what the last count showed.
            qsos = band.points.value_or(0);
        } else {
            shown.TxtDxccBand[i] = QString::number(std::max(0, band.mults));
            shown.TxtZoneBand[i] = QString::number(std::max(0, band.seconds));
            qsos = std::max(0, band.qsos);
        }
        shown.txtQSO[i] = totalText(qsos);
        zoneSum += vb::Val(shown.TxtZoneBand[i]);
        dxccSum += vb::Val(shown.TxtDxccBand[i]);
        qsoSum += qsos;
    }
    shown.TxtZoneBand[6] = totalText(zoneSum);
    shown.TxtDxccBand[6] = totalText(dxccSum);
    shown.txtQSO[6] = totalText(qsoSum);
    reportFailures();
}

void KorvanEngine::reportFailures() {
    const QString error = m_log.takeError();
    if (const QString told = m_failures.unasked(error, m_log.takeReads(m_failures));
        !told.isEmpty())
        m_dialogs.message(nullptr, told, QStringLiteral("Ошибка !!!"));
}
