// Korvan's main window driven as the operator drives it: start state, entry row keys, band and
// mode buttons, menus, the conditions panel, the contest list, and a whole contest by keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "CallPaths.h"
#include "ConditionsPanel.h"
#include "CwMemoryFrame.h"
#include "KorvanNew.h"
#include "LogBreaks.h"
#include "LongLogs.h"
#include "OwnCallTag.h"
#include "ProgramFolder.h"
#include "RadioFrame.h"
#include "ReportWriters.h"
#include "StatementTrace.h"
#include "TotalsFrame.h"
#include "TypedAnew.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "frRez.h"
#include "frmNazwanieWwod.h"
#include "frmimp.h"
#include "otchet.h"

namespace {

class KorvanNewTest : public ProgramFolderTest {
protected:
    KorvanNewTest() {
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(12, 30, 15), Qt::UTC));
        setOwnCall("UA3ABC");
    }

    void setOwnCall(const QString& call) {
        exec("dbcontest.mdb", "UPDATE tbltit SET ccall = ?", {call});
    }
    void logCalls(const QStringList& calls) {
        for (const QString& call : calls)
            exec("dbcontest.mdb",
                 "INSERT INTO tbllog (ccall, bband, rstr, ddate, ttime) VALUES (?, '14', '599', "
                 "'10.03.24', '12:00')",
                 {call});
    }
    void setCatalogue(const std::vector<std::pair<QString, int>>& rows) {
        exec("dbrezultat.mdb", "DELETE FROM tblNazwanie");
        for (const auto& [name, code] : rows)
            exec("dbrezultat.mdb", "INSERT INTO tblNazwanie (Nazwanie, code) VALUES (?, ?)",
                 {name, code});
    }

    // The window shown and active, its clock stopped: tests tick it themselves.
    KorvanNew* open() {
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        return w;
    }
    QLineEdit* box(KorvanNew* w, int i) { return w->entry().txtWwod[i]; }
    QStringList texts(KorvanNew* w) {
        QStringList out;
        for (QLineEdit* b : w->entry().txtWwod)
            out << b->text();
        return out;
    }
    void choose(KorvanNew* w, const QString& name) {
        w->LblWwod_Click(17);
        const QStringList names = listEntries(w->DBList2);
        const int row = int(names.indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        const QModelIndex index = w->DBList2->model()->index(row, 0);
        QTest::mouseClick(w->DBList2->viewport(), Qt::LeftButton, {},
                          w->DBList2->visualRect(index).center());
    }
    QStringList logRows(const QString& columns) {
        return column("dbcontest.mdb", "SELECT " + columns + " FROM tbllog ORDER BY id");
    }
};

TEST_F(KorvanNewTest, StartStateAndActivation) {
    logCalls({"DL1AA", "DL2AA", "DL3AA", "DL4AA"});
    KorvanNew* w = open();
    EXPECT_EQ(w->windowTitle(), "Программа для соревнований по р/связи на КВ");
    EXPECT_LE(w->frameGeometry().width(), 1024);
    EXPECT_LE(w->height() + 30, 768);
    EXPECT_EQ(texts(w), (QStringList{"", "599", "", "599", "005", "", "", "0", "0"}));
    EXPECT_EQ(w->entry().LblBand->text(), "14 MHz");
    EXPECT_EQ(w->entry().cmbMod->text(), "CW");
    EXPECT_EQ(w->entry().cmbBand[3]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "Соренование ?");
    EXPECT_EQ(w->entry().txtNcall->text(), "UA3ABC");
    EXPECT_EQ(w->entry().txtTime->text(), "12:30:15");
    EXPECT_EQ(w->entry().txtDate->text(), "10.03.24");
    EXPECT_EQ(w->totals->txtQSO[3]->text(), "4");
    EXPECT_EQ(w->frCW->txtCWtext[1]->text(), "UA3ABC");
    EXPECT_FALSE(w->entry().txtPowtor->isVisible());
    EXPECT_FALSE(w->conditions->isVisible());
    EXPECT_FALSE(w->DBList2->isVisible());
    EXPECT_FALSE(w->frCAT->isVisible());
    EXPECT_TRUE(w->frCW->isVisible());
    EXPECT_FALSE(w->Timer2->isActive());
    // The contest code is the catalogue's first row until a contest is chosen.
    EXPECT_EQ(
        w->entry().txtWwod1_32->text(),
        column("dbrezultat.mdb", "SELECT code FROM tblNazwanie ORDER BY id LIMIT 1").value(0));
    for (QAction* item : {w->menus().mnuvur, w->menus().mnucw, w->menus().mnuper, w->menus().mnuDel,
                          w->menus().mnuCat, w->menus().mnuUslo})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    EXPECT_TRUE(dialogs.calls().empty());
}

// The report and results windows get the contest's report kind and code in their Tag.
TEST_F(KorvanNewTest, ReportResultsAndImportWindowsOpenWithTheirTags) {
    KorvanNew* w = open();
    const struct {
        QString code;
        QString kind;
    } cases[] = {{"7", "chemp"}, {"23", "chemp"}, {"45", "45"}, {"", ""}};
    for (const auto& c : cases) {
        w->entry().txtWwod1_32->setText(c.code);
        w->menus().mnuOtch->trigger();
        EXPECT_EQ(forms.tag("otchet"), c.kind) << c.code.toStdString();
        EXPECT_NE(forms.find<otchet>(), nullptr);
        w->menus().mnurez->trigger();
        EXPECT_EQ(forms.tag("frRez"), c.code);
        EXPECT_NE(forms.find<frRez>(), nullptr);
    }
    w->menus().mnuimp->trigger();
    EXPECT_NE(forms.find<frmimp>(), nullptr);
}

// The QSOs the import window stores into the contest log show in the log grid at once.
TEST_F(KorvanNewTest, ImportedQsosShowInTheGrid) {
    logCalls({"DL1A", "OK1XYZ"});
    const QString file = QDir(dir()).filePath("UA3ABC.LOG");
    ASSERT_FALSE(reports::writeFixedColumnLog(database("dbcontest.mdb"), file, ""));
    exec("dbcontest.mdb", "DELETE FROM tbllog");
    KorvanNew* w = open();
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 0);

    w->menus().mnuimp->trigger();
    frmimp* import = forms.find<frmimp>();
    ASSERT_NE(import, nullptr);
    dialogs.textNext(file);
    QTest::mouseClick(import->cmbExpo, Qt::LeftButton);
    EXPECT_EQ(import->txtkol->text(), "2");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(KorvanNewTest, FramesShowWithoutMovingTheRowOrTheGrid) {
    KorvanNew* w = open();
    const QRect call = box(w, 0)->geometry();
    const QRect grid = w->DBGrid1->geometry();
    const QSize size = w->size();
    w->menus().mnuUslo->trigger();
    w->monthClick(6);
    w->entry().txtPowtor->show();
    EXPECT_TRUE(w->conditions->isVisible());
    EXPECT_EQ(box(w, 0)->geometry(), call);
    EXPECT_EQ(w->DBGrid1->geometry(), grid);
    EXPECT_EQ(w->size(), size);
    // No frame covers the entry row or the grid.
    for (QWidget* frame : {static_cast<QWidget*>(w->conditions), static_cast<QWidget*>(w->frCAT),
                           static_cast<QWidget*>(w->frCW), static_cast<QWidget*>(w->totals)}) {
        EXPECT_FALSE(frame->geometry().intersects(grid)) << frame->objectName().toStdString();
        EXPECT_FALSE(frame->geometry().intersects(call)) << frame->objectName().toStdString();
        EXPECT_TRUE(w->rect().contains(frame->geometry())) << frame->objectName().toStdString();
    }
}

