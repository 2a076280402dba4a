#pragma once

#include <QIcon>
#include <QStringView>

namespace calendar {

// The calendar tree's small pictures by their keys: "closed" and "open" (a yellow folder),
// "lux", "bek" and "net" (a yellow face smiling, frowning, with a straight mouth). Drawn here,
// in a few plain colours; any other key gives a null icon.
QIcon calendarIcon(QStringView key);

}  // namespace calendar
