#include "BandsModes.h"

#include <array>

namespace stationlog {
namespace {

struct Band {
    const char* caption;
    const char* text;
};

constexpr std::array<Band, kBandCount> kBands = {{
    {"1,8", "1,8"},
    {"3,5", "3,5"},
    {"7", "7"},
    {"14", "14"},
    {"21", "21"},
    {"28", "28"},
    {"10", "10"},
    {"18", "18"},
    {"24", "24"},
    {"144", "144"},
    {"430", "430"},
    {"1,2", "1200"},
}};

struct Mode {
    const char* caption;
    const char* report;
};

constexpr std::array<Mode, kModeCount> kModes = {{
    {"CW", "599"},
    {"SSB", "59"},
    {"SSTV", "595"},
    {"FM", "595"},
    {"RTTY", "599"},
    {"PSK", "599"},
    {"MT63", "599"},
}};

}  // namespace

QString bandCaption(int index) {
    return index >= 0 && index < kBandCount ? QString::fromLatin1(kBands[index].caption)
                                            : QString();
}

QString bandText(int index) {
    return index >= 0 && index < kBandCount ? QString::fromLatin1(kBands[index].text) : QString();
}

QString modeCaption(int index) {
    return index >= 0 && index < kModeCount ? QString::fromLatin1(kModes[index].caption)
                                            : QString();
}

QString modeReport(int index) {
    return index >= 0 && index < kModeCount ? QString::fromLatin1(kModes[index].report) : QString();
}

}  // namespace stationlog
