#include "BandPlan.h"

#include <array>

namespace korvan {
namespace {

struct Band {
    const char16_t* text;
    qint64 lowHz;
    qint64 highHz;
};

// The widest edges any IARU region gives each band.
constexpr std::array<Band, 9> kBands{{
    {u"1,8", 1'800'000, 2'000'000},
    {u"3,5", 3'500'000, 4'000'000},
    {u"7", 7'000'000, 7'300'000},
    {u"14", 14'000'000, 14'350'000},
    {u"21", 21'000'000, 21'450'000},
    {u"28", 28'000'000, 29'700'000},
    {u"144", 144'000'000, 148'000'000},
    {u"432", 430'000'000, 440'000'000},
    {u"1296", 1'240'000'000, 1'300'000'000},
}};

}  // namespace

bool frequencyInBand(const QString& digits10Hz, const QString& bandText) {
    if (digits10Hz.isEmpty() || digits10Hz.size() > 12)
        return false;
    qint64 hz = 0;
    for (QChar c : digits10Hz) {
        if (c < u'0' || c > u'9')
            return false;
        hz = hz * 10 + (c.unicode() - u'0');
    }
    hz *= 10;
    for (const Band& band : kBands) {
        if (bandText == QStringView(band.text))
            return hz >= band.lowHz && hz <= band.highHz;
    }
    return false;
}

}  // namespace korvan
