// The multiplier marks: the rule of the multiplier kind, then the rule of single contests.
#include <QHash>
#include <QSet>

#include "ContestCodes.h"
#include "ContestRules.h"
#include "R150.h"
#include "text/VbText.h"

namespace korvan {
namespace {

// "0" is the region table's "no region prefix".
QString regionPrefix(const RuleRun& run) {
    // A region prefix of "0" comes back as an empty QString, so a caller can test isEmpty(); any
    // other prefix is returned unchanged.
    const QString& prefix = run.analysis.regionPrefix;
    return prefix == u"0" ? QString() : prefix;
}

// Overwrites the analysis's dxccPrefix with what r150Prefix derives from the DXCC prefix, the
// region prefix and the call, so every later reader of dxccPrefix in this run sees the derived
// value.
void applyR150(RuleRun& run) {
    run.analysis.dxccPrefix =
        r150Prefix(run.analysis.dxccPrefix, run.analysis.regionPrefix, run.call());
}

// --- multiplier kinds ---

// The state or province at the end of the exchange ("5NY" gives NY).
void lastTwoOfExchange(RuleRun& run) {
    // The exchange needs at least three characters and must not end in a number of one or two
    // digits: "5NY" passes NY to firstBandTest, "599" passes nothing, and "NY" alone is too short.
    // Marks are not cleared when the test is skipped.
    const QString& f2 = run.exchange();
    if (f2.size() >= 3 && !isNumber(vb::Right(f2, 1)) && !isNumber(vb::Right(f2, 2)))
        run.firstBandTest(vb::Right(f2, 2));
}

// The "0" to empty mapping applies here as well, but an empty prefix still goes to firstLogTest.
void regionPrefixInLog(RuleRun& run) {
    run.firstLogTest(regionPrefix(run));
}

// The second mark is taken from the region code and the first from the DXCC prefix. The worked
// list is refreshed from the raw exchange, not from the region code.
void regionCodeAndCountry(RuleRun& run) {
    run.secondBandTest(run.analysis.regionCode);
    run.firstBandTest(run.analysis.dxccPrefix);
    run.refreshWorkedList(run.exchange());
}

// An exchange shorter than three characters clears the second mark, so no mark is left over from
// an earlier call.
void firstThreeOfExchange(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.size() >= 3)
        run.secondBandTest(vb::Left(f2, 3));
    else
        run.row.secondMark().clear();
}

// Only contest code kThreeCharacterExchange cuts the exchange, and only when it is longer than two
// characters. For "12AB" the test gets "12A", while the worked list still gets "12AB".
void exchangeOnBand(RuleRun& run) {
    const QString& f2 = run.exchange();
    run.secondBandTest(run.rules.contestCode == contest::kThreeCharacterExchange && f2.size() > 2
                           ? vb::Left(f2, 3)
                           : f2);
    run.refreshWorkedList(f2);
}

void countryOnBand(RuleRun& run) {
    run.firstBandTest(run.analysis.dxccPrefix);
}

void prefixOnBand(RuleRun& run) {
    run.secondBandTest(run.analysis.wpxPrefix);
    run.refreshWorkedList(run.analysis.wpxPrefix);
}

void prefixInLog(RuleRun& run) {
    run.secondLogTest(run.analysis.wpxPrefix);
    run.refreshWorkedList(run.analysis.wpxPrefix);
}

// The R-150-S entity stays in the analysis: the point rules read it too.
void r150EntityInLog(RuleRun& run) {
    // The R-150-S conversion runs before the test, so the log test sees the entity, not the plain
    // DXCC prefix.
    applyR150(run);
    run.secondLogTest(run.analysis.dxccPrefix);
}

void r150EntityOnBand(RuleRun& run) {
    applyR150(run);
    run.secondBandTest(run.analysis.dxccPrefix);
}

// --- single contests ---

void portugal(RuleRun& run) {
    // Stations outside CT run no test and leave both marks as they stand.
    if (run.analysis.dxccPrefix == u"CT")
        run.secondBandTest(run.exchange());
}

// Italian stations (I, IS) are tested with the exchange as the second mark; every other station is
// tested with its DXCC prefix as the first mark.
void italy(RuleRun& run) {
    if (isAnyOf(run.analysis.dxccPrefix, {u"I", u"IS"}))
        run.secondBandTest(run.exchange());
    else
        run.firstBandTest(run.analysis.dxccPrefix);
}

// The test uses the first two characters of the exchange; a one-character exchange runs no test.
void locatorField(RuleRun& run) {
    if (run.exchange().size() > 1)
        run.firstLogTest(vb::Left(run.exchange(), 2));
}

void zonePerHour(RuleRun& run) {
    if (!run.exchange().isEmpty())
        run.hourTest(vb::Left(run.exchange(), 1));
}

// An empty region prefix, or "0", runs no test and leaves the first mark as it stands.
void russianRegion(RuleRun& run) {
    const QString prefix = regionPrefix(run);
    if (!prefix.isEmpty())
        run.firstLogTest(prefix);
}

// The region test runs first; dateTest then gets the first character of a non-empty exchange.
void russianRegionAndAreaPerDate(RuleRun& run) {
    russianRegion(run);
    if (!run.exchange().isEmpty())
        run.dateTest(vb::Left(run.exchange(), 1));
}

// Every station is tested by DXCC prefix. A Finnish station whose WPX prefix is longer than two
// characters also adds its last character, so "OH2" gives "2", as the second mark.
void finland(RuleRun& run) {
    run.firstLogTest(run.analysis.dxccPrefix);
    const QString& wpx = run.analysis.wpxPrefix;
    if (run.analysis.dxccPrefix == u"OH" && wpx.size() > 2)
        run.secondLogTest(vb::Right(wpx, 1));
}

// The worked list is refreshed for every station, but only HA stations run the band test.
void hungary(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"HA")
        run.secondBandTest(run.exchange());
    run.refreshWorkedList(run.exchange());
}

