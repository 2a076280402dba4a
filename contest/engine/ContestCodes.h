#pragma once

#include <QStringView>

// Contest codes whose rules reach beyond their own multiplier and point rules: the entry row,
// the sent exchange and the store. Codes are texts and compared as texts ("006" is not "6").
namespace korvan::contest {

// Under multiplier kind 3 the received exchange is prefilled with the DXCC prefix.
inline constexpr QStringView kDxccExchange = u"15";
// The second-multiplier test takes the first three characters of a longer exchange.
inline constexpr QStringView kThreeCharacterExchange = u"30";
// Exchange type 5 sends the fixed part instead of "000" in the first QSO.
inline constexpr QStringView kFixedPartFirst = u"45";
// The received exchange is stored with a blank before its last number (ages and years).
inline constexpr QStringView kSplitExchange = u"126";
// The stored sent exchange is the bare serial number.
inline constexpr QStringView kBareSerial = u"136";

}  // namespace korvan::contest