TEST_F(KorvanNewTest, EntryRowByKeys) {
    KorvanNew* w = open();
    box(w, 0)->setFocus();
    typeFocused("qz3 a-bж.c");
    EXPECT_EQ(box(w, 0)->text(), "QZ3ABC");
    typeFocused("\r");
    EXPECT_EQ(focused(), box(w, 2));
    typeFocused("x5\r");
    EXPECT_EQ(logRows("ccall || '|' || rstr2 || '|' || bband || '|' || ps1 || '|' || prf"),
              QStringList{"QZ3ABC|005|14|CW|ABC"});
    EXPECT_EQ(focused(), box(w, 0));
    EXPECT_EQ(texts(w).mid(0, 5), (QStringList{"", "599", "", "599", "002"}));

    // Enter with an empty call stays; Up goes back along the row and then to the band button.
    typeFocused("\r");
    EXPECT_EQ(focused(), box(w, 0));
    box(w, 2)->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), box(w, 1));
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), box(w, 0));
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), w->entry().cmbBand[3]);

    // The repeat marker for a call on the same band; the full stop hides it.
    box(w, 0)->setFocus();
    typeFocused("QZ3ABC");
    EXPECT_TRUE(w->entry().txtPowtor->isVisible());
    EXPECT_EQ(listEntries(w->DBList1), QStringList{"QZ3ABC"});
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), "Позывной");
    QTest::keyPress(box(w, 0), Qt::Key_Period);
    EXPECT_FALSE(w->entry().txtPowtor->isVisible());
    EXPECT_EQ(box(w, 0)->text(), "QZ3ABC");
}

// Delete, sent as X11 sends it (with a text), deletes in the entry row's fields as in any box: at
// the start, over a selection, and with Shift as a cut; also in a field at its maximum. It is no
// full stop: the repeat marker stays.
TEST_F(KorvanNewTest, DeleteDeletesInTheEntryRow) {
    logCalls({"QZ3ABC"});
    KorvanNew* w = open();
    box(w, 0)->setFocus();
    typeFocused("qz3abc");
    ASSERT_TRUE(w->entry().txtPowtor->isVisible());
    box(w, 2)->setFocus();
    typeFocused("123");
    expectDeleteAsInPlainBox(box(w, 2));
    EXPECT_TRUE(w->entry().txtPowtor->isVisible());
    ASSERT_EQ(box(w, 1)->text(), "599");  // at its maximum
    for (int i : {1, 3, 0})
        expectDeleteAsInPlainBox(box(w, i));
    EXPECT_TRUE(dialogs.messages().empty());
}

// A paste into the entry row, the own callsign or a box of the conditions panel is what the
// filter of their typed keys lets through: a callsign's characters (the exchange of type 0 and
// the panel's numbers their digits), no control character, never more than a callsign's length
// where a field of the row is filled, nor more than the three characters the report files show
// in the fields stored as the reports; the own callsign typed is bounded the same way.
TEST_F(KorvanNewTest, EntryRowAndOwnCallTakeAPasteAsTyped) {
    KorvanNew* w = open();
    QLineEdit* own = w->entry().txtNcall;
    const QString nul(QChar(0));
    const QString huge(10000, u'7');
    const struct {
        QLineEdit* box;
        bool pasted;
        QString text;
        QString want;
    } cases[] = {
        {box(w, 0), true, "qz3 a-b\tc" + nul + "\r\n", "QZ3ABC"},
        {box(w, 0), true, huge, QString(14, u'7')},
        {box(w, 0), false, "ua3abcdefghijklmno", "UA3ABCDEFGHIJK"},
        {box(w, 2), true, "1a2\t3' OR 1=1", "12311"},
        {box(w, 2), true, huge, QString(14, u'7')},
        {box(w, 1), true, huge, "777"},
        {box(w, 1), false, "5799", "579"},
        {box(w, 3), true, "5\t7" + huge, "577"},
        {box(w, 3), false, "55999", "559"},
        {box(w, 4), true, "00-1\r\n", "001"},
        {box(w, 8), true, nul + "5", "5"},
        {own, false, "ua3 abc-/p", "UA3ABC/P"},
        {own, false, "ra3abcdefghijklmno", "RA3ABCDEFGHIJK"},
        {own, true, "' OR '1'='1", "OR11"},
        {own, true, "r3a\t" + huge, "R3A77777777777"},
        {w->conditions->txtXX[2], true, "mo\r\n" + huge, "mo777777777777"},
        {w->conditions->txtXX[0], true, "3\t0 min", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + (c.pasted ? " pasted " : " typed ") +
                     c.text.left(20).toStdString());
        c.box->clear();
        c.box->setFocus();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.text);
            c.box->paste();
        } else {
            typeFocused(c.text);
        }
        EXPECT_EQ(c.box->text(), c.want);
    }
    // A report typed over the selected one replaces it.
    box(w, 3)->setText("599");
    box(w, 3)->setFocus();
    box(w, 3)->selectAll();
    typeFocused("579");
    EXPECT_EQ(box(w, 3)->text(), "579");
    EXPECT_EQ(w->engine().station.ownCall, "R3A77777777777");
    type(w->conditions->txtXX[2], "x");
    EXPECT_EQ(w->conditions->txtXX[2]->text(), "mo777777777777") << "full: no typed key";
    EXPECT_TRUE(dialogs.messages().empty());
}

// Keys typed over the selection of a full own-callsign box replace it, and Enter stores them.
TEST_F(KorvanNewTest, KeysTypedOverTheSelectionOfAFullOwnCallReplaceIt) {
    setOwnCall("");
    KorvanNew* w = open();
    QLineEdit* own = w->entry().txtNcall;
    own->setFocus();
    typeFocused("ua3abcdefghijk");
    ASSERT_EQ(own->text(), "UA3ABCDEFGHIJK");
    selectAllByKeys(own);
    typeFocused("ok1tst");
    EXPECT_EQ(own->text(), "OK1TST");
    typeFocused("\r");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"OK1TST"});
    EXPECT_EQ(w->engine().station.ownCallTag, "TST");
    EXPECT_EQ(focused(), box(w, 0));
}

TEST_F(KorvanNewTest, OwnCallTagMessageAndTheOwnCallBox) {
    setOwnCall("QX4");
    KorvanNew* w = open();
    box(w, 0)->setFocus();
    typeFocused("D");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Введите СВОЙ позывной . ( >= 5 знаков )");
    EXPECT_EQ(box(w, 0)->text(), "D");

    // The keys stay in the box; Enter takes the call, stores it and goes on to the call box.
    w->entry().txtNcall->setFocus();
    w->entry().txtNcall->end(false);
    typeFocused("vl");
    EXPECT_EQ(w->entry().txtNcall->text(), "QX4VL");
    EXPECT_EQ(focused(), w->entry().txtNcall);
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"QX4"});
    typeFocused("\r");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"QX4VL"});
    EXPECT_EQ(w->frCW->txtCWtext[1]->text(), "QX4VL");
    EXPECT_EQ(w->engine().station.ownCallTag, "VL");
    EXPECT_EQ(focused(), box(w, 0));
    dialogs.clear();
    typeFocused("Q");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A new operator types the own call key by key; the tag is the one Morvane stores for it.
