#pragma once

#include <QString>
#include <chrono>

// The Morse table, element strings and dot lengths shared by the software keyers of all three
// programs. Speeds are counted in iterations of the old empty wait loop; one iteration is
// 0.4 µs, so the start dot length of 150000 is a 60 ms dot (20 words a minute).
namespace morse {

inline constexpr int startDotLength = 150000;
inline constexpr std::chrono::nanoseconds loopIteration{400};

// The pattern of a character: "1" a dot, "3" a dash; "0" for the blank. Latin and Cyrillic
// letters of both cases, digits and the table's signs have one; every other character
// (Ё, Ъ, "=", "+" ...) has none and gives "".
QString pattern(char32_t c);

// For each character of the text its pattern (or "0" when it has none) followed by "0":
// "A" gives "130", a blank "00", "" gives "".
QString elements(const QString& text);

// The speed bar's rule: (101 - value) x 3000 iterations, 3000 at 100, 300000 at 1.
int dotLengthForSpeed(int speedBarValue);

// The time of a wait of so many loop iterations (a negative or unusable count waits nothing).
std::chrono::nanoseconds waitTime(double iterations);

}  // namespace morse
