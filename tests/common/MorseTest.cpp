/*
 * Checks the Morse table and timing: the element string of a text, how many characters and
 * distinct patterns the table holds, and the dot length and wait time for a speed bar value.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <vector>

#include "morse/MorseTable.h"

using namespace std::chrono_literals;

// In the expected strings 1 is a dot, 3 a dash and 0 a gap, and each pattern is followed by one 0.
// So "E E" is E's 1 and 0, then the space's own 0 and 0, then E's 1 and 0 again.
TEST(Morse, ElementStringOfATextIsEachPatternFollowedByAGap) {
    struct Case {
        const char* text;
        const char* elements;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {" ", "00"},
        {"E E", "100010"},
        {"A", "130"},
        {"cq", "3131033130"},
        {"CQ", "3131033130"},
        {"цq", "3131033130"},  // Cyrillic Ц shares C's pattern
        {"АБВ", "130311101330"},
        {"чшщ", "333103333033130"},
        {"ЭЮЯ", "1131101133013130"},
        {"ЬЫЖ", "311303133011130"},
        {"09", "333330333310"},
        {"12345678", "133330113330111330111130111110311110331110333110"},
        {"№/", "311310311310"},    // № is sent like /
        {"()", "31331303133130"},  // both brackets alike
        {";", "313130"},           // five elements
        {".,", "11111101313130"},
        {"!?:", "331133011331103331110"},
        {"\"'-", "131131013333103111130"},
        {"ЁёЪъ#=+", "00000000000000"},  // no pattern: a word gap each
        {"a\tb", "1300031110"},
        {"\xF0\x9F\x98\x80", "00"},  // one character outside the BMP, one gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(morse::elements(QString::fromUtf8(c.text)), QString::fromUtf8(c.elements));
    }
}

TEST(Morse, TableHoldsTheSharedCharactersAndPatterns) {
    int characters = 0;
    QSet<QString> patterns;
    // Scanning every code point up to 0x10FFFF counts the characters that have a pattern. Several
    // characters share one pattern, as Ц and C do, so the pattern count is the lower one.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QString p = morse::pattern(c);
        if (p.isEmpty())
            continue;
        ++characters;
        patterns.insert(p);
    }
    EXPECT_EQ(characters, 138);
    EXPECT_EQ(patterns.size(), 53);
}

TEST(Morse, SpeedBarValueGivesTheDotLengthAndItsTime) {
    struct Case {
        int bar;
        int dotLength;
        std::chrono::nanoseconds dot;
    };
    // The cases fit a dot length of 303000 − 3000 × bar. The wait time is the dot length over 2.5
    // microseconds: 300000 gives 120 ms, and 0.75 × 49 × 3000 = 110250 gives 44100 µs.
    const std::vector<Case> cases = {
        {1, 300000, 120ms},
        {50, 153000, 61200us},
        {51, 150000, 60ms},
        {100, 3000, 1200us},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        EXPECT_EQ(morse::dotLengthForSpeed(c.bar), c.dotLength);
        EXPECT_EQ(morse::waitTime(c.dotLength), c.dot);
    }
    EXPECT_EQ(morse::waitTime(morse::startDotLength), 60ms);
    EXPECT_EQ(morse::waitTime(0.75 * 49 * 3000), 44100us);  // a speed factor's fraction
    EXPECT_EQ(morse::waitTime(-5), 0ns);
    EXPECT_EQ(morse::waitTime(std::nan("")), 0ns);
}
