/*
 * Table tests of the qslrules functions that turn log values into what a QSL blank prints: time,
 * report and mode, route, own-call tag and sent mark. Each case pairs an input with its expected
 * output and streams the input on failure.
 */
#include <gtest/gtest.h>

#include "Printing.h"
#include "QslRules.h"

using namespace qslrules;

TEST(QslRulesTest, TimeBecomesHoursAndMinutes) {
    // Seconds are dropped; bare digits are padded on the left to four, so "934" becomes "0934" and
    // prints as "09:34", and "5" prints as "00:05".
    const std::pair<const char*, const char*> cases[] = {
        {"12:34:56", "12:34"}, {"12:34", "12:34"}, {"1234", "12:34"}, {"934", "09:34"},
        {"34", "00:34"},       {"5", "00:05"},     {"", ""},
    };
    for (const auto& [time, expected] : cases)
        EXPECT_EQ(blankTime(QString::fromLatin1(time)), QString::fromLatin1(expected)) << time;
}

TEST(QslRulesTest, ContestReportAsksAndPlainReportsGiveTheirMode) {
    struct Case {
        const char* report;
        bool answer599;
        bool asked;
        const char* printed;
        const char* mode;
    };
    // Reports of four or more characters ask the callback: yes gives 599 and CW, no gives 59 and
    // SSB. Three digits mean CW, two mean SSB, and shorter reports give nothing without asking.
    const Case cases[] = {
        {"599001", true, true, "599", "CW"}, {"599001", false, true, "59", "SSB"},
        {"5991", false, true, "59", "SSB"},  {"579", true, false, "579", "CW"},
        {"57", true, false, "57", "SSB"},    {"5", true, false, "", ""},
        {"", true, false, "", ""},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const ReportAndMode r = blankReport(QString::fromLatin1(c.report), [&] {
            asked = true;
            return c.answer599;
        });
        EXPECT_EQ(asked, c.asked) << c.report;
        EXPECT_EQ(r.report, QString::fromLatin1(c.printed)) << c.report;
        EXPECT_EQ(r.mode, QString::fromLatin1(c.mode)) << c.report;
    }
}

// The route is the first non-empty value among the log route, the callbook route and the call.
TEST(QslRulesTest, RouteFromLogThenCallbookThenCall) {
    EXPECT_EQ(blankRoute("", "EA5XX", "UA3ABC"), "EA5XX");
    EXPECT_EQ(blankRoute("", "", "UA3ABC"), "UA3ABC");
    EXPECT_EQ(blankRoute("RA1AA", "EA5XX", "UA3ABC"), "RA1AA");
}

TEST(QslRulesTest, BureauTagByLengthOfTheOwnCall) {
    // Three letters give the whole call, five give the last two and nine the last six, while four,
    // two or none fall back to the given tag.
    const std::pair<const char*, const char*> cases[] = {
        {"ABC", "ABC"},          {"ABCD", "OLD"}, {"QX4VL", "VL"},
        {"UA3ABCDEF", "ABCDEF"}, {"AB", "OLD"},   {"", "OLD"},
    };
    for (const auto& [own, tag] : cases)
        EXPECT_EQ(buroTag(QString::fromLatin1(own), QStringLiteral("OLD")),
                  QString::fromLatin1(tag))
            << own;
}

TEST(QslRulesTest, SentMarkIsMonthAndYear) {
    // The mark is the month, then the year's last two digits.
    EXPECT_EQ(sentMark(QDate(2002, 12, 13)), "12.02");
    EXPECT_EQ(sentMark(QDate(2031, 1, 5)), "01.31");
}