TEST_F(KorvanNewTest, TheOwnCallTypedByANewOperatorGivesMorvanesTag) {
    struct Case {
        const char* typed;
        const char* tag;  // empty: too short for a tag
    };
    const Case cases[] = {
        {"ua3xyz", "XYZ"},     {"qx4vl", "VL"}, {"ra3aa/p", "AA/P"},
        {"rk3abc/m", "ABC/M"}, {"qx4v", ""},    {"r3a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setOwnCall("");
        KorvanNew* w = open();
        w->entry().txtNcall->setFocus();
        typeFocused(c.typed);
        const QString call = QString(c.typed).toUpper();
        EXPECT_EQ(w->entry().txtNcall->text(), call);
        EXPECT_EQ(focused(), w->entry().txtNcall);
        typeFocused("\r");
        EXPECT_EQ(w->engine().station.ownCallTag, c.tag);
        if (call.size() >= 5) {
            EXPECT_EQ(w->engine().station.ownCallTag, stationlog::ownCallTag(call));
        }
        EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{call});
        EXPECT_EQ(w->frCW->txtCWtext[1]->text(), call);
        EXPECT_EQ(focused(), box(w, 0));
        closeOpenForms();
    }
}

TEST_F(KorvanNewTest, LeavingTheOwnCallBoxTakesTheCallWhereTheFocusGoes) {
    setOwnCall("");
    KorvanNew* w = open();
    w->entry().txtNcall->setFocus();
    typeFocused("UA3XYZ");
    QTest::mouseClick(box(w, 2), Qt::LeftButton);
    EXPECT_EQ(focused(), box(w, 2));
    EXPECT_EQ(w->engine().station.ownCallTag, "XYZ");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});

    // Once the tag is set, an edit of the own call waits for the next store of the row.
    w->entry().txtNcall->setFocus();
    typeFocused("A\r");
    EXPECT_EQ(w->engine().station.ownCallTag, "XYZ");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});
    EXPECT_EQ(focused(), w->entry().txtNcall);
}

TEST_F(KorvanNewTest, BandAndModeButtons) {
    KorvanNew* w = open();
    w->entry().cmbBand[5]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->entry().LblBand->text(), "28 MHz");
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), w->entry().cmbBand[0]);
    EXPECT_EQ(w->entry().LblBand->text(), "1,8 MHz");
    press(Qt::Key_Left);
    EXPECT_EQ(w->entry().LblBand->text(), "28 MHz");
    type(w->entry().cmbBand[5], "7");
    EXPECT_EQ(w->entry().cmbBand[5]->text(), "28");
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), box(w, 0));

    // Coming back to the window is no band choice.
    w->engine().station.sameBand = false;
    w->entry().cmbBand[2]->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(w->entry().LblBand->text(), "28 MHz");
    QTest::mouseClick(w->entry().cmbBand[1], Qt::LeftButton);
    EXPECT_EQ(w->entry().LblBand->text(), "3,5 MHz");
    EXPECT_EQ(focused(), box(w, 0));

    w->entry().cmbMod->click();
    EXPECT_EQ(w->entry().cmbMod->text(), "SSB");
    EXPECT_EQ(box(w, 1)->text(), "59");
    EXPECT_EQ(box(w, 3)->text(), "59");
    EXPECT_EQ(focused(), box(w, 0));
}

// The radio's port missing: a band choice asks one message, not one per block of the band
// preset, and the box giving the focus back to the band button is no second choice.
TEST_F(KorvanNewTest, ABandChoiceWithTheRadioMissingAsksOnce) {
    KorvanNew* w = open();
    dialogs.showBoxes(true);
    w->menus().mnuCat->trigger();
    const QString missing = QStringLiteral("No such file or directory");
    serialPorts.failOpening("COM2", missing);

    QTest::mouseClick(w->entry().cmbBand[1], Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith(missing));
    EXPECT_EQ(w->entry().LblBand->text(), "3,5 MHz");
    EXPECT_EQ(serialPorts.timeline(), QStringList{"open COM2 failed: " + missing});

    // The next choice asks again, once.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->entry().cmbBand[4]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->entry().LblBand->text(), "21 MHz");
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(serialPorts.timeline().size(), 2);
}

TEST_F(KorvanNewTest, ManualClockAndSerialCheck) {
    KorvanNew* w = open();
    w->Timer1->start();
    w->menus().mnuruch->trigger();
    EXPECT_FALSE(w->Timer1->isActive());
    retype(w->entry().txtTime, "09:15:00");
    retype(w->entry().txtDate, "01.02.24");
    box(w, 0)->setFocus();
    typeFocused("DL1ABC\r5\r");
    EXPECT_EQ(logRows("ddate || ' ' || ttime"), QStringList{"01.02.24 09:15"});
    w->menus().mnuruch->trigger();
    EXPECT_TRUE(w->Timer1->isActive());

    w->menus().mnunrqso->trigger();
    EXPECT_TRUE(w->Timer2->isActive());
    logCalls({"K1AA", "K2AA"});
    w->Timer2_Timer();
    EXPECT_EQ(box(w, 4)->text(), "004");
    w->menus().mnunrqso->trigger();
    EXPECT_FALSE(w->Timer2->isActive());
}

TEST_F(KorvanNewTest, ConditionsPanel) {
    setCatalogue({{"Field Day", 76}});
    KorvanNew* w = open();
    w->menus().mnuUslo->trigger();
    ConditionsPanel* p = w->conditions;
    // Letters are dropped from the number boxes, but not from the fixed part of "RST + ".
    for (int i : {0, 1, 3, 4}) {
        p->txtXX[i]->setFocus();
        p->txtXX[i]->end(false);
        typeFocused("a1");
        EXPECT_TRUE(p->txtXX[i]->text().endsWith("1")) << i;
        EXPECT_FALSE(p->txtXX[i]->text().endsWith("a1")) << i;
    }
    retype(p->txtXX[2], "ab");
    EXPECT_EQ(p->txtXX[2]->text(), "ab");

    p->Check1[2]->click();  // "Через" with "Диапазонам"
    EXPECT_EQ(w->engine().rules.repeatRule, 3);
    EXPECT_EQ(focused(), box(w, 0));
    retype(p->txtXX[0], "15");
    retype(p->txtXX[2], "25");
    p->Option1[1]->click();
    EXPECT_EQ(w->engine().rules.fixedPart, "25");
    EXPECT_EQ(box(w, 4)->text(), "25");
    retype(p->txtXX[2], "30");
    p->Option1[0]->click();
    EXPECT_EQ(w->engine().rules.fixedPart, "25");
    EXPECT_EQ(box(w, 4)->text(), "001");

    // Closing with an unknown name: the name shows, the code empties, the row keeps its name.
    retype(p->TXTNAZW, "My own test");
    p->cmbWyh_0->click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "My own test");
    EXPECT_EQ(w->entry().txtWwod1_32->text(), "");
    EXPECT_EQ(w->engine().rules.repeatInterval, "15");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT contest FROM tbltit"), QStringList{""});
    EXPECT_EQ(focused(), box(w, 0));
    w->menus().mnuUslo->trigger();
    retype(p->TXTNAZW, "Field Day");
    p->cmbWyh_0->click();
    EXPECT_EQ(w->entry().txtWwod1_32->text(), "76");

    // The radio frame's "X" only hides the frame.
    w->frCAT->show();
    w->frCAT->cmbWyh_1->click();
    EXPECT_FALSE(w->frCAT->isVisible());
    EXPECT_EQ(w->entry().txtWwod1_32->text(), "76");
}

