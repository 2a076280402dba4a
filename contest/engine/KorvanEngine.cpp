#include "KorvanEngine.h"

#include "BandPlan.h"
#include "ContestRules.h"
#include "R150.h"
#include "RepeatRules.h"
#include "SentExchange.h"
#include "StoreRules.h"
#include "WpxPrefix.h"
#include "text/VbText.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"

#include <QLocale>
#include <cmath>

using namespace korvan;

namespace {

const QString kRussia = QStringLiteral("RUSSIAN");

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString padZone(const QString& zone) { return zone.size() == 1 ? u'0' + zone : zone; }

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
                           BandMap& bandMap, Dialogs& dialogs, const Clock& clock)
    : m_log(log),
      m_prefixes(prefixes),
      m_regions(regions),
      m_bandMap(bandMap),
      m_dialogs(dialogs),
      m_clock(clock) {
    station.lastQsoTime = m_clock.localNow().time();
    station.bandChangeTime = station.lastQsoTime;
    station.decimalSeparator = QLocale().decimalPoint();
}

QString KorvanEngine::band() const {
    if (station.bandIndex < 0 || station.bandIndex >= int(rules.bandTexts.size()))
        return {};
    return rules.bandTexts[station.bandIndex];
}

void KorvanEngine::txtWwod_KeyUp(int index, int keyCode) {
    if ((keyCode >= vk::F2 && keyCode <= vk::F9) || keyCode == vk::Enter)
        return;
    if (index == 0) {
        // A call put in place of another must not keep the marks and points of the one before.
        // (A call shortened by Backspace has had this reset already.)
        if (!row.txtWwod[0].startsWith(m_releasedCall))
            resetMarks();
        m_releasedCall = row.txtWwod[0];
        WWOD();
        analysis.wpxPrefix = GetPref(row.txtWwod[0]);
        STRAN();
    }
    MULTY();
    POINTS();
    // The region code is the received exchange of such contests.
    if (index == 0 && analysis.country == kRussia && rules.multKind == 16)
        row.txtWwod[2] = analysis.regionCode;
}

void KorvanEngine::WWOD() {
    const QString call = row.txtWwod[0];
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
            shown.repeatShown = timedRepeat(rule->test, m_log.moments(call, scope),
                                            {row.txtDate, row.txtTime}, rules.repeatInterval,
                                            rules.roundLength);
        }
    }

    m_gridCall = shown.currentCall.isEmpty() ? call : shown.currentCall;
    shown.grid = m_log.qsosOfCall(m_gridCall);
    shown.cwMemory3 = row.txtWwod[3] + u' ' + row.txtWwod[4];
}

void KorvanEngine::DBList1_Click(const QString& entry) {
    shown.currentCall = entry;
    m_gridCall = entry;
    shown.grid = m_log.qsosOfCall(entry);
}

QString KorvanEngine::GetPref(const QString& call) { return korvan::GetPref(call); }

