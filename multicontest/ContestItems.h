#pragma once

#include <QStringView>
#include <optional>
#include <span>

#include "ContestSettings.h"

namespace quenta {

// A switch an item sets on or off, or leaves as the contest before left it.
enum class SwitchStep { Unchanged, Off, On };
// A control an item shows or hides, or leaves as it was.
enum class Visibility { Unchanged, Shown, Hidden };

// The band buttons `cmbband(i)` an item puts the focus on.
inline constexpr int kButton1_8 = 0;
inline constexpr int kButton3_5 = 1;
inline constexpr int kButton14 = 3;
inline constexpr int kButton28 = 5;

// The input box that asks the own fixed exchange part.
struct ContestPrompt {
    const char16_t* text;
    const char16_t* title = u"Ввод контр.номера";
    const char16_t* preset = u"";  // the text the box opens with
};

// The captions, visibility and texts an item changes; nullptr and Unchanged leave a control as
// it is, an empty text empties it.
struct DisplayStep {
    const char16_t* lbldxcc = nullptr;
    const char16_t* lblzone = nullptr;
    const char16_t* lblpoint = nullptr;
    const char16_t* lblmult = nullptr;
    const char16_t* lblmult1 = nullptr;
    Visibility txtmultShown = Visibility::Unchanged;
    Visibility txtmult2Shown = Visibility::Unchanged;
    Visibility lbldxccShown = Visibility::Unchanged;
    Visibility lblmult1Shown = Visibility::Unchanged;
    Visibility txtpoint2Shown = Visibility::Unchanged;
    Visibility lblqtcShown = Visibility::Unchanged;
    Visibility DBList1Shown = Visibility::Unchanged;
    Visibility DBGrid1Shown = Visibility::Unchanged;
    const char16_t* lblrstr = nullptr;
    const char16_t* lblrsts = nullptr;
};

// The fixed labels an item writes into the multiplier boxes.
enum class MultiplierLabels { None, Zones, Ari, Ea, Hel, Ok, Pacc, Sp, Ukr, Wag };

// When `multwidclear` runs: before the item's size is set (Old, so the boxes of the size before
// are emptied) or after it (New).
enum class Clearing { None, Old, New };

// What an item does to the multiplier window. A window item sets the switch "1" and shows the
// frame with `cmbwsego`.
struct MultiplierWindowStep {
    bool usesWindow = false;
    std::optional<MultiplierWindowMode> mode{};  // empty: the mode stays
    std::optional<int> size{};                   // empty: the size stays
    Clearing clearing = Clearing::None;
    const char16_t* caption = nullptr;
    MultiplierLabels labels = MultiplierLabels::None;
};

// One item of the menu "Соревнования" with everything it sets.
struct ContestItem {
    const char* handler;  // the click handler, as the menu names it
    const char16_t* caption;
    QStringView key;
    const char16_t* title;
    bool titleEndsWithMode = false;  // the caption of the mode button `cmbmod` follows the title
    std::optional<ContestPrompt> prompt{};
    std::optional<int> focusButton{};  // the band button that gets the focus
    bool runsTotals = true;            // `qsonr`, then `inform`
    ExchangeClasses classes{};
    SwitchStep fixedExchange = SwitchStep::Off;
    MultiplierSwitches multipliers{};
    bool turnsResetOn = false;  // no item turns the second-multiplier reset off
    DisplayStep display{};
    MultiplierWindowStep window{};
    bool underMore = false;  // in the submenu `mnudal` "Далее"
};

// The 43 items in menu order: 33 directly under "Соревнования", then the 10 under "Далее".
std::span<const ContestItem> contestItems();
// The item that sets `key` (compared exactly, as the window compares keys); nullptr if none.
const ContestItem* findContestItem(QStringView key);

// The texts of the boxes 0 to `size` for a list of labels; a box past the list gets an empty text.
std::array<QString, kMultiplierBoxes> multiplierLabelTexts(MultiplierLabels labels, int size);

}  // namespace quenta