TEST_F(KorvanNewTest, MonthListsAndTheChoiceOfAContest) {
    setCatalogue({{"Zulu", 136},
                  {"Alpha", 84},
                  {"Mike", 62},
                  {"Echo", 18},
                  {"Kilo", 81},
                  {"India", 86},
                  {"Bravo", 85},
                  {"Oscar", 7},
                  {"A contest of thirty characters", 76}});
    KorvanNew* w = open();
    w->monthClick(6);  // July
    EXPECT_TRUE(w->DBList2->isVisible());
    EXPECT_EQ(listEntries(w->DBList2), (QStringList{"Alpha", "Bravo", "India", "Kilo", "Zulu"}));
    w->monthClick(9);  // October lists 62 twice
    EXPECT_EQ(listEntries(w->DBList2), (QStringList{"Kilo", "Mike"}));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "Соренование ?");

    // Moving through the list applies nothing; Enter on the current entry does.
    w->LblWwod_Click(17);
    EXPECT_EQ(listEntries(w->DBList2).size(), 9);
    w->DBList2->setFocus();
    w->DBList2->setCurrentIndex(w->DBList2->model()->index(0, 0));
    press(Qt::Key_Down);
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "Соренование ?");
    press(Qt::Key_Return);
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "Alpha");
    EXPECT_EQ(w->entry().txtWwod1_32->text(), "84");
    EXPECT_FALSE(w->DBList2->isVisible());
    EXPECT_EQ(focused(), box(w, 0));

    choose(w, "A contest of thirty characters");
    EXPECT_EQ(w->entry().LblWwod[17]->text(), "A contest of thirty characters");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT contest FROM tbltit"),
              QStringList{"A contest of thirty chara"});
    EXPECT_EQ(w->entry().LblWwod[3]->text(), "Dxcc");
    EXPECT_EQ(w->entry().LblWwod[5]->text(), "Очки");

    // The VHF preset renames the band buttons; a code without a preset keeps them.
    dialogs.textNext("KO85TS");
    choose(w, "Zulu");
    EXPECT_EQ(w->entry().cmbBand[4]->text(), "432");
    choose(w, "Echo");
    EXPECT_EQ(w->entry().txtWwod1_32->text(), "18");
    EXPECT_EQ(w->entry().cmbBand[5]->text(), "1296");
}

