#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ui/Dialogs.h"

// What the entry line showed and the row Enter stored, as text.
using CallOutcome = std::pair<std::string, std::string>;

// A change made while a call is in the call box leaves what typing the call anew after the
// change leaves: `run(false)` makes the change under the call typed before it, `run(true)` types
// the call after it; each gives back the line shown and the row stored. Returns the first run's
// outcome for the case's own expectations.
template <class Run>
CallOutcome expectSameAsTypedAnew(Run run) {
    const CallOutcome changed = run(false);
    const CallOutcome anew = run(true);
    EXPECT_EQ(changed.first, anew.first) << "the line shown";
    EXPECT_EQ(changed.second, anew.second) << "the row stored";
    return changed;
}

// Nothing of a run was told as an error.
inline void expectNoErrorBox(const ScriptedDialogs& dialogs) {
    for (const auto& m : dialogs.messages())
        EXPECT_NE(m.title, "Ошибка !!!") << m.text.toStdString();
}
