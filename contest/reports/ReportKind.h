#pragma once

#include <QString>

namespace reports {

// How a report kind scores the log. Korvan passes "chemp" for its championship contests and
// the contest code otherwise; Quenta passes nothing. Only "chemp", "45" and "32" change anything.
struct KindRules {
    QString multHeading;
    QString zoneHeading;
    int multFactor = 1;
    int zoneFactor = 1;
    // The claimed result is points + multipliers + zones instead of (mults + zones) x points.
    bool resultIsSum = false;
    // The fixed-column log gets its Russian header line.
    bool russianHeader = false;
};

const KindRules& kindRules(const QString& kind);

}  // namespace reports
