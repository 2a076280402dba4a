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
    if (n < 3 || exchange.contains(u' ') || !allDigits(vb::Left(exchange, 2)) ||
        !allDigits(vb::Right(exchange, 2)))
        return exchange;
    const int tail = allDigits(vb::Right(exchange, 3)) ? 3 : 2;
    return exchange.left(n - tail) + u' ' + exchange.right(tail);
}

namespace {

bool endsInDigit(const QString& s) {
    return !s.isEmpty() && s.back() >= u'0' && s.back() <= u'9';
}

// Zeros in front of a text of exactly `length` characters.
void padAt(QString& s, qsizetype length, const char* zeros) {
    if (s.size() == length)
        s.prepend(QLatin1String(zeros));
}

}  // namespace

QString normaliseExchange(const QString& contestCode, int exchangeType, const QString& exchange) {
    QString s = exchange;
    if (contestCode == u"136" && s.size() >= 7) {
        if (s.size() >= 10) {
            QString head = s.left(s.size() - 6);
            head.remove(u' ');
            s = head.rightJustified(3, u'0') + u' ' + s.right(6);
        } else {
            padAt(s, 7, "00");
            padAt(s, 8, "0");
            s = s.left(3) + u' ' + s.right(6);
        }
    }
    if (contestCode == u"69") {
        padAt(s, 3, "00");
        padAt(s, 4, "0");
    }
    switch (exchangeType) {
        case 0:
            if (endsInDigit(s)) {
                padAt(s, 1, "00");
                padAt(s, 2, "0");
            }
            break;
        case 1:
            if (endsInDigit(s)) {
                padAt(s, 1, "0");
                if (contestCode == u"133")
                    padAt(s, 2, "0");
                if (contestCode == u"54")
                    padAt(s, 2, "0");
            }
            break;
        case 2:
            padAt(s, 4, "00");
            padAt(s, 5, "0");
            break;
        case 3:
            padAt(s, 8, "0");
            padAt(s, 7, "00");
            break;
        case 4:
            if (s.size() == 3)
                s.insert(1, u'0');
            if (s.size() == 2)
                s.insert(1, QStringLiteral("00"));
            break;
        default:
            break;
    }
    return s;
}

}  // namespace korvan
