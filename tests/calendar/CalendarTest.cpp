// The contest calendar: its months and entries as the tree shows them, their pictures, and what
// choosing a node does to the window.
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "CalendarFixture.h"
#include "CalendarIcons.h"
#include "WindowTesting.h"
#include "calendar/ContestCalendar.h"

namespace {

using calendar::calendarIcon;

// Renders the icon at 16×16 so that two icons can be compared by their pixels.
QImage picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

class CalendarTest : public CalendarFixture {
protected:
    // Scrolls first so that the item's rect lies inside the viewport. Then it clicks the rect's
    // center, so the choice goes through the tree's own mouse handling.
    static void click(FRMHELP* w, QTreeWidgetItem* item) {
        w->tvwDb->scrollToItem(item);
        QTest::mouseClick(w->tvwDb->viewport(), Qt::LeftButton, {},
                          w->tvwDb->visualItemRect(item).center());
    }
};

// With every month collapsed, node() numbers a month one past the previous month plus that month's
// entries. January is 1 with nine entries, so February is 11. Twelve months and 65 entries make 77
// nodes, so node 77 is December's last entry.
TEST_F(CalendarTest, TwelveMonthsWithJanuarysNineEntriesAndTheirPictures) {
    FRMHELP* w = open("hi hi");
    const std::pair<int, const char*> months[] = {
        {1, "Январь"},    {11, "Февраль"}, {19, "Март"},   {25, "Апрель"},
        {33, "Май"},      {38, "Июнь"},    {43, "Июль"},   {47, "Август"},
        {53, "Сентябрь"}, {58, "Октябрь"}, {65, "Ноябрь"}, {72, "Декабрь"},
    };
    ASSERT_EQ(w->tvwDb->topLevelItemCount(), 12);
    int entries = 0;
    for (int i = 0; i < 12; ++i) {
        QTreeWidgetItem* month = w->tvwDb->topLevelItem(i);
        // Checks both that the month's tree index matches and that the month is the top-level item
        // at that position.
        EXPECT_EQ(node(w, months[i].first), month) << months[i].second;
        EXPECT_EQ(month->text(0), QString::fromUtf8(months[i].second));
        EXPECT_FALSE(month->isExpanded());
        EXPECT_EQ(picture(month->icon(0)), picture(calendarIcon(u"closed")));
        entries += month->childCount();
    }
    EXPECT_EQ(entries, 65);
    EXPECT_EQ(node(w, 77)->text(0),
              "   сб-вс  2100-0900  RAEM                                               CW");

    const std::pair<const char*, const char*> january[] = {
        {"1 янв     0900-1200  AGCW Happy New Year Contest    CW", "bek"},
        {"1 сб-вс   1800-0700  Кубок РФ и Чемпионат РФ среди женщин SSB", "lux"},
        {"2 пт-вс  2200-2200  Japan Int. DX Contest ,160-40m      CW", "lux"},
        {"1 сб-вс   1700-0800  Кубок РФ                               CW", "lux"},
        {"3 сб       1200-2000  LZ Open Championship                   CW", "lux"},
        {"   вс       0000-2400  HA DX Contest                                CW", "net"},
        {"4 пт-вс  2000-1600  CQ 160 meter Contest                      CW", "lux"},
        {"   сб-вс  0600-1800  REF Contest                                    CW", "bek"},
        {"   сб-вс  1300-1300  UBA Contest                                   SSB", "lux"},
    };
    QTreeWidgetItem* first = w->tvwDb->topLevelItem(0);
    ASSERT_EQ(first->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first->child(i)->text(0), QString::fromUtf8(january[i].first));
        EXPECT_EQ(picture(first->child(i)->icon(0)),
                  picture(calendarIcon(QString::fromLatin1(january[i].second))));
    }

