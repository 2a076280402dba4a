#include "StoreRules.h"

#include "text/VbText.h"

namespace korvan {
namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

}  // namespace

QString splitExchange126(const QString& exchange) {
    const qsizetype n = exchange.size();
    // One or two digits would put the blank before the start of the text; an exchange split
    // before (a recalculation stores it again) stays as it is.
    if (n < 3 || exchange.contains(u' ') || !allDigits(vb::Left(exchange, 2)) || !allDigits(vb::Right(exchange, 2)))
        return exchange;
    const int tail = allDigits(vb::Right(exchange, 3)) ? 3 : 2;
    return exchange.left(n - tail) + u' ' + exchange.right(tail);
}

}  // namespace korvan
