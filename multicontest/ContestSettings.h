#pragma once

#include <QString>
#include <array>

namespace quenta {

// The four classes of characters the received-exchange box accepts.
struct ExchangeClasses {
    bool serial = false;
    bool zone = false;
    bool letter = false;
    bool callsign = false;

    friend bool operator==(const ExchangeClasses&, const ExchangeClasses&) = default;
};

// The five switches that choose the multiplier candidates.
struct MultiplierSwitches {
    bool dxcc = false;
    bool wpx = false;
    bool ituZone = false;
    bool cqZone = false;
    bool exchange = false;

    friend bool operator==(const MultiplierSwitches&, const MultiplierSwitches&) = default;
};

// The window's stored mode number: 1 lists the worked values, anything else shows labels.
enum class MultiplierWindowMode : int { Label = 0, List = 1 };

inline constexpr int kMultiplierBoxes = 120;  // txtMwid(0) .. txtMwid(119)

// What the contest items set on the multiplier window `multwid`.
struct MultiplierWindow {
    QString multiplierWindowSwitch = QStringLiteral("0");  // "1": the contest uses the window
    MultiplierWindowMode mode = MultiplierWindowMode::Label;
    int size = 0;  // index of the last box in use
    QString caption = QStringLiteral("Multipliers");
    bool multwidShown = false;
    bool cmbwsegoShown = true;
    std::array<QString, kMultiplierBoxes> txtMwid;
    std::array<bool, kMultiplierBoxes> worked{};  // light green; else light grey
    int listed = 0;  // how many boxes, from box 0 on, the last list filled
};

// The captions, visibility and texts of `CONTEST` that the contest items change, at their
// design state.
struct ContestDisplay {
    QString LBLCONTEST = QStringLiteral("Contest");
    QString lbldxcc = QStringLiteral("DXCC");
    QString lblzone = QStringLiteral("Zone");
    QString lblpoint = QStringLiteral("Pt");
    QString lblmult = QStringLiteral("DXCC");
    QString lblmult1 = QStringLiteral("Zone");
    bool txtmultShown = true;
    bool txtmult2Shown = true;
    bool lbldxccShown = true;
    bool lblmult1Shown = true;
    bool txtpoint2Shown = false;
    bool lblqtcShown = false;
    bool DBList1Shown = true;  // the partial-call list and the time list share one place
    bool DBGrid1Shown = false;
    QString lblrstr = QStringLiteral("599");
    QString lblrsts = QStringLiteral("599");
};

// Quenta's contest settings at their start values: no contest chosen. A contest item sets only
// what it names; everything else keeps what the contest chosen before left.
struct ContestSettings {
    QString key = QStringLiteral("hi hi");
    ExchangeClasses classes;
    bool fixedExchange = false;
    QString fixedExchangePart;
    MultiplierSwitches multipliers;
    bool secondMultiplierReset = false;  // Backspace in txtrstr empties txtmult2
    ContestDisplay display;
    MultiplierWindow multiplierWindow;
};

}  // namespace quenta
