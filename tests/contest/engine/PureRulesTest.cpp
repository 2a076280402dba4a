// The text rules that need no database.
#include <gtest/gtest.h>

#include "BandPlan.h"
#include "ContestTime.h"
#include "KorvanEngine.h"
#include "R150.h"
#include "RuleState.h"
#include "SentExchange.h"
#include "WpxPrefix.h"

using namespace korvan;

TEST(GetPref, WpxPrefixOfEveryCallForm) {
    const struct {
        const char* call;
        const char* prefix;
    } cases[] = {
        {"", ""},
        {"QA", "QA"},  // under three characters: the call itself
        {"/Q", "/Q"},
        {"QA1BCD", "QA1"},
        {"QA12BCD", "QA12"},  // the whole run of digits
        {"5QA1BC", "5QA1"},   // the first character is never a digit of the prefix
        {"5QABC", "5QABC"},   // ... so this call has no digit at all
        {"QABCD", "QABCD"},
        {"QA1BCD/", "QA1"},  // a trailing slash never reaches the prefix
        {"QABC/", "QABC/"},  // unless there is no digit
        {"/QA1BC", ""},
        {"QA1BCD/3", "QA3"},
        {"QABC/3", "QABC/3"},  // the digit search finds the tail's own digit
        {"QA1BCD/P", "QA1"},
        {"QA1BCD/M", "QA1"},
        {"QA1BCD/A", "QA1"},
        {"QA1BCD/AM", "QA1"},
        {"QA1BCD/MM", "QA1"},
        {"QA1BCD/QRP", "QA1"},
        {"QA12BCD/P", "QA1"},  // one digit only on this road
        {"QB/QA1BCD", "QB0"},
        {"QB5/QA1BCD", "QB5"},
        {"QB/QA1BCM", "QB/QA1"},  // ends in M: the text up to the first digit stands
        {"QA1BCD/QB5", "QA1BCD0"},
        {"QA1BCD/B", "QA1BCD0"},
        {"QB/QC", "QB0"},
        {"QA1B/C/3", "QA1B0"},  // only the first slash decides; "C/3" is no single digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPref(QString::fromLatin1(c.call)), QString::fromLatin1(c.prefix)) << c.call;
}

TEST(R150, OverrideOfTheEntityPrefix) {
    const struct {
        const char* dxcc;
        const char* region;
        const char* call;
        const char* result;
    } cases[] = {
        {"UA9", "9W", "RA9WA", "UA9W"}, {"UA9", "0O", "RA0OA", "UA0O"},
        {"UA", "3A", "RA3AA", "UA"},  // not a republic
        {"DL", "", "DL1ABC", "DL"},     {"UR", "", "UR5JA", "UR5J"},
        {"UR", "", "URXJ", "UR5J"},  // only the 4th character is tested
        {"UR", "", "UR5K", "UR"},       {"UR", "", "URJ", "UR"},  // three characters
        {"4U", "", "4U1VIC", "4U1V"},   {"4U", "", "4U1VIC/P", "4U"},
    };
    for (const auto& c : cases) {
        const QString once = r150Prefix(c.dxcc, c.region, c.call);
        EXPECT_EQ(once, QString::fromLatin1(c.result)) << c.call;
        EXPECT_EQ(r150Prefix(once, c.region, c.call), once) << "twice: " << c.call;
    }
}

TEST(SerialNumber, PaddedToThreeDigits) {
    EXPECT_EQ(serialNumber(0), "001");
    EXPECT_EQ(serialNumber(11), "012");
    EXPECT_EQ(serialNumber(122), "123");
    EXPECT_EQ(serialNumber(999), "1000");
}

TEST(BandPlan, SpotFrequencyInBand) {
    EXPECT_TRUE(frequencyInBand("1402500", "14"));
    EXPECT_TRUE(frequencyInBand("351000", "3,5"));
    EXPECT_FALSE(frequencyInBand("1806800", "1,8"));  // 18 MHz is no 1.8 MHz spot
    EXPECT_FALSE(frequencyInBand("1402500", "21"));
    EXPECT_FALSE(frequencyInBand("", "14"));
    EXPECT_FALSE(frequencyInBand("14025a0", "14"));
    EXPECT_FALSE(frequencyInBand("1402500", "sat"));
}

// What the rules and the entry row hold before any contest is chosen.
TEST(RuleState, StartValues) {
    const RuleState rules;
    EXPECT_EQ(rules.exchangeType, 0);
    EXPECT_EQ(rules.fixedPart, "16");
    EXPECT_EQ(rules.repeatRule, 1);
    EXPECT_EQ(rules.repeatInterval, "60");
    EXPECT_EQ(rules.roundLength, "10");
    EXPECT_EQ(rules.multKind, korvan::MultKind::Dxcc);
    EXPECT_EQ(rules.pointsSum, 0);
    EXPECT_EQ(rules.defaultPoints, "1");
    EXPECT_EQ(rules.defaultReport, "599");
    EXPECT_EQ(QStringList(rules.labels.begin(), rules.labels.end()),
              (QStringList{"Dxcc", "Zone", "очи", "Dxcc", "Zone"}));
    EXPECT_EQ(QStringList(rules.bandTexts.begin(), rules.bandTexts.end()),
              (QStringList{"1,8", "3,5", "7", "14", "21", "28"}));
    for (const auto& line : rules.areaPoints)
        for (qint16 points : line)
            EXPECT_EQ(points, 0);

    const KorvanEngine::EntryRow row;
    EXPECT_EQ(QStringList(row.txtWwod.begin(), row.txtWwod.end()),
              (QStringList{"", "599", "", "599", "001", "", "", "0", "0"}));
}

// The preset of code 132: symmetric, 11 on the diagonal, nothing for area 0.
TEST(RuleState, AreaPointsOfCode132) {
    const AreaPoints& table = areaPointsOfCode132();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[0][i], 0);
        EXPECT_EQ(table[i][0], 0);
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(table[i][j], table[j][i]) << i << "," << j;
        }
        if (i > 0) {
            EXPECT_EQ(table[i][i], 11);
        }
    }
    EXPECT_EQ(table[1][7], 25);
    EXPECT_EQ(table[2][7], 23);
    EXPECT_EQ(table[3][6], 18);
    EXPECT_EQ(table[5][1], 17);
}
