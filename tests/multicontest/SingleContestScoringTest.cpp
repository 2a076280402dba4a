// The own scoring rules of "cqm", "uba", "raem" and "sac". Boxes start with sentinels ("s", "b",
// "c") that a rule must replace to change them.
#include <gtest/gtest.h>

#include <QStringList>

#include "SingleContestScoring.h"

namespace {

using quenta::CallAnalysis;
using quenta::ScoringBoxes;

// The boxes as "points|bonus|candidate".
std::string boxes(const ScoringBoxes& b) {
    return QStringList{b.txtpoint, b.txtpoint2, b.firstCandidate}.join(u'|').toStdString();
}

TEST(SingleContestScoring, CqmRegionPrefix) {
    const struct {
        const char* call;
        const char* before;
        const char* after;
    } cases[] = {
        {"UA4WXX", "UA", "UA4W"},  {"RA1NAB", "UA", "UA1N"},  {"RA6IAB", "UA", "UA6I"},
        {"RA9XAB", "UA9", "UA9X"}, {"RA0YAB", "UA9", "UA0Y"}, {"UA4W", "UA", "UA4W"},
        {"UA6AXX", "UA", "UA"},    {"RA9YAB", "UA9", "UA9"},  // letter not listed for the area
        {"UA1AXX", "UA", "UA"},    {"UA4", "UA", "UA"},       // three characters: never
    };
    for (const auto& c : cases) {
        CallAnalysis a;
        a.entityPrefix = c.before;
        quenta::CQM(c.call, a);
        EXPECT_EQ(a.entityPrefix.toStdString(), c.after) << c.call;
    }
}

TEST(SingleContestScoring, UbaEuPrefixList) {
    const struct {
        const char* prefix;
        const char* boxes;  // points|bonus|candidate
    } cases[] = {
        {"DL", "3|b|DL"},   {"EA6", "3|b|EA6"}, {"CT", "3|b|CT"},  // the first cell
        {"TK", "3|b|TK"},   {"I", "3|b|I"},     {"GD", "3|b|GD"},
        {"OJ0", "3|b|OJ0"}, {"HB", "1|b|c"},    {"OH0A", "1|b|c"},  // four characters never match
        {"", "1|b|c"},      {"EA8", "1|b|c"},
    };
    for (const auto& c : cases) {
        CallAnalysis a;
        a.entityPrefix = c.prefix;
        ScoringBoxes b{.txtpoint = "0", .txtpoint2 = "b", .firstCandidate = "c"};
        const bool multnew = quenta::EUstran(a, b);
        EXPECT_EQ(boxes(b), c.boxes) << c.prefix;
        EXPECT_EQ(multnew, b.txtpoint == u"3") << c.prefix;
    }
}

TEST(SingleContestScoring, RaemDistancePoints) {
    const struct {
        const char* call;
        const char* exchange;
        const char* own;
        bool repeat;
        const char* points;  // points|bonus
    } cases[] = {
        {"UA3AB", "59960N30O", "55N37O", false, "12|b"},
        {"UA3AB", "59970N37O", "55N37O", false, "15|100"},  // from latitude 69
        {"UA3AB", "59969N37O", "55N37O", false, "14|100"},
        {"RAEM", "59970N37O", "55N37O", false, "15|300"},
        {"RAEM", "59960N30O", "55N37O", false, "12|300"},
        {"UA3AB", "59902N37O", "55N37O", false, "53|b"},
        {"UA3AB", "59955N40O", "55N37O", false, "3|b"},
        {"UA3AB", "59955N132O", "55N37O", false, "95|b"},  // ten characters
        {"UA3AB", "59955N179O", "55N37O", false, "142|b"},
        {"UA3AB", "59955N020O", "55N37O", false, "17|b"},  // west of the own: no sign
        {"UA3AB", "59970N37O", "55N37O", true, "0|"},      // a repeat
        // Unchanged: out of range, wrong length, a coordinate that is not all digits.
        {"UA3AB", "59901N37O", "55N37O", false, "s|b"},
        {"UA3AB", "59990N37O", "55N37O", false, "s|b"},
        {"UA3AB", "59955N01O", "55N37O", false, "s|b"},
        {"UA3AB", "59955N180O", "55N37O", false, "s|b"},
        {"UA3AB", "59955N015O", "55N37O", false, "s|b"},  // its first two read 1
        {"UA3AB", "9955N37O", "55N37O", false, "s|b"},
        {"UA3AB", "59955N37O11", "55N37O", false, "s|b"},
        {"UA3AB", "5995AN37O", "55N37O", false, "s|b"},
        {"UA3AB", "599 5N37O", "55N37O", false, "s|b"},
        {"UA3AB", "59955N3AO", "55N37O", false, "s|b"},
        {"UA3AB", "59955N1A0O", "55N37O", false, "s|b"},
        {"UA3AB", "59960N30O", "5AN37O", false, "s|b"},
        {"UA3AB", "59960N30O", "55N3", false, "s|b"},
        {"RAEM", "59970N37O", "", true, "s|b"},  // no own coordinates (prompt cancelled)
    };
    for (const auto& c : cases) {
        ScoringBoxes b{.txtcall = c.call,
                       .txtrstr = c.exchange,
                       .txtpoint = "s",
                       .txtpoint2 = "b",
                       .repeatShown = c.repeat};
        quenta::raempoints(c.own, b);
        EXPECT_EQ((b.txtpoint + u'|' + b.txtpoint2).toStdString(), c.points)
            << c.exchange << " own " << c.own;
    }
}

TEST(SingleContestScoring, SacPointAndCallArea) {
    const struct {
        const char* call;
        const char* prefix;
        bool repeat;
        const char* boxes;  // points|bonus|candidate
    } cases[] = {
        {"OH2BH", "OH", false, "1|b|OH2"}, {"SM5ABC", "SM", false, "1|b|SM5"},
        {"G4ABC", "G", false, "1|b|G0"},  // third character a letter
        {"K1", "K", false, "1|b|K0"},      {"SM5ABC", "SM", true, "0|b|c"},  // a repeat
    };
    for (const auto& c : cases) {
        CallAnalysis a;
        a.entityPrefix = c.prefix;
        ScoringBoxes b{.txtcall = c.call,
                       .txtpoint = "s",
                       .txtpoint2 = "b",
                       .repeatShown = c.repeat,
                       .firstCandidate = "c"};
        const bool multnew = quenta::SAC(a, b);
        EXPECT_EQ(boxes(b), c.boxes) << c.call;
        EXPECT_EQ(multnew, !c.repeat) << c.call;
        quenta::SAC1(b);  // Enter leaves what the focus settled
        EXPECT_EQ(boxes(b), c.boxes) << c.call;
    }
}

}  // namespace