    // A month shows the open folder while expanded; the five pictures all differ.
    first->setExpanded(true);
    // Expanding a month switches its picture to "open", and collapsing it switches back to
    // "closed".
    EXPECT_EQ(picture(first->icon(0)), picture(calendarIcon(u"open")));
    first->setExpanded(false);
    EXPECT_EQ(picture(first->icon(0)), picture(calendarIcon(u"closed")));
    // Each of the 10 pairs of the five pictures is compared.
    const QStringView keys[] = {u"closed", u"open", u"lux", u"bek", u"net"};
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            EXPECT_NE(picture(calendarIcon(keys[i])), picture(calendarIcon(keys[j])))
                << i << " " << j;
}

// Exactly the entries whose text ends in "SSB" and not in "CW/SSB" switch to SSB.
TEST(CalendarEntries, SsbEntriesAreThoseEndingInSsbAlone) {
    int ssb = 0;
    for (const calendar::CalendarEntry& e : calendar::calendarEntries()) {
        const QString text = e.text.toString();
        // A text ending in "CW/SSB" also ends in "SSB", so the second test is what excludes it.
        EXPECT_EQ(e.ssb, text.endsWith(u"SSB") && !text.endsWith(u"CW/SSB")) << text.toStdString();
        ssb += e.ssb;
    }
    EXPECT_EQ(ssb, 15);
}

// A month node changes nothing; an SSB entry sets its key and SSB and hides the calendar; a CW
// entry chosen afterwards keeps SSB; "Календарь" brings the tree back as it was left.
TEST_F(CalendarTest, ChoosingNodesSetsKeyAndModeAndHidesTheCalendar) {
    // A stored result for key "HA", 2022, SSB. It should appear later when the HA entry is chosen
    // under the key "ha", so keys must match without regard to case.
    exec(kHelp, "INSERT INTO TBLHELP (CONTEST, rezgod, rezmod, rezul) VALUES (?, ?, ?, ?)",
         {"HA", "2022", "SSB", "HA SSB 2022"});
    FRMHELP* w = open("hi hi");
    ASSERT_TRUE(w->kalendar->isVisible());
    EXPECT_EQ(w->Text1->toPlainText(), "");

    // Node 11 is the collapsed February. Choosing a month leaves the key, the mode and the
    // calendar as they were.
    QTreeWidgetItem* february = node(w, 11);
    click(w, february);
    EXPECT_EQ(w->currentKey(), "hi hi");
    EXPECT_EQ(w->currentMode(), "CW");
    EXPECT_TRUE(w->kalendar->isVisible());

    // With January collapsed and February expanded, February's entries take indices 12 onwards, so
    // node 15 is its fourth entry.
    february->setExpanded(true);
    click(w, node(w, 15));  // CQ 160 meter Contest, SSB
    EXPECT_FALSE(w->kalendar->isVisible());
    EXPECT_EQ(w->currentKey(), "cq160");
    EXPECT_EQ(w->currentMode(), "SSB");
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(w->Text1->toPlainText(), "CQ WW160 m DX Contest ");

    // The menu shows the calendar again, with February still expanded as it was left.
    w->mnukalendar->trigger();
    ASSERT_TRUE(w->kalendar->isVisible());
    EXPECT_TRUE(february->isExpanded());
    w->DBCombo1->setEditText("2022");
    // Expanding January gives its entries indices 2–10, so node 7 is its sixth entry.
    node(w, 1)->setExpanded(true);
    click(w, node(w, 7));  // HA DX Contest, CW
    EXPECT_EQ(w->currentKey(), "ha");
    // The CW entry keeps SSB. The year box, set to 2022, shows the HA SSB 2022 result stored above
    // and lists only that year.
    EXPECT_EQ(w->currentMode(), "SSB");
    EXPECT_EQ(w->Text1->toPlainText(), "HA DX Contest");
    EXPECT_EQ(w->DBCombo1->count(), 1);
    EXPECT_EQ(w->txtrez->toPlainText(), "HA SSB 2022");
    EXPECT_FALSE(w->kalendar->isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