void KorvanEngine::STRAN() {
    analysis.clearLookups();
    row.txtWwod[8] = QStringLiteral("0");
    const QString call = row.txtWwod[0];
    if (call.isEmpty()) {
        shown.country.clear();
        row.txtWwod[2].clear();
        row.txtWwod[5].clear();
        row.txtWwod[6].clear();
        row.txtWwod[7] = QStringLiteral("0");
        return;
    }
    // One character more at each step: the longest beginning with a prefix row wins, and the
    // Russian rules act on what the step has found so far.
    for (qsizetype i = 1; i <= call.size(); ++i) {
        if (const auto found = m_prefixes.find(call.left(i)); found && !found->strana.isEmpty()) {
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
                analysis.dxccPrefix = asia      ? QStringLiteral("UA9")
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
    if (restoreMode)
        return;
    const int kind = rules.multKind;
    if (kind == 2 || kind == 11)
        row.txtWwod[2] = analysis.cqZone;
    else if (kind == 9)
        row.txtWwod[2] = analysis.ituZone;
    else if (kind == 10)
        row.txtWwod[2] = analysis.regionCode;
    else if (kind == 3 && rules.contestCode == u"15")
        row.txtWwod[2] = analysis.dxccPrefix;
}

void KorvanEngine::R150() {
    analysis.dxccPrefix = r150Prefix(analysis.dxccPrefix, analysis.regionPrefix, row.txtWwod[0]);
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
        row.txtWwod[0] = ownCall;
        STRAN();
        own.continent = analysis.continent;
        own.dxccPrefix = analysis.dxccPrefix;
        R150();
        own.r150Prefix = analysis.dxccPrefix;
    }
    row.txtWwod[0].clear();
    row.txtWwod[2].clear();
    m_releasedCall.clear();
}

RuleRun KorvanEngine::ruleRun() {
    const RepeatRule* rule = repeatRule(rules.repeatRule);
    return RuleRun{
        .field = row.txtWwod,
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
        .restoreMode = restoreMode,
        .decimalSeparator = station.decimalSeparator,
    };
}

// Multiplier marks of the contest (entry fields 5 and 6) and the call box's colour.
void KorvanEngine::MULTY() {
    RuleRun run = ruleRun();
    if (const Rule rule = multiplierKindRule(rules.multKind))
        rule(run);
    if (const Rule rule = contestMultiplierRule(rules.contestCode))
        rule(run);
    shown.callMarked = !row.txtWwod[5].isEmpty() || !row.txtWwod[6].isEmpty();
    // After the colour: a repeat that would have brought a multiplier keeps the call marked.
    if (row.txtWwod[0].isEmpty() || shown.repeatShown) {
        row.txtWwod[5].clear();
        row.txtWwod[6].clear();
        row.txtWwod[7] = QStringLiteral("0");
    }
}

// QSO points of the contest (entry field 7); some rules also write the marks and field 8.
void KorvanEngine::POINTS() {
    RuleRun run = ruleRun();
    if (const Rule rule = pointRule(rules.contestCode))
        rule(run);
    else
        defaultPoints(run);
    if (row.txtWwod[0].isEmpty() || shown.repeatShown)
        row.txtWwod[7] = QStringLiteral("0");
}

void KorvanEngine::QTH_Koord() { korvan::QTH_Koord(locator); }

void KorvanEngine::resetMarks() {
    shown.repeatShown = false;
    row.txtWwod[5].clear();
    row.txtWwod[6].clear();
    row.txtWwod[7] = QStringLiteral("0");
}

void KorvanEngine::qsonr() { numberSentExchange(false); }

void KorvanEngine::qsonrCheck() { numberSentExchange(true); }

void KorvanEngine::numberSentExchange(bool keepReportFields) {
    station.storedCount = std::max(0, m_log.countWithCall());
    NumberingInput in;
    in.exchangeType = rules.exchangeType;
    in.count = station.storedCount;
    in.fixedPart = rules.fixedPart;
    in.defaultReport = rules.defaultReport;
    in.contestCode = rules.contestCode;
    if (in.count != 0 && usesPreviousExchange(in.exchangeType))
        in.previousExchange = m_log.lastReceivedExchange();

    const SentFields next = sentExchange(in, {row.txtWwod[1], row.txtWwod[3], row.txtWwod[4]});
    if (!keepReportFields) {
        row.txtWwod[1] = next.received;
        row.txtWwod[3] = next.first;
    }
    row.txtWwod[4] = next.second;
    shown.cwMemory3 = row.txtWwod[3] + u' ' + row.txtWwod[4];
}

ContestQso KorvanEngine::entryRecord() const {
    ContestQso qso;
    qso.ccall = row.txtWwod[0];
    qso.rstr1 = row.txtWwod[1];
    qso.rstr2 = row.txtWwod[2];
    qso.rsts1 = row.txtWwod[3];
    qso.rsts2 = row.txtWwod[4];
    qso.mult = row.txtWwod[5];
    qso.ps = row.txtWwod[6];
    qso.point = row.txtWwod[7];
    qso.ddate = row.txtDate;
    qso.ttime = vb::Left(row.txtTime, 5);
    qso.bband = band();
    qso.rstr = rules.defaultReport;
    qso.rsts = rules.defaultReport;
    qso.point2 = row.txtWwod[8];
    qso.contr = analysis.country;
    qso.ps1 = station.modeCaption;
    qso.prf = station.ownCallTag;
    if (rules.contestCode == u"126")
        qso.rstr2 = splitExchange126(qso.rstr2);
    if (rules.contestCode == u"136")
        qso.rsts2 = serialNumber(station.storedCount);
    return qso;
}

bool KorvanEngine::cmbWwod_Click() {
    const QString call = row.txtWwod[0];
    // An empty call is no QSO: nothing is stored and nothing counts for the rate.
    const bool storing = !call.isEmpty();
    // The emptying that Enter does for a repeat while typing, for the recalculation too.
    if (restoreMode && shown.repeatShown) {
        row.txtWwod[5].clear();
        row.txtWwod[6].clear();
        row.txtWwod[7] = QStringLiteral("0");
    }
    if (storing) {
        QString error;
        if (!m_log.insert(entryRecord(), &error)) {
            m_dialogs.message(nullptr, error, QStringLiteral("Ошибка !!!"));
            return false;
        }
        if (station.bandMapShown)
            removeWorkedSpots(call);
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
    shown.grid = m_log.qsosOfCall(m_gridCall);
    for (int field : {0, 2, 5, 6, 7})
        row.txtWwod[field].clear();
    m_releasedCall.clear();
    qsonr();
    MultBsum();
    return storing;
}

void KorvanEngine::removeWorkedSpots(const QString& call) {
    const QString current = band();
    for (const BandMap::Spot& spot : m_bandMap.spotsOf(call)) {
        if (frequencyInBand(spot.mesto, current))
            m_bandMap.remove(spot.id);
    }
}

void KorvanEngine::MultBsum() {
    const QStringList bands(rules.bandTexts.begin(), rules.bandTexts.end());
    const bool points = rules.pointsSum != 0;
    std::vector<ContestLog::BandCounts> counts;
    std::vector<std::optional<double>> sums;
    if (points)
        sums = m_log.pointSumsOnBands(bands);
    else
        counts = m_log.countsOnBands(bands);

    double qsoSum = 0;
    double dxccSum = 0;
    double zoneSum = 0;
    for (int i = 0; i < 6; ++i) {
        double qsos = 0;
        if (points) {
            // The multiplier columns keep what the last count showed.
            qsos = sums[i].value_or(0);
        } else {
            shown.TxtDxccBand[i] = QString::number(std::max(0, counts[i].mults));
            shown.TxtZoneBand[i] = QString::number(std::max(0, counts[i].seconds));
            qsos = std::max(0, counts[i].qsos);
        }
        shown.txtQSO[i] = totalText(qsos);
        zoneSum += vb::Val(shown.TxtZoneBand[i]);
        dxccSum += vb::Val(shown.TxtDxccBand[i]);
        qsoSum += qsos;
    }
    shown.TxtZoneBand[6] = totalText(zoneSum);
    shown.TxtDxccBand[6] = totalText(dxccSum);
    shown.txtQSO[6] = totalText(qsoSum);
}