// The 160 m preset chooses band button 0 as a band button's focus does: the radio follows.
TEST_F(KorvanNewTest, TheTopBandPresetTunesTheRadioToTheFirstBand) {
    setCatalogue({{"Top band", 15}, {"Field Day", 76}});
    KorvanNew* w = open();
    w->menus().mnuCat->trigger();
    ASSERT_TRUE(w->frCAT->isVisible());
    w->entry().cmbMod->click();  // SSB
    serialPorts.clear();
    dialogs.textNext("UA");
    choose(w, "Top band");
    EXPECT_EQ(serialPorts.timeline(),
              (QStringList{"open COM2 4800,N,8,2", "write 00 40 18 00 0A", "close COM2",
                           "open COM2 4800,N,8,2", "write 00 00 00 00 0C", "close COM2",
                           "open COM2 4800,N,8,2", "write 01 00 00 00 8C", "close COM2"}));
    EXPECT_EQ(w->entry().LblBand->text(), "1,8 MHz");
    EXPECT_EQ(w->entry().cmbBand[0]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_NE(w->entry().cmbBand[3]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_FALSE(w->engine().station.sameBand);  // a change from 14 MHz
    EXPECT_EQ(w->engine().rules.fixedPart, "UA");
    EXPECT_EQ(focused(), box(w, 0));

    // A contest without that setting leaves the band and the radio alone; with the radio frame
    // hidden the preset still chooses the band but sends nothing.
    serialPorts.clear();
    choose(w, "Field Day");
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
    w->entry().cmbBand[2]->setFocus(Qt::TabFocusReason);
    w->menus().mnuCat->trigger();
    serialPorts.clear();
    dialogs.textNext("UA");
    choose(w, "Top band");
    EXPECT_EQ(w->entry().LblBand->text(), "1,8 MHz");
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(KorvanNewTest, OwnStationRowIsMadeWhenMissing) {
    exec("dbcontest.mdb", "DELETE FROM tbltit");
    setCatalogue({{"Field Day", 76}});
    KorvanNew* w = open();
    EXPECT_EQ(w->entry().txtNcall->text(), "");
    w->entry().txtNcall->setText("R3A/");
    w->entry().txtNcall->setFocus();
    typeFocused("P\r");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList{"R3A/P"});
    retype(w->entry().txtNcall, "R3A/M");
    choose(w, "Field Day");
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall || '|' || contest FROM tbltit"),
              QStringList{"R3A/M|Field Day"});
}

// The first open of a contest log without its kept totals shows how far their build is and
// closes the dialog when they are built; the totals then show the log. The next open builds
// nothing.
TEST_F(KorvanNewTest, FirstOpenShowsTheTotalsBuild) {
    logCalls({"DL1ABC", "K1AB", "UA3AA"});
    ProgressShownAtOnce atOnce;
    ShownProgressDialogs dialogsShown;
    KorvanNew* w = open();
    EXPECT_EQ(dialogsShown.shown(), QStringList{": Подсчет итогов журнала соревнований..."});
    EXPECT_FALSE(progressDialogVisible());
    EXPECT_EQ(w->totals->txtQSO[3]->text(), "3");

    closeOpenForms();
    dialogsShown.clear();
    open();
    EXPECT_TRUE(dialogsShown.shown().isEmpty());
}

// The build on open shows its dialog at its first step only on a log large enough for it to take
// a second or more; on a smaller one, and for a drop of indexes alone, after the usual delay (here
// an hour: never).
TEST_F(KorvanNewTest, BuildShowsItsDialogAtOnceOnlyOnALargeLog) {
    const char* kBuild = "DROP INDEX IF EXISTS idx_tbllog_bband";
    // An index no logger uses any more.
    const char* kDrop = "CREATE INDEX idx_tbllog_ps2_bband ON tbllog (ps2, bband)";
    const struct {
        const char* name;
        QStringList logged;  // before this open
        const char* change;  // what the open then has to do
        qint64 longRows;
        bool shown;
    } cases[] = {
        {"new empty log", {}, kBuild, 1, false},
        {"small log", {"DL1ABC", "K1AB", "UA3AA"}, kBuild, 4, false},
        {"log of a long build", {}, kBuild, 3, true},
        {"drop alone on the same log", {}, kDrop, 3, false},
    };
    ProgressShownAfter anHour(3600 * 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logCalls(c.logged);
        exec("dbcontest.mdb", c.change);
        LongLogsFrom longLogs(c.longRows);
        ShownProgressDialogs dialogsShown;
        open();
        EXPECT_EQ(
            dialogsShown.shown(),
            c.shown ? QStringList{": Подсчет итогов журнала соревнований..."} : QStringList{});
        closeOpenForms();
    }
}

TEST_F(KorvanNewTest, ContestByKeys) {
    setCatalogue({{"IARU Field Day", 76}});
    KorvanNew* w = open();
    choose(w, "IARU Field Day");
    ASSERT_EQ(w->entry().txtWwod1_32->text(), "76");

    auto qso = [&](const QString& call, const QString& exchange) {
        box(w, 0)->setFocus();
        typeFocused(call + "\r" + exchange + "\r");
    };
    qso("DL1ABC", "1");
    qso("K1ABC", "2");
    qso("DL2XYZ", "3");
    qso("DL1ABC", "4");  // repeat on 14
    qso("UA3XYZ", "5");
    qso("K1ABC", "6");  // repeat
    w->entry().cmbBand[4]->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    qso("DL1ABC", "7");  // new on 21
    qso("DL3AAA", "8");
    qso("JA1ABC", "9");
    qso("JA1ABC", "10");  // repeat

    EXPECT_EQ(logRows("ccall || '|' || bband || '|' || rstr2 || '|' || rsts2 || '|' || mult || "
                      "'|' || point"),
              (QStringList{"DL1ABC|14|001|001|DL|2", "K1ABC|14|002|002|K|3", "DL2XYZ|14|003|003||2",
                           "DL1ABC|14|004|004||0", "UA3XYZ|14|005|005|UA|2", "K1ABC|14|006|006||0",
                           "DL1ABC|21|007|007|DL|2", "DL3AAA|21|008|008||2",
                           "JA1ABC|21|009|009|JA|3", "JA1ABC|21|010|010||0"}));
    EXPECT_EQ(w->totals->txtQSO[3]->text(), "6");
    EXPECT_EQ(w->totals->txtQSO[4]->text(), "4");
    EXPECT_EQ(w->totals->txtQSO[6]->text(), "10");
    EXPECT_EQ(w->totals->TxtDxccBand[3]->text(), "3");
    EXPECT_EQ(w->totals->TxtDxccBand[4]->text(), "2");
    EXPECT_EQ(w->totals->TxtDxccBand[6]->text(), "5");
    EXPECT_EQ(box(w, 4)->text(), "011");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(KorvanNewTest, CatalogueEditor) {
    setCatalogue({{"Bravo", 20}, {"Alpha", 10}, {"Alpha", 11}});
    KorvanNew* w = open();
    w->menus().mnunaz->trigger();
    auto* editor = forms.find<frmNazwanieWwod>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_EQ(editor->windowTitle(), "Form1");
    EXPECT_EQ(editor->Text1->text(), "20");
    EXPECT_EQ(listEntries(editor->DBList1), (QStringList{"Alpha", "Alpha", "Bravo"}));
    editor->DBList1_Click("Alpha");
    EXPECT_EQ(editor->Text1->text(), "10");

    retype(editor->Text2, "Charlie");
    editor->Command2->click();
    EXPECT_EQ(listEntries(editor->DBList1), (QStringList{"Alpha", "Bravo", "Charlie"}));

    editor->Command1->click();
    EXPECT_EQ(editor->Text1->text(), "");
    retype(editor->Text1, "12a");
    retype(editor->Text2, "Delta");
    editor->Command2->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(column("dbrezultat.mdb", "SELECT count(*) FROM tblNazwanie"), QStringList{"3"});
    retype(editor->Text1, "140");
    editor->Command2->click();
    EXPECT_EQ(column("dbrezultat.mdb", "SELECT code FROM tblNazwanie WHERE Nazwanie = 'Delta'"),
              QStringList{"140"});
    // The list of the main window takes the new name at its next refill.
    w->LblWwod_Click(17);
    EXPECT_TRUE(listEntries(w->DBList2).contains("Delta"));
}

// Whatever changes under a call in the call box, the row shows and Enter stores what the same
// call typed anew after the change shows and stores: a band clicked, the mode with repeats per
// band and mode, a repeat rule's check box, the conditions panel closed on another contest, the
// repeat interval, the log cleared, and another program's store found by the window.
TEST_F(KorvanNewTest, ACallIsDecidedAgainWhenItsRulesOrTheLogChange) {
    setCatalogue({{"Test", 999}, {"Field Day", 76}});
    const auto logRow = [this](const char* mode) {
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, bband, rstr, ddate, ttime) VALUES ('OK2B01', '14', ?, "
             "'10.03.24', '12:00')",
             {mode});
    };
    using Step = std::function<void(KorvanNew*)>;
    const Step none = [](KorvanNew*) {};
    const auto check = [](int box) {
        return [box](KorvanNew* w) {
            w->menus().mnuUslo->trigger();
            w->conditions->Check1[box]->click();
        };
    };
    const struct {
        const char* what;
        const char* logged;  // the mode of the QSO logged with the call on 14; empty: none
        Step setUp;          // before the call is typed
        const char* before;  // the marker the call is typed with
        Step change;
        const char* after;  // the marker once the change has decided the call
    } cases[] = {
        {"band clicked, a preset with repeats per band", "599",
         [this](KorvanNew* w) { choose(w, "Field Day"); }, "ПОВТОР",
         [](KorvanNew* w) { QTest::mouseClick(w->entry().cmbBand[4], Qt::LeftButton); }, "-"},
        {"mode clicked, repeats per band and mode", "599", check(1), "ПОВТОР",
         [](KorvanNew* w) { w->entry().cmbMod->click(); }, "-"},
        {"repeat rule's check box", "59", none, "ПОВТОР", check(1), "-"},
        {"conditions panel closed on another contest", "", none, "-",
         [](KorvanNew* w) {
             w->menus().mnuUslo->trigger();
             retype(w->conditions->TXTNAZW, "Field Day");
             w->conditions->cmbWyh_0->click();
         },
         "-"},
        {"repeat interval", "599", check(2), "ПОВТОР",
         [](KorvanNew* w) { retype(w->conditions->txtXX[0], "20"); }, "-"},
        {"log cleared", "599", none, "ПОВТОР",
         [this](KorvanNew* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->menus().mnuDel->trigger();
         },
         "-"},
        {"another program's store, half-second check", "", none, "-",
         [&](KorvanNew* w) {
             logRow("599");
             w->Timer2_Timer();
         },
         "ПОВТОР"},
        {"another program's store, window activated", "", none, "-",
         [&](KorvanNew* w) {
             logRow("599");
             w->Form_Activate();
         },
         "ПОВТОР"},
        {"another program's store, the operator back from that program", "", none, "-",
         [&](KorvanNew* w) {
             logRow("599");
             comeBackFrom(w);
         },
         "ПОВТОР"},
        {"another program's correction of the band, the operator back from it", "599", none,
         "ПОВТОР",
         [this](KorvanNew* w) {
             execElsewhere("dbcontest.mdb", "UPDATE tbllog SET bband = '21'");
             comeBackFrom(w);
         },
         "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the row shows after the change and the row Enter stores; `anew`: the call is
        // typed again after the change.
        const auto run = [&](bool anew) -> CallOutcome {
            exec("dbcontest.mdb", "DELETE FROM tbllog");
            if (*c.logged)
                logRow(c.logged);
            dialogs.clear();
            KorvanNew* w = open();
            c.setUp(w);
            box(w, 0)->setFocus();
            typeFocused("OK2B01");
            const auto marker = [w] { return w->entry().txtPowtor->isVisible() ? "ПОВТОР" : "-"; };
            EXPECT_EQ(marker(), std::string(c.before));
            c.change(w);
            if (focused() != box(w, 0))
                QTest::mouseClick(box(w, 0), Qt::LeftButton);
            if (anew) {
                box(w, 0)->selectAll();
                typeFocused("OK2B01");
            }
            EXPECT_EQ(marker(), std::string(c.after));
            QStringList grid;
            for (int r = 0; r < w->DBGrid1->model()->rowCount(); ++r)
                grid << w->DBGrid1->model()->index(r, 0).data().toString();
            const QString line =
                QStringList{marker(), texts(w).mid(5).join(u','), box(w, 2)->text(),
                            listEntries(w->DBList1).join(u','), grid.join(u',')}
                    .join(u'|');
            typeFocused("\r5\r");
            const QString stored = lastContestQso(
                {"ccall", "bband", "rstr", "rstr2", "mult", "ps", "point", "point2"});
            expectNoErrorBox(dialogs);
            closeOpenForms();
            return {line.toStdString(), stored.toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(stored.substr(0, 6), "OK2B01");
    }
}

// A log that cannot be read is told once by the checks the operator did not ask for: keys in
// the call field, each followed by a return to the window (as closing a box is), whose check
// reads only the kept totals, while other reads of the log may still work, and while another
// program changes the file elsewhere. Enter tells its own failure. Once the failed reads worked
// again, or prepare again after the log's schema changed (a repair that no key has read yet), the
// next break is told once more. No key is lost after the box. With no failure remembered, no key
// reads the schema.
TEST_F(KorvanNewTest, AnUnreadableLogIsToldOnceUntilItIsReadAgain) {
    for (const LogBreak& c : kLogBreaks) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        KorvanNew* w = open();
        const auto errorBoxes = [this] {
            int boxes = 0;
            for (const auto& m : dialogs.messages())
                boxes += m.title == "Ошибка !!!" ? 1 : 0;
            return boxes;
        };
        const auto keysAndReturns = [&](const QString& keys) {
            box(w, 0)->setFocus();
            box(w, 0)->clear();
            for (const QChar key : keys) {
                typeFocused(QString(key));
                comeBackFrom(w);
            }
        };
        const auto expectNoSchemaRead = [&] {
            const StatementTrace trace(db::open(dir(), "dbcontest.mdb"));
            ASSERT_TRUE(trace.ok());
            keysAndReturns("sm5ab");
            EXPECT_FALSE(trace.statements().isEmpty());
            EXPECT_EQ(trace.count("schema_version"), 0)
                << trace.statements().join('\n').toStdString();
        };
        box(w, 0)->setFocus();
        typeFocused("dl1abc\r5\r");
        ASSERT_EQ(errorBoxes(), 0);
        expectNoSchemaRead();
        execElsewhere("dbcontest.mdb", c.broken);

        keysAndReturns("ja1ab");
        EXPECT_EQ(errorBoxes(), 1);
        EXPECT_TRUE(!dialogs.messages().empty() && dialogs.messages()[0].text.contains(c.said))
            << (dialogs.messages().empty() ? "" : dialogs.messages()[0].text.toStdString());
        EXPECT_EQ(box(w, 0)->text(), "JA1AB");
        for (const LogChange& change : kUnrelatedChanges) {
            SCOPED_TRACE(change.what);
            for (const QString& sql : statementsOf(change, "tbllog_band_totals"))
                execElsewhere("dbcontest.mdb", sql);
            keysAndReturns("ja1ab");
            EXPECT_EQ(errorBoxes(), 1);
        }

        // Enter in the exchange field: the operator asked for the store.
        QTest::mouseClick(box(w, 2), Qt::LeftButton);
        typeFocused("7\r");
        EXPECT_EQ(errorBoxes(), 2);
        EXPECT_EQ(box(w, 0)->text(), "JA1AB");
        keysAndReturns("ua1a");
        EXPECT_EQ(errorBoxes(), 2);

        // The log back, and a call typed: its reads of the log work.
        execElsewhere("dbcontest.mdb", c.repaired);
        keysAndReturns("dl1ab");
        EXPECT_EQ(errorBoxes(), 2);
        expectNoSchemaRead();
        execElsewhere("dbcontest.mdb", c.broken);
        keysAndReturns("ok1ab");
        EXPECT_EQ(errorBoxes(), 3);
        EXPECT_EQ(box(w, 0)->text(), "OK1AB");

        // The log back, and only returns to the window: the failed reads do not run again.
        execElsewhere("dbcontest.mdb", c.repaired);
        comeBackFrom(w);
        comeBackFrom(w);
        execElsewhere("dbcontest.mdb", c.broken);
        keysAndReturns("sp1ab");
        EXPECT_EQ(errorBoxes(), 4);
        EXPECT_EQ(box(w, 0)->text(), "SP1AB");

        execElsewhere("dbcontest.mdb", c.repaired);
        closeOpenForms();
    }
}

// Backspace corrects the exchange of a repeat: the marker stays shown, and the repeat is stored
// with no marks and 0 points. The full stop is the operator's own reset: the repeat is then
// stored with its points. A QSO that is no repeat keeps its marks through the correction.
TEST_F(KorvanNewTest, BackspaceInTheExchangeLeavesTheRepeatAsDecided) {
    setCatalogue({{"Test", 999}, {"CQ WW", 20}});
    const struct {
        const char* what;
        const char* call;
        const char* keys;  // typed into the exchange field after the call's Enter
        bool marker;       // the repeat marker before the exchange's Enter
        const char* stored;
    } cases[] = {
        {"a repeat corrected", "UA9IH", "\b\b18", true, "UA9IH|18|||0"},
        {"a repeat reset by the full stop", "UA9IH", ".", false, "UA9IH|18|||3"},
        {"no repeat corrected", "SP2MDU", "\b\b15", false, "SP2MDU|15||15|1"},
        {"no repeat as guessed", "SP2MDU", "", false, "SP2MDU|15||15|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, bband, rstr, rstr2, ps, ddate, ttime) VALUES ('UA9IH', "
             "'14', '599', '18', '18', '10.03.24', '12:00')");
        dialogs.clear();
        KorvanNew* w = open();
        dialogs.textNext("16");
        choose(w, "CQ WW");
        box(w, 0)->setFocus();
        typeFocused(QString::fromLatin1(c.call) + "\r");
        ASSERT_EQ(focused(), box(w, 2));
        typeFocused(QString::fromLatin1(c.keys));
        EXPECT_EQ(w->entry().txtPowtor->isVisible(), c.marker);
        typeFocused("\r");
        EXPECT_EQ(lastContestQso({"ccall", "rstr2", "mult", "ps", "point"}), c.stored);
        expectNoErrorBox(dialogs);
        closeOpenForms();
    }
}

// A spot picked from the band map during a QSO starts a new one: nothing typed for the station
// before stays in the exchange field. It is empty, so Enter stores nothing, or holds the picked
// call's own guess where the contest has one.
TEST_F(KorvanNewTest, ASpotPickedDuringAQsoTakesNothingOfTheStationBefore) {
    setCatalogue({{"Test", 999}, {"CQ WW", 20}});
    const struct {
        const char* contest;  // none: the start values, a serial exchange
        const char* exchange;
        const char* shown;  // the exchange field after the pick
        QStringList stored;
    } cases[] = {
        {"", "033", "", {}},
        {"CQ WW", "33", "15", {"OK1XYZ|15||15|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contest);
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        // A store takes the worked station off the map.
        exec("dbrezultat.mdb", "DELETE FROM tbldx");
        exec("dbrezultat.mdb",
             "INSERT INTO tbldx (ccall, mesto, bband) VALUES ('OK1XYZ', '1402500', 'CW')");
        dialogs.clear();
        KorvanNew* w = open();
        if (*c.contest) {
            dialogs.textNext("16");
            choose(w, c.contest);
        }
        w->menus().mnuCat->trigger();
        box(w, 0)->setFocus();
        typeFocused("ua9xx\r");
        box(w, 2)->selectAll();
        typeFocused(c.exchange);
        ASSERT_EQ(box(w, 2)->text(), c.exchange);

        QTableView* map = w->frCAT->DBGrid2;
        ASSERT_TRUE(map->isVisible());
        ASSERT_EQ(map->model()->rowCount(), 1);
        const QPoint spot = map->visualRect(map->model()->index(0, 0)).center();
        QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(map->viewport(), Qt::LeftButton, {}, spot);
        EXPECT_EQ(box(w, 0)->text(), "OK1XYZ");
        EXPECT_EQ(box(w, 2)->text(), c.shown);
        ASSERT_EQ(focused(), box(w, 0));
        typeFocused("\r\r");
        EXPECT_EQ(logRows("ccall || '|' || rstr2 || '|' || mult || '|' || ps || '|' || point"),
                  c.stored);
        closeOpenForms();
    }
}

// A contest chosen from the list empties the call box, and the marker and the marks of the
// call it held go with it: nothing of that call is shown over the empty box or stored with the
// next call typed there.
TEST_F(KorvanNewTest, ChoosingAContestEmptiesTheCallWithItsMarkerAndMarks) {
    setCatalogue({{"Test", 999}, {"Field Day", 76}});
    logCalls({"OK2B01"});
    const struct {
        const char* call;
        const char* row;  // fields 0, 2, 5, 6, 7 before the choice
        bool repeat;
    } cases[] = {
        {"OK2B01", "OK2B01,,,,0", true},
        {"DL1ABC", "DL1ABC,,DL,,1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        KorvanNew* w = open();
        box(w, 0)->setFocus();
        typeFocused(c.call);
        const auto fields = [&] {
            const QStringList t = texts(w);
            return QStringList{t[0], t[2], t[5], t[6], t[7]}.join(u',');
        };
        EXPECT_EQ(fields(), c.row);
        EXPECT_EQ(w->entry().txtPowtor->isVisible(), c.repeat);
        choose(w, "Field Day");
        EXPECT_EQ(fields(), ",,,,0");
        EXPECT_FALSE(w->entry().txtPowtor->isVisible());
        EXPECT_EQ(focused(), box(w, 0));
        closeOpenForms();
    }
}

// An exchange typed over the CQ zone the call's analysis expects stays when the call is decided
// again, and the marks and points follow it: the row Enter stores after the change is the row
// stored when the call and its exchange are typed anew after the change.
TEST_F(KorvanNewTest, ATypedExchangeStaysWhenTheCallIsDecidedAgain) {
    setCatalogue({{"Test", 999}, {"CQ WW", 20}, {"IARU", 19}});
    const auto logRow = [this](const char* call, const char* zone, const char* mode) {
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, bband, rstr, rstr2, ps, ddate, ttime) VALUES (?, '14', ?, "
             "?, ?, '10.03.24', '12:00')",
             {call, mode, zone, zone});
    };
    using Step = std::function<void(KorvanNew*)>;
    const struct {
        const char* what;
        const char* logged;  // a QSO of DL1ABC on 14 in SSB logged first
        Step change;
        const char* stored;  // rstr2, mult, ps and point of the row stored
    } cases[] = {
        {"band clicked", "",
         [](KorvanNew* w) { QTest::mouseClick(w->entry().cmbBand[4], Qt::LeftButton); },
         "15||15|1"},
        {"mode clicked", "", [](KorvanNew* w) { w->entry().cmbMod->click(); }, "15||15|1"},
        {"repeat rule's check box", "DL1ABC",
         [](KorvanNew* w) {
             w->menus().mnuUslo->trigger();
             w->conditions->Check1[1]->click();
         },
         "15|DL||1"},
        {"conditions panel closed on another contest", "",
         [](KorvanNew* w) {
             w->menus().mnuUslo->trigger();
             retype(w->conditions->TXTNAZW, "IARU");
             w->conditions->cmbWyh_0->click();
         },
         "15|DL||1"},
        {"log cleared", "DL1ABC",
         [this](KorvanNew* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->menus().mnuDel->trigger();
         },
         "15||15|1"},
        {"another program's store, half-second check", "",
         [&](KorvanNew* w) {
             logRow("EA8AA", "15", "599");
             w->Timer2_Timer();
         },
         "15|||1"},
        {"another program's store, window active again", "",
         [&](KorvanNew* w) {
             logRow("EA8AA", "15", "599");
             comeBackFrom(w);
         },
         "15|||1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `anew`: the call is typed again after the change, and its exchange after it.
        const auto run = [&](bool anew) -> CallOutcome {
            exec("dbcontest.mdb", "DELETE FROM tbllog");
            if (*c.logged)
                logRow(c.logged, "14", "59");
            dialogs.clear();
            KorvanNew* w = open();
            dialogs.textNext("16");
            choose(w, "CQ WW");
            // The zone typed over the expected one (Backspace would also take the marks away).
            const auto typeQso = [&] {
                typeFocused("dl1abc\r");
                box(w, 2)->selectAll();
                typeFocused("15");
            };
            box(w, 0)->setFocus();
            if (anew)
                typeFocused("dl1abc");
            else
                typeQso();
            c.change(w);
            if (anew) {
                QTest::mouseClick(box(w, 0), Qt::LeftButton);
                box(w, 0)->selectAll();
                typeQso();
            }
            EXPECT_EQ(box(w, 2)->text(), "15");
            const QString line = texts(w).mid(5).join(u',');
            if (focused() != box(w, 2))
                QTest::mouseClick(box(w, 2), Qt::LeftButton);
            typeFocused("\r");
            const QString stored =
                lastContestQso({"ccall", "rstr2", "mult", "ps", "point", "bband", "rstr"});
            expectNoErrorBox(dialogs);
            closeOpenForms();
            return {line.toStdString(), stored.toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(stored.substr(0, 7 + std::strlen(c.stored)), "DL1ABC|" + std::string(c.stored))
            << stored;
    }
}

// However another call gets into the call field (the field's menu, a drop), it is a new call
// at once: the zone typed for the call before stops counting, the marker and the expected zone
// are this call's, and a band click and Enter then store what typing the call stores.
TEST_F(KorvanNewTest, ACallPutInWithoutKeysIsDecidedAsATypedOne) {
    setCatalogue({{"Test", 999}, {"CQ WW", 20}});
    for (const CallPath& path : callPaths("DL5ABC", "JA1ABC")) {
        for (const bool logged : {false, true}) {
            SCOPED_TRACE(std::string(path.what) + (logged ? ", a repeat" : ""));
            // `anew`: the other call is typed over the first in place of the path.
            const auto run = [&](bool anew) -> CallOutcome {
                exec("dbcontest.mdb", "DELETE FROM tbllog");
                // Worked on both bands: a repeat before the band click and after it.
                for (const char* band : {"14", "21"})
                    if (logged)
                        exec("dbcontest.mdb",
                             "INSERT INTO tbllog (ccall, bband, rstr, rstr2, ps, ddate, ttime) "
                             "VALUES (?, ?, '599', '25', '25', '10.03.24', '12:00')",
                             {path.after, band});
                dialogs.clear();
                KorvanNew* w = open();
                dialogs.textNext("16");
                choose(w, "CQ WW");
                path.putFirst(box(w, 0));
                typeFocused("\r");
                box(w, 2)->selectAll();
                typeFocused("15");
                QTest::mouseClick(box(w, 0), Qt::LeftButton);
                if (anew) {
                    box(w, 0)->selectAll();
                    typeFocused(path.after);
                } else {
                    path.change(box(w, 0));
                }
                EXPECT_EQ(box(w, 0)->text(), path.after);
                const QString shown = (w->entry().txtPowtor->isVisible() ? "ПОВТОР," : "-,") +
                                      texts(w).mid(2, 1).join(u',') + u',' +
                                      texts(w).mid(5).join(u',');
                // Decided again on another band: the expected zone stands as the call's own.
                QTest::mouseClick(w->entry().cmbBand[4], Qt::LeftButton);
                QTest::mouseClick(box(w, 2), Qt::LeftButton);
                typeFocused("\r");
                const QString stored = lastContestQso({"ccall", "rstr2", "mult", "ps", "point"});
                expectNoErrorBox(dialogs);
                closeOpenForms();
                return {shown.toStdString(), stored.toStdString()};
            };
            const auto [shown, stored] = expectSameAsTypedAnew(run);
            if (path.after != u"JA1ABC")
                continue;
            EXPECT_EQ(shown.substr(0, shown.find(',', shown.find(',') + 1)),
                      logged ? "ПОВТОР,25" : "-,25");
            EXPECT_EQ(stored, logged ? "JA1ABC|25|||0" : "JA1ABC|25||25|3");
        }
    }
}

// What the operator typed into the received report and the sent fields is the QSO's: the
// numbering that runs again when the window is activated leaves it until the QSO is stored.
TEST_F(KorvanNewTest, TypedReportsAndSentFieldsStayUntilTheQsoIsStored) {
    KorvanNew* w = open();
    box(w, 0)->setFocus();
    typeFocused("dl1abc");
    for (const auto& [field, text] : {std::pair{1, "579"}, {3, "589"}, {4, "777"}}) {
        box(w, field)->setFocus();
        box(w, field)->selectAll();
        typeFocused(text);
    }
    w->Form_Activate();
    EXPECT_EQ(texts(w).mid(1, 4), (QStringList{"579", "", "589", "777"}));
    box(w, 2)->setFocus();
    typeFocused("5\r");
    EXPECT_EQ(logRows("rstr1 || '|' || rsts1 || '|' || rsts2"), QStringList{"579|589|777"});
    EXPECT_EQ(texts(w).mid(1, 4), (QStringList{"599", "", "599", "002"}));
}

// Exchange types 2 and 3 send the serial in entry field 3, four digits from QSO 1000 on and five
// from 10000: the field takes it whole, typed over the selection or pasted, and the QSO is stored
// and written to the Cabrillo line with it. An RST field (entry field 3 under type 0, the
// received RST under every type) keeps three digits.
TEST_F(KorvanNewTest, SerialSentInTheReportFieldStaysWhole) {
    const struct {
        int type;
        int logged;  // QSOs in the log before
        int field;
        QString shown;  // what the numbering puts into the field
        QString text;   // typed over the field's text, then pasted into it emptied
        QString want;
    } cases[] = {
        {3, 999, 3, "1000", "1000", "1000"}, {2, 9999, 3, "10000", "10000", "10000"},
        {0, 999, 3, "599", "1000", "100"},   {0, 999, 1, "599", "1234", "123"},
        {3, 999, 1, "", "1234", "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " field " + std::to_string(c.field));
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        exec("dbcontest.mdb",
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO tbllog (ccall, bband, rstr, ddate, ttime, rstr2) "
             "SELECT 'DL' || i || 'X', '14', '599', '10.03.24', '12:00', '014' FROM n",
             {c.logged});
        KorvanNew* w = open();
        w->menus().mnuUslo->trigger();
        w->conditions->Option1[c.type]->click();
        w->conditions->cmbWyh_0->click();
        QLineEdit* field = box(w, c.field);
        EXPECT_EQ(field->text(), c.shown);
        field->setFocus();
        field->selectAll();
        typeFocused(c.text);
        EXPECT_EQ(field->text(), c.want) << "typed";
        field->clear();
        QApplication::clipboard()->setText(c.text);
        field->paste();
        EXPECT_EQ(field->text(), c.want) << "pasted";

        box(w, 0)->setFocus();
        typeFocused("ua9xyz\r123\r");
        const QString stored = c.field == 3 ? "rsts1" : "rstr1";
        EXPECT_EQ(
            column("dbcontest.mdb", "SELECT " + stored + " FROM tbllog WHERE ccall = 'UA9XYZ'"),
            QStringList{c.want});
        const QString path = m_dir.filePath("UA3ABC");
        reports::ReportHeading heading;
        heading.call = QStringLiteral("UA3ABC");
        ASSERT_FALSE(reports::writeCabrillo(database("dbcontest.mdb"), path, heading, "1"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList qsos =
            QString::fromLatin1(file.readAll()).split("\r\n").filter(" UA9XYZ ");
        ASSERT_EQ(qsos.size(), 1);
        // The report after the own call's column, or after the worked call's.
        const QString before = c.field == 3 ? "UA3ABC        " : "UA9XYZ        ";
        EXPECT_TRUE(qsos[0].contains(before + c.want + u' ')) << qsos[0].toStdString();
        EXPECT_TRUE(dialogs.messages().empty());
        closeOpenForms();
        dialogs.clear();
    }
}

}  // namespace
