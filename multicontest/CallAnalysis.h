#pragma once

#include <QString>
#include <optional>

namespace korvan {
class PrefixTable;
class RegionTable;
}  // namespace korvan

namespace quenta {

// What Quenta's window has worked out about the typed call. Every item is a text, empty until
// found; a lookup that finds nothing leaves the earlier values in place, so the analysis lives
// as long as the window and only the call box's keys and the store empty parts of it.
struct CallAnalysis {
    QString country;       // `strana` of the prefix row; "RUSSIAN" for Russia
    QString continent;     // `kont`; "AS" or "EU" for a Russian call
    QString entityPrefix;  // `PREF`; "UA9", "UA2" or "UA" for a Russian call
    QString ituZone;       // two digits
    QString cqZone;        // two digits
    QString wpxPrefix;     // the WPX-style prefix
    QString districtKey;   // working value of the region lookup
    QString regionCode;    // `kodsrr` of the region row
};

// Quenta's own WPX-style prefix: up to the last digit before any slash, "W0"/"DL0" for a
// one- or two-letter designator before the call, the call area of a "/digit" suffix in place of
// the call's digit. A call that gives none (one character, no digit) keeps the earlier prefix.
void wpxpref(const QString& call, CallAnalysis& analysis);

// Country, continent, entity prefix and both zones (padded to two digits) of `call`, by the
// longest beginning whose prefix row names a country; `RUS` for a Russian call. When no
// beginning names a country the earlier values stay. Returns the country for `txtstran5`, or
// nothing when the box keeps its text (empty call, no country found).
std::optional<QString> STRAN(const QString& call, const QString& key, korvan::PrefixTable& prefixes,
                             korvan::RegionTable& regions, CallAnalysis& analysis);

// The Russian split by the call area (a "/digit" suffix wins), the R-150-S override in "cqm",
// and both zones from the region row of the district key (emptied when it has none).
void RUS(const QString& call, const QString& key, korvan::RegionTable& regions,
         CallAnalysis& analysis);

// The region code (`kodsrr`) of a Russian call; empty when the call is shorter than four
// characters or its district key has no region row.
void rusdx(const QString& call, korvan::RegionTable& regions, CallAnalysis& analysis);

}  // namespace quenta
