/*
 * Tests `StationLookup` against in-memory prefix, region, count and callbook tables. `Tables`
 * implements three table interfaces and keeps the rows, a shared read counter and a `broken`
 * switch. `CallbookTable` exposes the callbook rows of the same `Tables` object, so one counter
 * and one switch cover all four reads. The fixture builds a single `StationLookup` over these
 * tables with a fixed own position. The cases check each field of `lookUp`, the distance and
 * bearing from `aimAt`, when the callbook is asked, how a failed read is reported, the number of
 * reads, and `districtKey`.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "StationLookup.h"

namespace {

// Tables in memory; `broken` makes every read fail.
struct Tables : station::PrefixTable, station::RegionTable, station::CountTable {
    QList<callsign::PrefixRow> prefixes;  // table order
    QHash<QString, station::RegionRow> regions;
    QHash<QString, station::CountryCounts> counts;
    QHash<QString, station::CallbookRow> callbook;
    bool broken = false;
    int reads = 0;

    QString lastError() const override {
        return broken ? QStringLiteral("disk I/O error") : QString();
    }
    // Returns the row with the longest `prf` that the call starts with, skipping rows that have no
    // country. For DL2ABC, the prefixes D, DL and DL2 all match, but DL2 has no country, so DL
    // (GERMANY) wins. Because the comparison is a strict `>`, the earlier row in table order wins
    // a tie.
    std::optional<callsign::PrefixRow> longest(const QString& call) override {
        ++reads;
        std::optional<callsign::PrefixRow> best;
        for (const auto& row : prefixes)
            if (!broken && !row.strana.isEmpty() && call.startsWith(row.prf) &&
                (!best || row.prf.size() > best->prf.size()))
                best = row;
        return best;
    }
    std::optional<station::RegionRow> find(const QString& key) override {
        ++reads;
        if (broken || !regions.contains(key))
            return std::nullopt;
        return regions.value(key);
    }
    // A country with no entry yields a default-constructed `CountryCounts` rather than nullopt.
    // The cases expect this as "0/0", for example for D4A, whose country is FROM D.
    std::optional<station::CountryCounts> of(const QString& country) override {
        ++reads;
        if (broken)
            return std::nullopt;
        return counts.value(country);
    }
    // This is not an override and does not count reads; `CallbookTable::find` counts them for it.
    std::optional<station::CallbookRow> findCall(const QString& call) {
        if (broken || !callbook.contains(call))
            return std::nullopt;
        return callbook.value(call);
    }
};

// This is a separate object because `Tables` already has a `find(const QString&)` from
// `RegionTable`. A second `find` with the same parameter could not also override `Callbook::find`
// in the same class.
struct CallbookTable : station::Callbook {
    Tables& t;
    explicit CallbookTable(Tables& tables) : t(tables) {}
    QString lastError() const override { return t.lastError(); }
    std::optional<station::CallbookRow> find(const QString& call) override {
        ++t.reads;
        return t.findCall(call);
    }
};

class StationLookupTest : public ::testing::Test {
protected:
    // The members are initialised in declaration order: `tables`, then `book`, then `lookup`. This
    // ensures both objects exist before `lookup` binds to them.
    StationLookupTest() : book(tables), lookup(tables, tables, tables, book) {
        // prf, strana, PREF, position (GradN, Dolg, GradE, Shir)
        tables.prefixes = {
            {"D", "FROM D", "DL", "", "", "", "", "", "", ""},
            {"DL", "GERMANY", "DL", "", "", "", "51,5", "N", "10,25", "E"},
            {"DL2", "", "DL", "", "", "", "", "", "", ""},  // no country: no match
            {"UA", "RUSSIAN", "UA", "", "", "", "55,75", "N", "37,5", "E"},
            {"UA9", "RUSSIAN", "UA9", "", "", "", "", "", "", ""},
            {"UR", "UKRAINE", "UR", "", "", "", "", "", "", ""},
            {"W", "USA", "K", "", "", "", "40", "N", "100", "W"},
        };
        // The keys match what `districtKey` gives for Russian calls; for example, UA3ABC gives
        // "3A".
        tables.regions.insert("3A", {"3A", "MA", "MOSCOW", "55,5", "N", "37,5", "E"});
        tables.regions.insert("9A", {"9A", "CB", "CHELYABINSK", "", "", "", ""});
        tables.counts.insert("GERMANY", {12, 5});
        tables.callbook.insert("DL1ABC",
                               {7, "DL1ABC", "", "HANS", "", "", "", "BERLIN", "", "", "DL1QSL"});
    }

    Tables tables;
    CallbookTable book;
    StationLookup lookup;
    // The own position as latitude degrees and minutes, then longitude degrees and minutes: 50°00'
    // N, 30°00' E.
    const StationLookup::OwnPosition own{"50", "0", "30", "0"};
};

// Each case lists every box the window fills for one call. The position strings show decimal-comma
// degrees split into degrees and minutes: "51,5" becomes 51 30 and "10,25" becomes 10 15.
TEST_F(StationLookupTest, EveryBoxOfOneCall) {
    struct Case {
        const char* call;
        const char* country;
        const char* entity;
        const char* counts;  // "calls/qsl", "" when none
        const char* key;     // district key of a Russian call
        const char* region;  // gorod, "" when none
        std::optional<bool> lists;
        const char* position;  // the position boxes, "" when none
        const char* aim;       // "distance/bearing", "" when none
    };
    const Case cases[] = {
        {"DL1ABC", "GERMANY", "DL", "12/5", "", "", false, "51 30 N 10 15 E", "1337/277"},
        {"DL2ABC", "GERMANY", "DL", "12/5", "", "", false, "51 30 N 10 15 E", "1337/277"},
        {"D4A", "FROM D", "DL", "0/0", "", "", false, "", ""},
        {"UA3ABC", "RUSSIAN", "UA", "0/0", "3A", "MOSCOW", true, "55 30 N 37 30 E", ""},
        {"UA9ABC", "RUSSIAN", "UA9", "0/0", "9A", "CHELYABINSK", true, "", ""},
        {"UA3", "RUSSIAN", "UA", "0/0", "", "", true, "", ""},
        {"UR5AA", "UKRAINE", "UR", "0/0", "", "", true, "", ""},
        {"QQ1ABC", "", "", "", "", "", false, "", ""},
        {"", "", "", "", "", "", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const auto r = lookup.lookUp(c.call, own, false);
        EXPECT_EQ(r.country, c.country);
        EXPECT_EQ(r.entityPrefix, c.entity);
        EXPECT_EQ(r.counts ? QStringLiteral("%1/%2").arg(r.counts->calls).arg(r.counts->qslCalls)
                           : QString(),
                  c.counts);
        EXPECT_EQ(r.districtKey, c.key);
        EXPECT_EQ(r.region ? r.region->gorod : QString(), c.region);
        // `listsShown` is true for the RUSSIAN and UKRAINE calls, false for the others, and
        // nullopt for the empty call.
        EXPECT_EQ(r.listsShown, c.lists);
        const QString position =
            r.position ? QStringList{r.position->latitudeDegrees,  r.position->latitudeMinutes,
                                     r.position->latitudeLetter,   r.position->longitudeDegrees,
                                     r.position->longitudeMinutes, r.position->longitudeLetter}
                             .join(' ')
                       : QString();
        EXPECT_EQ(position, c.position);
        // When there is no position there must be no aim, even in cases that give no expected aim.
        if (!r.position) {
            EXPECT_FALSE(r.aim);
        }
        // An empty expected aim skips the comparison, so UA3ABC's position is checked but its aim
        // is not.
        if (QString(c.aim).size() > 0) {
            EXPECT_EQ(r.aim ? r.aim->distance + "/" + r.aim->bearing.value_or("-") : QString(),
                      c.aim);
        }
        EXPECT_FALSE(r.callbookAsked);
        EXPECT_TRUE(r.error.isEmpty());
    }
}

TEST_F(StationLookupTest, DistanceAndBearingFromTheOwnPosition) {
    // Builds a north-latitude, east-longitude target and renders the result as "distance/bearing",
    // using "-" for a missing bearing and "none" for no result.
    const auto aim = [&](const char* lat, const char* latMin, const char* lon, const char* lonMin) {
        const auto a = StationLookup::aimAt({lat, latMin, "N", lon, lonMin, "E"}, own);
        return a ? a->distance + "/" + a->bearing.value_or("-") : QString("none");
    };
    EXPECT_EQ(aim("51", "0", "31", "0"), "128/32");
    EXPECT_EQ(aim("49", "0", "28", "0"), "173/231");
    EXPECT_EQ(aim("50", "0", "30", "0"), "0/-");  // the own position: no bearing
    // An own latitude that is not a number gives no aim at all.
    EXPECT_EQ(StationLookup::aimAt({"51", "0", "N", "31", "0", "E"}, {"север", "0", "30", "0"}),
              std::nullopt);
    // West of Greenwich counts negative.
    const auto west = StationLookup::aimAt({"50", "0", "N", "30", "0", "W"}, own);
    ASSERT_TRUE(west);
    EXPECT_EQ(west->bearing, "270");
}

// The callbook answers only for the exact call: DL1ABCD finds nothing. An empty call is still
// marked as asked.
TEST_F(StationLookupTest, CallbookOnlyWhenAskedAndOnlyTheExactCall) {
    auto r = lookup.lookUp("DL1ABC", own, true);
    ASSERT_TRUE(r.callbookAsked);
    ASSERT_TRUE(r.callbook);
    EXPECT_EQ(r.callbook->qth, "BERLIN");
    EXPECT_EQ(r.callbook->id, 7);
    EXPECT_FALSE(lookup.lookUp("DL1ABCD", own, true).callbook);
    EXPECT_FALSE(lookup.lookUp("", own, true).callbook);
    EXPECT_TRUE(lookup.lookUp("", own, true).callbookAsked);
}

// With `broken` set, each read returns nothing and `lastError` gives text. The result must carry
// that text rather than look like an unknown call with empty fields.
TEST_F(StationLookupTest, ReadsThatFailAreReportedNotTakenForEmptyTables) {
    tables.broken = true;
    const auto r = lookup.lookUp("DL1ABC", own, true);
    EXPECT_EQ(r.error, "disk I/O error");
    EXPECT_EQ(r.country, "");
    EXPECT_FALSE(r.callbook);
}

TEST_F(StationLookupTest, OneReadPerTableWhateverTheCallLength) {
    tables.reads = 0;
    lookup.lookUp("UA3ABCDEFGHIJK", own, true);
    // Even a 14-character call costs one prefix read, which rules out a separate read for each
    // prefix length.
    EXPECT_EQ(tables.reads, 4);  // prefix, counts, region, callbook
}

// The cases show the key formed from a digit and the letter after it (3A, 9A). UA3, with nothing
// after the digit, gives an empty key, and RAEM, which has no digit, gives "A".
TEST(DistrictKey, OfRussianCalls) {
    const std::pair<const char*, const char*> cases[] = {
        {"UA3ABC", "3A"}, {"R3ABC", "3A"}, {"R9AB", "9A"}, {"RAEM", "A"}, {"UA3", ""}, {"", ""},
    };
    for (const auto& [call, key] : cases)
        EXPECT_EQ(StationLookup::districtKey(call), key) << call;
}

}  // namespace
