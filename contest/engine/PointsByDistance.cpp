// Points by the distance to the locator the station sends.
#include <cmath>

#include "ContestRules.h"
#include "locator/Locator.h"
#include "text/VbText.h"

namespace korvan {
namespace {

double distanceToLocator(RuleRun& run, const QString& text) {
    run.locator.text = text;
    QTH_Koord(run.locator);
    return locator::flatDistance(run.rules.ownLatitude, run.rules.ownLongitude,
                                 run.locator.latitude, run.locator.longitude);
}

// HF: a four-character square, one point per 500 km, more on the low bands.
void squareDistance(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.size() != 4)
        return;
    // Sub-square LL lies next to the middle of the square.
    double distance = distanceToLocator(run, f2 + QStringLiteral("LL"));
    if (run.band == u"1,8")
        distance *= 4;
    else if (run.band == u"3,5")
        distance *= 2;
    run.locator.qsoDistance = distance;
    run.setPoints(int(std::floor(distance / 500)));
}

bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// VHF: the six-character locator at the end of the exchange; the points are the distance in km
// times the band's factor, entry field 8 the bare distance.
void locatorDistance(RuleRun& run) {
    const QString& f2 = run.exchange();
    if (f2.size() <= 6)
        return;
    const QString candidate = vb::Right(f2, 6);
    if (!isLetter(candidate[0]) || !isLetter(candidate[5]) || !isNumber(candidate.mid(2, 2))) {
        run.row.points() = QStringLiteral("0");
        run.row.extra() = QStringLiteral("0");
        return;
    }
    double distance = distanceToLocator(run, candidate);
    run.row.extra() = decimalText(distance, run.decimalSeparator);
    if (run.band == u"144")
        distance *= 2;
    else if (run.band == u"432")
        distance *= 8;
    else if (run.band == u"1296")
        distance *= 20;
    run.locator.qsoDistance = distance;
    run.row.points() = decimalText(distance, run.decimalSeparator);
}

const CodeRule kRules[] = {{"135", squareDistance}, {"136", locatorDistance}};

}  // namespace

std::span<const CodeRule> pointsByDistance() {
    return kRules;
}

}  // namespace korvan
