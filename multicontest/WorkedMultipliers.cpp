/*
 * Refreshes the contest multiplier window from the contest log and flips its band caption.
 * cmbwsego_Click updates the caption and says whether a refresh is due. multwidshow then builds a
 * SecondMarksScope, reads the marks through WorkedMultipliersLog, and writes the window's box
 * texts and worked flags. In list mode the window's `listed` count records how many boxes a list
 * filled, so the next refresh can clear the ones above the size. workedListScope builds the
 * separate scope for the worked-multiplier list.
 */
#include "WorkedMultipliers.h"

#include <algorithm>

namespace quenta {
namespace {

// Index of the last box in use, inclusive: boxes 0 to `size`, capped at the last box. For example,
// size 4 gives boxes 0 to 4 when at least five boxes exist.
int lastInUse(const MultiplierWindow& window) {
    return std::min(window.size, kMultiplierBoxes - 1);
}

}  // namespace

void greyToSize(MultiplierWindow& window) {
    for (int i = 0; i <= lastInUse(window); ++i)
        window.worked[i] = false;
}

bool multwidshow(MultiplierWindow& window, WorkedMultipliersLog& log, const QString& key,
                 const QString& band, bool allBands) {
    const bool listMode = window.mode == MultiplierWindowMode::List;
    // With `allBands` the band stays unset, so the log reads every band.
    SecondMarksScope scope{.key = key};
    if (!allBands)
        scope.band = band;
    // Over all bands a value is listed once; label mode only needs each value once.
    scope.distinct = allBands || !listMode;
    // Only list mode caps the read, at one value per box; label mode needs every mark to match
    // against the labels.
    if (listMode)
        scope.limit = kMultiplierBoxes;
    const std::optional<QStringList> marks = log.secondMarks(scope);
    // An unreadable log returns before any box is touched.
    if (!marks)
        return false;

    const int last = lastInUse(window);
    // What a list left above the size belongs to no contest or band shown now.
    for (int i = last + 1; i < window.listed; ++i) {
        window.txtMwid[i].clear();
        window.worked[i] = false;
    }
    // Reset here, so label mode ends with no list recorded.
    window.listed = 0;
    if (listMode) {
        for (int i = 0; i <= last; ++i) {
            window.txtMwid[i].clear();
            window.worked[i] = false;
        }
        // Marks past the last box are dropped: with more marks than boxes, only the first
        // kMultiplierBoxes are shown.
        const int count = std::min(int(marks->size()), kMultiplierBoxes);
        for (int i = 0; i < count; ++i) {
            window.txtMwid[i] = marks->at(i);
            window.worked[i] = true;
        }
        window.listed = count;
        return true;
    }
    // Each mark is compared with every non-empty label. Boxes already green stay green, and no box
    // is greyed here.
    for (const QString& mark : *marks)
        for (int i = 0; i <= last; ++i)
            if (!window.txtMwid[i].isEmpty() && window.txtMwid[i] == mark)
                window.worked[i] = true;
    return true;
}

bool cmbwsego_Click(QString& cmbwsego, MultiplierWindow& window, const QString& band) {
    // Any caption other than kAllBands switches to all bands and always asks for a refresh.
    if (cmbwsego != kAllBands) {
        cmbwsego = kAllBands.toString();
        return true;
    }
    // Back to the band view: band "14" gives the caption "14MHz". The boxes are greyed and a
    // refresh is asked for only when the window switch is "1".
    cmbwsego = band + QStringLiteral("MHz");
    if (window.multiplierWindowSwitch != u"1")
        return false;
    greyToSize(window);
    return true;
}

FirstMarksScope workedListScope(const QString& key, const QString& band, const QString& lblrsts) {
    FirstMarksScope scope{.key = key};
    // "vkzl" filters by report over all bands, "tops" and "wpx" read all bands, and every other
    // key reads one band.
    if (key == u"vkzl")
        scope.rsts = lblrsts;
    else if (key != u"tops" && key != u"wpx")
        scope.band = band;
    return scope;
}

}  // namespace quenta
