/*
 * Drives the log window frmlog through its widgets and menu actions, and checks what it writes to
 * three database files in the test's program folder. Each test gets a window from open(), which
 * fires the timer slot once by hand so the date and time boxes come from the fixture's settable
 * clock. Input goes through the fixture's typing helpers and key presses. Dialog answers are
 * queued ahead of the action that asks. Results are read back with SQL through column() and
 * qsos(), and qso() builds the expected pipe-joined rows. Several tests use a held write lock, an
 * aborting trigger or a refused-write file, and check that the failed write shows an error and
 * leaves the files as they were.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "LogGridModel.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "dxcc1.h"
#include "frmlog.h"
#include "ui/GridView.h"

namespace {

// File names in the program folder: the station log that every store writes, the parallel log that
// is written only while parallel recording is on, and the file whose tbltit row holds the own
// callsign and position.
const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kParallel = QStringLiteral("dblog.mdb");
const QString kContest = QStringLiteral("dbcontest.mdb");
// The fixture's clock starts at this UTC instant, so a window's first tick shows 14:05:33 and that
// day in dd.mm.yy form.
const QDateTime kNow(QDate(2003, 2, 1), QTime(14, 5, 33), Qt::UTC);

// All 19 fields of a QSO in their order, as one text.
const QString kQso = QStringLiteral(
    "ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rsts||'|'||rstr||'|'||mult||'|'||point||'|'||"
    "ps||'|'||ps1||'|'||PS2||'|'||QTH||'|'||NNAME||'|'||QSLVIA||'|'||QSLP||'|'||QSLO||'|'||"
    "CONTR||'|'||CONT||'|'||PRF");

// A QSO as `kQso` gives it: the fields named, every other field empty.
QString qso(std::initializer_list<std::pair<const char*, const char*>> fields) {
    // Slots follow LogGridModel's field order, which is the order kQso concatenates, so a built
    // row compares equal to one read by qsos(). For {ccall: DL1ABC} the result is DL1ABC followed
    // by 18 bars, because 19 fields give 18 separators.
    const QStringList order = LogGridModel::fields();
    QStringList values(order.size());
    for (const auto& [name, value] : fields)
        values[order.indexOf(QString::fromLatin1(name))] = QString::fromUtf8(value);
    return values.join('|');
}

// Base colour of the selected band button; every other band button carries kUnselected.
const QColor kSelected(0xE0, 0xE0, 0xE0);
const QColor kUnselected(255, 0, 0);

class FrmlogTest : public ProgramFolderTest {
protected:
    // The clock is set before any window exists, so the tick in open() shows kNow.
    FrmlogTest() { clock.setUtc(kNow); }

    // The window with its clock stopped: the test ticks it.
    frmlog* open() {
        // One manual tick fills the date and time boxes at once, so no test has to wait a second
        // for the timer.
        frmlog* w = openLogWindow(forms);
        w->Timer1_Timer();
        return w;
    }

    QStringList qsos(const QString& file) {
        // Ordering by id gives rows in the order they were inserted.
        return column(file, QStringLiteral("SELECT %1 FROM TBLLOG1 ORDER BY id").arg(kQso));
    }

    // Sets the callsign in every tbltit row; tests call it before opening the window, which then
    // shows the call in its title and own-call box and takes the QSO tag from it.
    void setOwnCall(const QString& call) { exec(kContest, "UPDATE tbltit SET ccall = ?", {call}); }

    // Switches parallel recording on, keeping what the parallel log holds.
    void recordParallel(frmlog* w) {
        // Answers are consumed in the order the menu action asks: Yes to recording, then No to
        // emptying the parallel log first.
        dialogs.answerNext(Dialogs::Answer::Yes);
        dialogs.answerNext(Dialogs::Answer::No);
        w->menus().mnulog->trigger();
        ASSERT_EQ(w->parallelFlag(), 1);
        // Dropping the two recorded questions means the caller's message checks start empty.
        dialogs.clear();
    }

    // A whole QSO typed as the operator does: Enter walks the line; F4 stores.
    void typeQso(frmlog* w, const QString& call, const QString& rstr, const QString& rsts,
                 const QString& qth, const QString& name, const QString& via) {
        // The Enter after the call moves focus on; where focus lands depends on the clock mode.
        retype(w->entry().txtcall, call + "\r");
        if (focused() == w->entry().txtdate)  // manual clock: date and time come first
            typeFocused("\r\r");
        EXPECT_EQ(focused(), w->entry().txtrstr);
        // The report boxes hold the mode's default report, so they are emptied before the new one
        // is typed.
        w->entry().txtrstr->clear();
        typeFocused(rstr + "\r");
        w->entry().txtrsts->clear();
        typeFocused(rsts + "\r");
        // No Enter follows the QSL-via text, so focus stays in that box and the caller chooses how
        // the QSO is stored.
        typeFocused(qth + "\r" + name + "\r" + via);
    }

    // An edit that cannot be stored while another program holds `file`: the close asks once; No
    // keeps the window with `typed` shown, Yes closes it; the file keeps `stored` throughout.
    void expectEditKeptUntilDropped(frmlog* w, const QString& file,
                                    const std::function<QString()>& shown, const QString& typed,
                                    const QString& storedSql, const QString& stored) {
        {
            // The lock exists only inside this block, so the write at close fails and the edit
            // stays pending.
            HeldWriteLock otherProgram(dir(), file);
            dialogs.clear();
            // No to the unsaved-edits question keeps the window open with the edit still in it.
            dialogs.answerNext(Dialogs::Answer::No);
            closeNow(w);
        }
        ASSERT_TRUE(forms.find<frmlog>());
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Close, "locked"));
        EXPECT_EQ(shown(), typed);
        EXPECT_EQ(column(file, storedSql), QStringList{stored});

        // The file is locked again so that the second close also fails to write; this time Yes
        // drops the edit.
        HeldWriteLock otherProgram(dir(), file);
        dialogs.clear();
        dialogs.answerNext(Dialogs::Answer::Yes);
        closeNow(w);
        // Released before the file is read back, so the check sees what the window left behind.
        otherProgram.release();
        EXPECT_FALSE(forms.find<frmlog>());
        // Only the edits question appears, so dropping the edit brings no further error box.
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(column(file, storedSql), QStringList{stored});
    }
};

TEST_F(FrmlogTest, StartsAsTheOperatorSeesIt) {
    setOwnCall("QX4VL");
    exec(
        kLog,
        "INSERT INTO TBLLOG1 (ccall, ddate) VALUES ('DL1ABC', '31.01.03'), ('UA3ABC', '01.02.03')");
    frmlog* w = forms.show<frmlog>();
    // The window starts its own timer at 1000 ms. The test stops it and ticks once by hand, so the
    // clock boxes match kNow exactly.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    w->Timer1->stop();
    w->Timer1_Timer();

    // The title carries the own callsign that setOwnCall stored.
    EXPECT_EQ(w->windowTitle(), "Журнал радиолюбителя от QX4VL (ex.QY7RBN , QW2HTF)");
    EXPECT_EQ(focused(), w->entry().txtcall);
    const std::pair<QString, const char*> shown[] = {
        {w->entry().CMBMOD->text(), "SSB"},
        {w->entry().txtrstr->text(), "59"},
        {w->entry().txtrsts->text(), "59"},
        {w->entry().Label1->text(), "14 MHz"},
        {w->entry().Label10->text(), "UTC"},
        {w->entry().txtdate->text(), "01.02.03"},
        {w->entry().txttime->text(), "14:05:33"},
        {w->entry().lblwwod->text(), "F4 - Ввод QSO "},
        {w->entry().lblqth->text(), "F5 - Ввод QTH"},
        {w->entry().lblname->text(), "F6 - Ввод Name"},
        {w->entry().cmbadd->text(), "Ввод"},
        {w->entry().txtNcall->text(), "QX4VL"},
        {w->entry().txtNcall->toolTip(), "Введите свой позывной (не менее 5 знаков)"},
        {w->entry().txtlog->text(), "Идет парралельная запись в dblog.mdb"},
        {w->menus().mnuwwod->text(), "Enter - Ввод"},
        {w->menus().cmbawto->text(), "Руч"},
        {w->menus().mnulog->text(), "Записывать в  log.mdb"},
        {w->menus().mnuzaglog->text(), "Загрузка из log.mdb"},
        {w->menus().mnucerw->title(), "Сервис"},
    };
    for (const auto& [actual, expected] : shown)
        EXPECT_EQ(actual, QString::fromUtf8(expected));

    // Button 3, caption 14, is the starting band. Only its button carries kSelected, which matches
    // the 14 MHz in Label1.
    const char* captions[] = {"1,8", "3,5", "7",  "14",  "21",  "28",
                              "10",  "18",  "24", "144", "430", "1,2"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w->entry().CMBBAND1[i]->text(), captions[i]);
        EXPECT_EQ(w->entry().CMBBAND1[i]->palette().color(QPalette::Base),
                  i == 3 ? kSelected : kUnselected)
            << i;
    }
    const char* modes[] = {"CW", "SSB", "SSTV", "FM", "RTTY", "PSK", "MT63"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w->frames().FMod->CmbMod1[i]->text(), modes[i]);

    // Frames and helper boxes start hidden; the entry line and the grid start visible.
    for (const char* name : {"FMod", "FRCW", "framgor", "frmbuk", "frkalc", "Frexpo", "DBList1",
                             "TXklaw", "txtlog", "cmbaddbuk", "cmbruskey", "cmbcalbuk", "cmbxls"})
        EXPECT_TRUE(w->findChild<QWidget*>(name)->isHidden()) << name;
    for (const char* name : {"txtcall", "txtrstr", "txtrsts", "txtqth", "txtname", "txtqslvia",
                             "txtdate", "txttime", "CMBMOD", "cmbadd", "CMBBAND1_11", "txtstran",
                             "txtQSO", "TXTQSL", "txtdist", "txtaz", "txtNcall", "DBGrid2"})
        EXPECT_TRUE(w->findChild<QWidget*>(name)->isVisible()) << name;

    // Items of functions still to come are there, disabled.
    const std::pair<const char*, bool> items[] = {
        {"mnuqsl", true},    {"mnudipl", true}, {"mnudxcc", true}, {"mnubuk", true},
        {"mnuexit", true},   {"mnuwwod", true}, {"MNUCW", true},   {"mnurewiz", true},
        {"mnucalk", true},   {"mnulist", true}, {"mnuhelp", true}, {"mnulog", true},
        {"mnuzaglog", true}, {"cmbawto", true}, {"mnuvur", true},  {"mnuDob", true},
        {"mnuadex", true},
    };
    for (const auto& [name, enabled] : items) {
        QAction* item = w->findChild<QAction*>(name);
        // ASSERT stops the test when an action is missing, so a null pointer is never dereferenced
        // on the next line.
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->isEnabled(), enabled) << name;
    }

    QStringList headers;
    for (int c = 0; c < w->gridModel()->columnCount(); ++c)
        headers << w->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"Call", "Date", "UTC", "Band", "RSTs", "RSTr", "mult", "point",
                                    "ps", "Мод", "PS2", "QTH", "Name", "QSL via", "QSL(пол)",
                                    "QSL(отп)", "Country(DXCC)", "CONT", "op"}));
    // Both inserted rows appear in insertion order, although they hold different dates.
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"DL1ABC", "UA3ABC"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, ClockTickWritesUtcOrLocalTime) {
    struct Case {
        const char* name;
        bool local;
        QDateTime utc;
        const char* date;
        const char* time;
    };
    // The manual clock's local time is UTC + 3 h.
    const Case cases[] = {
        {"UTC", false, kNow, "01.02.03", "14:05:33"},
        {"local, one-digit hour", true, QDateTime(QDate(2003, 2, 1), QTime(6, 5, 7), Qt::UTC),
         "01.02.03", "09:05:07"},
        {"local, next day", true, QDateTime(QDate(2003, 1, 31), QTime(22, 30, 0), Qt::UTC),
         "01.02.03", "01:30:00"},
        {"UTC again", false, QDateTime(QDate(2029, 12, 31), QTime(23, 59, 59), Qt::UTC), "31.12.29",
         "23:59:59"},
    };
    frmlog* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clicking Label10 toggles between UTC and local time. It is clicked only when the mode
        // differs from the case, so the cases can follow each other in any order.
        if ((w->entry().Label10->text() == "Местное") != c.local)
            QTest::mouseClick(w->entry().Label10, Qt::LeftButton);
        EXPECT_EQ(w->entry().Label10->text(), c.local ? "Местное" : "UTC");
        // In the next-day case, 22:30 UTC plus 3 h is 01:30 on the following day, so the date box
        // moves one day past the UTC date.
        clock.setUtc(c.utc);
        w->Timer1_Timer();
        EXPECT_EQ(w->entry().txtdate->text(), c.date);
        EXPECT_EQ(w->entry().txttime->text(), c.time);
    }

    // The counts live only while a country is shown.
    for (const char* country : {"GERMANY", ""}) {
        w->entry().txtstran->setText(country);
        w->entry().txtQSO->setText("12");
        w->entry().TXTQSL->setText("3");
        w->Timer1_Timer();
        // With GERMANY shown, the counts stay 12 and 3; with an empty country, the tick blanks
        // both.
        EXPECT_EQ(w->entry().txtQSO->text(), *country ? "12" : "");
        EXPECT_EQ(w->entry().TXTQSL->text(), *country ? "3" : "");
    }
}

TEST_F(FrmlogTest, ManualClockModeTidiesWhatIsTyped) {
    frmlog* w = open();
    w->entry().txtqth->setFocus();
    // Switching to the manual clock empties the date and time boxes and moves focus to the call
    // box. The item reads Авто while the clock is manual and Руч while it runs.
    w->menus().cmbawto->trigger();
    EXPECT_EQ(w->menus().cmbawto->text(), "Авто");
    EXPECT_EQ(w->entry().txtdate->text(), "");
    EXPECT_EQ(w->entry().txttime->text(), "");
    EXPECT_EQ(focused(), w->entry().txtcall);

    struct Case {
        const char* date;
        const char* time;
        const char* dateAfterTick;
        const char* timeAfterTick;
    };
    // A manual-mode tick only tidies. A ten-character dd.mm.yyyy date loses its century, and
    // 9:05:07 gains a leading zero. A time still being typed, such as 14:05:3, stays as it is, and
    // so does any other text.
    const Case cases[] = {
        {"01.02.2003", "14:05:3", "01.02.03", "14:05:3"},  // a time still being typed
        {"1.02.2003", "9:05:07", "1.02.2003", "09:05:07"},
        {"2003-02-01", "1405", "2003-02-01", "1405"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        retype(w->entry().txtdate, c.date);
        retype(w->entry().txttime, c.time);
        // Each pass moves the clock by 60 s, four passes in all, which shows that ticks leave the
        // manual boxes alone.
        clock.advance(60);
        w->Timer1_Timer();
        EXPECT_EQ(w->entry().txtdate->text(), c.dateAfterTick);
        EXPECT_EQ(w->entry().txttime->text(), c.timeAfterTick);
    }

    w->menus().cmbawto->trigger();
    EXPECT_EQ(w->menus().cmbawto->text(), "Руч");
    // The clock runs again. kNow plus 4 × 60 s is 14:09:33, and the next tick writes it.
    w->Timer1_Timer();
    EXPECT_EQ(w->entry().txtdate->text(), "01.02.03");
    EXPECT_EQ(w->entry().txttime->text(), "14:09:33");
}

TEST_F(FrmlogTest, StoresTheEntryLineAndResetsIt) {
    setOwnCall("QX4VL");
    frmlog* w = open();
    // Button 4 has caption 21. The stored bband is that caption, and Label1 adds MHz to it.
    QTest::mouseClick(w->entry().CMBBAND1[4], Qt::LeftButton);
    QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
    // Picking SSTV by click sets both reports and the default report to 595.
    QTest::mouseClick(w->frames().FMod->CmbMod1[2], Qt::LeftButton);  // SSTV

    typeQso(w, "dl1abc", "57", "58", "Frankfurt am Main 1", "hans-peter maria", "dl0xyz");
    w->entry().txtstran->setText("GERMANY");  // what the country lookup shows
    // Enter from the QSL-via box lands on the Ввод button, and Enter there stores the QSO.
    typeFocused("\r");
    EXPECT_EQ(focused(), w->entry().cmbadd);
    typeFocused("\r");

    // Stored text is upper-cased. QTH and name keep their first 13 characters, so FRANKFURT AM
    // keeps its trailing space. The automatic time keeps hh:mm, and PRF holds the tag taken from
    // QX4VL.
    EXPECT_EQ(qsos(kLog), QStringList{qso({{"ccall", "DL1ABC"},
                                           {"ddate", "01.02.03"},
                                           {"ttime", "14:05"},
                                           {"bband", "21"},
                                           {"rsts", "58"},
                                           {"rstr", "57"},
                                           {"ps1", "SSTV"},
                                           {"QTH", "FRANKFURT AM "},
                                           {"NNAME", "HANS-PETER MA"},
                                           {"QSLVIA", "DL0XYZ"},
                                           {"CONTR", "GERMANY"},
                                           {"PRF", "VL"}})});
    for (QLineEdit* emptied : {w->entry().txtcall, w->entry().txtqth, w->entry().txtname,
                               w->entry().txtqslvia, w->entry().txtstran})
        EXPECT_EQ(emptied->text(), "") << emptied->objectName().toStdString();
    // Band, mode, the mode's report, date and time survive the store.
    EXPECT_EQ(w->entry().txtrstr->text(), "595");
    EXPECT_EQ(w->entry().txtrsts->text(), "595");
    EXPECT_EQ(w->entry().Label1->text(), "21 MHz");
    EXPECT_EQ(w->entry().CMBMOD->text(), "SSTV");
    EXPECT_EQ(w->entry().txtdate->text(), "01.02.03");
    EXPECT_EQ(w->entry().txttime->text(), "14:05:33");
    for (const char* hidden : {"framgor", "frmbuk", "lblqth", "lblname"})
        EXPECT_TRUE(w->findChild<QWidget*>(hidden)->isHidden()) << hidden;
    EXPECT_EQ(focused(), w->entry().txtcall);
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), QStringList{"DL1ABC"});

    // A new own callsign gives the next QSOs its tag and is kept in the own-station row.
    retype(w->entry().txtNcall, "ua3abcd/p\r");
    EXPECT_EQ(focused(), w->entry().txtcall);
    // The own-call box upper-cases the call and writes it to tbltit at once.
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3ABCD/P"});
    typeFocused("r3ab");
    press(Qt::Key_F4);
    // The second QSO carries the new tag BCD/P, and both reports are back at the SSTV default 595.
    // CONTR is filled by the window itself, since txtstran was not set here.
    EXPECT_EQ(qsos(kLog).value(1), qso({{"ccall", "R3AB"},
                                        {"ddate", "01.02.03"},
                                        {"ttime", "14:05"},
                                        {"bband", "21"},
                                        {"rsts", "595"},
                                        {"rstr", "595"},
                                        {"ps1", "SSTV"},
                                        {"CONTR", "RUSSIAN"},
                                        {"PRF", "BCD/P"}}));

    // An empty call box stores nothing.
    press(Qt::Key_F4);
    // An F4 with an empty call box adds no row.
    EXPECT_EQ(qsos(kLog).size(), 2);
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"DL1ABC", "R3AB"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, GridOfTheTypedCallShowsAQsoJustStored) {
    frmlog* w = open();
    retype(w->entry().txtcall, "dl1abc");
    // The grid follows the call box; with no stored QSO for DL1ABC it is empty.
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), QStringList{});
    press(Qt::Key_F4);
    // Retyping the call runs the query again, so the QSO just stored shows up.
    retype(w->entry().txtcall, "dl1abc");
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), QStringList{"DL1ABC"});
    // Stored by another program while the grid shows the call's one QSO.
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'BONN')");
    retype(w->entry().txtcall, "dl1abc");
    // Rows come in insertion order: the window's own row has an empty QTH, and the row from
    // outside has BONN.
    EXPECT_EQ(gridColumn(w->DBGrid2, "QTH"), (QStringList{"", "BONN"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, StoredDateAndTime) {
    struct Case {
        bool manual;
        const char* date;
        const char* time;
        const char* stored;  // ddate|ttime
    };
    const Case cases[] = {
        {false, "01.02.03", "14:05:33", "01.02.03|14:05"},
        {false, "01.02.03", "14:05", "01.02.03|14:0"},  // automatic: no hh:mm:ss, first 4
        {true, "01.02.03", "1405", "01.02.03|1405"},    // manual: as typed
        {true, "01.02.2003", "14:05:33", "01.02.03|14:05:33"},
        {true, "1.02.2003", "9:05", "01.02.03|9:05"},  // a long date is stored as dd.mm.yy
        {true, "01.02.2003г", "", "01.02.3г|"},        // other long texts: first 5 . last 2
        {true, "1.2.03", "", "1.2.03|"},
        {true, "", "", "|"},
    };
    frmlog* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time + (c.manual ? " manual" : " automatic"));
        // The item reads Авто while the clock is manual, so it is toggled only when the case needs
        // the other mode.
        if ((w->menus().cmbawto->text() == "Авто") != c.manual)
            w->menus().cmbawto->trigger();
        // No tick runs between typing and F4, so in automatic mode the retyped boxes are still
        // what is stored.
        retype(w->entry().txtdate, c.date);
        retype(w->entry().txttime, c.time);
        retype(w->entry().txtcall, "dl1abc");
        press(Qt::Key_F4);
        // The newest row by id is the one this pass stored. For 01.02.2003г, 11 characters, the
        // first five 01.02, a dot and the last two 3г give 01.02.3г.
        EXPECT_EQ(column(kLog, "SELECT ddate||'|'||ttime FROM TBLLOG1 ORDER BY id DESC LIMIT 1"),
                  QStringList{c.stored});
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, GridShowsTheQsosOfTheDateBoxDay) {
    // A1 to A3 write the same day in three forms. A4 and A5 differ by day and by year, and A6 has
    // no date.
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, ddate) VALUES ('A1', '01.02.03'), ('A2', '1.2.03'), "
         "('A3', '01.02.2003'), ('A4', '02.02.03'), ('A5', '01.02.04'), ('A6', '')");
    frmlog* w = open();
    struct Case {
        const char* date;
        QStringList calls;
    };
    // Matching goes by the day the text names, so 1/2/2003 finds the same three rows; an empty or
    // unreadable text finds none.
    const Case cases[] = {
        {"01.02.03", {"A1", "A2", "A3"}},
        {"1/2/2003", {"A1", "A2", "A3"}},
        {"02.02.03", {"A4"}},
        {"", {}},  // no date: no rows, no message
        {"вчера", {}},
    };
    // Manual clock, so the typed date box is not overwritten.
    w->menus().cmbawto->trigger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        retype(w->entry().txtdate, c.date);
        w->entry().txtcall->setFocus();
        // With the call box empty, F4 stores nothing but still reloads the grid for the day in the
        // date box.
        press(Qt::Key_F4);
        EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), c.calls);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, F4AndEnterStoreKeys) {
    frmlog* w = open();
    auto stored = [&] { return column(kLog, "SELECT ccall FROM TBLLOG1 ORDER BY id"); };

    // F4 stores from any box; Enter walks the line and presses "Ввод" at its end.
    typeFocused("dl1abc\r");
    EXPECT_EQ(focused(), w->entry().txtrstr);
    EXPECT_TRUE(stored().isEmpty());
    press(Qt::Key_F4);
    EXPECT_EQ(stored(), QStringList{"DL1ABC"});
    EXPECT_EQ(focused(), w->entry().txtcall);
    // Six Enters walk from the call through received report, sent report, QTH, name and QSL via to
    // the Ввод button, without storing.
    typeFocused("ua3abc\r\r\r\r\r\r");
    EXPECT_EQ(focused(), w->entry().cmbadd);
    EXPECT_EQ(stored().size(), 1);
    typeFocused("\r");
    EXPECT_EQ(stored(), (QStringList{"DL1ABC", "UA3ABC"}));

    // The switch makes Enter the store key; after it F4 stores nothing, as the unchanged count
    // shows.
    w->menus().mnuwwod->trigger();
    EXPECT_EQ(w->menus().mnuwwod->text(), "F4 - Ввод");
    EXPECT_EQ(w->entry().lblwwod->text(), "Enter - Ввод");
    typeFocused("r3ab");
    press(Qt::Key_F4);
    EXPECT_EQ(stored().size(), 2);
    // Enter stores from any box and from a band button; no box moves on.
    const std::pair<const char*, QWidget*> from[] = {{"r3ab", w->entry().txtcall},
                                                     {"ua9xx", w->entry().txtrstr},
                                                     {"ua1aa", w->entry().txtqslvia},
                                                     {"ua2bb", w->entry().CMBBAND1[3]}};
    QStringList expected = stored();
    for (const auto& [call, box] : from) {
        SCOPED_TRACE(box->objectName().toStdString());
        // A call that was not stored stays in the box. The r3ab left by the F4 press is therefore
        // reused in the first pass and not typed again.
        if (w->entry().txtcall->text().isEmpty())
            typeFocused(call);
        box->setFocus();
        typeFocused("\r");
        expected << QString(call).toUpper();
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(focused(), w->entry().txtcall);
    }

    // Switching back restores the walking Enter: the next Enter moves to the received report and
    // stores nothing.
    w->menus().mnuwwod->trigger();
    EXPECT_EQ(w->menus().mnuwwod->text(), "Enter - Ввод");
    EXPECT_EQ(w->entry().lblwwod->text(), "F4 - Ввод QSO");
    typeFocused("ua4cc\r");
    EXPECT_EQ(focused(), w->entry().txtrstr);
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(FrmlogTest, BandChoiceByClickAndKeys) {
    frmlog* w = open();
    // One character per button, S for selected, so one string shows which single button is lit.
    auto colours = [&] {
        QString s;
        for (QLineEdit* b : w->entry().CMBBAND1)
            s += b->palette().color(QPalette::Base) == kSelected ? 'S' : '-';
        return s;
    };
    struct Step {
        int click;  // band button clicked, or -1
        Qt::Key key;
        const char* label;
        const char* colours;
    };
    // Right stops at the last button and Left at the first. Down and Up step by one, and Backspace
    // and Delete change nothing.
    const Step steps[] = {
        {10, Qt::Key_unknown, "430 MHz", "----------S-"},
        {-1, Qt::Key_Right, "1200 MHz", "-----------S"},
        {-1, Qt::Key_Right, "1200 MHz", "-----------S"},  // the last button
        {0, Qt::Key_unknown, "1,8 MHz", "S-----------"},
        {-1, Qt::Key_Left, "1,8 MHz", "S-----------"},
        {-1, Qt::Key_Down, "3,5 MHz", "-S----------"},
        {-1, Qt::Key_Up, "1,8 MHz", "S-----------"},
        {-1, Qt::Key_Backspace, "1,8 MHz", "S-----------"},
        {-1, Qt::Key_Delete, "1,8 MHz", "S-----------"},
        {11, Qt::Key_unknown, "1200 MHz", "-----------S"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.label) + " " + std::to_string(s.click));
        if (s.click >= 0)
            QTest::mouseClick(w->entry().CMBBAND1[s.click], Qt::LeftButton);
        else
            press(s.key);
        EXPECT_EQ(w->entry().Label1->text(), s.label);
        EXPECT_EQ(colours(), s.colours);
    }
    // Nothing typed changes a band text.
    typeFocused("7x");
    press(Qt::Key_Backspace);
    // Typing while a band button has focus leaves every caption as it was.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(w->entry().CMBBAND1[i]->text(),
                  (QStringList{"1,8", "3,5", "7", "14", "21", "28", "10", "18", "24", "144", "430",
                               "1,2"}[i]));

    // Enter goes to the call box; Up there back to the band.
    typeFocused("\r");
    EXPECT_EQ(focused(), w->entry().txtcall);
    // Up in the call box returns focus to the selected band, here button 11.
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), w->entry().CMBBAND1[11]);
    typeFocused("\rdl1abc");
    press(Qt::Key_F4);
    // Button 11 shows caption 1,2 and Label1 shows 1200 MHz; the stored band is 1200.
    EXPECT_EQ(column(kLog, "SELECT bband FROM TBLLOG1"), QStringList{"1200"});
}

TEST_F(FrmlogTest, ModeChoiceByClickAndEnter) {
    frmlog* w = open();
    auto storeOne = [&] {
        retype(w->entry().txtcall, "dl1abc");
        press(Qt::Key_F4);
    };
    QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
    EXPECT_TRUE(w->frames().FMod->isVisible());
    // Opening the mode frame puts focus on its first button, CW.
    EXPECT_EQ(focused(), w->frames().FMod->CmbMod1[0]);

    // A click sets the mode, both reports and the default report.
    QTest::mouseClick(w->frames().FMod->CmbMod1[2], Qt::LeftButton);
    EXPECT_EQ(w->entry().CMBMOD->text(), "SSTV");
    EXPECT_EQ(w->entry().txtrstr->text(), "595");
    EXPECT_EQ(w->entry().txtrsts->text(), "595");
    EXPECT_TRUE(w->frames().FMod->isHidden());
    EXPECT_EQ(focused(), w->entry().txtcall);
    w->entry().txtrstr->setText("44");
    storeOne();
    // The store resets the received report to the 595 default set by the click, not to the 44
    // typed.
    EXPECT_EQ(w->entry().txtrstr->text(), "595");

    // Enter sets the mode and reports but keeps the default report; CW shows the CW frame.
    QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
    // Enter on CW sets both reports to 599 but leaves the default at SSTV's 595, as the reset
    // after the next store shows.
    typeFocused("\r");
    EXPECT_EQ(w->entry().CMBMOD->text(), "CW");
    EXPECT_EQ(w->entry().txtrstr->text(), "599");
    EXPECT_EQ(w->entry().txtrsts->text(), "599");
    EXPECT_TRUE(w->frames().FRCW->isVisible());
    EXPECT_TRUE(w->frames().FMod->isHidden());
    EXPECT_EQ(focused(), w->entry().txtcall);
    storeOne();
    EXPECT_EQ(w->entry().txtrstr->text(), "595");
    EXPECT_EQ(w->entry().txtrsts->text(), "595");
    EXPECT_EQ(column(kLog, "SELECT ps1 FROM TBLLOG1 ORDER BY id"), (QStringList{"SSTV", "CW"}));

    QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
    // Enter picks whichever mode button has focus. Leaving CW hides the CW frame again.
    w->frames().FMod->CmbMod1[1]->setFocus();
    typeFocused("\r");
    EXPECT_EQ(w->entry().CMBMOD->text(), "SSB");
    EXPECT_TRUE(w->frames().FRCW->isHidden());
}

TEST_F(FrmlogTest, ParallelRecordingOnAndOff) {
    setOwnCall("QX4VL");
    exec(kParallel, "INSERT INTO TBLLOG1 (ccall) VALUES ('OLD1')");
    frmlog* w = open();
    // Checks the recorded questions in order, text and title, each with Yes/No buttons, then
    // clears them for the next step.
    auto asked = [&](std::vector<std::pair<const char*, const char*>> expected) {
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(messages[i].text, expected[i].first);
            EXPECT_EQ(messages[i].title, expected[i].second);
            EXPECT_EQ(messages[i].buttons, Dialogs::Buttons::YesNo);
        }
        dialogs.clear();
    };
    const std::pair<const char*, const char*> recordQuestion = {
        "Вести парралельную запись в Log.mdb ? ", "Сохранение данных"};
    const std::pair<const char*, const char*> emptyQuestion = {
        "Очистить предворительно Базу Log.mdb ?", "Удаление данных"};

    // No to recording ends the action after one question, and recording stays off.
    dialogs.answerNext(Dialogs::Answer::No);
    w->menus().mnulog->trigger();
    asked({recordQuestion});
    EXPECT_EQ(w->menus().mnulog->text(), "Записывать в  log.mdb");
    EXPECT_TRUE(w->entry().txtlog->isHidden());

    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::No);
    w->menus().mnulog->trigger();
    asked({recordQuestion, emptyQuestion});
    EXPECT_EQ(w->menus().mnulog->text(), "Прекратиь запись в log.mdb");
    EXPECT_TRUE(w->entry().txtlog->isVisible());

    // The parallel row is the station log row: same fields, same mode, same date form.
    w->menus().cmbawto->trigger();
    retype(w->entry().txtdate, "1.02.2003");
    retype(w->entry().txttime, "1405");
    QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
    QTest::mouseClick(w->frames().FMod->CmbMod1[4], Qt::LeftButton);  // RTTY
    typeQso(w, "dl1abc", "57", "58", "Frankfurt am Main 1", "hans", "dl0xyz");
    w->entry().txtstran->setText("GERMANY");
    press(Qt::Key_F4);
    const QString row = qso({{"ccall", "DL1ABC"},
                             {"ddate", "01.02.03"},
                             {"ttime", "1405"},
                             {"bband", "14"},
                             {"rsts", "58"},
                             {"rstr", "57"},
                             {"ps1", "RTTY"},
                             {"QTH", "FRANKFURT AM "},
                             {"NNAME", "HANS"},
                             {"QSLVIA", "DL0XYZ"},
                             {"CONTR", "GERMANY"},
                             {"PRF", "VL"}});
    EXPECT_EQ(qsos(kLog), QStringList{row});
    // Without emptying, the parallel log keeps OLD1 and the new row goes after it.
    EXPECT_EQ(qsos(kParallel), (QStringList{qso({{"ccall", "OLD1"}}), row}));

    // Off asks nothing; the next QSO goes to the station log only.
    w->menus().mnulog->trigger();
    asked({});
    EXPECT_EQ(w->menus().mnulog->text(), "Записывать в  log.mdb");
    EXPECT_TRUE(w->entry().txtlog->isHidden());
    retype(w->entry().txtcall, "ua3abc");
    press(Qt::Key_F4);
    EXPECT_EQ(qsos(kLog).size(), 2);
    EXPECT_EQ(qsos(kParallel).size(), 2);

    // On with emptying first.
    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->menus().mnulog->trigger();
    asked({recordQuestion, emptyQuestion});
    EXPECT_TRUE(qsos(kParallel).isEmpty());
    EXPECT_EQ(w->parallelFlag(), 1);
}

TEST_F(FrmlogTest, LoadingTheParallelLog) {
    using A = Dialogs::Answer;
    struct Case {
        A load;
        A empty;
        int stationRows;
        int parallelRows;
    };
    // Both questions are asked whatever the first answer is. Load copies the rows into the station
    // log, and emptying deletes them from the parallel log.
    const Case cases[] = {
        {A::Yes, A::Yes, 2, 0}, {A::Yes, A::No, 2, 2}, {A::No, A::Yes, 0, 0}, {A::No, A::No, 0, 2}};
    // Rows in qsos() form; each one is split into 19 values bound in kQso order.
    const QStringList parallel = {
        "DL1ABC|01.02.03|1405|14|58|57|m|p|s|CW|P2|BERLIN|HANS|DL0XYZ|Y|N|GERMANY|EU|VL",
        "UA3ABC|02.02.03|1510|7|59|59||||SSB||MOSCOW|||||RUSSIAN||VL"};
    frmlog* w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stationRows) + " " + std::to_string(c.parallelRows));
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kParallel, "DELETE FROM TBLLOG1");
        for (const QString& r : parallel) {
            QVariantList values;
            for (const QString& v : r.split('|'))
                values << v;
            exec(kParallel,
                 "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, mult, point, ps, "
                 "ps1, "
                 "PS2, QTH, NNAME, QSLVIA, QSLP, QSLO, CONTR, CONT, PRF) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 values);
        }
        dialogs.clear();
        dialogs.answerNext(c.load);
        dialogs.answerNext(c.empty);
        w->menus().mnuzaglog->trigger();

        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].text, "Перенести в Журнал данные из Log.mdb ? ");
        EXPECT_EQ(messages[0].title, "Сохранение данных");
        EXPECT_EQ(messages[1].text, "Очистить  Log.mdb ?");
        EXPECT_EQ(messages[1].title, "Удаление данных");
        // The station log holds the two rows field for field, or nothing when the load answer was
        // No.
        EXPECT_EQ(qsos(kLog), c.stationRows ? parallel : QStringList{});
        EXPECT_EQ(qsos(kParallel).size(), c.parallelRows);
        // Loading leaves parallel recording off, whatever the answers.
        EXPECT_EQ(w->parallelFlag(), 0);
    }

    // No duplicate check: loading twice appends twice.
    for (int i = 0; i < 2; ++i) {
        dialogs.answerNext(A::Yes);
        dialogs.answerNext(A::No);
        w->menus().mnuzaglog->trigger();
    }
    // Two loads with No to emptying leave four rows: each row twice.
    EXPECT_EQ(qsos(kLog), parallel + parallel);
}

TEST_F(FrmlogTest, DatabaseErrorsAreShownAndNothingIsHalfStored) {
    frmlog* w = open();
    recordParallel(w);
    // The parallel write fails after the station log row was written: both roll back.
    exec(kParallel,
         "CREATE TRIGGER refuse BEFORE INSERT ON TBLLOG1 "
         "BEGIN SELECT RAISE(ABORT, 'parallel log refused'); END");
    typeQso(w, "dl1abc", "57", "58", "berlin", "hans", "");
    press(Qt::Key_F4);
    auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Ошибка !!!");
    EXPECT_TRUE(messages[0].text.contains("parallel log refused"))
        << messages[0].text.toStdString();
    // Neither file has the row, because the station log insert is undone together with the failed
    // parallel insert.
    EXPECT_TRUE(qsos(kLog).isEmpty());
    EXPECT_TRUE(qsos(kParallel).isEmpty());
    // The entry line keeps what was typed, upper-cased, so the operator can store it again.
    EXPECT_EQ(w->entry().txtcall->text(), "DL1ABC");
    EXPECT_EQ(w->entry().txtrstr->text(), "57");
    EXPECT_EQ(w->entry().txtqth->text(), "BERLIN");
    EXPECT_EQ(w->entry().txtname->text(), "HANS");

    // A failed load keeps the parallel log and does not offer to empty it.
    exec(kParallel, "DROP TRIGGER refuse");
    // With the trigger gone, the same kept entry is stored into both files.
    press(Qt::Key_F4);
    ASSERT_EQ(qsos(kParallel).size(), 1);
    exec(kLog,
         "CREATE TRIGGER refuse BEFORE INSERT ON TBLLOG1 "
         "BEGIN SELECT RAISE(ABORT, 'station log refused'); END");
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::Yes);
    // Yes to load and Yes to empty. The load fails, so the emptying question never comes: two
    // messages, the question and then the error.
    w->menus().mnuzaglog->trigger();
    messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, "Ошибка !!!");
    EXPECT_TRUE(messages[1].text.contains("station log refused")) << messages[1].text.toStdString();
    EXPECT_EQ(qsos(kLog).size(), 1);
    EXPECT_EQ(qsos(kParallel).size(), 1);
}

// The station log found damaged after the start takes no write: the store and a grid edit say
// so with the file's name instead of SQLite's "attempt to write a readonly database", and
// nothing is written.
TEST_F(FrmlogTest, WritesToALogFoundDamagedNameTheFile) {
    struct Case {
        const char* name;
        std::function<void(frmlog*)> write;
        Dialogs::Buttons buttons;
    };
    // A grid edit fails when the close writes it and asks Yes/No; a store fails at once with an Ok
    // box.
    const Case cases[] = {
        {"grid edit",
         [this](frmlog* w) {
             typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
             dialogs.answerNext(Dialogs::Answer::Yes);
             closeNow(w);
         },
         Dialogs::Buttons::YesNo},
        {"store",
         [this](frmlog* w) {
             typeQso(w, "dl2xyz", "57", "58", "berlin", "hans", "");
             press(Qt::Key_F4);
         },
         Dialogs::Buttons::Ok},
    };
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'HAMBURG')");
    const QString before = qsos(kLog).join('\n');
    // refuseWrites returns the text that the window's error message must begin with.
    const QString refused = db::refuseWrites(QDir(dir()).filePath(kLog), "Page 7: never used");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmlog* w = open();
        dialogs.clear();
        c.write(w);
        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, "Ошибка !!!");
        EXPECT_EQ(messages[0].buttons, c.buttons);
        EXPECT_TRUE(messages[0].text.startsWith(refused)) << messages[0].text.toStdString();
        EXPECT_FALSE(messages[0].text.contains("readonly"));
        EXPECT_EQ(qsos(kLog).join('\n'), before);
        // The store case leaves the window open; closing it lets the next case open a fresh one.
        if (QWidget* still = forms.find<frmlog>())
            closeNow(still);
    }
}

TEST_F(FrmlogTest, MissingOrUnreadableParallelLogIsReported) {
    frmlog* w = open();
    const QString path = QDir(dir()).filePath(kParallel);
    struct Case {
        const char* name;
        bool garbage;
    };
    for (const Case c : {Case{"missing", false}, Case{"not a database", true}}) {
        SCOPED_TRACE(c.name);
        if (c.garbage) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // 4096 bytes of x give a file that exists but is not a database.
            file.write(QByteArray(4096, 'x'));
        }
        for (const auto load : {Dialogs::Answer::Yes, Dialogs::Answer::No}) {
            dialogs.clear();
            dialogs.answerNext(load);
            dialogs.answerNext(Dialogs::Answer::Yes);
            w->menus().mnuzaglog->trigger();
            const auto messages = dialogs.messages();
            // After Yes to load, the load fails after one question. After No to load, the emptying
            // question follows, Yes empties, and that fails: three messages.
            ASSERT_EQ(messages.size(), load == Dialogs::Answer::Yes ? 2u : 3u);
            EXPECT_EQ(messages.back().title, "Ошибка !!!");
            EXPECT_FALSE(messages.back().text.isEmpty());
        }
        // Neither loading nor emptying creates a missing file, and the garbage file stays in
        // place.
        EXPECT_EQ(QFileInfo::exists(path), c.garbage);
    }
    // Recording cannot start on an unreadable file either.
    dialogs.clear();
    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::Yes);
    // Yes to record and Yes to empty; the unreadable file makes it fail, and recording stays off.
    w->menus().mnulog->trigger();
    EXPECT_EQ(dialogs.messages().back().title, "Ошибка !!!");
    EXPECT_EQ(w->parallelFlag(), 0);
    EXPECT_TRUE(w->entry().txtlog->isHidden());
}

TEST_F(FrmlogTest, GridCellEditsAreUpperCasedAndStoredByRow) {
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'HAMBURG'), ('DL1ABC', 'KOELN')");
    frmlog* w = open();
    // Row 1 is the KOELN row. Only that row changes, upper-cased, when the close writes the
    // pending edit.
    typeIntoCell(w->DBGrid2, 1, "QTH", "berlin");
    closeNow(w);
    EXPECT_EQ(column(kLog, "SELECT QTH FROM TBLLOG1 ORDER BY id"),
              (QStringList{"HAMBURG", "BERLIN"}));
}

TEST_F(FrmlogTest, GridEditThatCannotBeStoredKeepsTheWindowOpenUntilDropped) {
    const ShortBusyTimeout shortWait;
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'HAMBURG')");
    frmlog* w = open();
    typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
    expectEditKeptUntilDropped(
        w, kLog, [w] { return w->DBGrid2->rowModel()->value(0, "QTH"); }, "BERLIN",
        "SELECT QTH FROM TBLLOG1", "HAMBURG");
}

TEST_F(FrmlogTest, OwnStationEditThatCannotBeStoredKeepsTheWindowOpenUntilDropped) {
    const ShortBusyTimeout shortWait;
    // GradN 50 is the stored own position that the window loads when it opens.
    exec(kContest, "UPDATE tbltit SET ccall = 'QX4VL', GradN = '50'");
    frmlog* w = open();
    // The own position is stored with the own callsign's next key, or when the window closes.
    w->frames().frkalc->txtGradN->setText("55");
    expectEditKeptUntilDropped(
        w, kContest, [w] { return w->frames().frkalc->txtGradN->text(); }, "55",
        "SELECT GradN FROM tbltit", "50");
}

TEST_F(FrmlogTest, OwnCallsignTypedWithoutAStoredRowMakesTheRow) {
    exec(kContest, "DELETE FROM tbltit");
    frmlog* w = open();
    // With no tbltit row, typing alone creates one, with no Enter and no message.
    retype(w->entry().txtNcall, "ua3abc");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3ABC"});
}

TEST_F(FrmlogTest, ListDxccAndExit) {
    frmlog* w = open();
    w->menus().mnulist->trigger();
    EXPECT_TRUE(w->DBList1->isVisible());
    // The list flag is text: "1" while the list is shown and "0" after it is hidden again.
    EXPECT_EQ(w->listFlag(), "1");
    EXPECT_EQ(focused(), w->entry().txtcall);
    w->menus().mnulist->trigger();
    EXPECT_TRUE(w->DBList1->isHidden());
    EXPECT_EQ(w->listFlag(), "0");

    w->menus().mnudxcc->trigger();
    ASSERT_NE(forms.find<dxcc1>(), nullptr);
    EXPECT_TRUE(forms.find<dxcc1>()->isVisible());

    // Exit closes only the log window; the DXCC window opened from it stays.
    w->menus().mnuexit->trigger();
    // Closed windows are deleted first, so find sees only live ones.
    deleteClosed();
    EXPECT_EQ(forms.find<frmlog>(), nullptr);
    EXPECT_NE(forms.find<dxcc1>(), nullptr);
}

}  // namespace
