#pragma once

#include <QString>

namespace stationlog {

// The part of the own callsign stored in `PRF` of every QSO, so one log can hold the QSOs of
// several own callsigns: from the 4th character on, at most the last five of those; an own
// callsign shorter than five characters is the tag whole.
QString ownCallTag(const QString& ownCall);

}  // namespace stationlog
