#pragma once

#include <QString>

namespace korvan {

// What the lookups know about the call in entry field 0.
struct CallsignAnalysis {
    QString wpxPrefix;   // GetPref of the call
    QString dxccPrefix;  // PREF of the winning prefix row; "UA", "UA2" or "UA9" for Russia
    QString country;     // strana; "RUSSIAN" for all of Russia
    QString continent;   // kont; "EU" or "AS" for Russia
    QString ituZone;     // two digits once padded
    QString cqZone;
    QString regionPrefix;  // prf of the region row (Russian calls only)
    QString regionCode;    // kodsrr of the region row (Russian calls only)

    // Everything but the WPX-style prefix, which the caller sets before the lookup.
    void clearLookups() {
        const QString keep = wpxPrefix;
        *this = {};
        wpxPrefix = keep;
    }
};

// The own station as the point rules compare with it.
struct OwnStationAnalysis {
    QString continent;
    QString dxccPrefix;
    QString r150Prefix;
};

}  // namespace korvan
