// Points that look at the log: a value new on the band with this received report, or a bonus
// for a station not worked before.
#include <QSet>

#include "ContestRules.h"
#include "text/VbText.h"

namespace korvan {
namespace {

const QSet<QString>& asiaPacific() {
    static const QSet<QString> list{
        "1S",  "3D2", "3W",  "4S",  "8Q",   "9M2",  "9M6",  "9N",   "9V",   "A5",  "AP",
        "BY",  "BV",  "C2",  "DU",  "FK",   "H4",   "HL",   "HS",   "JA",   "JD1", "KC6",
        "KH0", "KH2", "KH9", "P5",  "P29",  "S2",   "T2",   "T30",  "T33",  "T8",  "V6",
        "V7",  "V8",  "VK",  "VK0", "VK9C", "VK9M", "VK9N", "VK9W", "VK9X", "VQ9", "VR2",
        "VU",  "XU",  "XW",  "XX",  "XY",   "YB",   "YJ",   "ZL",   "ZL7",  "ZL8", "ZL9"};
    return list;
}

void code87(RuleRun& run) {
    if (asiaPacific().contains(run.analysis.dxccPrefix)) {
        run.workedValueTest(ContestLog::Mark::Mult, run.analysis.dxccPrefix);
        run.setPoints(10);
    } else {
        run.setPoints(0);
        run.row.secondMark().clear();
    }
}

// An island reference ("EU113") at the end of the exchange.
void code86(RuleRun& run) {
    const QString& f2 = run.exchange();
    const QString reference = vb::Right(f2, 5);
    if (f2.size() > 5 && !isNumber(vb::Left(reference, 2))) {
        run.workedValueTest(ContestLog::Mark::Ps, reference);
        run.setPoints(15);
        run.workedList = run.log.secondMarksWithReport(run.band, run.row.receivedRst(),
                                                       RuleRun::kWorkedListLimit);
    } else {
        run.setPoints(3);
    }
}

void code84(RuleRun& run) {
    if (run.analysis.dxccPrefix == u"VE") {
        run.setPoints(10);
        if (run.call().size() == 6 && vb::Right(run.call(), 3) == u"RAC")
            run.setPoints(20);
        run.workedValueTest(ContestLog::Mark::Ps, run.exchange());
    } else {
        run.setPoints(2);
        run.row.secondMark().clear();
    }
}

void code59(RuleRun& run) {
    const QString& zone = run.exchange();
    if (isAnyOf(zone, {u"19", u"20", u"29", u"30"}))
        run.setPoints(1);
    else if (isAnyOf(zone, {u"21", u"22", u"31", u"32"}))
        run.setPoints(4);
    else if (isAnyOf(zone, {u"25", u"26", u"35"}))
        run.setPoints(8);
    // A station not yet in the partial-call list's scope.
    if (!run.call().isEmpty() && !run.log.hasCall(run.call(), run.listScope))
        run.row.secondMark() = QStringLiteral("10");
}

void code21(RuleRun& run) {
    run.setPoints(1);
    run.row.secondMark() = run.loggedCall() ? QString() : QStringLiteral("1");
}

void code45(RuleRun& run) {
    run.row.secondMark() = run.loggedCall() ? QString() : QStringLiteral("5");
    run.setPoints(run.modeCaption == u"CW" ? 2 : 1);
}

void code101(RuleRun& run) {
    run.row.extra() = run.loggedCall() ? QString() : QStringLiteral("10");
    const QString& f2 = run.exchange();
    if (f2.size() > 2)
        run.setPoints(vb::Right(f2, 2) == run.rules.fixedPart ? 1 : 2);
}

void code35(RuleRun& run) {
    if (run.loggedCall())
        run.row.extra().clear();
    else
        run.row.extra() =
            run.analysis.regionPrefix == u"3M" ? QStringLiteral("20") : QStringLiteral("10");
    run.setPoints(run.rules.defaultReport == u"59" ? 3 : 6);
}

const CodeRule kRules[] = {
    {"87", code87}, {"86", code86}, {"84", code84},   {"59", code59},
    {"21", code21}, {"45", code45}, {"101", code101}, {"35", code35},
};

}  // namespace

std::span<const CodeRule> pointsWorkedBefore() {
    return kRules;
}

}  // namespace korvan
