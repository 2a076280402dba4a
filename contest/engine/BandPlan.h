#pragma once

#include <QString>

namespace korvan {

// Whether a band map frequency (decimal digits in units of 10 Hz, as the radio reports it) lies
// in the amateur band of a band text ("1,8", "3,5", "7", "14", "21", "28", "144", "432",
// "1296"). Frequencies that are not all digits, and band texts without a band, lie nowhere.
bool frequencyInBand(const QString& digits10Hz, const QString& bandText);

}  // namespace korvan
