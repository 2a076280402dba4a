// Points by continent, country, prefix, region, band and mode. Where a rule has several steps, a
// later step replaces the points of an earlier one.
#include <QSet>

#include "ContestRules.h"
#include "text/VbText.h"

namespace korvan {
namespace {

// This is an exact text match, so only the caption "CW" counts as CW.
bool isCw(const RuleRun& run) {
    return run.modeCaption == u"CW";
}
// Band texts use a decimal comma ("1,8", "3,5"), so a band written with a point would not match.
bool isLowBand(const RuleRun& run) {
    return isAnyOf(run.band, {u"1,8", u"3,5", u"7"});
}
const QString& dxcc(const RuleRun& run) {
    return run.analysis.dxccPrefix;
}

// A QSO that does not count: no marks and no points.
void noQso(RuleRun& run) {
    run.row.clearMarks();
}

}  // namespace

// The belgium multiplier rule shares this list. ON is absent, which lets code6 give ON its own
// score.
const QSet<QString>& code6Countries() {
    static const QSet<QString> list{"EC", "CT", "CU",  "DL",  "EA",  "EA6", "EI", "F",
                                    "G",  "GD", "GI",  "GJ",  "GM",  "GU",  "GW", "I",
                                    "IS", "LX", "OE",  "OH",  "OH0", "OJ0", "OZ", "PA",
                                    "SM", "SV", "SV5", "SV9", "SY",  "TK"};
    return list;
}

namespace {

// For example, DL scores 5, ON 10 and UA 1.
void code6(RuleRun& run) {
    if (code6Countries().contains(dxcc(run)))
        run.setPoints(5);
    else if (dxcc(run) == u"ON")
        run.setPoints(10);
    else
        run.setPoints(1);
}

// Codes 10 and 61 share this rule.
void byBand(RuleRun& run) {
    if (isAnyOf(run.band, {u"3,5", u"28"}))
        run.setPoints(2);
    else if (run.band == u"1,8")
        run.setPoints(4);
    else
        run.setPoints(1);
}

void code13(RuleRun& run) {
    run.setPoints(run.sameCountry() ? 1 : 2);
}

// The order of steps matters: the same country overrides the continent score with 1, and HA
// overrides both with 10.
void code14(RuleRun& run) {
    run.setPoints(run.sameContinent() ? 2 : 5);
    if (run.sameCountry())
        run.setPoints(1);
    if (dxcc(run) == u"HA")
        run.setPoints(10);
}

void code15(RuleRun& run) {
    run.setPoints(run.sameContinent() ? 5 : 10);
    if (run.sameCountry())
        run.setPoints(2);
}

void oneOrThreeByContinent(RuleRun& run) {
    run.setPoints(run.sameContinent() ? 1 : 3);
}

void code19(RuleRun& run) {
    oneOrThreeByContinent(run);
    if (dxcc(run) == u"LZ")
        run.setPoints(6);
}

void code20(RuleRun& run) {
    oneOrThreeByContinent(run);
    if (run.sameCountry())
        run.setPoints(0);
}

// The first three characters of an exchange longer than two are compared with the rules'
// fixedPart; a match scores 1.
void code30(RuleRun& run) {
    run.setPoints(run.sameContinent() ? 2 : 3);
    if (run.exchange().size() > 2 && vb::Left(run.exchange(), 3) == run.rules.fixedPart)
        run.setPoints(1);
}

void code41(RuleRun& run) {
    run.setPoints(isAnyOf(dxcc(run), {u"K", u"VE"}) ? 3 : 0);
}

void code49(RuleRun& run) {
    run.setPoints(isCw(run) ? 2 : 1);
}

// UA and UA2 score 2 whatever the continent.
void code54(RuleRun& run) {
    if (isAnyOf(dxcc(run), {u"UA", u"UA2"}))
        run.setPoints(2);
    else
        run.setPoints(run.sameContinent() ? 3 : 5);
}

// A band outside both lists, such as "144", leaves the points as they were before this rule; the
// same-country step still sets 1 on any band.
void code56(RuleRun& run) {
    if (isLowBand(run))
        run.setPoints(run.sameContinent() ? 2 : 6);
    else if (isAnyOf(run.band, {u"14", u"21", u"28"}))
        run.setPoints(run.sameContinent() ? 1 : 3);
    if (run.sameCountry())
        run.setPoints(1);
}

void code57(RuleRun& run) {
    run.setPoints(run.analysis.regionPrefix == u"3V" ? 3 : 1);
}

// Without a 4W prefix and with an exchange of two characters or fewer, the points stay as they
// were.
void code58(RuleRun& run) {
    if (run.analysis.regionPrefix == u"4W")
        run.setPoints(5);
    else if (run.exchange().size() > 2)
        run.setPoints(vb::Right(run.exchange(), 2) == run.rules.fixedPart ? 2 : 3);
}

// The points are set first; a non-ES station then loses its marks.
void code64(RuleRun& run) {
    run.setPoints(isCw(run) ? 2 : 1);
    if (dxcc(run) != u"ES")
        noQso(run);
}

// A received exchange equal to the sent field 4 scores 1.
void code66(RuleRun& run) {
    if (run.row.sentSecond() == run.exchange())
        run.setPoints(1);
    else
        run.setPoints(run.sameContinent() ? 3 : 5);
}

void code67(RuleRun& run) {
    run.setPoints(isLowBand(run) ? 2 : 1);
    if (dxcc(run) != u"4X")
        noQso(run);
}

void code69(RuleRun& run) {
    run.setPoints(3);
    if (!isAnyOf(dxcc(run), {u"HB", u"HB0"}))
        noQso(run);
}

void code71(RuleRun& run) {
    oneOrThreeByContinent(run);
    if (isAnyOf(dxcc(run), {u"I", u"IS"}))
        run.setPoints(10);
    if (run.sameCountry())
        run.setPoints(0);
}

// The DXCC prefix is compared with the own station's R-150-S prefix.
void code73(RuleRun& run) {
    if (dxcc(run) == run.own.r150Prefix)
        run.setPoints(1);
    else
        run.setPoints(run.sameContinent() ? 2 : 3);
}

// Baltic stations score 10 when the own continent is EU, and 20 otherwise.
void code74(RuleRun& run) {
    if (isAnyOf(dxcc(run), {u"YL", u"ES", u"LY"}))
        run.setPoints(run.own.continent == u"EU" ? 10 : 20);
    else
        run.setPoints(1);
}

// A call of three characters or fewer leaves the points untouched. "UA3X/P" counts as portable;
// "/QRP" does not.
void code76(RuleRun& run) {
    const QString& call = run.call();
    if (call.size() <= 3)
        return;
    const bool portable = isAnyOf(vb::Right(call, 2), {u"/P", u"/M"}) ||
                          isAnyOf(vb::Right(call, 3), {u"/MM", u"/AM"});
    if (portable)
        run.setPoints(run.sameContinent() ? 4 : 6);
    else
        run.setPoints(run.sameContinent() ? 2 : 3);
}

// CT scores 6 after the same-country step, so a Portuguese station working CT scores 6.
void code77(RuleRun& run) {
    run.setPoints(run.sameCountry() ? 0 : 3);
    if (dxcc(run) == u"CT")
        run.setPoints(6);
}

// A non-Asian station loses its second mark and scores 0.
void code79(RuleRun& run) {
    if (run.analysis.continent != u"AS") {
        run.row.secondMark().clear();
        run.setPoints(0);
    } else if (isAnyOf(run.band, {u"3,5", u"28"})) {
        run.setPoints(2);
    } else if (run.band == u"1,8") {
        run.setPoints(3);
    } else {
        run.setPoints(1);
    }
}

// An empty exchange leaves the points. An exchange equal to the sent field 4, or one not starting
// with a digit, scores 1.
void code85(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.isEmpty())
        return;
    run.setPoints(run.sameContinent() ? 3 : 5);
    if (run.row.sentSecond() == f2 || !isNumber(vb::Left(f2, 1)))
        run.setPoints(1);
}

// A default report of "59" gives 3, anything else 5; a 3N region prefix doubles it to 6 or 10.
void code130(RuleRun& run) {
    const int points = run.rules.defaultReport == u"59" ? 3 : 5;
    run.setPoints(run.analysis.regionPrefix == u"3N" ? points * 2 : points);
}

// The region code is the exchange. A station without a region row, and a recalculation, keep
// the exchange as typed or logged.
void code133(RuleRun& run) {
    // Clearing the region code for non-UA stations hides it from later steps of this run. A UA
    // station with no region code keeps its exchange.
    if (dxcc(run) != u"UA")
        run.analysis.regionCode.clear();
    else if (!run.keepExchange && !run.analysis.regionCode.isEmpty())
        run.row.exchange() = run.analysis.regionCode;
}

// Codes 16 and 44 share oneOrThreeByContinent.
const CodeRule kRules[] = {
    {"6", code6},
    {"10", byBand},
    {"61", byBand},
    {"13", code13},
    {"14", code14},
    {"15", code15},
    {"16", oneOrThreeByContinent},
    {"19", code19},
    {"20", code20},
    {"30", code30},
    {"41", code41},
    {"44", oneOrThreeByContinent},
    {"49", code49},
    {"54", code54},
    {"56", code56},
    {"57", code57},
    {"58", code58},
    {"64", code64},
    {"66", code66},
    {"67", code67},
    {"69", code69},
    {"71", code71},
    {"73", code73},
    {"74", code74},
    {"76", code76},
    {"77", code77},
    {"79", code79},
    {"85", code85},
    {"130", code130},
    {"133", code133},
};

}  // namespace

std::span<const CodeRule> pointsByStation() {
    return kRules;
}

}  // namespace korvan
