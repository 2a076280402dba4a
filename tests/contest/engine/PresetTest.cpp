// The contest presets: the table against what the rules say of it elsewhere, the special
// hooks, and the choice of a contest through the engine.
#include <map>
#include <optional>
#include <set>

#include "ContestPresets.h"
#include "EngineFixture.h"
#include "contest/engine/ContestCalendar.h"

namespace {

using korvan::ContestPreset;
using korvan::MultKind;

// Answers prompts from a script: nothing scripted (or std::nullopt) accepts the default.
class AnsweringDialogs final : public Dialogs {
public:
    // Each input call is recorded with its prompt, its title and the text offered as the default,
    // so tests can check what a preset proposed as well as what it asked.
    struct Prompt {
        QString text, title, offered;
    };
    std::vector<Prompt> prompts;
    std::vector<QString> messages;
    // One entry is used per input call, front first. A std::nullopt entry or an empty queue
    // returns the offered text, while QString("") answers with an empty string; code 135's cases
    // use this to tell accepting apart from clearing.
    std::deque<std::optional<QString>> answers;
    // One entry is used per showMessage call; once the queue is empty every message is answered
    // Ok, as in the case of code 86 scripted with {ok}.
    std::deque<Answer> buttons;

    // The message is stored as "text|title", the form the Hooks cases compare against, e.g.
    // "Ошибка!!!|Korvan".
    Answer showMessage(QWidget*, const QString& text, const QString& title, Buttons) override {
        messages.push_back(text + u'|' + title);
        if (buttons.empty())
            return Answer::Ok;
        const Answer a = buttons.front();
        buttons.pop_front();
        return a;
    }
    QString input(QWidget*, const QString& prompt, const QString& title,
                  const QString& offered) override {
        prompts.push_back({prompt, title, offered});
        std::optional<QString> a;
        if (!answers.empty()) {
            a = answers.front();
            answers.pop_front();
        }
        return a ? *a : offered;
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// Holds every piece of state a preset run touches. apply builds a PresetRun over these members, so
// repeated apply calls on one fixture add up, and later tests depend on that.
struct PresetFixture {
    korvan::RuleState rules;
    korvan::EntryRow row;
    korvan::LocatorState locator;
    korvan::CallsignAnalysis analysis;
    AnsweringDialogs dialogs;
    // The own locator defaults to "KO85TS"; code 136 offers it whole and code 135 offers its first
    // four characters.
    korvan::PresetEffects apply(const char16_t* code, const QString& ownLocator = "KO85TS") {
        const ContestPreset* preset = korvan::findPreset(code);
        EXPECT_NE(preset, nullptr);
        korvan::PresetRun run{rules, row, locator, dialogs, analysis, ownLocator};
        // An unknown code fails the test through EXPECT_NE but still returns empty effects rather
        // than dereferencing null.
        return preset ? korvan::applyPreset(*preset, run) : korvan::PresetEffects{};
    }
};

TEST(Presets, TableAgreesWithTheRuleStateAndTheMonthLists) {
    const auto presets = korvan::contestPresets();
    // The count pins the table at 66 rows, so adding or removing a preset must update this number.
    EXPECT_EQ(presets.size(), 66u);
    std::set<QString> codes;
    std::map<int, std::set<int>> byKind;
    for (const ContestPreset& p : presets) {
        // set::insert returns false in .second for a code already seen, which flags a duplicate
        // row.
        EXPECT_TRUE(codes.insert(p.code.toString()).second) << p.code.toString().toStdString();
        // Codes are grouped as integers under the integer value of their multiplier kind, to be
        // compared with the literal map below.
        byKind[int(p.multKind)].insert(p.code.toString().toInt());
        // Rules by rounds need a round length of their own.
        if (p.repeatRule == 4 || p.repeatRule == 6) {
            EXPECT_NE(p.roundLength, nullptr) << p.code.toString().toStdString();
        }
        // Timed rules read the repeat interval.
        if (p.repeatRule == 8 || p.repeatRule == 5) {
            EXPECT_NE(p.repeatInterval, nullptr) << p.code.toString().toStdString();
        }
        // pointsSum must be true for codes 23 and 126 and false for every other preset.
        EXPECT_EQ(p.pointsSum, p.code == u"23" || p.code == u"126")
            << p.code.toString().toStdString();
    }
    // Which presets produce each multiplier kind.
    const std::map<int, std::set<int>> kinds{
        {0, {13, 32, 44, 76, 77, 80}},
        {1, {64, 79}},
        {3, {8, 10, 15, 16, 34, 37, 38, 41, 42, 60, 61, 67, 85, 89, 92}},
        {4, {6,  7,  9,  12, 17, 21, 23,  29,  33,  35,  45,  49,  50,  57,  58,
             59, 71, 74, 84, 86, 87, 101, 109, 126, 130, 132, 133, 134, 135, 136}},
        {5, {14}},
        {8, {81}},
        {9, {19, 66}},
        {11, {20}},
        {13, {36, 56}},
        {14, {30}},
        {15, {11}},
        {16, {54}},
        {17, {137}},
        {18, {73}},
        {19, {69}},
    };
    EXPECT_EQ(byKind, kinds);

    // The month lists name these codes that have no preset; every other listed code has one.
    const std::set<int> withoutPreset{18,  22,  24,  25,  26,  39,  40,  48,  62,  72,  78,
                                      88,  90,  93,  94,  95,  96,  97,  98,  99,  100, 102,
                                      105, 106, 107, 108, 110, 111, 113, 114, 115, 116, 118,
                                      119, 120, 121, 122, 124, 125, 127, 128, 129};
    std::set<int> listedWithout;
    std::set<int> listed;
    for (const korvan::CalendarMonth& m : korvan::calendarMonths()) {
        for (int code : m.codes) {
            listed.insert(code);
            // Lookup takes the decimal text of the code, so 18 is looked up as "18".
            if (!korvan::findPreset(QString::number(code)))
                listedWithout.insert(code);
        }
    }
    EXPECT_EQ(listedWithout, withoutPreset);
    // These four codes have presets but appear in no month list.
    for (int onlyInCatalogue : {8, 10, 11, 126}) {
        EXPECT_FALSE(listed.count(onlyInCatalogue)) << onlyInCatalogue;
        EXPECT_TRUE(korvan::findPreset(QString::number(onlyInCatalogue)));
    }
    // Lookup is by exact text: "006" does not find preset 6.
    EXPECT_EQ(korvan::findPreset(u"006"), nullptr);
    EXPECT_EQ(korvan::reportKind("9"), "chemp");
    EXPECT_EQ(korvan::reportKind("32"), "32");
}

TEST(Presets, PromptsAndSettingsOfARow) {
    PresetFixture f;
    // pointsSum is set to 1 first so the test can show that applying code 7 clears it.
    f.rules.pointsSum = 1;
    f.apply(u"7");
    EXPECT_EQ(f.rules.labels[0], "Зоны");
    EXPECT_EQ(f.rules.labels[3], "Зоны");
    EXPECT_EQ(f.rules.labels[1], "Корр");
    EXPECT_EQ(f.rules.labels[2], "Связи");
    EXPECT_EQ(f.rules.exchangeType, 4);
    EXPECT_EQ(f.rules.repeatRule, 4);
    EXPECT_EQ(f.rules.roundLength, "60");
    EXPECT_EQ(f.rules.pointsSum, 0);
    // Code 7 asks exactly one question, the zone number, and the default answer leaves fixedPart
    // as "1".
    ASSERT_EQ(f.dialogs.prompts.size(), 1u);
    EXPECT_EQ(f.dialogs.prompts[0].text, "Введите номер зоны ");
    EXPECT_EQ(f.dialogs.prompts[0].title, "Ввод контрольного номера");
    EXPECT_EQ(f.rules.fixedPart, "1");

    // Code 21 keeps the first-multiplier labels; 49 empties the fixed part without asking.
    f.rules.labels[0] = "X";
    f.apply(u"21");
    EXPECT_EQ(f.rules.labels[0], "X");
    f.apply(u"49");
    EXPECT_EQ(f.rules.fixedPart, "");
    // Codes 21 and 49 add no prompt, so the count stays at the one from code 7.
    EXPECT_EQ(f.dialogs.prompts.size(), 1u);

    // 23 sets the points-sum flag, a later preset clears it again.
    f.dialogs.answers = {std::nullopt};
    f.apply(u"23");
    EXPECT_EQ(f.rules.pointsSum, 1);
    EXPECT_EQ(f.dialogs.prompts.back().offered, "63");
    f.apply(u"89");
    EXPECT_EQ(f.rules.pointsSum, 0);

    // 60 sets 3 default points, which 89 keeps.
    f.apply(u"60");
    f.apply(u"89");
    EXPECT_EQ(f.rules.defaultPoints, "3");

    // 58 and 101 time their repeats by the repeat interval; the round length stays.
    f.rules.roundLength = "10";
    f.apply(u"58");
    EXPECT_EQ(f.rules.repeatInterval, "10");
    f.apply(u"101");
    EXPECT_EQ(f.rules.repeatInterval, "30");
    EXPECT_EQ(f.rules.roundLength, "10");
}

TEST(Presets, Hooks) {
    struct Case {
        const char16_t* code;
        std::vector<std::optional<QString>> answers;
        std::vector<Dialogs::Answer> buttons;
        int exchangeType;
        QString fixedPart;
        std::vector<QString> messages;
    };
    const auto ok = Dialogs::Answer::Ok;
    const auto cancel = Dialogs::Answer::Cancel;
    // Each case runs in a fresh fixture. exchangeType, fixedPart and messages are the expected
    // results, and answers and buttons script the dialogs.
    const Case cases[] = {
        {u"86", {}, {ok}, 7, "EU113", {"Работаете с острова ? |!!!"}},
        {u"86", {}, {cancel}, 6, "KEEP", {"Работаете с острова ? |!!!"}},
        {u"33", {}, {}, 7, "/A/VELMO/42", {}},
        {u"33", {std::nullopt, QString(""), std::nullopt}, {}, 7, "42", {}},
        {u"135", {QString("ko85")}, {}, 1, "KO85", {}},
        {u"135", {QString("KO85TS")}, {}, 1, "", {"Ошибка!!!|Korvan"}},
        {u"135", {QString("")}, {}, 1, "", {"Ошибка!!!|Korvan"}},
        {u"136", {QString("ko85ts")}, {}, 7, "KO85TS", {}},
        {u"136", {QString("KO85")}, {}, 7, "", {"Ошибка!!!|Korvan"}},
    };
    for (const Case& c : cases) {
        PresetFixture f;
        // "KEEP" shows that fixedPart was left alone, and a longitude of -1 shows that no locator
        // set the own position.
        f.rules.fixedPart = "KEEP";
        f.rules.ownLongitude = -1;
        f.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        f.dialogs.buttons.assign(c.buttons.begin(), c.buttons.end());
        f.apply(c.code);
        const std::string what =
            QString::fromUtf16(c.code).toStdString() + " " + c.fixedPart.toStdString();
        EXPECT_EQ(f.rules.exchangeType, c.exchangeType) << what;
        EXPECT_EQ(f.rules.fixedPart, c.fixedPart) << what;
        EXPECT_EQ(f.dialogs.messages, c.messages) << what;
        // A refused locator keeps the own position.
        EXPECT_EQ(f.rules.ownLongitude == -1, c.fixedPart.isEmpty() || c.fixedPart == "KEEP" ||
                                                  c.code == std::u16string_view(u"33") ||
                                                  c.code == std::u16string_view(u"86"))
            << what;
    }

    // From here on one fixture is shared, so each apply builds on the state left by the one
    // before.
    PresetFixture f;
    f.dialogs.answers = {std::nullopt};
    f.apply(u"135");
    // Accepting the offered "KO85" gives the locator text "KO85LL" and a nonzero own latitude.
    EXPECT_EQ(f.dialogs.prompts[0].offered, "KO85");
    EXPECT_EQ(f.locator.text, "KO85LL");
    EXPECT_NE(f.rules.ownLatitude, 0);
    f.apply(u"136", "KO85TS");
    EXPECT_EQ(f.dialogs.prompts[1].offered, "KO85TS");
    // After code 136, band text 3 reads "144" and band text 5 reads "1296"; code 64 then sets band
    // text 4 to "21".
    EXPECT_EQ(f.rules.bandTexts[3], "144");
    EXPECT_EQ(f.rules.bandTexts[5], "1296");
    f.apply(u"64");
    EXPECT_EQ(f.rules.bandTexts[4], "21");

    // The analysed prefix and ITU zone become the defaults offered by codes 15 and 19
    // respectively.
    f.analysis.dxccPrefix = "UA";
    f.analysis.ituZone = "29";
    // Code 15 reports its effects as flags in the returned PresetEffects, both firstBand and
    // showWorkedList, rather than acting on the window itself.
    EXPECT_TRUE(f.apply(u"15").firstBand);
    EXPECT_EQ(f.dialogs.prompts.back().offered, "UA");
    EXPECT_TRUE(f.apply(u"15").showWorkedList);
    f.apply(u"19");
    EXPECT_EQ(f.dialogs.prompts.back().offered, "29");

    // Code 137 empties both report fields and sets fixedPart to "4216".
    f.row.txtWwod[1] = "599";
    f.row.txtWwod[3] = "599";
    f.apply(u"137");
    EXPECT_EQ(f.row.txtWwod[1], "");
    EXPECT_EQ(f.row.txtWwod[3], "");
    EXPECT_EQ(f.rules.fixedPart, "4216");
    f.apply(u"132");
    // Code 132 loads the area table, in which areas 1 and 7 score 25.
    EXPECT_EQ(f.rules.areaPoints[1][7], 25);
}

// The contest list holds four names. "No preset" maps to code 18, which has no preset, and the UA
// prefix row puts the own call UA3ABC in EU.
class ChoiceTest : public EngineTest {
protected:
    using Choice = KorvanEngine::ContestChoice;

    ChoiceTest() {
        exec("dbrezultat.mdb", "DELETE FROM tblNazwanie");
        for (const auto& [name, code] : std::vector<std::pair<QString, int>>{
                 {"UBA", 6}, {"Field Day", 76}, {"No preset", 18}, {"Top band", 15}})
            exec("dbrezultat.mdb", "INSERT INTO tblNazwanie (Nazwanie, code) VALUES (?, ?)",
                 {name, code});
        setPrefixRows({{"UA", "RUSSIAN", "EU", "29", "16", "UA"}});
        engine.station.ownCall = "UA3ABC";
    }
};

TEST_F(ChoiceTest, ChoosingAContest) {
    engine.row.txtWwod[0] = "DL1ABC";
    engine.row.txtWwod[2] = "12";
    // Choosing a contest clears the call and field 2 and restarts the serial at "001".
    EXPECT_EQ(engine.DBList2_Click("Field Day"), Choice::Chosen);
    EXPECT_EQ(engine.rules.contestCode, "76");
    EXPECT_EQ(engine.own.continent, "EU");
    EXPECT_EQ(engine.row.txtWwod[0], "");
    EXPECT_EQ(engine.row.txtWwod[2], "");
    EXPECT_EQ(engine.row.txtWwod[4], "001");

    // A code without a preset changes only the code.
    engine.rules.exchangeType = 3;
    // With no preset for code 18, exchangeType keeps the 3 set just before.
    EXPECT_EQ(engine.DBList2_Click("No preset"), Choice::Chosen);
    EXPECT_EQ(engine.rules.contestCode, "18");
    EXPECT_EQ(engine.rules.exchangeType, 3);
    // An unknown name leaves no code.
    EXPECT_EQ(engine.DBList2_Click("Nothing like it"), Choice::Chosen);
    EXPECT_EQ(engine.rules.contestCode, "");

    // 15 has the window choose band "1,8" (as a band button does, radio included) and shows
    // the worked list.
    engine.station.bandIndex = 3;
    // "UA" answers the one prompt of code 15, whose FirstBand result asks the window to pick the
    // first band.
    dialogs.textNext("UA");
    EXPECT_EQ(engine.DBList2_Click("Top band"), Choice::FirstBand);
    EXPECT_TRUE(engine.shown.workedListShown);

    // While a month item reloads the list, a click does nothing.
    engine.station.listReloadGuard = true;
    EXPECT_EQ(engine.DBList2_Click("UBA"), Choice::Ignored);
    EXPECT_EQ(engine.rules.contestCode, "15");
}

}  // namespace
