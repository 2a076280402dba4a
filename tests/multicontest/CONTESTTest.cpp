// Quenta's main window driven as the operator drives it: its menus, the contest items with their
// prompts, the band and mode buttons, the own callsign and the windows it opens.
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "CONTEST.h"
#include "ContestItems.h"
#include "LongLogs.h"
#include "MultiplierFrame.h"
#include "ProgramFolder.h"
#include "QuentaEngine.h"
#include "TotalsPanel.h"
#include "WindowTesting.h"
#include "dxcc1.h"
#include "multicontest/EntryRow.h"
#include "otchet.h"

using quenta::CONTEST;

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

const QString kContest = QStringLiteral("dbcontest.mdb");

class CONTESTTest : public ProgramFolderTest {
protected:
    CONTESTTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    }

    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        return w;
    }
    void logQsos(const QString& key, const QString& band, int count) {
        for (int i = 0; i < count; ++i)
            exec(kContest, "INSERT INTO tbllog (ccall, bband, ps2) VALUES (?, ?, ?)",
                 {QStringLiteral("DL%1AA").arg(i), band, key});
    }
    QAction* item(CONTEST* w, const char* name) {
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String(name))
                return a;
        ADD_FAILURE() << name;
        return nullptr;
    }
    QStringList captions(const QList<QAction*>& actions) {
        QStringList out;
        for (QAction* a : actions)
            out << (a->menu() ? a->menu()->title() : a->text());
        return out;
    }
};

TEST_F(CONTESTTest, StartStateAndMenus) {
    CONTEST* w = open();
    EXPECT_EQ(w->windowTitle(), "Программа для соревнований по радиосвязи на КВ от QX4VL");
    EXPECT_EQ(captions(w->menus().menuBar->actions()),
              (QStringList{"Соревнования", "Результаты", "Отчет", "В журнал", "DXCC", "Сервис",
                           "Выход"}));
    EXPECT_EQ(captions(w->menus().mnuserw->actions()),
              (QStringList{"Дата-Время ручн.", "Множители Zone ", "Множители DXCC", "Очистить базу",
                           "Очистить QTC", "Проверка", "Перевод  Win  *.txt в DOS *.txt ", "CW",
                           "CAT FT1000MP выкл"}));
    for (QAction* disabled : {w->menus().mnuQTC, w->menus().mnuprow, w->menus().mnuCAT})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
    // 33 items, then "Далее" with the other 10, in the order of the table.
    const QList<QAction*> direct = w->menus().cmbadd1->actions();
    ASSERT_EQ(direct.size(), 34);
    EXPECT_EQ(direct.last()->menu(), w->menus().mnudal);
    EXPECT_EQ(w->menus().mnudal->actions().size(), 10);
    QStringList expected;
    for (const quenta::ContestItem& i : quenta::contestItems())
        expected << QString::fromUtf16(i.caption);
    EXPECT_EQ(captions(direct.mid(0, 33)) + captions(w->menus().mnudal->actions()), expected);
    EXPECT_EQ(direct[0]->objectName(), "mnuchemp");

    EXPECT_EQ(w->entry->TXTNCALL->text(), "UA3ABC");
    EXPECT_EQ(w->entry->txttime->text(), "12:30:15");
    EXPECT_EQ(w->entry->txtdate->text(), "13.07.24");
    EXPECT_EQ(w->entry->Label4->text(), "UTC");
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "Contest");
    EXPECT_EQ(w->totals->Label1->text(), "MHz");
    for (QLineEdit* band : w->totals->cmbband)
        EXPECT_EQ(band->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(w->engine().station.bandText, "");
    EXPECT_TRUE(w->DBList1->isVisible());
    EXPECT_FALSE(w->DBGrid1->isVisible());
    EXPECT_FALSE(w->multwid->isVisible());
    EXPECT_EQ(focused(), w->entry->txtcall);
    EXPECT_TRUE(dialogs.calls().empty());
}

