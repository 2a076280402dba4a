#pragma once

#include <QtGlobal>
#include <functional>

// How far a long piece of work has come: `done` of `total` units (`total` 0 when the amount is
// not known). Headless code takes one and calls it between its steps; a window fills it with a
// LongWorkProgress, so the work itself needs no widget.
using WorkProgress = std::function<void(qint64 done, qint64 total)>;

// The progress of work that can tell beforehand when it will take a second or more (a build over
// a table whose size it reads first): `steps` hears its steps, and `longAhead`, when set, is
// called before the first step of work known to be that long, so that a dialog can show from that
// step on rather than after its usual delay.
struct ForeseenProgress {
    WorkProgress steps = {};
    std::function<void()> longAhead = {};
};
