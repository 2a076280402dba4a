// Points taken from the exchange: tables indexed by the own and the received group, zone,
// class or area, sums of its numbers, or the exchange itself.
#include "ContestRules.h"
#include "text/VbText.h"

namespace korvan {
namespace {

// The digit a character stands for, when it is one of `first`..`last`.
std::optional<int> digitIn(QStringView text, char first, char last) {
    if (text.size() != 1 || text[0] < QLatin1Char(first) || text[0] > QLatin1Char(last))
        return std::nullopt;
    return text[0].unicode() - u'0';
}

void newStationBonus(RuleRun& run, EntryField target) {
    run.row[target] = run.loggedCall() ? QString() : QStringLiteral("10");
}

// Zones 1 to 5: the farther the zone, the more points.
void zoneDifference(RuleRun& run) {
    const QString& f2 = run.exchange();
    const std::optional<int> received = digitIn(vb::Left(f2, 1), '1', '5');
    if (!received)
        return;
    if (const std::optional<int> own = wholeNumber(run.rules.fixedPart)) {
        switch (std::abs(*own - *received)) {
            case 0:
            case 1:
                run.setPoints(10);
                break;
            case 2:
                run.setPoints(11);
                break;
            case 3:
                run.setPoints(13);
                break;
            case 4:
                run.setPoints(15);
                break;
            default:
                break;
        }
    }
    newStationBonus(run, EntryField::SecondMark);
}

void exchangeAsPoints(RuleRun& run) {
    run.row.points() = run.exchange();
}

void groupMatrix(RuleRun& run) {
    static constexpr int kPoints[6][6] = {
        {10, 10, 11, 12, 13, 18}, {10, 10, 10, 11, 12, 13}, {11, 10, 10, 10, 11, 12},
        {12, 11, 10, 10, 10, 11}, {13, 12, 11, 10, 10, 10}, {18, 13, 12, 11, 10, 10},
    };
    const std::optional<int> own = digitIn(run.row.sentFirst(), '1', '6');
    const std::optional<int> received = digitIn(vb::Left(run.exchange(), 1), '1', '6');
    if (own && received)
        run.setPoints(kPoints[*own - 1][*received - 1]);
}

// "A", "B" or "C" as 0..2.
std::optional<int> classIndex(QStringView text) {
    if (text.size() != 1 || text[0] < u'A' || text[0] > u'C')
        return std::nullopt;
    return text[0].unicode() - u'A';
}

// The class after the first "/" of an exchange like "001/A/NAME/42".
QString classAfterSlash(const QString& exchange) {
    const qsizetype slash = exchange.indexOf(u'/');
    return slash < 0 ? QString() : exchange.mid(slash + 1, 1);
}

void classMatrix(RuleRun& run) {
    static constexpr int kPoints[3][3] = {{9, 7, 5}, {7, 4, 3}, {5, 3, 2}};
    const QString& f2 = run.exchange();
    const qsizetype slash = f2.indexOf(u'/');
    if (f2.size() <= slash + 1)
        return;
    const std::optional<int> own = classIndex(classAfterSlash(run.row.sentSecond()));
    const std::optional<int> received = classIndex(f2.mid(slash + 1, 1));
    if (own && received)
        run.setPoints(kPoints[*own][*received]);
}

// Ages and years in the exchange: "42/40" scores 82, "42140" 182. A stored exchange has a blank
// between its numbers.
void sumOfNumbers(RuleRun& run) {
    QString x = run.exchange();
    x.remove(u' ');
    const QString first = vb::Left(x, 2);
    if (x.size() > 3) {
        if (isNumber(vb::Right(x, 2)) && isNumber(first)) {
            const int tail = isNumber(vb::Right(x, 3)) ? 3 : 2;
            run.setPoints(first.toInt() + vb::Right(x, tail).toInt());
        } else if (isNumber(first)) {
            run.row.points() = first;
        }
    } else if (x.size() >= 2 && isNumber(first)) {
        run.row.points() = first;
    }
}

void areaTable(RuleRun& run) {
    newStationBonus(run, EntryField::Extra);
    const QString& f2 = run.exchange();
    if (f2.isEmpty()) {
        run.setPoints(0);
        return;
    }
    // Areas outside the table score nothing.
    const std::optional<int> own = wholeNumber(run.rules.fixedPart);
    const std::optional<int> received = digitIn(vb::Left(f2, 1), '0', '7');
    if (own && *own >= 0 && *own <= 7 && received)
        run.setPoints(run.rules.areaPoints[*own][*received]);
}

const CodeRule kRules[] = {
    {"7", zoneDifference}, {"9", zoneDifference}, {"12", zoneDifference}, {"23", exchangeAsPoints},
    {"29", groupMatrix},   {"33", classMatrix},   {"126", sumOfNumbers},  {"132", areaTable},
};

}  // namespace

std::span<const CodeRule> pointsFromExchange() {
    return kRules;
}

}  // namespace korvan