// The first open of a log without Quenta's objects builds them behind the one progress dialog,
// which closes when they are built; the next open builds nothing.
TEST_F(CONTESTTest, FirstOpenShowsTheBuildOfItsObjects) {
    logQsos("cqww", "14", 3);
    ProgressShownAtOnce atOnce;
    ShownProgressDialogs dialogsShown;
    CONTEST* w = open();
    EXPECT_EQ(dialogsShown.shown(), QStringList{": Подсчет итогов журнала соревнований..."});
    EXPECT_FALSE(progressDialogVisible());
    EXPECT_EQ(column(kContest,
                     "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                     "name LIKE 'quenta\\_tbllog\\_%' ESCAPE '\\'"),
              QStringList{"6"});
    dialogs.textNext("15");
    item(w, "mnucqww")->trigger();
    EXPECT_EQ(w->totals->qsotot->text(), "3");

    closeOpenForms();
    dialogsShown.clear();
    open();
    EXPECT_TRUE(dialogsShown.shown().isEmpty());
}

// The build on open shows its dialog at its first step only on a log large enough for it to take
// a second or more; on a smaller one, and for a drop of indexes alone, after the usual delay (here
// an hour: never).
TEST_F(CONTESTTest, BuildShowsItsDialogAtOnceOnlyOnALargeLog) {
    const char* kBuild = "DROP INDEX IF EXISTS quenta_tbllog_calls";
    // An index no logger uses any more.
    const char* kDrop = "CREATE INDEX idx_tbllog_ps2_bband ON tbllog (ps2, bband)";
    const struct {
        const char* name;
        int logged;          // QSOs logged before this open
        const char* change;  // what the open then has to do
        qint64 longRows;
        bool shown;
    } cases[] = {
        {"new empty log", 0, kBuild, 1, false},
        {"small log", 3, kBuild, 4, false},
        {"log of a long build", 0, kBuild, 3, true},
        {"drop alone on the same log", 0, kDrop, 3, false},
    };
    ProgressShownAfter anHour(3600 * 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logQsos("cqww", "14", c.logged);
        exec(kContest, c.change);
        LongLogsFrom longLogs(c.longRows);
        ShownProgressDialogs dialogsShown;
        open();
        EXPECT_EQ(
            dialogsShown.shown(),
            c.shown ? QStringList{": Подсчет итогов журнала соревнований..."} : QStringList{});
        closeOpenForms();
    }
}

// Contest items chosen from the menu: the prompt asked, the title and the sent exchange shown,
// the totals of the new key, and the focus on the item's band button, which chooses the band.
TEST_F(CONTESTTest, ContestItemsAskTheirPromptAndChooseTheirBand) {
    logQsos("cqww", "14", 4);
    logQsos("raem", "3,5", 2);
    CONTEST* w = open();

    dialogs.textNext("15");
    item(w, "mnucqww")->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, "Введите CQ зону  ");
    EXPECT_EQ(dialogs.calls()[0].title, "Ввод контр.номера");
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "CQ WW DX Contest");
    EXPECT_EQ(w->entry->txtrsts->text(), "15");
    EXPECT_EQ(w->entry->TXTRSTS2->text(), "4");
    EXPECT_EQ(w->totals->qsoband[3]->text(), "4");
    EXPECT_EQ(w->totals->qsotot->text(), "4");
    EXPECT_EQ(w->totals->lblmult1->text(), "Zone");
    EXPECT_EQ(focused(), w->totals->cmbband[3]);
    EXPECT_EQ(w->totals->Label1->text(), "14 MHz");
    EXPECT_EQ(w->totals->cmbband[3]->palette().color(QPalette::Base), QColor(224, 224, 224));

    dialogs.clear();
    dialogs.textNext("55N37O");
    item(w, "mnuraem")->trigger();
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "RAEM Contest");
    EXPECT_EQ(w->entry->lblrsts->text(), "003");
    EXPECT_EQ(w->entry->txtrsts->text(), "55N37O");
    EXPECT_EQ(w->totals->qsoband[1]->text(), "2");
    EXPECT_EQ(w->totals->qsoband[3]->text(), "0");
    EXPECT_EQ(focused(), w->totals->cmbband[1]);
    EXPECT_EQ(w->engine().station.bandText, "3,5");

    // "KCJ" leaves the focus, the band and the totals as they were.
    dialogs.clear();
    item(w, "mnukcj")->trigger();
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "Keymen's Club of Japan");
    EXPECT_EQ(w->totals->qsoband[1]->text(), "2");
    EXPECT_EQ(focused(), w->totals->cmbband[1]);
}

// Band buttons behave as option buttons: the focus chooses, arrows move the choice, Enter
// confirms and goes on to the call box.
TEST_F(CONTESTTest, BandButtonsByKeys) {
    CONTEST* w = open();
    w->totals->cmbband[4]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->engine().station.bandText, "21");
    EXPECT_EQ(w->engine().station.ownCallTag, "ABC");
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), w->totals->cmbband[5]);
    EXPECT_EQ(w->totals->Label1->text(), "28 MHz");
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(w->engine().station.bandText, "1,8");
    press(Qt::Key_Left);
    EXPECT_EQ(w->engine().station.bandText, "sat");
    type(w->totals->cmbband[6], "5");
    EXPECT_EQ(w->totals->cmbband[6]->text(), "sat");
    press(Qt::Key_Return);
    EXPECT_EQ(w->multwid->cmbwsego->text(), "satMHz");
    EXPECT_EQ(w->engine().station.confirmedBand, 6);
    EXPECT_EQ(focused(), w->entry->txtcall);

    // The window coming back to the front chooses no band.
    w->totals->cmbband[2]->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(w->engine().station.bandText, "sat");
}

