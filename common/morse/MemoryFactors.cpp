#include "MemoryFactors.h"

#include <cmath>
#include <limits>

#include "text/VbText.h"

namespace cwmemory {
namespace {

constexpr double kStep = 0.25;

double factorValue(const QString& factor) {
    return vb::parseNumber(factor).value_or(vb::Val(factor));
}

}  // namespace

QString raisedFactor(const QString& factor) {
    return vb::formatDecimalComma(factorValue(factor) + kStep);
}

QString loweredFactor(const QString& factor) {
    if (factor == u"0")
        return factor;
    const QString lowered = vb::formatDecimalComma(factorValue(factor) - kStep);
    return lowered == u"0" ? QStringLiteral("1") : lowered;
}

qint64 scaledDotLength(qint64 dotLength, const QString& factor) {
    const double scaled = double(dotLength) * factorValue(factor);
    constexpr double kMax = double(std::numeric_limits<qint64>::max() / 2);
    if (!(scaled > 0))
        return 0;
    if (scaled >= kMax)
        return qint64(kMax);
    // The default rounding mode rounds halves to the even neighbour.
    return qint64(std::nearbyint(scaled));
}

ZeroSubstitute firstZeroSubstitute() {
    return {QStringLiteral("Ноль = O"), QStringLiteral("o")};
}

ZeroSubstitute nextZeroSubstitute(const QString& caption) {
    if (caption == u"Ноль = O")
        return {QStringLiteral("Ноль = Ноль"), QStringLiteral("0")};
    if (caption == u"Ноль = Ноль")
        return {QStringLiteral("Ноль = T"), QStringLiteral("t")};
    return firstZeroSubstitute();
}

}  // namespace cwmemory
