// The multiplier marks: the rule of the multiplier kind, then the rule of single contests.
#include "ContestRules.h"
#include "R150.h"
#include "text/VbText.h"

#include <QHash>
#include <QSet>

namespace korvan {
namespace {

// "0" is the region table's "no region prefix".
QString regionPrefix(const RuleRun& run) {
    const QString& prefix = run.analysis.regionPrefix;
    return prefix == u"0" ? QString() : prefix;
}

void applyR150(RuleRun& run) {
    run.analysis.dxccPrefix =
        r150Prefix(run.analysis.dxccPrefix, run.analysis.regionPrefix, run.call());
}

// --- multiplier kinds ---

// The state or province at the end of the exchange ("5NY" gives NY).
void lastTwoOfExchange(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.size() >= 3 && !isNumber(vb::Right(f2, 1)) && !isNumber(vb::Right(f2, 2)))
        run.firstBandTest(vb::Right(f2, 2));
}

void regionPrefixInLog(RuleRun& run) { run.firstLogTest(regionPrefix(run)); }

void regionCodeAndCountry(RuleRun& run) {
    run.secondBandTest(run.analysis.regionCode);
    run.firstBandTest(run.analysis.dxccPrefix);
    run.refreshWorkedList(run.exchange());
}

void firstThreeOfExchange(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.size() >= 3)
        run.secondBandTest(vb::Left(f2, 3));
    else
        run.field[6].clear();
}

void exchangeOnBand(RuleRun& run) {
    const QString& f2 = run.exchange();
    run.secondBandTest(run.rules.contestCode == u"30" && f2.size() > 2 ? vb::Left(f2, 3) : f2);
    run.refreshWorkedList(f2);
}

void countryOnBand(RuleRun& run) { run.firstBandTest(run.analysis.dxccPrefix); }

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
    applyR150(run);
    run.secondLogTest(run.analysis.dxccPrefix);
}

void r150EntityOnBand(RuleRun& run) {
    applyR150(run);
    run.secondBandTest(run.analysis.dxccPrefix);
}

// --- single contests ---

void portugal(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"CT")
        run.secondBandTest(run.exchange());
}

void italy(RuleRun& run) {
    if (isAnyOf(run.analysis.dxccPrefix, {u"I", u"IS"}))
        run.secondBandTest(run.exchange());
    else
        run.firstBandTest(run.analysis.dxccPrefix);
}

void locatorField(RuleRun& run) {
    if (run.exchange().size() > 1)
        run.firstLogTest(vb::Left(run.exchange(), 2));
}

void zonePerHour(RuleRun& run) {
    if (!run.exchange().isEmpty())
        run.hourTest(vb::Left(run.exchange(), 1));
}

void russianRegion(RuleRun& run) {
    const QString prefix = regionPrefix(run);
    if (!prefix.isEmpty())
        run.firstLogTest(prefix);
}

void russianRegionAndAreaPerDate(RuleRun& run) {
    russianRegion(run);
    if (!run.exchange().isEmpty())
        run.dateTest(vb::Left(run.exchange(), 1));
}

void finland(RuleRun& run) {
    run.firstLogTest(run.analysis.dxccPrefix);
    const QString& wpx = run.analysis.wpxPrefix;
    if (run.analysis.dxccPrefix == u"OH" && wpx.size() > 2)
        run.secondLogTest(vb::Right(wpx, 1));
}

void hungary(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"HA")
        run.secondBandTest(run.exchange());
    run.refreshWorkedList(run.exchange());
}

void serbia(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"YU")
        run.firstBandTest(run.analysis.wpxPrefix);
    else
        run.field[5].clear();
}

// The countries of code 6 that count as multipliers of their own.
const QSet<QString>& europeanMultipliers() {
    static const QSet<QString> list{"EC", "CT", "CU", "DL", "EA", "EA6", "EI",  "F",   "G",   "GD",
                                    "GI", "GJ", "GM", "GU", "GW", "I",   "IS",  "LX",  "OE",  "OH",
                                    "OH0", "OJ0", "OZ", "PA", "SM", "SV", "SV5", "SV9", "SY", "TK"};
    return list;
}

void belgium(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"ON") {
        run.firstBandTest(run.analysis.wpxPrefix);
        if (run.exchange().size() > 2)
            run.secondBandTest(vb::Right(run.exchange(), 2));
    }
    if (europeanMultipliers().contains(run.analysis.dxccPrefix))
        run.firstBandTest(run.analysis.dxccPrefix);
}

const CodeRule kContestRules[] = {
    {"77", portugal},   {"71", italy},   {"135", locatorField},
    {"7", zonePerHour}, {"9", zonePerHour}, {"12", zonePerHour},
    {"45", russianRegion}, {"132", russianRegionAndAreaPerDate},
    {"50", finland},    {"14", hungary}, {"66", serbia},
    {"6", belgium},
};

}  // namespace

Rule multiplierKindRule(int kind) {
    switch (kind) {
    case 19: return lastTwoOfExchange;
    case 17: return regionPrefixInLog;
    case 16: return regionCodeAndCountry;
    case 14: return firstThreeOfExchange;
    case 2: case 3: case 9: case 10: case 11: return exchangeOnBand;
    case 0: case 5: return countryOnBand;
    case 1: return prefixOnBand;
    case 13: return prefixInLog;
    case 15: return r150EntityInLog;
    case 18: return r150EntityOnBand;
    default: return nullptr;
    }
}

Rule contestMultiplierRule(const QString& code) {
    static const QHash<QString, Rule> rules = [] {
        QHash<QString, Rule> byCode;
        for (const CodeRule& r : kContestRules)
            byCode.insert(QString::fromLatin1(r.code), r.rule);
        return byCode;
    }();
    return rules.value(code);
}

}  // namespace korvan
