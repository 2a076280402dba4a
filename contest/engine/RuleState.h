#pragma once

#include <QString>
#include <array>

namespace korvan {

// Points for a QSO between call areas i and j (both 0..7); area 0 scores nothing.
using AreaPoints = std::array<std::array<qint16, 8>, 8>;

// The rules of the contest being logged, with the values the window starts with. The window's
// start, the contest presets and the conditions panel write them; every rule reads them at its
// next run. The contest code is text and is only ever compared with texts.
struct RuleState {
    QString contestCode;        // `code` of the chosen catalogue row, as text
    qint16 exchangeType = 0;    // 0..8
    QString fixedPart = QStringLiteral("16");
    qint16 repeatRule = 1;      // 1..9
    QString repeatInterval = QStringLiteral("60");  // minutes, box txtXX(0)
    QString roundLength = QStringLiteral("10");     // minutes, box txtXX(1)
    qint16 multKind = 0;        // 0..19
    qint16 pointsSum = 0;       // 1: the totals add up points instead of counting QSOs
    QString defaultPoints = QStringLiteral("1");    // box TXTOCHI
    QString defaultReport = QStringLiteral("599");  // the mode marker: "599" CW, "59" SSB
    // Captions of LblWwod 3..7: the heads of entry fields 5 to 7 and of the totals rows.
    std::array<QString, 5> labels{QStringLiteral("Dxcc"), QStringLiteral("Zone"),
                                  QStringLiteral("очи"), QStringLiteral("Dxcc"),
                                  QStringLiteral("Zone")};
    std::array<QString, 6> bandTexts{QStringLiteral("1,8"), QStringLiteral("3,5"),
                                     QStringLiteral("7"),   QStringLiteral("14"),
                                     QStringLiteral("21"),  QStringLiteral("28")};
    AreaPoints areaPoints{};    // all 0 until the preset of code 132 fills it
    double ownLongitude = 0;    // own locator position in minutes (distance contests)
    double ownLatitude = 0;
};

// The area table that the preset of contest code 132 puts into the rule state.
const AreaPoints& areaPointsOfCode132();

}  // namespace korvan