// A non-YU station has its first mark cleared instead of keeping an earlier one.
void serbia(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"YU")
        run.firstBandTest(run.analysis.wpxPrefix);
    else
        run.row.mark().clear();
}

// ON is not in code6Countries, so the two branches never both run. A Belgian station is tested by
// WPX prefix, plus the last two characters of an exchange longer than two.
void belgium(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"ON") {
        run.firstBandTest(run.analysis.wpxPrefix);
        if (run.exchange().size() > 2)
            run.secondBandTest(vb::Right(run.exchange(), 2));
    }
    if (code6Countries().contains(run.analysis.dxccPrefix))
        run.firstBandTest(run.analysis.dxccPrefix);
}

// These rules are keyed by contest code; codes 7, 9 and 12 share zonePerHour.
const CodeRule kContestRules[] = {
    {"77", portugal},      {"71", italy},
    {"135", locatorField}, {"7", zonePerHour},
    {"9", zonePerHour},    {"12", zonePerHour},
    {"45", russianRegion}, {"132", russianRegionAndAreaPerDate},
    {"50", finland},       {"14", hungary},
    {"66", serbia},        {"6", belgium},
};

}  // namespace

// Several kinds share one rule. The kinds that fall through return nullptr, meaning the kind sets
// no marks here.
Rule multiplierKindRule(MultKind kind) {
    switch (kind) {
        case MultKind::StateOrProvince:
            return lastTwoOfExchange;
        case MultKind::RegionPrefixInLog:
            return regionPrefixInLog;
        case MultKind::RegionAndCountry:
            return regionCodeAndCountry;
        case MultKind::ExchangeStart:
            return firstThreeOfExchange;
        case MultKind::Zone:
        case MultKind::Number:
        case MultKind::ItuZone:
        case MultKind::RegionCode:
        case MultKind::CqZone:
            return exchangeOnBand;
        case MultKind::Dxcc:
        case MultKind::DxccAndNumber:
            return countryOnBand;
        case MultKind::Prefix:
            return prefixOnBand;
        case MultKind::PrefixInLog:
            return prefixInLog;
        case MultKind::R150InLog:
            return r150EntityInLog;
        case MultKind::R150OnBand:
            return r150EntityOnBand;
        case MultKind::None:
        case MultKind::DxccPrefixAndNumber:
        case MultKind::ZoneAndPrefix:
        case MultKind::ZoneAndNumber:
        case MultKind::NoMark:
            break;
    }
    return nullptr;
}

Rule contestMultiplierRule(const QString& code) {
    // The table is built once, on the first call. QHash::value gives a default-constructed Rule
    // for a code with no entry, so callers must check the result before calling it.
    static const QHash<QString, Rule> rules = [] {
        QHash<QString, Rule> byCode;
        for (const CodeRule& r : kContestRules)
            byCode.insert(QString::fromLatin1(r.code), r.rule);
        return byCode;
    }();
    return rules.value(code);
}

}  // namespace korvan
