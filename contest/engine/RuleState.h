#pragma once

#include <QString>
#include <array>

namespace korvan {

// What counts as a multiplier: the conditions panel's combinations (0 to 8) and the kinds only
// presets set (9 to 19), with their numbers in the rule state.
enum class MultKind : qint16 {
    Dxcc = 0,           // "DXCC": the DXCC prefix per band
    Prefix = 1,         // "DXCC" and "Префикс": the WPX-style prefix per band
    Zone = 2,           // "Зона": the received exchange per band, prefilled with the CQ zone
    Number = 3,         // "Номер": the received exchange per band
    None = 4,           // "Нет"
    DxccAndNumber = 5,  // marks like Dxcc
    DxccPrefixAndNumber = 6,  // no mark
    ZoneAndPrefix = 7,        // no mark
    ZoneAndNumber = 8,        // no mark
    ItuZone = 9,              // the exchange per band, prefilled with the ITU zone
    RegionCode = 10,          // the exchange per band, prefilled with the region code
    CqZone = 11,              // the exchange per band, prefilled with the CQ zone
    NoMark = 12,
    PrefixInLog = 13,        // the WPX-style prefix once in the whole log
    ExchangeStart = 14,      // the first three characters of the exchange per band
    R150InLog = 15,          // the R-150-S entity once in the whole log
    RegionAndCountry = 16,   // the region code and the DXCC prefix per band
    RegionPrefixInLog = 17,  // the region prefix once in the whole log
    R150OnBand = 18,         // the R-150-S entity per band
    StateOrProvince = 19,    // the last two letters of the exchange per band
};

// Points for a QSO between call areas i and j (both 0..7); area 0 scores nothing.
using AreaPoints = std::array<std::array<qint16, 8>, 8>;

// The rules of the contest being logged, with the values the window starts with. The window's
// start, the contest presets and the conditions panel write them; every rule reads them at its
// next run. The contest code is text and is only ever compared with texts.
struct RuleState {
    // `code` of the chosen catalogue row, as text; at start the first row's (see KorvanEngine).
    QString contestCode;
    qint16 exchangeType = 0;  // 0..8
    QString fixedPart = QStringLiteral("16");
    qint16 repeatRule = 1;                          // 1..9
    QString repeatInterval = QStringLiteral("60");  // minutes, box txtXX(0)
    QString roundLength = QStringLiteral("10");     // minutes, box txtXX(1)
    MultKind multKind = MultKind::Dxcc;
    qint16 pointsSum = 0;  // 1: the totals add up points instead of counting QSOs
    QString defaultPoints = QStringLiteral("1");    // box TXTOCHI
    QString defaultReport = QStringLiteral("599");  // the mode marker: "599" CW, "59" SSB
    // Captions of LblWwod 3..7: the heads of entry fields 5 to 7 and of the totals rows.
    std::array<QString, 5> labels{QStringLiteral("Dxcc"), QStringLiteral("Zone"),
                                  QStringLiteral("очи"), QStringLiteral("Dxcc"),
                                  QStringLiteral("Zone")};
    std::array<QString, 6> bandTexts{QStringLiteral("1,8"), QStringLiteral("3,5"),
                                     QStringLiteral("7"),   QStringLiteral("14"),
                                     QStringLiteral("21"),  QStringLiteral("28")};
    AreaPoints areaPoints{};  // all 0 until the preset of code 132 fills it
    double ownLongitude = 0;  // own locator position in minutes (distance contests)
    double ownLatitude = 0;
};

// The area table that the preset of contest code 132 puts into the rule state.
const AreaPoints& areaPointsOfCode132();

}  // namespace korvan
