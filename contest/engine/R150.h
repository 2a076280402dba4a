#pragma once

#include <QString>

namespace korvan {

// The R-150-S entity prefix: the republics of Russia and a few special stations count as
// entities of their own. Returns the DXCC prefix the list uses for this call.
QString r150Prefix(const QString& dxccPrefix, const QString& regionPrefix, const QString& call);

}  // namespace korvan
