#pragma once

#include <QStringList>
#include <random>

// The real contest callsigns of Debian's MASTER.SCP (package hamradio-files), one per line;
// empty when the file is not there.
QStringList masterCalls();

// The calls a generated log of `logSize` QSOs draws from: MASTER.SCP shuffled by `random`, as
// many as give about a dozen QSOs per call on a large log. Empty, with the reason in `error`,
// when the file is missing.
QStringList callPool(int logSize, std::mt19937& random, QString* error);
