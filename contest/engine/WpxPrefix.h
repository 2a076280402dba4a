#pragma once

#include <QString>

namespace korvan {

// The WPX-style prefix of a callsign: the leading letters and the run of digits after them,
// with the rules for portable designators before and after the call. Pure; any text is safe.
QString GetPref(const QString& call);

}  // namespace korvan
