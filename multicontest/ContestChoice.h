#pragma once

#include <QString>
#include <optional>

#include "ContestItems.h"
#include "ContestSettings.h"

namespace quenta {

// Why an item runs: the operator chose it, or the mode changed while "chemp" is the contest.
enum class ChoiceReason { Menu, ModeChange };

struct ContestChoiceInput {
    QString modeCaption;  // the caption of `cmbmod`: "CW" or "SSB"
    // The answer to the item's prompt, asked by the window before the item runs; empty or
    // missing (Cancel) gives an empty fixed exchange part. Ignored for items without a prompt.
    std::optional<QString> promptAnswer{};
    ChoiceReason reason = ChoiceReason::Menu;
};

// What the window does after an item has set the contest settings, in this order.
struct ContestChoiceSteps {
    bool runQsonrInform = false;     // `qsonr`, then `inform`, for the new key
    std::optional<int> focusButton;  // the band button `cmbband(i)` that gets the focus
};

// Runs the steps of `item` on `settings`: it sets what the item names and keeps everything
// else as the contest before left it.
ContestChoiceSteps chooseContest(const ContestItem& item, ContestSettings& settings,
                                 const ContestChoiceInput& input);

// Runs the "chemp" item again when the mode changed while it is the contest, so that the title
// follows the mode; the band stays where the operator has it. Nothing for other contests.
std::optional<ContestChoiceSteps> followModeChange(ContestSettings& settings,
                                                   const QString& modeCaption);

}  // namespace quenta
