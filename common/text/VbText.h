#pragma once

#include <QString>
#include <optional>

// Text helpers with the forgiving semantics the old code relied on: they clamp, never throw.
namespace vb {

// Leading number of a text: skips blanks, reads an optional sign, digits with one decimal
// point and an optional exponent, ignores blanks between digits, stops at the first other
// character; "&H1F" and "&O17" read hexadecimal and octal. No number gives 0.
double Val(const QString& text);

// The number a text holds when all of it is one (blanks around it allowed, comma or dot as
// decimal separator); otherwise nothing. For boxes where "not a number" must be told apart.
std::optional<double> parseNumber(const QString& text);

QString Left(const QString& s, int n);                 // first n characters; n <= 0 gives ""
QString Right(const QString& s, int n);                // last n characters
QString Mid(const QString& s, int start, int n = -1);  // 1-based start; n < 0: to the end

// Whole number padded with leading zeros to `width` digits ("7" -> "007"); longer numbers stay
// whole.
QString zeroPad(long long value, int width);

// A number as the windows show it: decimal comma, no trailing zeros ("12,5", "3").
QString formatDecimalComma(double value, int maxDecimals = 6);

}  // namespace vb
