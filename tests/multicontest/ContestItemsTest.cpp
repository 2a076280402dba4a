// The menu of contests as a table: its order and keys, and the labels of the multiplier window.
#include <gtest/gtest.h>

#include <set>

#include "ContestItems.h"

namespace {

using quenta::ContestItem;
using quenta::MultiplierLabels;

// Items 0 to 32 are on the main menu and 33 to 42 sit under the submenu. Each key must be unique,
// and looking it up must return the address of that very table entry.
TEST(ContestItems, MenuHoldsFortyThreeItemsWithTheSubmenuLast) {
    const auto items = quenta::contestItems();
    ASSERT_EQ(items.size(), 43u);
    std::set<QString> keys;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].handler);
        EXPECT_EQ(items[i].underMore, i >= 33);
        EXPECT_TRUE(keys.insert(items[i].key.toString()).second);
        // Compared by address, so the lookup must return the table's own element.
        EXPECT_EQ(quenta::findContestItem(items[i].key), &items[i]);
    }
    EXPECT_EQ(items.front().key, u"chemp");
    EXPECT_EQ(items[32].key, u"tops");
    EXPECT_EQ(items.back().key, u"yu");
}

TEST(ContestItems, KeysCompareExactly) {
    // Lookup compares keys exactly: "ES" is found but "es" is not, and an unknown key gives null.
    EXPECT_NE(quenta::findContestItem(u"ES"), nullptr);
    EXPECT_NE(quenta::findContestItem(u"HA"), nullptr);
    EXPECT_EQ(quenta::findContestItem(u"es"), nullptr);
    EXPECT_EQ(quenta::findContestItem(u"hi hi"), nullptr);
}

TEST(ContestItems, FourteenItemsAskTheFixedExchangePart) {
    int prompts = 0;
    for (const ContestItem& item : quenta::contestItems()) {
        // A fixed exchange that nobody asked for would send the part of another contest.
        if (item.fixedExchange == quenta::SwitchStep::On) {
            EXPECT_TRUE(item.prompt) << item.handler;
        }
        if (!item.prompt)
            continue;
        ++prompts;
        SCOPED_TRACE(item.handler);
        const QString title = QString::fromUtf16(item.prompt->title);
        // euhf and wwg have their own prompt titles; every other prompting item shares one title.
        if (item.key == u"euhf")
            EXPECT_EQ(title, u"Ввод контрольного номера ");
        else if (item.key == u"wwg")
            EXPECT_EQ(title, u"Ввод QTH-ЛОКАТОРА");
        else
            EXPECT_EQ(title, u"Ввод контр.номера");
        // Only CQ WW presets an answer, "16"; every other prompt starts empty.
        EXPECT_EQ(QString::fromUtf16(item.prompt->preset), item.key == u"cqww" ? u"16" : u"");
    }
    EXPECT_EQ(prompts, 14);
}

TEST(ContestItems, LabelListsCutIntoBoxes) {
    struct Case {
        MultiplierLabels labels;
        int size;
        int box;
        const char16_t* text;
    };
    const Case cases[] = {
        {MultiplierLabels::Ari, 102, 0, u"AG"},   {MultiplierLabels::Ari, 102, 102, u"VV"},
        {MultiplierLabels::Ea, 46, 0, u"A"},  // a cell's trailing blank is dropped
        {MultiplierLabels::Ea, 46, 1, u"AB"},     {MultiplierLabels::Ea, 46, 39, u"T"},
        {MultiplierLabels::Ea, 46, 46, u"ZA"},    {MultiplierLabels::Hel, 25, 25, u"ZH"},
        {MultiplierLabels::Ok, 86, 0, u"APA"},    {MultiplierLabels::Ok, 86, 85, u"HVS"},
        {MultiplierLabels::Ok, 86, 86, u""},     // past the list
        {MultiplierLabels::Pacc, 11, 0, u"DR"},  // the list starts at its second character
        {MultiplierLabels::Pacc, 11, 11, u"ZL"},  {MultiplierLabels::Sp, 15, 15, u"Z"},
        {MultiplierLabels::Ukr, 26, 26, u"ZP"},   {MultiplierLabels::Wag, 25, 25, u"Z"},
        {MultiplierLabels::Zones, 39, 0, u"01"},  {MultiplierLabels::Zones, 39, 39, u"40"},
        {MultiplierLabels::Zones, 39, 40, u""},  // past the size
        {MultiplierLabels::Zones, 74, 74, u"75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.labels) << " box " << c.box);
        // At size n the labels fill boxes 0 to n, so Zones at size 39 reads "40" in box 39. Box 40
        // at that size, or box 86 of the 86-label Ok list, reads as empty.
        EXPECT_EQ(quenta::multiplierLabelTexts(c.labels, c.size)[c.box],
                  QString::fromUtf16(c.text));
    }
}

}  // namespace
