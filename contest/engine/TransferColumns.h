#pragma once

#include <QStringList>

namespace korvan {

// What Korvan's transfer puts into the station log: callsign, date, time, band, the mode marker
// in both report columns, country, own-call tag and mode caption.
inline const QStringList& transferColumns() {
    static const QStringList columns = {
        QStringLiteral("ccall"), QStringLiteral("ddate"), QStringLiteral("ttime"),
        QStringLiteral("bband"), QStringLiteral("rstr"),  QStringLiteral("rsts"),
        QStringLiteral("contr"), QStringLiteral("PRF"),   QStringLiteral("ps1"),
    };
    return columns;
}

}  // namespace korvan
