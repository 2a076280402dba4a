#pragma once

#include <QString>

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

}  // namespace quenta
