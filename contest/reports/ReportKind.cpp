/*
 * Maps a report kind text to one of four rule sets held in function statics, so the returned
 * reference stays valid for the whole run. Only exact matches of "chemp", "45" and "32" pick their
 * own set. Any other text, the empty one included, gets the Dxcc/Zone headings with both factors
 * 1.
 */
#include "ReportKind.h"

namespace reports {

const KindRules& kindRules(const QString& kind) {
    static const KindRules chemp{.multHeading = QStringLiteral("зоны"),
                                 .zoneHeading = QStringLiteral("корр"),
                                 .multFactor = 100,
                                 .zoneFactor = 10,
                                 .resultIsSum = true,
                                 .russianHeader = true};
    // k45 leaves resultIsSum and russianHeader false, so only chemp sums its result and gets the
    // Russian header.
    static const KindRules k45{.multHeading = QStringLiteral("зоны"),
                               .zoneHeading = QStringLiteral("корр"),
                               .multFactor = 15,
                               .zoneFactor = 5};
    static const KindRules k32{.multHeading = QStringLiteral("Dxcc"),
                               .zoneHeading = QStringLiteral("Zone"),
                               .multFactor = 10,
                               .zoneFactor = 1};
    static const KindRules other{.multHeading = QStringLiteral("Dxcc"),
                                 .zoneHeading = QStringLiteral("Zone")};
    if (kind == QLatin1String("chemp"))
        return chemp;
    if (kind == QLatin1String("45"))
        return k45;
    if (kind == QLatin1String("32"))
        return k32;
    return other;
}

}  // namespace reports
