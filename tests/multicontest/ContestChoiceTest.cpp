// Switching contests: each case runs a sequence of menu items from the start state and checks
// what the last one leaves, above all what it keeps from the items before.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "ContestChoice.h"

namespace {

using quenta::ContestChoiceSteps;
using quenta::ContestSettings;
using quenta::MultiplierWindowMode;

// One pick from the menu: the key that findContestItem looks up, and the text that chooseContest
// gets as the answer to the item's prompt.
struct Choice {
    const char16_t* key;
    std::optional<QString> answer = std::nullopt;  // nothing: the prompt is cancelled
};

// What a whole sequence leaves behind. The settings are carried through every pick, so each item
// starts from whatever the items before it wrote.
struct Outcome {
    ContestSettings settings;
    ContestChoiceSteps steps;  // of the last item
};

// Every call starts from a default-built ContestSettings and runs the items in order against that
// one object, giving each item the same mode caption. An unknown key records a failure that
// doesn't stop the test, then ends the sequence, so the check sees only the items chosen before
// it.
Outcome choose(const std::vector<Choice>& choices, const QString& mode = QStringLiteral("CW")) {
    Outcome out;
    for (const Choice& c : choices) {
        const quenta::ContestItem* item = quenta::findContestItem(c.key);
        if (!item) {
            ADD_FAILURE() << "no item for a key";
            break;
        }
        // The steps are overwritten on each pick, so only the last item's steps reach the check.
        out.steps = quenta::chooseContest(*item, out.settings,
                                          {.modeCaption = mode, .promptAnswer = c.answer});
    }
    return out;
}

// A named sequence of picks and the expectations run on its outcome.
struct Case {
    const char* name;
    std::vector<Choice> choices;
    std::function<void(const Outcome&)> check;
};

TEST(ContestChoice, SwitchingSequences) {
    // Reads one label box of the multiplier window by index. Cases also read boxes above the
    // window's size to see what earlier contests left there.
    const auto& box = [](const Outcome& o, int i) {
        return o.settings.multiplierWindow.txtMwid[i];
    };
    const std::vector<Case> cases = {
        {"fresh, then CQ-M sends serial numbers",
         {{u"cqm"}},
         [](const Outcome& o) {
             EXPECT_EQ(o.settings.key, u"cqm");
             EXPECT_FALSE(o.settings.fixedExchange);
             // The classes are compared as a whole, so any other class still set by default makes
             // this fail.
             EXPECT_EQ(o.settings.classes, quenta::ExchangeClasses{.serial = true});
             EXPECT_EQ(o.settings.multipliers, quenta::MultiplierSwitches{.dxcc = true});
             EXPECT_EQ(o.settings.display.LBLCONTEST, u"CQ - M int. DX Contest");
             EXPECT_EQ(o.settings.display.lblmult, u"R 150 ");
             EXPECT_FALSE(o.settings.display.lblmult1Shown);
             EXPECT_TRUE(o.steps.runQsonrInform);
             EXPECT_EQ(o.steps.focusButton, quenta::kButton14);
         }},
        {"AA DX, then CQ-M: serial numbers, not the age",
         {{u"aa", QStringLiteral("45")}, {u"cqm"}},
         [](const Outcome& o) {
             // AA's answer "45" stays in the settings although CQ-M turns the fixed exchange off.
             EXPECT_FALSE(o.settings.fixedExchange);
             EXPECT_EQ(o.settings.fixedExchangePart, u"45");  // kept, only not sent
             EXPECT_EQ(o.settings.multipliers, quenta::MultiplierSwitches{.dxcc = true});
         }},
        {"EA DX, then CQ WW",
         {{u"ea"}, {u"cqww", QStringLiteral("16")}},
         [&box](const Outcome& o) {
             EXPECT_TRUE(o.settings.secondMultiplierReset);  // no item turns it off
             EXPECT_TRUE(o.settings.fixedExchange);
             EXPECT_EQ(o.settings.fixedExchangePart, u"16");
             EXPECT_EQ(o.settings.classes, quenta::ExchangeClasses{.zone = true});
             // The switches must equal exactly these three; a switch left on from EA DX would fail
             // the comparison.
             EXPECT_EQ(
                 o.settings.multipliers,
                 (quenta::MultiplierSwitches{.dxcc = true, .cqZone = true, .exchange = true}));
             EXPECT_EQ(o.settings.display.lblmult1, u"Zone");
             const auto& w = o.settings.multiplierWindow;
             EXPECT_EQ(w.size, 39);
             EXPECT_EQ(w.caption, u"CQ zone");
             EXPECT_EQ(w.mode, MultiplierWindowMode::Label);
             // At size 39 the zone labels fill boxes 0 to 39, so box 39 reads "40". Boxes 40 to 46
             // still hold EA's labels.
             EXPECT_EQ(box(o, 0), u"01");
             EXPECT_EQ(box(o, 39), u"40");
             EXPECT_EQ(box(o, 40), u"TE");  // above the new size the boxes are not cleared
             EXPECT_EQ(box(o, 46), u"ZA");
             EXPECT_EQ(o.steps.focusButton, quenta::kButton14);
         }},
        {"WAE, then another contest keeps the QTC hint",
         {{u"wae"}, {u"wpx"}, {u"chemp"}},
         [](const Outcome& o) {
             // The hint set by WAE survives both WPX and the Russian championship.
             EXPECT_TRUE(o.settings.display.lblqtcShown);
             EXPECT_EQ(o.settings.key, u"chemp");
         }},
        {"ARI, then Helvetia keeps the province captions",
         {{u"ari"}, {u"hel"}},
         [&box](const Outcome& o) {
             EXPECT_EQ(o.settings.display.lblzone, u"Prov");
             EXPECT_EQ(o.settings.display.lblmult1, u"Prov");
             EXPECT_EQ(o.settings.display.lblmult, u"DXCC");
             EXPECT_TRUE(o.settings.secondMultiplierReset);
             EXPECT_EQ(o.settings.multipliers, quenta::MultiplierSwitches{});
             const auto& w = o.settings.multiplierWindow;
             EXPECT_EQ(w.caption, u"Prov");
             // Helvetia's size 25 fills boxes 0 to 25. ARI's size was 102, so boxes 26 to 102 must
             // come back empty.
             EXPECT_EQ(w.size, 25);
             EXPECT_EQ(w.multiplierWindowSwitch, u"1");
             EXPECT_EQ(box(o, 0), u"AG");
             EXPECT_EQ(box(o, 25), u"ZH");
             EXPECT_EQ(box(o, 26), u"");  // cleared up to ARI's size before the new labels
             EXPECT_EQ(box(o, 102), u"");
         }},
        {"ARI, then CQ WW",
         {{u"ari"}, {u"cqww", QStringLiteral("14")}},
         [&box](const Outcome& o) {
             // The zone caption stays at ARI's "Prov" while the second multiplier caption and the
             // reset flag are rewritten.
             EXPECT_EQ(o.settings.display.lblzone, u"Prov");
             EXPECT_EQ(o.settings.display.lblmult1, u"Zone");
             EXPECT_FALSE(o.settings.secondMultiplierReset);
             EXPECT_EQ(o.settings.multiplierWindow.caption, u"CQ zone");
             EXPECT_EQ(box(o, 39), u"40");
             // CQ WW doesn't clear before writing its labels, so ARI's labels stay from box 40 up
             // to 102.
             EXPECT_EQ(box(o, 40), u"KR");  // ARI's label above the new size
             EXPECT_EQ(box(o, 102), u"VV");
         }},
        {"CQ160m, then CQ WW: labels want label mode",
         {{u"cq160", QStringLiteral("UA")}, {u"cqww", QStringLiteral("16")}},
         [](const Outcome& o) {
             // CQ160m puts the window in list mode, so CQ WW must set label mode back, not only
             // write its labels.
             EXPECT_EQ(o.settings.multiplierWindow.mode, MultiplierWindowMode::Label);
             EXPECT_EQ(o.settings.multiplierWindow.size, 39);
             EXPECT_TRUE(o.settings.multiplierWindow.multwidShown);
         }},
        {"CQ160m alone is a list",
         {{u"cq160", QStringLiteral("UA")}},
         [](const Outcome& o) {
             EXPECT_EQ(o.settings.multiplierWindow.mode, MultiplierWindowMode::List);
             EXPECT_EQ(o.settings.multiplierWindow.caption, u"DC");
             // This pick moves the focus to the 1.8 band button instead of the 14 one.
             EXPECT_EQ(o.steps.focusButton, quenta::kButton1_8);
         }},
        {"IARU HF accepts callsign characters in the exchange",
         {{u"iaru", QStringLiteral("29")}},
         [](const Outcome& o) {
             // Only the callsign class may be on; the zone and serial classes must stay off.
             EXPECT_EQ(o.settings.classes, quenta::ExchangeClasses{.callsign = true});
             EXPECT_TRUE(o.settings.fixedExchange);
             EXPECT_EQ(o.settings.multipliers, quenta::MultiplierSwitches{.ituZone = true});
         }},
        {"a cancelled prompt empties the fixed exchange part",
         {{u"cqww", QStringLiteral("16")}, {u"aa"}},
         [](const Outcome& o) {
             // The earlier CQ WW answer "16" is replaced by an empty part when AA's prompt is
             // cancelled, while the fixed exchange stays on.
             EXPECT_TRUE(o.settings.fixedExchange);
             EXPECT_EQ(o.settings.fixedExchangePart, u"");
         }},
        {"ES Open sets the size and clears without showing the window",
         {{u"cqww", QStringLiteral("16")}, {u"ES"}},
         [&box](const Outcome& o) {
             const auto& w = o.settings.multiplierWindow;
             // ES sets size 9 and empties boxes up to it. Box 10 keeps CQ WW's "11", so the
             // clearing stops at the new size.
             EXPECT_EQ(w.size, 9);
             EXPECT_EQ(box(o, 9), u"");
             EXPECT_EQ(box(o, 10), u"11");
             EXPECT_EQ(w.multiplierWindowSwitch, u"1");  // left by CQ WW
             // ES shows the grid and hides the list.
             EXPECT_TRUE(o.settings.display.DBGrid1Shown);
             EXPECT_FALSE(o.settings.display.DBList1Shown);
             EXPECT_EQ(o.steps.focusButton, quenta::kButton3_5);
         }},
        {"ES Open from start leaves the window unused",
         {{u"ES"}},
         [](const Outcome& o) {
             // Nothing in the sequence sets the switch, so it keeps its start value "0".
             EXPECT_EQ(o.settings.multiplierWindow.multiplierWindowSwitch, u"0");
             EXPECT_FALSE(o.settings.multiplierWindow.multwidShown);
         }},
        {"AGCW keeps the focus and the totals",
         {{u"agcw"}},
         [](const Outcome& o) {
             // AGCW returns empty steps: no run of qsonr and inform, and no focus move.
             EXPECT_FALSE(o.steps.runQsonrInform);
             EXPECT_EQ(o.steps.focusButton, std::nullopt);
             EXPECT_EQ(o.settings.display.LBLCONTEST, u"AGCW Happy New Year Contest");
         }},
    };
    // The trace puts the case name on each failure; choose builds a fresh Outcome for every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(choose(c.choices));
    }
}

