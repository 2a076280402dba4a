#include "WpxPrefix.h"

namespace korvan {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// 0-based index of the first digit from the second character on, or -1. The first character is
// never examined, so a call that begins with a digit keeps it among its letters.
qsizetype firstDigit(const QString& call) {
    for (qsizetype i = 1; i < call.size(); ++i) {
        if (isDigit(call[i]))
            return i;
    }
    return -1;
}

}  // namespace

QString GetPref(const QString& call) {
    const qsizetype n = call.size();
    if (n < 3)
        return call;
    const qsizetype slash = call.indexOf(u'/');  // 0-based; -1 when none
    const qsizetype digit = firstDigit(call);

    if (slash < 0 || slash == n - 1) {
        if (digit < 0)
            return call;
        qsizetype end = digit;
        while (end < n && isDigit(call[end]))
            ++end;
        return call.left(end);
    }
    if (slash == 0)
        return {};

    const QString tail = call.mid(slash + 1);
    if (tail.size() == 1 && isDigit(tail[0])) {
        // The search runs over the whole call, so it finds the tail's digit at the latest.
        return call.left(digit) + tail;
    }
    const QChar last = call.back();
    if (last == u'P' || last == u'A' || last == u'M')
        return digit < 0 ? call : call.left(digit + 1);
    QString before = call.left(slash);
    if (!isDigit(before.back()))
        before += u'0';
    return before;
}

}  // namespace korvan
