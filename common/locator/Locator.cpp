#include "locator/Locator.h"

#include <algorithm>
#include <cmath>

namespace locator {
namespace {

constexpr int kFields = 18;                 // "A".."R"
constexpr double kDegreesPerRadian = 57.3;  // the logbook's factor, not 180/pi

int indexIn(const QString& set, QChar ch) {
    const qsizetype i = set.indexOf(ch);
    return i < 0 ? 0 : static_cast<int>(i);
}

// Whole division rounding down, also for negative numbers.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

}  // namespace

std::optional<Position> centre(QStringView text) {
    if (text.size() != 6)
        return std::nullopt;
    const int i1 = indexIn(kLetters, text[0]);
    const int i2 = indexIn(kLetters, text[1]);
    const int i3 = indexIn(kDigits, text[2]);
    const int i4 = indexIn(kDigits, text[3]);
    const int i5 = indexIn(kLetters, text[4]);
    const int i6 = indexIn(kLetters, text[5]);
    Position p;
    p.longitude = 20.0 * i1 + 2.0 * i3 + (i5 + 0.5) / 12.0 - 180.0;
    p.latitude = 10.0 * i2 + i4 + (i6 + 0.5) / 24.0 - 90.0;
    return p;
}

bool isValid(QStringView text) {
    if (text.size() != 6)
        return false;
    const QStringView fields = QStringView(kLetters).left(kFields);
    return fields.contains(text[0]) && fields.contains(text[1]) && kDigits.contains(text[2]) &&
           kDigits.contains(text[3]) && kLetters.contains(text[4]) && kLetters.contains(text[5]);
}

std::optional<QString> fromMinutes(long long latitudeMinutes, long long longitudeMinutes) {
    // In minutes, so that a position on a square's edge falls into the square it begins: a
    // field is 20 degrees (1200') of longitude or of doubled latitude, a square 2 degrees
    // (120'), a sub-square 5'.
    const long long lon = longitudeMinutes + 180 * 60;
    const long long lat2 = 2 * latitudeMinutes + 180 * 60;
    const long long c1 = floorDiv(lon, 1200);
    const long long c2 = floorDiv(lat2, 1200);
    if (c1 < 0 || c1 >= kFields || c2 < 0 || c2 >= kFields)
        return std::nullopt;
    const long long d3 = floorDiv(lon - 1200 * c1, 120);
    const long long d4 = floorDiv(lat2 - 1200 * c2, 120);
    const long long c5 = floorDiv(lon - 1200 * c1 - 120 * d3, 5);
    const long long c6 = floorDiv(lat2 - 1200 * c2 - 120 * d4, 5);
    QString out;
    out += kLetters.at(c1);
    out += kLetters.at(c2);
    out += kDigits.at(d3);
    out += kDigits.at(d4);
    out += kLetters.at(c5);
    out += kLetters.at(c6);
    return out;
}

double flatDistance(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double latitudeTerm = kKmPerLatitudeMinute * std::fabs(latitude1 - latitude2);
    const double longitudeTerm = kKmPerLongitudeMinute * std::fabs(longitude1 - longitude2);
    return std::sqrt(latitudeTerm * latitudeTerm + longitudeTerm * longitudeTerm);
}

std::optional<int> bearing(double ownLatitude, double ownLongitude, double latitude,
                           double longitude) {
    const double dLon = ownLongitude - longitude;
    const double dLat = ownLatitude - latitude;
    if (dLon == 0) {
        if (dLat > 0)
            return 180;
        if (dLat < 0)
            return 0;
        return std::nullopt;
    }
    const double latitudeTerm = kKmPerLatitudeMinute * std::fabs(dLat);
    const double distance = flatDistance(ownLatitude, ownLongitude, latitude, longitude);
    // asin itself rather than atan(x / sqrt(1 - x^2)): the same angle, and no division by zero
    // when the longitude term vanishes against the latitude term.
    const double x = std::clamp(latitudeTerm / distance, -1.0, 1.0);
    const int a = static_cast<int>(std::nearbyint(std::asin(x) * kDegreesPerRadian));
    const int base = dLon > 0 ? 270 : 90;  // station to the west : to the east
    if (dLat == 0)
        return base;
    const bool north = dLat < 0;
    return dLon > 0 ? (north ? base + a : base - a) : (north ? base - a : base + a);
}

}  // namespace locator