TEST(ContestChoice, ChempTitleFollowsTheModeWithoutMovingTheBand) {
    Outcome o = choose({{u"chemp"}}, QStringLiteral("SSB"));
    // The title ends with the mode caption passed to choose, after three spaces.
    EXPECT_EQ(o.settings.display.LBLCONTEST, u"Чемпионат России   SSB");
    EXPECT_EQ(o.steps.focusButton, quenta::kButton14);
    EXPECT_EQ(o.settings.display.lblrsts, u"1");
    EXPECT_EQ(o.settings.display.lblrstr, u"");

    // Rewrites the title from the new caption. The steps run qsonr and inform but leave the focus
    // where it is, and the key stays "chemp".
    const auto steps = quenta::followModeChange(o.settings, QStringLiteral("CW"));
    ASSERT_TRUE(steps);
    EXPECT_EQ(o.settings.display.LBLCONTEST, u"Чемпионат России   CW");
    EXPECT_TRUE(steps->runQsonrInform);
    EXPECT_EQ(steps->focusButton, std::nullopt);
    EXPECT_EQ(o.settings.key, u"chemp");
}

TEST(ContestChoice, ModeChangeLeavesOtherContestsAlone) {
    Outcome o = choose({{u"wpx"}});
    const QString title = o.settings.display.LBLCONTEST;
    // For a contest whose title doesn't follow the mode, this returns an empty optional and leaves
    // the title unchanged.
    EXPECT_FALSE(quenta::followModeChange(o.settings, QStringLiteral("SSB")));
    EXPECT_EQ(o.settings.display.LBLCONTEST, title);
}

// The answer to a prompt is the sent exchange of every QSO and of its report line: taken as
// typed, case and all, but without control characters and no longer than the exchange box.
TEST(ContestChoice, PromptAnswerKeepsToOneExchange) {
    const struct {
        const char* answer;
        const char* fixedPart;
    } cases[] = {
        {"16", "16"},
        {"55n37o", "55n37o"},
        {"1\t6\r\n' OR 1=1", "16' OR 1=1"},
        {"12345678901234567890", "12345678901234"},
    };
    // Tab, CR and LF are dropped and the rest is kept as typed. For example, "1\t6\r\n' OR 1=1"
    // becomes "16' OR 1=1", and a 20-digit answer keeps its first 14 digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const Outcome o = choose({{u"cqww", QString::fromUtf8(c.answer)}});
        EXPECT_EQ(o.settings.fixedExchangePart, QString::fromUtf8(c.fixedPart));
    }
    // Even a 10000-character answer is cut to the same 14 characters.
    EXPECT_EQ(choose({{u"cqww", QString(10000, u'9')}}).settings.fixedExchangePart.size(), 14);
}

}  // namespace
