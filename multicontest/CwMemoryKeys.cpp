/*
 * Maps a key code and a summed modifier state onto a FunctionKey request, and formats the F5
 * exchange with zeros replaced by the substitute.
 */
#include "CwMemoryKeys.h"

#include "ui/KeyEvents.h"

namespace quenta {
namespace {

constexpr int kShift = 1;
constexpr int kCtrl = 2;

}  // namespace

FunctionKey functionKey(int keyCode, int shift, const QString& contestKey) {
    using Action = FunctionKey::Action;
    // F1 opens QTC only with no modifier held and only under "wae".
    if (keyCode == vk::F1)
        return {shift == 0 && contestKey == u"wae" ? Action::OpenQtc : Action::None};
    if (keyCode < vk::F2 || keyCode > vk::F9)
        return {};
    // F2 gives memory 0, so F5 gives 3, which is kExchangeMemory.
    const int memory = keyCode - vk::F2;
    switch (shift) {
        case 0:
            return {Action::Send, memory};
        case kCtrl:
            return {Action::RaiseFactor, memory};
        case kShift:
            return {Action::LowerFactor, memory};
        // Any other sum, such as 4 for Alt or 3 for Ctrl+Shift, gives no action.
        default:
            return {};
    }
}

QString exchangeText(const QString& rstSent, const QString& numberSent, const QString& zero) {
    QString number = numberSent;
    number.replace(u'0', zero);
    // With zero "T", the report "599" and the number "010" give "5NNT1T". The report "579" gives
    // "579 T1T".
    if (rstSent == u"599")
        return QStringLiteral("5NN") + number;
    QString rst = rstSent;
    rst.replace(u'0', zero);
    return rst + u' ' + number;
}

}  // namespace quenta
