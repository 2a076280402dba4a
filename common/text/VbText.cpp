#include "text/VbText.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vb {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// VB strips these wherever they stand before reading a number.
bool isValBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

int digitValue(QChar c, int base) {
    int v = -1;
    if (c >= u'0' && c <= u'9')
        v = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        v = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        v = c.unicode() - u'A' + 10;
    return v < base ? v : -1;
}

// "&H..." / "&O...": VB gives an Integer when the value fits 16 bits and a Long when it fits
// 32 bits, so "&HFFFF" is -1; a trailing "&" asks for a Long ("&HFFFF&" is 65535).
double radixVal(const QString& s, int pos, int base) {
    std::uint64_t value = 0;
    bool any = false;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0)
            break;
        any = true;
        // VB would stop with an overflow; we keep the largest value instead.
        if (value > (UINT64_MAX - d) / base)
            value = UINT64_MAX;
        else
            value = value * base + d;
    }
    if (!any)
        return 0;
    const bool longSuffix = pos < s.size() && s[pos] == u'&';
    if (!longSuffix && value <= 0xFFFF)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    if (value <= 0xFFFFFFFFu)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<double>(value);
}

}  // namespace

double Val(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (!isValBlank(c))
            s.append(c);

    if (s.startsWith(u'&')) {
        if (s.size() > 1 && (s[1] == u'H' || s[1] == u'h'))
            return radixVal(s, 2, 16);
        if (s.size() > 1 && (s[1] == u'O' || s[1] == u'o'))
            return radixVal(s, 2, 8);
        return 0;
    }

    QByteArray number;
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number.append(char(s[i++].unicode()));
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            anyDigit = true;
            number.append(char(s[i].unicode()));
        } else if (s[i] == u'.' && !seenPoint) {
            seenPoint = true;
            number.append('.');
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0;

    // An exponent counts only when digits follow it ("1e" is 1). VB also writes "D".
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        int j = i + 1;
        QByteArray exponent = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.append(char(s[j++].unicode()));
        const int firstDigit = j;
        for (; j < s.size() && isAsciiDigit(s[j]); ++j)
            exponent.append(char(s[j].unicode()));
        if (j > firstDigit)
            number.append(exponent);
    }

    // QByteArray::toDouble reads the C format whatever the system locale says.
    bool ok = false;
    const double value = number.toDouble(&ok);
    // VB stops with an overflow on "1e999"; a number nobody can store reads as none.
    if (!ok || !std::isfinite(value) || value == 0)
        return 0;
    return value;
}

std::optional<double> parseNumber(const QString& text) {
    const QString s = text.trimmed();
    QByteArray number;
    int i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number.append(char(s[i++].unicode()));
    bool anyDigit = false;
    bool seenSeparator = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            anyDigit = true;
            number.append(char(s[i].unicode()));
        } else if ((s[i] == u'.' || s[i] == u',') && !seenSeparator) {
            seenSeparator = true;
            number.append('.');
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        number.append('e');
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            number.append(char(s[i++].unicode()));
        const int firstDigit = i;
        for (; i < s.size() && isAsciiDigit(s[i]); ++i)
            number.append(char(s[i].unicode()));
        if (i == firstDigit)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value == 0 ? 0.0 : value;
}

QString Left(const QString& s, int n) {
    // QString::left() gives the whole text for a negative count; VB's Left gives nothing.
    return n <= 0 ? QString() : s.left(n);
}

QString Right(const QString& s, int n) {
    return n <= 0 ? QString() : s.right(n);
}

QString Mid(const QString& s, int start, int n) {
    const qsizetype from = std::max(start, 1) - 1;
    if (from >= s.size() || n == 0)
        return QString();
    return n < 0 ? s.mid(from) : s.mid(from, n);
}

QString zeroPad(long long value, int width) {
    // Unsigned magnitude: the negative of LLONG_MIN does not fit a long long.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    return value < 0 ? u'-' + digits : digits;
}

QString formatDecimalComma(double value, int maxDecimals) {
    if (!std::isfinite(value))
        return QString();
    // More digits than a double holds would only show binary noise.
    const int decimals = std::clamp(maxDecimals, 0, 15);
    QString t = QString::number(value, 'f', decimals);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))  // a tiny negative rounded away
        t = QStringLiteral("0");
    t.replace(u'.', u',');
    return t;
}

}  // namespace vb
