#include "MemoryFactors.h"

#include "text/VbText.h"

namespace cwmemory {
namespace {

constexpr double kStep = 0.25;

}  // namespace

double factorValue(const QString& factor) {
    return vb::parseNumber(factor).value_or(vb::Val(factor));
}

QString raisedFactor(const QString& factor) {
    return vb::formatDecimalComma(factorValue(factor) + kStep);
}

QString loweredFactor(const QString& factor) {
    if (factor == u"0")
        return factor;
    const QString lowered = vb::formatDecimalComma(factorValue(factor) - kStep);
    return lowered == u"0" ? QStringLiteral("1") : lowered;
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
