#pragma once

#include <QString>

namespace korvan {

// Contest code 126 stores a numeric exchange with a blank before its last three digits (or its
// last two when the third last is no digit): "1234" -> "1 234", "12A34" -> "12A 34".
// An exchange of fewer than three characters, one that does not begin and end with two digits,
// or one that holds a blank already, is stored as typed.
QString splitExchange126(const QString& exchange);

}  // namespace korvan

namespace korvan {

// The received exchange as Enter in entry field 2 stores it: first the rules of the contest
// codes 136 and 69, then the padding of the exchange type (types 5 to 8 pad nothing). A value
// that no rule fits is stored as typed.
// Code 136 keeps every digit of a long serial: a value of 10 or more characters becomes its
// head (blanks removed, zero-padded to three) a blank and its last six characters.
QString normaliseExchange(const QString& contestCode, int exchangeType, const QString& exchange);

}  // namespace korvan