// The multiplier window and the worked-multiplier list as the operator uses them: Enter on a
// band marks the band's worked labels, "Всего" those of every band, the menu and a click on the
// frame show and hide the window in its place, and the list follows the confirmed band.
TEST_F(CONTESTTest, MultiplierWindowAndWorkedList) {
    for (const auto& [band, mult, ps] : {std::tuple{"14", "EA", "B"}, {"7", "CT", "Z"}})
        exec(kContest,
             "INSERT INTO tbllog (ccall, ps2, bband, mult, ps) VALUES ('EA1AA', 'ea', ?, ?, ?)",
             {band, mult, ps});
    CONTEST* w = open();
    const auto colours = [w](std::initializer_list<int> boxes) {
        QStringList out;
        for (int i : boxes) {
            const QColor c = w->multwid->txtMwid[i]->palette().color(QPalette::Base);
            out << w->multwid->txtMwid[i]->text() + (c == QColor(0, 255, 0)       ? "+"
                                                     : c == QColor(192, 192, 192) ? "-"
                                                                                  : "?");
        }
        return out.join(' ');
    };
    item(w, "mnuea")->trigger();
    ASSERT_TRUE(w->multwid->isVisible());
    EXPECT_EQ(colours({0, 4, 45}), "A- B- Z-");
    press(Qt::Key_Return);
    EXPECT_EQ(colours({0, 4, 45}), "A- B+ Z-");
    QTest::mouseClick(w->multwid->cmbwsego, Qt::LeftButton);
    EXPECT_EQ(w->multwid->cmbwsego->text(), "Всего");
    EXPECT_EQ(colours({0, 4, 45}), "A- B+ Z+");
    EXPECT_EQ(focused(), w->entry->txtcall);
    QTest::mouseClick(w->multwid->cmbwsego, Qt::LeftButton);
    EXPECT_EQ(w->multwid->cmbwsego->text(), "14MHz");
    EXPECT_EQ(colours({0, 4, 45}), "A- B+ Z-");

    const QRect place = w->multwid->geometry();
    w->menus().mnumzone->trigger();
    EXPECT_FALSE(w->multwid->isVisible());
    w->menus().mnumzone->trigger();
    EXPECT_TRUE(w->multwid->isVisible());
    EXPECT_EQ(w->multwid->geometry(), place);
    QTest::mouseClick(w->multwid, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(w->multwid->isVisible());
    // Another window change does not bring it back.
    QTest::mouseClick(w->entry->cmbmod, Qt::LeftButton);
    EXPECT_FALSE(w->multwid->isVisible());

    w->menus().mnumdxcc->trigger();
    ASSERT_TRUE(w->List1->isVisible());
    const auto listed = [w] {
        QStringList out;
        for (int i = 0; i < w->List1->count(); ++i)
            out << w->List1->item(i)->text();
        return out;
    };
    EXPECT_EQ(listed(), QStringList{"EA"});
    w->totals->cmbband[2]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"CT"});
    w->menus().mnumdxcc->trigger();
    EXPECT_FALSE(w->List1->isVisible());
    EXPECT_TRUE(dialogs.calls().empty());
}

// The mode button: both reports and, in "chemp", the title follow; the band stays.
TEST_F(CONTESTTest, ModeButton) {
    CONTEST* w = open();
    retype(w->entry->lblrstr, "579");
    QTest::mouseClick(w->entry->cmbmod, Qt::LeftButton);
    EXPECT_EQ(w->entry->cmbmod->text(), "SSB");
    EXPECT_EQ(w->entry->lblrstr->text(), "59");
    EXPECT_EQ(w->entry->lblrsts->text(), "59");
    EXPECT_EQ(focused(), w->entry->txtcall);

    item(w, "mnuchemp")->trigger();
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "Чемпионат России   SSB");
    w->totals->cmbband[2]->setFocus(Qt::TabFocusReason);
    w->entry->cmbmod->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(w->totals->LBLCONTEST->text(), "Чемпионат России   CW");
    EXPECT_EQ(w->entry->lblrsts->text(), "1");
    EXPECT_EQ(w->entry->lblrstr->text(), "");
    EXPECT_EQ(w->engine().station.bandText, "7");
}

