#include "OwnCallTag.h"

#include "text/VbText.h"

namespace stationlog {

QString ownCallTag(const QString& ownCall) {
    if (ownCall.size() < 5)
        return ownCall;
    const QString tail = vb::Mid(ownCall, 4);
    return tail.size() > 5 ? vb::Right(tail, 5) : tail;
}

}  // namespace stationlog
