#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ContestSettings.h"
#include "WorkedMultipliersLog.h"

namespace quenta {

// The caption of `cmbwsego` while the multiplier window shows all bands.
inline constexpr QStringView kAllBands = u"Всего";

// Boxes 0 to the window's size light grey: the band view starts afresh.
void greyToSize(MultiplierWindow& window);

// `multwidshow`: the multiplier window refreshed from the contest log, with the marks of
// contest `key` worked on `band`, or on all bands when `allBands` (`cmbwsego` reads "Всего").
// List mode lists the values in boxes 0 upward, up to the last box; label mode turns the boxes
// whose label was worked green and greys none. Either way the boxes a list filled earlier above
// the size are emptied and greyed. False, with the window as it was, when the log cannot be read.
bool multwidshow(MultiplierWindow& window, WorkedMultipliersLog& log, const QString& key,
                 const QString& band, bool allBands);

// `cmbwsego_Click`: switches the caption `cmbwsego` between "Всего" and the band, greying the
// boxes for the band view of a contest that uses the window. True when `multwidshow` is to run.
bool cmbwsego_Click(QString& cmbwsego, MultiplierWindow& window, const QString& band);

// The marks the worked-multiplier list `List1` shows: of the band, of all bands for "tops" and
// "wpx", and for "vkzl" of all bands sent with the report `lblrsts`.
FirstMarksScope workedListScope(const QString& key, const QString& band, const QString& lblrsts);

}  // namespace quenta