// The clock label and the clock mode item.
TEST_F(CONTESTTest, ClockReferenceAndMode) {
    CONTEST* w = open();
    QTest::mouseClick(w->entry->Label4, Qt::LeftButton);
    EXPECT_EQ(w->entry->Label4->text(), "Местное");
    w->Timer1_Timer();
    EXPECT_EQ(w->entry->txttime->text(), "15:30:15");
    w->menus().mnuawto->trigger();
    EXPECT_EQ(w->menus().mnuawto->text(), "Дата-Время авто.");
    EXPECT_EQ(w->entry->txttime->text(), "");
    retype(w->entry->txttime, "10:00:00");
    clock.advance(60);
    w->Timer1_Timer();
    EXPECT_EQ(w->entry->txttime->text(), "10:00:00");
    w->menus().mnuawto->trigger();
    w->Timer1_Timer();
    EXPECT_EQ(w->entry->txttime->text(), "15:31:15");
}

// The own callsign is stored by Enter; "Отчет" stores the contest title whole and opens the
// report window without a kind; "DXCC" opens the prefix table; "Результаты" hands the key over.
TEST_F(CONTESTTest, OwnCallsignReportAndOtherWindows) {
    CONTEST* w = open();
    retype(w->entry->TXTNCALL, "ra3xyz/p");
    EXPECT_EQ(w->entry->TXTNCALL->text(), "RA3XYZ/P");
    press(Qt::Key_Return);
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"RA3XYZ/P"});
    EXPECT_EQ(w->engine().station.ownCallTag, "XYZ/P");
    EXPECT_EQ(focused(), w->entry->txtcall);

    w->menus().cmbotchet->trigger();
    EXPECT_EQ(column(kContest, "SELECT contest FROM tbltit"), QStringList{"Contest"});
    ASSERT_TRUE(forms.find<otchet>());
    EXPECT_EQ(forms.tag("otchet"), "");
    closeNow(forms.find<otchet>());

    item(w, "mnuagcw")->trigger();
    w->menus().cmbotchet->trigger();
    EXPECT_EQ(column(kContest, "SELECT contest FROM tbltit"),
              QStringList{"AGCW Happy New Year Contest"});
    closeNow(forms.find<otchet>());

    w->menus().mnudxcc->trigger();
    EXPECT_TRUE(forms.find<dxcc1>());
    closeNow(forms.find<dxcc1>());
    w->menus().mnupol->trigger();
    EXPECT_EQ(forms.tag("CONTEST"), "agcw");
    EXPECT_TRUE(dialogs.messages().empty());
}

// "Отчет" stores the own callsign typed without Enter before it opens the report, which heads
// its files with the stored one. A call the file cannot take is named in a message and stays
// typed, and no report opens under the call stored before.
TEST_F(CONTESTTest, ReportStoresTheOwnCallsignTypedWithoutEnter) {
    CONTEST* w = open();
    retype(w->entry->TXTNCALL, "ua3xyz");
    w->menus().cmbotchet->trigger();
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});
    ASSERT_TRUE(forms.find<otchet>());
    EXPECT_EQ(forms.find<otchet>()->tcall->text(), "UA3XYZ");
    closeNow(forms.find<otchet>());
    EXPECT_TRUE(dialogs.messages().empty());

    const ShortBusyTimeout shortWait;
    retype(w->entry->TXTNCALL, "ra9abc");
    {
        HeldWriteLock otherProgram(dir(), kContest);
        w->menus().cmbotchet->trigger();
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    const QString text = dialogs.messages()[0].text;
    EXPECT_TRUE(text.startsWith("Позывной RA9ABC не записан, отчет не открыт.\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("locked")) << text.toStdString();
    EXPECT_FALSE(forms.find<otchet>());
    EXPECT_EQ(w->entry->TXTNCALL->text(), "RA9ABC");
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});

    // Once the file takes it, the report opens with it.
    w->menus().cmbotchet->trigger();
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"RA9ABC"});
    ASSERT_TRUE(forms.find<otchet>());
    EXPECT_EQ(forms.find<otchet>()->tcall->text(), "RA9ABC");
}

TEST_F(CONTESTTest, OwnCallsignThatCannotBeStoredKeepsTheWindowUntilDropped) {
    const ShortBusyTimeout shortWait;
    CONTEST* w = open();
    w->entry->TXTNCALL->setText("UA3XYZ");

    HeldWriteLock otherProgram(dir(), kContest);
    dialogs.answerNext(Answer::No);
    closeNow(w);
    ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(Then::Close, "locked"));
    ASSERT_TRUE(forms.find<CONTEST>());
    EXPECT_EQ(w->entry->TXTNCALL->text(), "UA3XYZ");

    dialogs.answerNext(Answer::Yes);
    closeNow(w);
    otherProgram.release();
    EXPECT_FALSE(forms.find<CONTEST>());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3ABC"});

    // Stored at the close, without a word, when it can be.
    dialogs.clear();
    w = open();
    w->entry->TXTNCALL->setText("UA3XYZ");
    closeNow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});
}

}  // namespace
