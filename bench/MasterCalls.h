#pragma once

#include <QStringList>

// The real contest callsigns of Debian's MASTER.SCP (package hamradio-files), one per line;
// empty when the file is not there.
QStringList masterCalls();
