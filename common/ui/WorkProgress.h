#pragma once

#include <QtGlobal>
#include <functional>

// How far a long piece of work has come: `done` of `total` units (`total` 0 when the amount is
// not known). Headless code takes one and calls it between its steps; a window fills it with a
// LongWorkProgress, so the work itself needs no widget.
using WorkProgress = std::function<void(qint64 done, qint64 total)>;
