/*
 * Turns one contest menu item into changed settings and returns what the window must run after it.
 * chooseContest copies the item's key, classes and multiplier switches, builds the title, then
 * applies the display and multiplier-window steps; anything an item leaves unset keeps the value
 * the contest before left. followModeChange only reruns the "chemp" item, so its title can take
 * the new mode caption.
 */
#include "ContestChoice.h"

#include "ReceivedExchange.h"
#include "ui/KeyFilter.h"

namespace quenta {
namespace {

// Unchanged leaves the earlier value; On gives true and Off gives false. setVisible below follows
// the same rule, and setText changes the text only for a non-null step, so an empty text really
// empties a caption.
void setSwitch(bool& value, SwitchStep step) {
    if (step != SwitchStep::Unchanged)
        value = step == SwitchStep::On;
}

void setVisible(bool& shown, Visibility step) {
    if (step != Visibility::Unchanged)
        shown = step == Visibility::Shown;
}

void setText(QString& text, const char16_t* step) {
    if (step)
        text = QString::fromUtf16(step);
}

void applyDisplay(const DisplayStep& step, ContestDisplay& display) {
    setText(display.lbldxcc, step.lbldxcc);
    setText(display.lblzone, step.lblzone);
    setText(display.lblpoint, step.lblpoint);
    setText(display.lblmult, step.lblmult);
    setText(display.lblmult1, step.lblmult1);
    setVisible(display.txtmultShown, step.txtmultShown);
    setVisible(display.txtmult2Shown, step.txtmult2Shown);
    setVisible(display.lbldxccShown, step.lbldxccShown);
    setVisible(display.lblmult1Shown, step.lblmult1Shown);
    setVisible(display.txtpoint2Shown, step.txtpoint2Shown);
    setVisible(display.lblqtcShown, step.lblqtcShown);
    setVisible(display.DBList1Shown, step.DBList1Shown);
    setVisible(display.DBGrid1Shown, step.DBGrid1Shown);
    setText(display.lblrstr, step.lblrstr);
    setText(display.lblrsts, step.lblrsts);
}

// Empties the texts of the boxes 0 to the window's size; colours are not the item's business.
void multwidclear(MultiplierWindow& window) {
    // Boxes 0 to size inclusive, so a size of 4 empties 5 boxes; the second bound keeps a size at
    // or past kMultiplierBoxes inside the array.
    for (int i = 0; i <= window.size && i < kMultiplierBoxes; ++i)
        window.txtMwid[i].clear();
}

void applyWindow(const MultiplierWindowStep& step, MultiplierWindow& window) {
    // No box keeps the green of another contest.
    if (step.usesWindow || step.size)
        window.worked.fill(false);
    if (step.usesWindow) {
        window.multiplierWindowSwitch = QStringLiteral("1");
        window.multwidShown = true;
        window.cmbwsegoShown = true;
    }
    if (step.mode)
        window.mode = *step.mode;
    // Old clears under the size before, New under the item's size; going from 10 to 4, Old empties
    // 11 boxes, New only 5.
    if (step.clearing == Clearing::Old)
        multwidclear(window);
    if (step.size)
        window.size = *step.size;
    if (step.clearing == Clearing::New)
        multwidclear(window);
    setText(window.caption, step.caption);
    // Labels come after the size is set, so boxes 0 to the new size get them.
    if (step.labels != MultiplierLabels::None) {
        const auto labels = multiplierLabelTexts(step.labels, window.size);
        for (int i = 0; i <= window.size && i < kMultiplierBoxes; ++i)
            window.txtMwid[i] = labels[i];
    }
}

}  // namespace

ContestChoiceSteps chooseContest(const ContestItem& item, ContestSettings& settings,
                                 const ContestChoiceInput& input) {
    settings.key = item.key.toString();
    settings.classes = item.classes;
    // ContestItem defaults fixedExchange to Off, so every item that names nothing switches the
    // fixed exchange off.
    setSwitch(settings.fixedExchange, item.fixedExchange);
    settings.multipliers = item.multipliers;
    // The reset is only ever turned on here; once on it stays on through later choices.
    if (item.turnsResetOn)
        settings.secondMultiplierReset = true;
    // The answer becomes the sent exchange of every QSO and of the report lines: as typed, but
    // without control characters and no longer than the exchange box takes.
    if (item.prompt)
        settings.fixedExchangePart = keyfilter::asTyped(input.promptAnswer.value_or(QString()), {},
                                                        kExchangeMaximum, 0, false);

    settings.display.LBLCONTEST = QString::fromUtf16(item.title);
    // For example a title followed by the mode caption "CW" or "SSB".
    if (item.titleEndsWithMode)
        settings.display.LBLCONTEST += input.modeCaption;
    applyDisplay(item.display, settings.display);
    applyWindow(item.window, settings.multiplierWindow);

    ContestChoiceSteps steps;
    steps.runQsonrInform = item.runsTotals;
    // A mode change must not move the band: the next QSOs would be logged on another band.
    if (input.reason == ChoiceReason::Menu)
        steps.focusButton = item.focusButton;
    return steps;
}

std::optional<ContestChoiceSteps> followModeChange(ContestSettings& settings,
                                                   const QString& modeCaption) {
    if (settings.key != u"chemp")
        return std::nullopt;
    // The ModeChange reason keeps the band button's focus where it is; the key compare is exact,
    // so only "chemp" reruns.
    return chooseContest(*findContestItem(u"chemp"), settings,
                         {.modeCaption = modeCaption, .reason = ChoiceReason::ModeChange});
}

}  // namespace quenta
