#pragma once

#include <QString>

namespace stationlog {

// The twelve band buttons of the log window, lowest band first.
inline constexpr int kBandCount = 12;
inline constexpr int kStartBand = 3;  // "14"

// Caption of a band button ("1,8" ... "430", "1,2").
QString bandCaption(int index);
// Band text stored with a QSO ("1,8" ... "430", "1200"); the 1,2 GHz button stores "1200".
QString bandText(int index);

// The mode buttons with the report each gives both report boxes.
inline constexpr int kModeCount = 7;
inline constexpr int kStartMode = 1;  // "SSB"

QString modeCaption(int index);
QString modeReport(int index);

}  // namespace stationlog
