/*
 * Checks the grid locator conversions: a six-character locator to the centre of its sub-square, a
 * position in minutes to its locator, which locators are well formed, and the flat distance and
 * bearing between two positions. Each test walks a table of cases under SCOPED_TRACE, so a failure
 * names its case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "locator/Locator.h"

namespace {

// Trace for JN58TD: J and N put the field at longitude 0 and latitude 40, then 5 and 8 add 10 and
// 8 degrees. T adds 19 × 5 minutes and D adds 3 × 2.5 minutes, and half a sub-square on top gives
// 11.625 and 48 + 3.5/24. A string of the wrong length gives no value.
TEST(LocatorTest, CentreOfTheSubSquare) {
    struct Case {
        const char* text;
        bool found;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {"JN58TD", true, 48.0 + 3.5 / 24, 11.625},
        {"AA00AA", true, -90 + 0.5 / 24, -180 + 0.5 / 12},
        {"RR99XX", true, 90 - 0.5 / 24, 180 - 0.5 / 12},
        // The contest logger's reading: a character out of place counts as index 0.
        {"jn58td", true, -90 + 8 + 0.5 / 24, -180 + 10 + 0.5 / 12},
        {"J558TD", true, -90 + 8 + 3.5 / 24, 11.625},
        {"JN58T", false, 0, 0},
        {"JN58TDX", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = locator::centre(QString::fromLatin1(c.text));
        ASSERT_EQ(p.has_value(), c.found);
        if (!p)
            continue;
        EXPECT_NEAR(p->latitude, c.latitude, 1e-9);
        EXPECT_NEAR(p->longitude, c.longitude, 1e-9);
    }
}

TEST(LocatorTest, OnlyLettersAndDigitsWhereTheyBelong) {
    for (const char* good : {"JN58TD", "AA00AA", "RR99XX"})
        EXPECT_TRUE(locator::isValid(QString::fromLatin1(good))) << good;
    for (const char* bad :
         {"jn58td", "SN58TD", "JS58TD", "JNA8TD", "JN58TY", "JN58T", "JN58TD1", "JN 8TD", "JN58T%"})
        EXPECT_FALSE(locator::isValid(QString::fromLatin1(bad))) << bad;
}

// Trace for 48°08' N 11°37' E: latitude plus 90 is 138°, so field N and square 8, and 8 minutes
// over 2.5 gives sub-square D. Longitude plus 180 is 191°37', so field J and square 5, and 97
// minutes over 5 gives T. The south and west limits are inside the grid, the north and east ones
// outside.
TEST(LocatorTest, LocatorOfAPosition) {
    struct Case {
        long long latitude;   // minutes, north positive
        long long longitude;  // minutes, east positive
        const char* locator;  // nullptr: outside the grid
    };
    const Case cases[] = {
        {48 * 60 + 8, 11 * 60 + 37, "JN58TD"},
        {-(89 * 60 + 58), -(179 * 60 + 57), "AA00AA"},
        {-90 * 60, -180 * 60, "AA00AA"},
        {89 * 60 + 59, 179 * 60 + 59, "RR99XX"},
        // Edges fall into the square they begin.
        {48 * 60 + 20, 12 * 60, "JN68AI"},
        {0, 0, "JJ00AA"},
        {-1, -1, "II99XX"},
        {90 * 60, 0, nullptr},
        {0, 180 * 60, nullptr},
        {-90 * 60 - 1, 0, nullptr},
        {0, -180 * 60 - 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.longitude));
        const auto l = locator::fromMinutes(c.latitude, c.longitude);
        if (!c.locator) {
            EXPECT_FALSE(l.has_value());
            continue;
        }
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->toStdString(), c.locator);
    }
}

// One degree counts 109.2 km of latitude and 67.2 km of longitude, as the last checks show. For
// north-east, √(109.2² + 67.2²) ≈ 128.2 floors to 128, and atan(67.2/109.2) ≈ 31.6° reads as 32.
TEST(LocatorTest, FlatDistanceAndBearing) {
    struct Case {
        const char* name;
        double ownLat, ownLon, lat, lon;  // degrees
        int distance;                     // whole km
        int bearing;                      // -1: none
    };
    const Case cases[] = {
        {"north-east", 50, 30, 51, 31, 128, 32},     {"south-west", 50, 30, 49, 28, 173, 231},
        {"north-west", 50, 30, 51, 29, 128, 328},    {"south-east", 50, 30, 49, 31, 128, 148},
        {"due north", 50, 30, 51, 30, 109, 0},       {"due south", 50, 30, 49, 30, 109, 180},
        {"due east", 50, 30, 50, 31, 67, 90},        {"due west", 50, 30, 50, 29, 67, 270},
        {"the own position", 50, 30, 50, 30, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double d =
            locator::flatDistance(c.ownLat * 60, c.ownLon * 60, c.lat * 60, c.lon * 60);
        EXPECT_EQ(static_cast<int>(std::floor(d)), c.distance);
        const auto b = locator::bearing(c.ownLat * 60, c.ownLon * 60, c.lat * 60, c.lon * 60);
        EXPECT_EQ(b.value_or(-1), c.bearing);
    }
    // Latitude and longitude terms of the first case.
    EXPECT_NEAR(locator::flatDistance(0, 0, 60, 0), 109.2, 1e-9);
    EXPECT_NEAR(locator::flatDistance(0, 0, 0, 60), 67.2, 1e-9);
    // A longitude difference too small to count against the latitude: no division by zero.
    EXPECT_EQ(locator::bearing(0, 0, -1e6, 1e-12), 90 + 90);
}

}  // namespace
