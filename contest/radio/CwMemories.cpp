/*
 * Builds the text that F5 sends and the scaled dot length of one message, using the shared factor
 * parsing and zero-substitute rules.
 */
#include "CwMemories.h"

#include <cmath>
#include <limits>

namespace cwmemory {

QString exchangeText(const QString& sentFirst, const QString& sentSecond, const QString& zero) {
    QString number = sentSecond;
    number.replace(u'0', zero);
    // Only the first field is checked, before any substitution. With zero "T", "599" and "012"
    // give "5NNT12".
    if (sentFirst == u"599")
        return QStringLiteral("5NN") + number;
    QString first = sentFirst;
    first.replace(u'0', zero);
    return first + number;
}

qint64 scaledDotLength(qint64 dotLength, const QString& factor) {
    const double scaled = double(dotLength) * factorValue(factor);
    // The result is capped at half the qint64 range, so later arithmetic on the dot length has
    // room.
    constexpr double kMax = double(std::numeric_limits<qint64>::max() / 2);
    // The negated test also catches NaN, as well as zero and negative products, and returns 0 for
    // all of them.
    if (!(scaled > 0))
        return 0;
    if (scaled >= kMax)
        return qint64(kMax);
    // The default rounding mode rounds halves to the even neighbour.
    return qint64(std::nearbyint(scaled));
}

}  // namespace cwmemory
