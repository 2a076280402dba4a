#pragma once

#include <QString>

// Quenta's own rules of its function keys: F1 for the QTC frame, F2..F9 for the CW memories.
// The speed factors and the zero substitute are the ones both contest loggers share
// (morse/MemoryFactors.h).
namespace quenta {

// The F-key memories: F2 is memory 0, F9 memory 7.
inline constexpr int kCwMemories = 8;
inline constexpr int kExchangeMemory = 3;  // F5
inline constexpr int kOwnCallMemory = 1;   // F3
inline constexpr int kCallMemory = 4;      // F6

// What a key going down asks of the window (shift state: 1 Shift, 2 Ctrl, 4 Alt, summed).
struct FunctionKey {
    enum class Action { None, RaiseFactor, LowerFactor, Send, OpenQtc };
    Action action = Action::None;
    int memory = -1;  // for the factor steps and Send
};
// A held modifier only steps a factor (Ctrl alone up, Shift alone down) and does nothing else,
// F1 included; F1 opens the QTC frame only in the WAE contest.
FunctionKey functionKey(int keyCode, int shift, const QString& contestKey);

// The exchange F5 sends, every zero replaced by `zero`: "5NN" and the number for the report
// "599", else the report, a blank and the number.
QString exchangeText(const QString& rstSent, const QString& numberSent, const QString& zero);

}  // namespace quenta
