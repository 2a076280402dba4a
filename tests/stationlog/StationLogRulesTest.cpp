#include <gtest/gtest.h>

#include "EntryTexts.h"
#include "OwnCallTag.h"
#include "Printing.h"

namespace {

TEST(OwnCallTag, FromTheFourthCharacterAtMostFive) {
    const std::pair<const char*, const char*> cases[] = {
        {"QX4VL", "VL"},  // the usual own callsign
        {"RA3ABC", "ABC"},
        {"UA3ABC/P", "ABC/P"},   // 8 characters: its last five
        {"UA3ABCD/P", "BCD/P"},  // 9 characters: five from the fifth on
        {"R3AB", "R3AB"},        // fewer than five: whole
        {"", ""},
    };
    for (const auto& [call, tag] : cases)
        EXPECT_EQ(stationlog::ownCallTag(call), tag) << call;
}

// The day's grid finds a QSO whichever way its date is written, and no other day.
TEST(DateForms, EveryWrittenFormOfTheDayAndNoOther) {
    const QStringList forms = stationlog::dateForms(QDate(2003, 2, 1));
    for (const char* same : {"01.02.03", "1.2.03", "01.02.2003", "1/02/03", "01-02-2003"})
        EXPECT_TRUE(forms.contains(same)) << same;
    for (const char* other : {"02.01.03", "01.02.04", "11.02.03", "01.02.1903"})
        EXPECT_FALSE(forms.contains(other)) << other;
    // A year outside the two-digit window is written with four digits only.
    EXPECT_FALSE(stationlog::dateForms(QDate(2069, 2, 1)).contains("01.02.69"));
    EXPECT_TRUE(stationlog::dateForms(QDate(2068, 2, 1)).contains("01.02.68"));
    EXPECT_TRUE(stationlog::dateForms(QDate()).isEmpty());
}

}  // namespace
