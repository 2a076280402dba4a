#pragma once

#include <gtest/gtest.h>

#include <QLatin1String>

#include "CONTEST.h"
#include "ContestItems.h"

// Chooses the contest item whose handler is `handler`, as its menu entry does.
inline void chooseContest(quenta::CONTEST* w, const char* handler) {
    const auto& items = quenta::contestItems();
    for (int i = 0; i < int(items.size()); ++i)
        if (QLatin1String(items[i].handler) == QLatin1String(handler))
            return w->contestItem_Click(i);
    ADD_FAILURE() << "no contest item " << handler;
}
