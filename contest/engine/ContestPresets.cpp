/*
 * Holds a constant table of contest rule presets keyed by contest code text, looks one up by exact
 * text, and applies it to the shared rule state. Applying a preset runs in a fixed order. First
 * the labels, multiplier kind, repeat rule, optional lengths and points, and the band button texts
 * are copied. Next the fixed exchange part is kept, cleared or asked for in a modal prompt, whose
 * default comes from the row, the callsign analysis or the own locator. Last the row's hook runs
 * and can read or overwrite that answer. The caller gets back the flags it must act on itself.
 */
#include "ContestPresets.h"

#include "locator/Locator.h"
#include "ui/Dialogs.h"

#include <algorithm>

namespace korvan {
namespace {

// One row per contest code, in code order. The codes 58 and 101 time their repeats by the
// repeat interval, so their minutes go there.
constexpr ContestPreset kPresets[] = {
    {.code = u"6", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 1, .exchangeType = 6},
    {.code = u"7", .markLabel = u"Зоны", .secondLabel = u"Корр", .pointsLabel = u"Связи", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер зоны ", .defaultText = u"1", .roundLength = u"60"},
    {.code = u"8", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 0, .showWorkedList = true},
    {.code = u"9", .markLabel = u"Зоны", .secondLabel = u"Корр", .pointsLabel = u"Связи", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер зоны ", .defaultText = u"1", .roundLength = u"60"},
    {.code = u"10", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите зону  ", .defaultText = u"16"},
    {.code = u"11", .markLabel = u"Dxcc", .secondLabel = u"P150", .pointsLabel = u"Очки", .multKind = MultKind::R150InLog, .repeatRule = 4, .exchangeType = 0, .roundLength = u"60"},
    {.code = u"12", .markLabel = u"Зоны", .secondLabel = u"Корр", .pointsLabel = u"Связи", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер зоны ", .defaultText = u"1", .roundLength = u"60"},
    {.code = u"13", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 8, .exchangeType = 2, .repeatInterval = u"30"},
    {.code = u"14", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::DxccAndNumber, .repeatRule = 1, .exchangeType = 0},
    {.code = u"15", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Префикс страны по DXCC ? ", .defaultFrom = DefaultAnswer::DxccPrefix, .showWorkedList = true, .hook = PresetHook::FirstBand},
    {.code = u"16", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 6, .showWorkedList = true},
    {.code = u"17", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите  ", .defaultText = u"73"},
    {.code = u"19", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::ItuZone, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Зона ITU ? ", .defaultFrom = DefaultAnswer::ItuZone},
    {.code = u"20", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::CqZone, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Зона CQ ? ", .defaultFrom = DefaultAnswer::CqZone},
    {.code = u"21", .markLabel = nullptr, .secondLabel = u"Корр", .pointsLabel = u"Связи", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 0, .roundLength = u"30"},
    {.code = u"23", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Возраст + Стаж ? ", .defaultText = u"63", .pointsSum = 1},
    {.code = u"29", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер зоны ", .defaultText = u"1", .roundLength = u"240"},
    {.code = u"30", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::ExchangeStart, .repeatRule = 1, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер области ", .defaultText = u"170"},
    {.code = u"32", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 4, .exchangeType = 5, .roundLength = u"60", .defaultPoints = u"3"},
    {.code = u"33", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 1, .exchangeType = 7, .hook = PresetHook::ThreePrompts},
    {.code = u"34", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер области ", .defaultText = u"???", .showWorkedList = true},
    {.code = u"35", .markLabel = u"Dxcc", .secondLabel = u"Корр", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 0, .roundLength = u"30"},
    {.code = u"36", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::PrefixInLog, .repeatRule = 1, .exchangeType = 0},
    {.code = u"37", .markLabel = u"Dxcc", .secondLabel = u"Prfk", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите континент ", .defaultText = u"EU", .showWorkedList = true},
    {.code = u"38", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 6, .showWorkedList = true},
    {.code = u"41", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите выходную мощность ", .defaultText = u"100", .showWorkedList = true},
    {.code = u"42", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер области ", .defaultText = u"???", .showWorkedList = true},
    {.code = u"44", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 4, .exchangeType = 0, .roundLength = u"120"},
    {.code = u"45", .markLabel = u"Обл", .secondLabel = u"корр", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 5, .fixedPart = FixedPart::Prompt, .prompt = u"Область ? ", .defaultText = u"MA", .roundLength = u"60"},
    {.code = u"49", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Empty},
    {.code = u"50", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 9, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите имя  ", .defaultText = u"VELMO"},
    {.code = u"54", .markLabel = u"Dxcc", .secondLabel = u"Обл", .pointsLabel = u"Очки", .multKind = MultKind::RegionAndCountry, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер области ", .defaultText = u"MA"},
    {.code = u"56", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::PrefixInLog, .repeatRule = 1, .exchangeType = 0},
    {.code = u"57", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 0},
    {.code = u"58", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 8, .exchangeType = 7, .fixedPart = FixedPart::Prompt, .prompt = u"Введите область  ", .defaultText = u"MA", .repeatInterval = u"10"},
    {.code = u"59", .markLabel = u"Dxcc", .secondLabel = u"Корр", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 6, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите зону ITU  ", .defaultText = u"29", .roundLength = u"120"},
    {.code = u"60", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 6, .defaultPoints = u"3"},
    {.code = u"61", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите зону  ", .defaultText = u"16"},
    {.code = u"64", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Prefix, .repeatRule = 2, .exchangeType = 0},
    {.code = u"66", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::ItuZone, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите зону ITU  ", .defaultText = u"29"},
    {.code = u"67", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 2, .exchangeType = 6, .showWorkedList = true},
    {.code = u"69", .markLabel = u"Knt", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::StateOrProvince, .repeatRule = 1, .exchangeType = 6},
    {.code = u"71", .markLabel = u"Dxcc", .secondLabel = u"Prov", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 6},
    {.code = u"73", .markLabel = u"", .secondLabel = u"P150", .pointsLabel = u"Очки", .multKind = MultKind::R150OnBand, .repeatRule = 1, .exchangeType = 0},
    {.code = u"74", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 9, .exchangeType = 0},
    {.code = u"76", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 1, .exchangeType = 0},
    {.code = u"77", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 1, .exchangeType = 6},
    {.code = u"79", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Prefix, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите возраст  ", .defaultText = u"43"},
    {.code = u"80", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Dxcc, .repeatRule = 1, .exchangeType = 0},
    {.code = u"81", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::ZoneAndNumber, .repeatRule = 1, .exchangeType = 2},
    {.code = u"84", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 6},
    {.code = u"85", .markLabel = u"", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите зону ITU  ", .defaultText = u"29"},
    {.code = u"86", .markLabel = u"", .secondLabel = u"IOTA", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 6, .showWorkedList = true, .hook = PresetHook::Island},
    {.code = u"87", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 0},
    {.code = u"89", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите год получения лицензии  ", .defaultText = u"75"},
    {.code = u"92", .markLabel = u"Dxcc", .secondLabel = u"Prfk", .pointsLabel = u"Очки", .multKind = MultKind::Number, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите континент ", .defaultText = u"EU", .showWorkedList = true},
    {.code = u"101", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 5, .exchangeType = 7, .fixedPart = FixedPart::Prompt, .prompt = u"Введите область  ", .defaultText = u"MA", .repeatInterval = u"30"},
    {.code = u"109", .markLabel = u"Dxcc", .secondLabel = u"Корр", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 0, .roundLength = u"20"},
    {.code = u"126", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Возраст / память о + возраст ? ", .defaultText = u"42", .pointsSum = 1},
    {.code = u"130", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 6, .exchangeType = 0, .roundLength = u"60"},
    {.code = u"132", .markLabel = u"Обл", .secondLabel = u"Зона", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 4, .fixedPart = FixedPart::Prompt, .prompt = u"Введите номер области ", .defaultText = u"2", .roundLength = u"240", .hook = PresetHook::AreaTable},
    {.code = u"133", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 2, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите область (СРР)", .defaultText = u"MA"},
    {.code = u"134", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 4, .exchangeType = 0, .roundLength = u"30"},
    {.code = u"135", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 1, .exchangeType = 1, .fixedPart = FixedPart::Prompt, .prompt = u"Введите QTH - локатор ", .defaultFrom = DefaultAnswer::OwnLocator, .hook = PresetHook::HfLocator},
    {.code = u"136", .markLabel = u"Dxcc", .secondLabel = u"Zone", .pointsLabel = u"Очки", .multKind = MultKind::None, .repeatRule = 1, .exchangeType = 7, .fixedPart = FixedPart::Prompt, .prompt = u"Введите QTH - локатор ", .defaultFrom = DefaultAnswer::OwnLocator, .hook = PresetHook::VhfLocator},
    {.code = u"137", .markLabel = u"Обл", .secondLabel = u"Корр", .pointsLabel = u"Очки", .multKind = MultKind::RegionPrefixInLog, .repeatRule = 4, .exchangeType = 8, .fixedPart = FixedPart::Prompt, .prompt = u"Введите возраст тренера + возр.оператора  ", .defaultText = u"4216", .roundLength = u"60", .hook = PresetHook::NoReports},
};

// Turns a null-terminated UTF-16 literal from the table into a QString. A nullptr gives a null
// QString, so an unset optional field still yields text.
QString text(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

// Picks the text a preset's prompt offers first. Rows without defaultFrom use their own
// defaultText. Rows 15, 19 and 20 take the prefix, ITU zone or CQ zone from the callsign analysis.
// Rows 135 and 136 take the own locator.
QString defaultAnswer(const ContestPreset& preset, const PresetRun& run) {
    switch (preset.defaultFrom) {
    case DefaultAnswer::Text: return text(preset.defaultText);
    case DefaultAnswer::DxccPrefix: return run.analysis.dxccPrefix;
    case DefaultAnswer::ItuZone: return run.analysis.ituZone;
    case DefaultAnswer::CqZone: return run.analysis.cqZone;
    case DefaultAnswer::OwnLocator:
        // Only the HF locator preset trims the locator. For example, an own locator "AB12CD" is
        // offered as "AB12" for code 135, because ownLocator later appends "LL". Code 136 offers
        // all six characters.
        return preset.hook == PresetHook::HfLocator ? run.ownLocator.left(4) : run.ownLocator;
    }
    // Reached only for a value outside the enum, and then the prompt opens with no default.
    return {};
}

// Every preset prompt goes through this one call, so all share the kPromptTitle caption and have
// no parent widget. The answer is returned as the dialog gives it.
QString ask(PresetRun& run, const QString& prompt, const QString& answer) {
    return run.dialogs.input(nullptr, prompt, kPromptTitle.toString(), answer);
}

// The own locator of the distance contests: the answer, upper-cased, is the fixed part; a
// locator text of six characters gives the own position, any other is refused.
void ownLocator(PresetRun& run, const QString& suffix) {
    // The answer is upper-cased in place so that the stored fixed part and the locator text agree.
    // For example, "ab12" becomes "AB12".
    run.rules.fixedPart = run.rules.fixedPart.toUpper();
    // The suffix pads a four-character HF answer to a full locator: "AB12" plus "LL" gives
    // "AB12LL". The VHF preset passes no suffix, so its answer must already be six characters.
    run.locator.text = run.rules.fixedPart + suffix;
    // The check is on the combined length only. If "AB12CD" is typed for code 135, it becomes
    // "AB12CDLL", which has eight characters and is refused. A three-character VHF answer is
    // refused the same way.
    if (run.locator.text.size() == 6) {
        // Converts the locator text into the longitude and latitude read on the next two lines.
        // Those become the own position that the distance rules use.
        QTH_Koord(run.locator);
        run.rules.ownLongitude = run.locator.longitude;
        run.rules.ownLatitude = run.locator.latitude;
    } else {
        // On refusal the fixed part is emptied, so the bad locator is not sent as the exchange.
        // The own longitude and latitude in the rule state keep whatever they held before.
        run.dialogs.message(nullptr, QStringLiteral("Ошибка!!!"), QStringLiteral("Korvan"));
        run.rules.fixedPart.clear();
    }
}

}  // namespace

// The span views the static table directly, so it stays valid for the whole run and lists the rows
// in table order.
std::span<const ContestPreset> contestPresets() { return kPresets; }

// A linear search comparing codes as text. "006" does not find the row "6", and the first equal
// row wins.
const ContestPreset* findPreset(QStringView code) {
    const auto* it = std::find_if(std::begin(kPresets), std::end(kPresets),
                                  [&](const ContestPreset& p) { return p.code == code; });
    // The returned pointer points into the static table and never needs freeing. It is nullptr
    // when no row has the code.
    return it == std::end(kPresets) ? nullptr : it;
}

// Writes into run.rules, may open modal prompts and message boxes through run.dialogs, and may
// change run.locator and run.row. The returned flags ask the caller to do what this function
// cannot do itself.
PresetEffects applyPreset(const ContestPreset& preset, PresetRun& run) {
    RuleState& rules = run.rules;
    PresetEffects effects;

    // Only code 21 has a null mark label, so it keeps whatever labels 0 and 3 showed for the
    // previous contest. Every other row overwrites them.
    if (preset.markLabel) {
        rules.labels[0] = text(preset.markLabel);
        rules.labels[3] = rules.labels[0];
    }
    // The second and points labels are always written. Labels 3 and 4 mirror 0 and 1, so both
    // copies stay equal.
    rules.labels[1] = text(preset.secondLabel);
    rules.labels[4] = rules.labels[1];
    rules.labels[2] = text(preset.pointsLabel);

    // The multiplier kind and repeat rule are copied for every row. There is no fallback to the
    // previous contest's values.
    rules.multKind = preset.multKind;
    rules.repeatRule = preset.repeatRule;
    // These three values are written only when the row sets them; otherwise the previous contest's
    // value stays. For example, code 13 sets the repeat interval to "30" but leaves the round
    // length as it was.
    if (preset.roundLength)
        rules.roundLength = text(preset.roundLength);
    if (preset.repeatInterval)
        rules.repeatInterval = text(preset.repeatInterval);
    if (preset.defaultPoints)
        rules.defaultPoints = text(preset.defaultPoints);
    // Copied unconditionally, so a row without pointsSum resets it to 0.
    rules.pointsSum = preset.pointsSum;
    // This is the row's exchange type. The Island hook below may still replace it with 7.
    rules.exchangeType = preset.exchangeType;

    // Only code 136 carries the VHF hook. It gets 144, 432 and 1296 on band buttons 3 to 5. Every
    // other preset writes 14, 21 and 28, so choosing any other contest after 136 restores the HF
    // buttons.
    const bool vhf = preset.hook == PresetHook::VhfLocator;
    rules.bandTexts[3] = vhf ? QStringLiteral("144") : QStringLiteral("14");
    rules.bandTexts[4] = vhf ? QStringLiteral("432") : QStringLiteral("21");
    rules.bandTexts[5] = vhf ? QStringLiteral("1296") : QStringLiteral("28");

    // Unchanged leaves the fixed part from the previous contest in place. Code 49 alone clears it
    // without asking.
    switch (preset.fixedPart) {
    case FixedPart::Unchanged: break;
    case FixedPart::Empty: rules.fixedPart.clear(); break;
    case FixedPart::Prompt:
        // The answer replaces the fixed part whatever it is. For code 20 the prompt "Зона CQ ? "
        // opens with the analysis's CQ zone, and the accepted text becomes the fixed part.
        rules.fixedPart = ask(run, text(preset.prompt), defaultAnswer(preset, run));
        break;
    }

    // The hook runs after the fixed part is settled. This order lets the locator hooks read the
    // answer just given and lets the three-prompt hook replace it.
    switch (preset.hook) {
    case PresetHook::None: break;
    // The flag is only passed back here; the caller switches to band button 0.
    case PresetHook::FirstBand: effects.firstBand = true; break;
    // Each prompt offers the previous answer plus a fixed tail. Accepting all three gives "/A/",
    // then "/A/VELMO/", then "/A/VELMO/42". The last answer alone is the fixed part. Row 33 leaves
    // the fixed part unchanged beforehand, so nothing earlier is offered.
    case PresetHook::ThreePrompts:
        rules.fixedPart = ask(run, QStringLiteral("Введите группу "), QStringLiteral("/A/"));
        rules.fixedPart =
            ask(run, QStringLiteral("Введите имя "), rules.fixedPart + QStringLiteral("VELMO/"));
        rules.fixedPart =
            ask(run, QStringLiteral("Введите возраст "), rules.fixedPart + QStringLiteral("42"));
        break;
    // Only an Ok answer switches code 86 to exchange type 7 with the IOTA as the fixed part.
    // Cancel keeps the row's type 6 and the unchanged fixed part.
    case PresetHook::Island:
        if (run.dialogs.message(nullptr, QStringLiteral("Работаете с острова ? "),
                                QStringLiteral("!!!"), Dialogs::Buttons::OkCancel) ==
            Dialogs::Answer::Ok) {
            rules.exchangeType = 7;
            rules.fixedPart = ask(run, QStringLiteral("Введите IOTA  "), QStringLiteral("EU113"));
        }
        break;
    // The area points table is filled from areaPointsOfCode132 only when code 132 is applied.
    // Other presets leave rules.areaPoints as it was.
    case PresetHook::AreaTable: rules.areaPoints = areaPointsOfCode132(); break;
    // Both locator hooks reuse the fixed part answered just above. Only the HF one pads it with
    // "LL".
    case PresetHook::HfLocator: ownLocator(run, QStringLiteral("LL")); break;
    case PresetHook::VhfLocator: ownLocator(run, QString()); break;
    // Clears the current entry row's received report and first sent field, and nothing in this
    // function refills them.
    case PresetHook::NoReports:
        run.row.receivedRst().clear();
        run.row.sentFirst().clear();
        break;
    }
    // Copied last, whichever hook ran. The caller shows the worked list when this is set.
    effects.showWorkedList = preset.showWorkedList;
    return effects;
}

}  // namespace korvan
