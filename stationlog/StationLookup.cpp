#include "StationLookup.h"

#include <cmath>

#include "locator/Locator.h"
#include "text/VbText.h"

namespace {

const QString kRussia = QStringLiteral("RUSSIAN");
const QString kDigits = QStringLiteral("0123456789");

QString wholeText(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return QString::number(value, 'f', 0);
    return QString::number(static_cast<long long>(value));
}

bool isLetter(const QString& box, QChar letter) {
    return box.trimmed().compare(QString(letter), Qt::CaseInsensitive) == 0;
}

}  // namespace

StationLookup::StationLookup(station::PrefixTable& prefixes, station::RegionTable& regions,
                             station::CountTable& counts, station::Callbook& callbook)
    : m_prefixes(prefixes), m_regions(regions), m_counts(counts), m_callbook(callbook) {}

QString StationLookup::districtKey(const QString& call) {
    if (call.size() < 4)
        return {};
    if (kDigits.contains(call.at(2)))
        return call.mid(2, 2);
    if (kDigits.contains(call.at(1)))
        return call.mid(1, 2);
    return call.mid(1, 1);
}

void StationLookup::note(const station::TableReader& table, Result& result) const {
    if (result.error.isEmpty())
        result.error = table.lastError();
}

StationLookup::Result StationLookup::lookUp(const QString& call, const OwnPosition& own,
                                            bool withCallbook) {
    Result r;
    r.call = call;
    if (withCallbook) {
        r.callbookAsked = true;
        r.callbook = callbookRecord(call, &r.error);
    }
    if (call.isEmpty())
        return r;

    r.prefixRow = m_prefixes.longest(call);
    note(m_prefixes, r);
    if (r.prefixRow) {
        r.country = r.prefixRow->strana;
        r.entityPrefix = r.prefixRow->PREF;
        r.counts = m_counts.of(r.country);
        note(m_counts, r);
    }

    // Asiatic Russia (UA9) and Kaliningrad (UA2) are Russian as much as UA is.
    r.russian = r.entityPrefix == QStringLiteral("UA") ||
                r.country.compare(kRussia, Qt::CaseInsensitive) == 0;
    if (r.russian) {
        r.listsShown = true;
        r.qthLabelShown = true;
        r.nameLabelShown = true;
        r.districtKey = districtKey(call);
        // An empty key asks for nothing: a row with an empty key is no region.
        if (!r.districtKey.isEmpty()) {
            r.region = m_regions.find(r.districtKey);
            note(m_regions, r);
        }
        if (r.region)
            place({r.region->gradN, r.region->dolg, r.region->gradE, r.region->Shir}, own, r);
    } else {
        r.listsShown = false;
        if (r.prefixRow)
            place({r.prefixRow->GradN, r.prefixRow->Dolg, r.prefixRow->GradE, r.prefixRow->Shir},
                  own, r);
    }

    if (r.entityPrefix == QStringLiteral("EU") || r.entityPrefix == QStringLiteral("UR")) {
        r.listsShown = true;
        r.nameLabelShown = true;
    }
    return r;
}

void StationLookup::place(const std::array<QString, 4>& row, const OwnPosition& own,
                          Result& result) {
    const auto sameOwn = [&own](const OwnPosition& o) {
        return o.gradN == own.gradN && o.minN == own.minN && o.gradE == own.gradE &&
               o.minE == own.minE;
    };
    if (!m_lastPlace || m_lastPlace->row != row || !sameOwn(m_lastPlace->own)) {
        Place p{row, own, tablePosition(row[0], row[1], row[2], row[3]), std::nullopt};
        if (p.position)
            p.aim = aimAt(*p.position, own);
        m_lastPlace = std::move(p);
    }
    result.position = m_lastPlace->position;
    result.aim = m_lastPlace->aim;
}

std::optional<station::CallbookRow> StationLookup::callbookRecord(const QString& call,
                                                                  QString* error) {
    if (call.isEmpty())
        return std::nullopt;
    auto record = m_callbook.find(call);
    if (error && error->isEmpty())
        *error = m_callbook.lastError();
    // The index finds the record letter case aside; only the exact call counts.
    if (record && record->ccall != call)
        record.reset();
    return record;
}

std::optional<StationLookup::Position> StationLookup::tablePosition(const QString& gradN,
                                                                    const QString& dolg,
                                                                    const QString& gradE,
                                                                    const QString& shir) {
    if (shir.isEmpty())
        return std::nullopt;
    const auto latitude = vb::parseNumber(gradN);
    const auto longitude = vb::parseNumber(gradE);
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
        return std::nullopt;  // degrees that are no position make no position either
    const auto whole = [](double degrees) { return wholeText(std::floor(std::fabs(degrees))); };
    const auto minutes = [](double degrees) {
        const double a = std::fabs(degrees);
        return vb::formatDecimalComma((a - std::floor(a)) * 60, 2);
    };
    return Position{whole(*latitude),  minutes(*latitude),  dolg,
                    whole(*longitude), minutes(*longitude), shir};
}

std::optional<StationLookup::Aim> StationLookup::aimAt(const Position& p, const OwnPosition& own) {
    const auto latDegrees = vb::parseNumber(p.latitudeDegrees);
    const auto latMinutes = vb::parseNumber(p.latitudeMinutes);
    const auto lonDegrees = vb::parseNumber(p.longitudeDegrees);
    const auto lonMinutes = vb::parseNumber(p.longitudeMinutes);
    const auto gradN = vb::parseNumber(own.gradN);
    const auto minN = vb::parseNumber(own.minN);
    const auto gradE = vb::parseNumber(own.gradE);
    const auto minE = vb::parseNumber(own.minE);
    if (!latDegrees || !latMinutes || !lonDegrees || !lonMinutes || !gradN || !minN || !gradE ||
        !minE)
        return std::nullopt;
    // South and west count negative, or the Americas and the southern hemisphere come out at
    // their mirror image in the north-east.
    double latitude = *latDegrees * 60 + *latMinutes;
    double longitude = *lonDegrees * 60 + *lonMinutes;
    if (isLetter(p.latitudeLetter, u'S'))
        latitude = -latitude;
    if (isLetter(p.longitudeLetter, u'W'))
        longitude = -longitude;
    const double ownLatitude = *gradN * 60 + *minN;
    const double ownLongitude = *gradE * 60 + *minE;
    Aim aim;
    aim.distance = wholeText(
        std::floor(locator::flatDistance(ownLatitude, ownLongitude, latitude, longitude)));
    if (const auto az = locator::bearing(ownLatitude, ownLongitude, latitude, longitude))
        aim.bearing = QString::number(*az);
    return aim;
}
