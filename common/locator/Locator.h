#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Maidenhead locators and the flat distance of the logbooks. Positions are in degrees or in
// minutes of arc, north and east positive.
namespace locator {

inline const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");
inline const QString kDigits = QStringLiteral("0123456789");

// Flat-earth factors: a minute of latitude and a minute of longitude in km, whatever the latitude.
constexpr double kKmPerLatitudeMinute = 1.82;
constexpr double kKmPerLongitudeMinute = 1.12;

struct Position {
    double latitude = 0;   // degrees
    double longitude = 0;  // degrees
};

// The centre of the sub-square of a six-character locator. A character that is not where it
// belongs (characters 1, 2, 5 and 6 among kLetters, 3 and 4 among kDigits; a small letter
// included) counts as index 0. Nothing when the text does not have six characters.
std::optional<Position> centre(QStringView text);

// True when the text is a locator of the grid: six characters, fields "A".."R", square
// digits, sub-square letters "A".."X".
bool isValid(QStringView text);

// The locator of a position given in whole minutes of arc, or nothing when the position lies
// outside the grid (latitude from 90° S up to, not including, 90° N; longitude likewise from
// 180° W to 180° E).
std::optional<QString> fromMinutes(long long latitudeMinutes, long long longitudeMinutes);

// Flat distance in km between two positions given in minutes of arc.
double flatDistance(double latitude1, double longitude1, double latitude2, double longitude2);

// Bearing in whole degrees from the own position to the station (both in minutes of arc), by
// the logbook's table: the angle off the east-west line is the arcsine of the latitude term
// over the flat distance, rounded to the nearest degree (halves to even) and measured from
// 90 or 270; due north 0, due south 180. Nothing for the own position itself.
std::optional<int> bearing(double ownLatitude, double ownLongitude, double latitude,
                           double longitude);

}  // namespace locator
