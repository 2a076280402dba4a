// The analysis of a typed call: WPX-style prefix, country by the longest prefix, the Russian
// split and region zones, and the region code.
#include <gtest/gtest.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "CallAnalysis.h"
#include "PrefixTable.h"
#include "Printing.h"
#include "RegionTable.h"

namespace {

using quenta::CallAnalysis;

// The prefix rows in table order; the whole analysis of one key must be one lookup of all the
// call's beginnings, never one query per beginning.
class FakePrefixTable final : public korvan::PrefixTable {
public:
    std::optional<korvan::PrefixRow> find(const QString&) override {
        ADD_FAILURE() << "a beginning looked up on its own";
        return std::nullopt;
    }
    std::vector<std::optional<korvan::PrefixRow>> findBeginnings(const QString& call) override {
        ++lookups;
        std::vector<std::optional<korvan::PrefixRow>> found;
        for (qsizetype i = 1; i <= call.size(); ++i) {
            found.emplace_back();
            for (const auto& [prf, row] : rows) {
                if (prf == call.left(i)) {
                    found.back() = row;
                    break;
                }
            }
        }
        return found;
    }

    int lookups = 0;
    std::vector<std::pair<QString, korvan::PrefixRow>> rows = {
        // prf, {PREF, strana, kont, iaru, cq}
        {"R", {"UA", "RUSSIAN", "EU", "29", "16"}},
        {"R9", {"UA9", "RUSSIAN", "AS", "30", "17"}},
        {"UA", {"UA", "RUSSIAN", "EU", "29", "16"}},
        {"UA2", {"UA2", "RUSSIAN", "EU", "29", "15"}},
        {"UA9", {"UA9", "RUSSIAN", "AS", "30", "17"}},
        {"DL", {"DL", "GERMANY", "EU", "28", "14"}},
        {"DL0", {"DL", "", "EU", "1", "1"}},         // names no country: does not count
        {"DL0", {"DL", "GERMANY", "EU", "2", "2"}},  // not the first row of its prefix
        {"K", {"K", "UNITED STATES", "NA", "8", "5"}},
        {"VE", {"VE", "CANADA", "NA", "4", "3"}},
    };
};

class FakeRegionTable final : public korvan::RegionTable {
public:
    std::optional<korvan::RegionRow> find(const QString& key) override {
        for (const auto& [pref, row] : rows) {
            if (pref == key)
                return row;
        }
        return std::nullopt;
    }

    std::vector<std::pair<QString, korvan::RegionRow>> rows = {
        // pref, {prf, itu, cq, kodsrr}
        {"9A", {"9A", "31", "17", "CB"}},
        {"3A", {"3A", "29", "16", "MA"}},
        {"2F", {"2F", "29", "15", "KA"}},
        {"9X", {"9X", "30", "17", "KO"}},
    };
};

// The analysis as "country|continent|entity prefix|ITU|CQ|district key".
std::string fields(const CallAnalysis& a) {
    return QStringList{a.country, a.continent, a.entityPrefix, a.ituZone, a.cqZone, a.districtKey}
        .join(u'|')
        .toStdString();
}

TEST(CallAnalysis, WpxPrefix) {
    const struct {
        const char* before;
        const char* call;
        const char* prefix;
    } cases[] = {
        {"", "UA3XXX", "UA3"},    {"", "9A1XXX", "9A1"},   {"", "3DA0RU", "3DA0"},
        {"", "W/DL1ABC", "W0"},   {"", "DL/UA3XX", "DL0"},  // designator before the call
        {"", "9A/DL1AB", "9A0"},  {"", "R3/UA", "R3"},      // the second character a digit
        {"", "UA3XXX/9", "UA9"},  {"", "9A1XXX/3", "9A3"},  // call-area suffix
        {"", "W1AW/4", "W4"},     {"", "2E0ABC/4", "2E4"},  // the last digit of three counts
        {"", "K1XX/KH6", "K1"},   {"", "K1XX/P", "K1"},    {"UA3", "RAEM", "UA3"},
        {"UA3", "R", "UA3"},                              // nothing found: kept
        {"UA3", "/UA3XX", "UA3"}, {"", "/R3A/9", "/R9"},  // a leading slash: the suffix only
    };
    for (const auto& c : cases) {
        CallAnalysis a;
        a.wpxPrefix = c.before;
        quenta::wpxpref(c.call, a);
        EXPECT_EQ(a.wpxPrefix.toStdString(), c.prefix) << c.call;
    }
}

class StranTest : public ::testing::Test {
protected:
    std::optional<QString> analyse(const QString& call, const QString& key = "cqww") {
        return quenta::STRAN(call, key, prefixes, regions, analysis);
    }

