#pragma once

#include <QStringView>
#include <span>

#include "CallsignAnalysis.h"
#include "RuleRun.h"
#include "RuleState.h"
#include "contest/engine/EntryRow.h"

class Dialogs;

namespace korvan {

// Where a preset's prompt takes its default answer.
enum class DefaultAnswer {
    Text,        // the preset's own text
    DxccPrefix,  // the callsign analysis (the own call's after MYkoord and R150)
    ItuZone,
    CqZone,
    OwnLocator,  // the own station's locator: four characters for code 135, six for 136
};

// The settings of a preset beyond its table row, run after the row's values.
enum class PresetHook {
    None,
    FirstBand,     // 15: band button 0 becomes the current band
    ThreePrompts,  // 33: group, name and age, each default built on the answer before
    Island,        // 86: asks whether the station works from an island, then its IOTA
    AreaTable,     // 132: the area points table
    HfLocator,     // 135: the own locator of four characters, "LL" added
    VhfLocator,    // 136: the own locator of six characters; the VHF band buttons
    NoReports,     // 137: entry fields 1 and 3 emptied
};

// What a preset does to the fixed exchange part.
enum class FixedPart { Unchanged, Empty, Prompt };

// The rule preset of one contest code. A label of nullptr is left as it is.
struct ContestPreset {
    QStringView code;
    const char16_t* markLabel;    // LblWwod 3 and 6
    const char16_t* secondLabel;  // LblWwod 4 and 7
    const char16_t* pointsLabel;  // LblWwod 5
    MultKind multKind;
    qint16 repeatRule;
    qint16 exchangeType;
    FixedPart fixedPart = FixedPart::Unchanged;
    const char16_t* prompt = nullptr;
    const char16_t* defaultText = nullptr;
    DefaultAnswer defaultFrom = DefaultAnswer::Text;
    const char16_t* roundLength = nullptr;     // txtXX(1)
    const char16_t* repeatInterval = nullptr;  // txtXX(0)
    const char16_t* defaultPoints = nullptr;   // TXTOCHI
    // Every preset sets the flag: only the contests that total their points keep it on.
    qint16 pointsSum = 0;
    bool showWorkedList = false;  // DBList3, which then stays visible
    PresetHook hook = PresetHook::None;
};

// Every preset, one per contest code.
std::span<const ContestPreset> contestPresets();
// The preset of a contest code (compared as text); nullptr when the code has none.
const ContestPreset* findPreset(QStringView code);

// The title of every prompt of the presets.
inline constexpr QStringView kPromptTitle = u"Ввод контрольного номера";

// What applying a preset reads and writes besides the rule state.
struct PresetRun {
    RuleState& rules;
    EntryRow& row;
    LocatorState& locator;
    Dialogs& dialogs;
    const CallsignAnalysis& analysis;
    QString ownLocator;  // six characters, or empty when the own position is not known
};

struct PresetEffects {
    bool firstBand = false;       // band button 0 is to become the current band
    bool showWorkedList = false;  // DBList3 is to be shown
};

// Applies the preset: labels, rules, prompts (modal, through `dialogs`), band buttons, then its
// further settings. A cancelled prompt gives an empty fixed exchange part.
PresetEffects applyPreset(const ContestPreset& preset, PresetRun& run);

}  // namespace korvan
