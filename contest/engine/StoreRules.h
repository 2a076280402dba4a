#pragma once

#include <QString>

namespace korvan {

// Contest code 126 stores a numeric exchange with a blank before its last three digits (or its
// last two when the third last is no digit): "1234" -> "1 234", "12A34" -> "12A 34".
// An exchange of fewer than three characters, one that does not begin and end with two digits,
// or one that holds a blank already, is stored as typed.
QString splitExchange126(const QString& exchange);

}  // namespace korvan
