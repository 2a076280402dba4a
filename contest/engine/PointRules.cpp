// The choice of the point rule by contest code, and the default rule.
#include <QHash>

#include "ContestRules.h"

namespace korvan {

Rule pointRule(const QString& code) {
    static const QHash<QString, Rule> rules = [] {
        QHash<QString, Rule> byCode;
        for (const auto family :
             {pointsByStation(), pointsWorkedBefore(), pointsFromExchange(), pointsByDistance()}) {
            for (const CodeRule& r : family)
                byCode.insert(QString::fromLatin1(r.code), r.rule);
        }
        return byCode;
    }();
    return rules.value(code);
}

void defaultPoints(RuleRun& run) {
    // Default points that are no whole number in range leave the points as they are.
    if (const std::optional<int> points = wholeNumber(run.rules.defaultPoints))
        run.setPoints(*points);
}

}  // namespace korvan