    FakePrefixTable prefixes;
    FakeRegionTable regions;
    CallAnalysis analysis;
};

TEST_F(StranTest, CountryZonesAndRussianSplit) {
    const struct {
        const char* call;
        const char* key;
        const char* fields;  // country|continent|entity prefix|ITU|CQ|district key
    } cases[] = {
        {"UA9AXX", "cqww", "RUSSIAN|AS|UA9|31|17|9A"},
        {"RA3AXX/9", "cqww", "RUSSIAN|AS|UA9|29|16|3A"},  // the suffix splits, not the key
        {"RA9AXX/3", "cqww", "RUSSIAN|EU|UA|31|17|9A"},
        {"UA2FXX", "cqww", "RUSSIAN|EU|UA2|29|15|2F"},
        {"R9AXX", "cqww", "RUSSIAN|AS|UA9|31|17|9A"},  // third a letter: the row's split stays
        {"UA3ZZ", "cqww", "RUSSIAN|EU|UA|||3Z"},       // no region row: zones emptied
        {"UA9", "cqww", "RUSSIAN|AS|UA9|30|17|"},      // too short for a district key
        {"R", "cqww", "RUSSIAN|EU|UA|29|16|"},         // one character is still looked up
        {"DL1ABC", "cqww", "GERMANY|EU|DL|28|14|"},
        {"DL0XX", "cqww", "GERMANY|EU|DL|28|14|"},  // a longer prefix without a country
        {"VE3XX", "cqww", "CANADA|NA|VE|04|03|"},   // one-digit zones padded
        {"UA4WXX", "cqm", "RUSSIAN|EU|UA4W|||4W"},  // R-150-S in CQ-M only
        {"UA4WXX", "cqww", "RUSSIAN|EU|UA|||4W"},
        {"RA9XAB", "cqm", "RUSSIAN|AS|UA9X|30|17|9X"},  // after the Russian split
        {"UA6AXX", "cqm", "RUSSIAN|EU|UA|||6A"},
    };
    for (const auto& c : cases) {
        analysis = {};
        prefixes.lookups = 0;
        const std::optional<QString> shown = analyse(c.call, c.key);
        EXPECT_EQ(fields(analysis), c.fields) << c.call << " " << c.key;
        EXPECT_EQ(shown, analysis.country) << c.call;
        EXPECT_EQ(prefixes.lookups, 1) << c.call;
    }
}

TEST_F(StranTest, NothingFoundKeepsTheEarlierAnalysis) {
    EXPECT_EQ(analyse("DL1ABC"), "GERMANY");
    for (const char* call : {"QQ1AB", ""}) {
        EXPECT_EQ(analyse(call), std::nullopt) << call;
        EXPECT_EQ(fields(analysis), "GERMANY|EU|DL|28|14|") << call;
    }
}

TEST_F(StranTest, RegionCode) {
    const struct {
        const char* call;
        const char* districtKey;
        const char* regionCode;
    } cases[] = {
        {"RA3AXX", "3A", "MA"},   {"R9AXX", "9A", "CB"},
        {"RA3AXX/9", "3A", "MA"}, {"RA3ZX", "3Z", ""},  // no region row
        {"RA3", "", ""},                                // too short: emptied
    };
    for (const auto& c : cases) {
        analysis.districtKey = "old";
        analysis.regionCode = "OL";
        quenta::rusdx(c.call, regions, analysis);
        EXPECT_EQ(analysis.districtKey.toStdString(), c.districtKey) << c.call;
        EXPECT_EQ(analysis.regionCode.toStdString(), c.regionCode) << c.call;
    }
}

}  // namespace
