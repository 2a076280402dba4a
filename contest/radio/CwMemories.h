#pragma once

#include <QString>

#include "morse/MemoryFactors.h"

// Korvan's own rules of its CW memories: the exchange F5 sends and the rounded dot length of a
// message. The speed factors and the zero substitute are shared with the other keyer
// (morse/MemoryFactors.h).
namespace cwmemory {

// The sent exchange of the entry row (its first and second sent fields) with every zero
// replaced by `zero`: "5NN" and the number for the report "599", else both fields joined.
QString exchangeText(const QString& sentFirst, const QString& sentSecond, const QString& zero);

// The dot length of one message at that factor, rounded to a whole number (halves to even).
qint64 scaledDotLength(qint64 dotLength, const QString& factor);

}  // namespace cwmemory
