/*
 * Tests of the QSLburo bureau window on BureauFixture's databases: the log grid over TBLLOG1, the
 * QSL blank grid over tbllogTEMP, the call list, the search and own-call boxes, the hand-entry
 * boxes txtcall1 and the menus. The tests insert QSOs and blank rows with log and blank, then open
 * the window. They drive it with clicks, keys and scripted dialog answers, and read the tables
 * back through column and blankTable. QslMarksTest sets the fixture clock before each press of
 * cmbqslotpr, because the mark written into QSLO follows the local date.
 */
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <functional>

#include "BureauFixture.h"
#include "LogCallList.h"
#include "dxcc1.h"
#include "frmDIPLOM.h"
#include "frmlog.h"

namespace {

using Answer = Dialogs::Answer;

class QslBureauTest : public BureauFixture {};

// The QSOs are logged under two tags, VL and OTHER.
TEST_F(QslBureauTest, OpensOnTheWholeLogWithAnEmptyTag) {
    setOwnCall("QX4VL");
    log({"UA3ABC", "14", "01.02.03", "12:00", "599", "", "CW", "VL", "RUSSIAN"});
    log({"DL1ABC", "7", "01.02.03", "12:05", "59", "", "SSB", "OTHER", "GERMANY"});
    QSLburo* w = open();

    EXPECT_EQ(w->windowTitle(), "QSL Бюро");
    EXPECT_EQ(w->txtnewcall->text(), "QX4VL");
    EXPECT_EQ(w->txtnewcall->toolTip(), "Введите свой позывной");
    // The tag starts empty even though an own call is stored, so the QSOs of both tags are listed.
    EXPECT_EQ(w->ownTag(), "");
    EXPECT_EQ(w->reportFile(), ctx.filePath("qsl.rpt"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);
    EXPECT_EQ(shownCalls(w), QStringList({"DL1ABC", "UA3ABC"}));
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"DL1ABC", "UA3ABC"}));
    QStringList captions;
    for (int c = 0; c < w->logRows()->columnCount(); ++c)
        captions << w->logRows()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, QStringList({"Позывной", "MHz", "отпр.", "пол.", "Date", "UTC", "RSTs",
                                     "QSL via", "rstr", "OP", "2 X"}));
    captions.clear();
    for (int c = 0; c < w->blankRows()->columnCount(); ++c)
        captions << w->blankRows()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, QStringList({"Call", "Date", "UTC", "MHz", "RST", "rstr", "ps1", "point",
                                     "ps", "ps1", "PS2", "QSL VIA"}));
    EXPECT_EQ(w->lblLog->text(), "LOG - (dubleClik - выбранная запись переносится в QSLбланк)");
    EXPECT_EQ(w->lblBlank->text(), "QSLбланк");
    QStringList menu;
    for (QAction* a : w->menuBar->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"Журнал", "DXCC", "Выход"}));
    // The window fits a 1024×768 screen.
    EXPECT_LE(w->width(), 1024);
    EXPECT_LE(w->height(), 768);
}

// Three route cases are covered. UA3ABC has no logged route but has a callbook record, DL1ABC has
// neither, and EA5ZZ has both.
TEST_F(QslBureauTest, DoubleClickCopiesTheQsoWithTheRouteFoundOnTheWay) {
    log({"UA3ABC", "14", "01.02.03", "934", "579", "", "", "VL", ""});
    log({"DL1ABC", "7", "02.02.03", "12:34:56", "57", "", "", "VL", ""});
    log({"EA5ZZ", "21", "03.02.03", "1234", "59", "RA1AA", "", "VL", ""});
    exec("dbcalbuk.mdb",
         "INSERT INTO tblcalbuk (ccall, qslvia) VALUES ('UA3ABC', 'EA5XX'), "
         "('EA5ZZ', 'EA5XX')");
    QSLburo* w = open();
    ASSERT_EQ(shownCalls(w), QStringList({"DL1ABC", "EA5ZZ", "UA3ABC"}));

    // Rows in the shown order DL1ABC, EA5ZZ, UA3ABC, so the copy order is UA3ABC, DL1ABC, EA5ZZ.
    for (int row : {2, 0, 1})
        doubleClickRow(w, row);

    // The times are normalised: "934" becomes 09:34, "12:34:56" becomes 12:34 and "1234" becomes
    // 12:34. With no logged mode, the report 579 gives CW and 57 or 59 give SSB. The route is
    // EA5XX from the callbook, DL1ABC's own call when there is none, and the logged RA1AA ahead of
    // the callbook for EA5ZZ.
    EXPECT_EQ(blankTable(), QStringList({"UA3ABC|01.02.03|09:34|14|579|CW|EA5XX",
                                         "DL1ABC|02.02.03|12:34|7|57|SSB|DL1ABC",
                                         "EA5ZZ|03.02.03|12:34|21|59|SSB|RA1AA"}));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(w->lastCopiedCall(), "EA5ZZ");
    EXPECT_EQ(w->DBGrid1->currentIndex().column(), 0);
    // The blank grid stands in the order of the band text.
    EXPECT_EQ(gridColumn(w->DBGrid2, "bband"), QStringList({"14", "21", "7"}));
    // Column 11, QSL VIA, of the first grid row (band 14, UA3ABC) shows the callbook route.
    EXPECT_EQ(w->blankRows()->data(w->blankRows()->index(0, 11), Qt::DisplayRole), "EA5XX");

    // Copying twice gives two rows.
    doubleClickRow(w, 0);
    EXPECT_EQ(blankTable().size(), 4);
}

TEST_F(QslBureauTest, MissingTimeIsAskedAndReachesTheLog) {
    log({"UA3ABC", "14", "01.02.03", "", "599", "", "CW", "VL", ""});
    QSLburo* w = open();
    // Answers the time question that an empty ttime raises.
    dialogs.textNext("1234");
    doubleClickRow(w, 0);

    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].kind, ScriptedDialogs::Kind::Input);
    EXPECT_EQ(dialogs.calls()[0].text, "Введите время !!! ");
    EXPECT_EQ(dialogs.calls()[0].title, "Нет времени связи");
    EXPECT_EQ(blankTable(), QStringList({"UA3ABC|01.02.03|12:34|14|599|CW|UA3ABC"}));
    // The log gets the answer as typed, while the blank gets it formatted as 12:34.
    EXPECT_EQ(column(kLog, "SELECT ttime FROM TBLLOG1"), QStringList({"1234"}));

    // Cancel leaves both without a time.
    exec(kLog, "UPDATE TBLLOG1 SET ttime = ''");
    // The grid rereads the QSO now that its time is emptied again.
    w->logRows()->refresh();
    doubleClickRow(w, 0);
    // No text is scripted for this second copy, and the blank row is left without a time.
    EXPECT_EQ(blankTable().last(), "UA3ABC|01.02.03||14|599|CW|UA3ABC");
    EXPECT_EQ(column(kLog, "SELECT ttime FROM TBLLOG1"), QStringList({""}));
}

TEST_F(QslBureauTest, ContestReportIsAskedAndTheLoggedModeWins) {
    setOwnCall("QX4VL");
    // A six-digit report such as 599001 raises the question about the contest report.
    log({"UA3ABC", "14", "01.02.03", "12:00", "599001", "", "", "VL", ""});
    log({"UA3ABC", "7", "01.02.03", "12:10", "599001", "", "", "VL", ""});
    log({"RA1AA", "14", "01.02.03", "12:20", "599", "", "RTTY", "VL", ""});
    QSLburo* w = open();
    ASSERT_EQ(shownCalls(w), QStringList({"RA1AA", "UA3ABC", "UA3ABC"}));

    dialogs.answerNext(Answer::Yes);
    doubleClickRow(w, 1);
    dialogs.answerNext(Answer::No);
    doubleClickRow(w, 2);
    // Only the two contest QSOs asked; RA1AA's plain 599 did not.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "Если 599 жми OK ,иначе RST=59");
    EXPECT_EQ(dialogs.messages()[0].title, "RST из контеста !!!");
    EXPECT_EQ(dialogs.messages()[0].buttons, Dialogs::Buttons::YesNo);

    // The search's grid carries no mode: the QSO's own mode is read all the same.
    retype(w->txtserch, "RA1");
    ASSERT_EQ(shownCalls(w), QStringList({"RA1AA"}));
    EXPECT_EQ(cell(w, 0, 10), "");
    doubleClickRow(w, 0);

    // Yes kept 599 and gave CW; No gave 59 and SSB. RA1AA kept its logged RTTY.
    EXPECT_EQ(blankTable(), QStringList({"UA3ABC|01.02.03|12:00|14|599|CW|UA3ABC",
                                         "UA3ABC|01.02.03|12:10|7|59|SSB|UA3ABC",
                                         "RA1AA|01.02.03|12:20|14|599|RTTY|RA1AA"}));
}

// A double click on a cell of the bureau's or the award window's log grid copies the QSO and
// leaves that cell current, also after the question for a missing time: what the operator types
// next goes into it, not into the call. The click before it opens no editor of its own.
TEST_F(QslBureauTest, DoubleClickLeavesTheClickedCellCurrent) {
    // Both windows are run twice: once with a logged time, and once with an empty one that raises
    // the time question.
    const struct {
        const char* window;
        std::function<GridView*()> open;
        const char* via;  // the grid's name of the column
        const char* time;
    } cases[] = {
        {"the bureau", [this] { return open()->DBGrid1; }, "qslvia", "12:00"},
        {"the bureau", [this] { return open()->DBGrid1; }, "qslvia", ""},
        {"the award window", [this] { return showActive<frmDIPLOM>()->DBGrid1; }, "QSLVIA",
         "12:00"},
        {"the award window", [this] { return showActive<frmDIPLOM>()->DBGrid1; }, "QSLVIA", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " time " + c.time);
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog, "DELETE FROM tbllogTEMP");
        log({"DL1ABC", "14", "01.02.03", "12:00", "59", "", "SSB", "", ""});
        log({"F5AA", "7", "01.02.03", c.time, "59", "", "SSB", "", ""});
        GridView* grid = c.open();
        // The grid's sort order decides whether F5AA comes first or second.
        const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf("F5AA"));
        ASSERT_GE(row, 0);
        const QModelIndex via = grid->rowModel()->index(row, grid->rowModel()->columnOf(c.via));
        ASSERT_TRUE(via.isValid());
        grid->setCurrentIndex(via);
        grid->setFocus();
        dialogs.clear();
        if (QString(c.time).isEmpty())
            dialogs.textNext("1234");

        const QPoint at = grid->visualRect(via).center();
        // A real double click starts with a single click, and the test checks that this click
        // opened no editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(column(kLog, "SELECT ccall FROM tbllogTEMP"), QStringList{"F5AA"});
        EXPECT_EQ(grid->currentIndex(), via);
        // Waits beyond the double-click interval, so any edit the clicks set off would have
        // started by now.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        EXPECT_FALSE(grid->isEditing());

        // The route goes into the QSLVIA cell left current, and Return ends the edit.
        typeFocused("ea5xx\r");
        // Leaving the row stores the edit; the direction is whichever way has another row.
        press(row == 0 ? Qt::Key_Down : Qt::Key_Up);  // the row left
        // F5AA was logged second and got the route; DL1ABC was left untouched.
        EXPECT_EQ(column(kLog, "SELECT ccall || '|' || QSLVIA FROM TBLLOG1 WHERE id = 2")
                      .join(u' ')
                      .toStdString(),
                  "F5AA|EA5XX");
        EXPECT_EQ(column(kLog, "SELECT ccall || '|' || QSLVIA FROM TBLLOG1 WHERE id = 1"),
                  QStringList{"DL1ABC|"});
        EXPECT_TRUE(dialogs.messages().empty());
        closeOpenForms();
    }
}

TEST_F(QslBureauTest, DoubleClickOnNoQsoCopiesNothing) {
    QSLburo* w = open();
    // An empty log shows only the line for entering a new QSO.
    ASSERT_EQ(w->logRows()->rowCount(), 1);  // only the line for a new QSO
    doubleClickRow(w, 0);
    // Calling the handler directly also copies nothing from that line.
    w->DBGrid1_DblClick();
    EXPECT_TRUE(blankTable().isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(column(kLog, "SELECT count(*) FROM TBLLOG1"), QStringList({"0"}));
}

TEST_F(QslBureauTest, SearchKeepsToTheTagAndShowsTheLongestPrefixCountry) {
    setOwnCall("QX4VL");
    // QY1AB matches Q, QY and QY1, and the longest of them, QY1, gives THREE.
    exec("dbdxcc1.mdb",
         "INSERT INTO tbldxcc (prf, strana) VALUES ('Q', 'ONE'), ('QY', 'TWO'), "
         "('QY1', 'THREE')");
    log({"QY1AB", "14", "01.02.03", "12:00", "599", "", "CW", "VL", "THREE"});
    log({"QY1AB", "7", "02.02.03", "12:00", "599", "", "CW", "VL", "THREE"});
    // The third QY1AB QSO and the one for QY1ZZ carry the tag XX.
    log({"QY1AB", "21", "03.02.03", "12:00", "599", "", "CW", "XX", "THREE"});
    log({"QY1ZZ", "14", "01.02.03", "12:00", "599", "", "CW", "XX", "THREE"});
    QSLburo* w = open();

    w->txtserch->setFocus();
    type(w->txtserch, "qy1-ab");
    // The '-' is dropped and the letters are upper-cased.
    EXPECT_EQ(w->txtserch->text(), "QY1AB");
    EXPECT_EQ(w->ownTag(), "VL");
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"QY1AB"}));
    // With the tag set to VL, the XX QSO of QY1AB is left out, so two rows remain.
    EXPECT_EQ(shownCalls(w), QStringList({"QY1AB", "QY1AB"}));
    EXPECT_EQ(cell(w, 0, 9), "VL");
    EXPECT_EQ(cell(w, 0, 8), "");
    EXPECT_EQ(w->shownCountry(), "THREE");

    type(w->txtserch, "CDEFGHIJK");
    EXPECT_EQ(w->txtserch->text(), "QY1ABCDEFGHIJK");  // 14 characters at most

    // A country label click lists the QSOs of the country under the tag.
    QTest::mouseClick(w->txtstrana, Qt::LeftButton);
    // QY1ZZ is of the same country, but its XX tag keeps it off the list.
    EXPECT_EQ(shownCalls(w), QStringList({"QY1AB", "QY1AB"}));
    EXPECT_EQ(cell(w, 0, 9), "");

    // F1 on a row lists every QSO of its call, of every tag, by band text.
    w->DBGrid1->setFocus();
    w->DBGrid1->setCurrentIndex(w->logRows()->index(0, 0));
    QTest::keyClick(w->DBGrid1, Qt::Key_F1);
    // All three QY1AB QSOs, the XX one included, sorted by band text.
    EXPECT_EQ(gridColumn(w->DBGrid1, "bband"), QStringList({"14", "21", "7"}));

    // Coming back into the search box forgets the country.
    w->DBGrid1->setFocus();
    // Focus goes out to the grid and back in, so the search box gets a fresh focus-in.
    w->txtserch->setFocus();
    EXPECT_EQ(w->shownCountry(), "");
}

TEST_F(QslBureauTest, OwnCallBoxStoresAsTypedAndSetsTheTag) {
    setOwnCall("");
    QSLburo* w = open();
    w->txtnewcall->setFocus();
    type(w->txtnewcall, "ua3");
    EXPECT_EQ(w->txtnewcall->text(), "UA3");
    EXPECT_EQ(w->ownTag(), "UA3");
    // Each key stores the call as it stood before the key.
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList({"UA"}));
    type(w->txtnewcall, "A");
    EXPECT_EQ(w->ownTag(), "UA3");  // four characters keep the tag
    type(w->txtnewcall, "BC\r");
    // "UA3ABC" gives the tag "ABC".
    EXPECT_EQ(w->ownTag(), "ABC");
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);
    // Return stored the whole call and moved on to the search box.
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList({"UA3ABC"}));
    type(w->txtnewcall, "D");
    w->close();
    // Closing the window stored the last key's text.
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall FROM tbltit"), QStringList({"UA3ABCD"}));
}

TEST_F(QslBureauTest, AddNewStoresTheHandEntryWithTagAndShownCountry) {
    setOwnCall("QX4VL");
    exec("dbdxcc1.mdb", "INSERT INTO tbldxcc (prf, strana) VALUES ('QY', 'TWO')");
    QSLburo* fresh = open();
    // The tag is still empty when the operator types straight into the boxes.
    fresh->txtcall1[0]->setFocus();
    // Each Return moves to the next box; the last one reaches cmbadd without storing anything, and
    // the next Return presses it.
    typeFocused("ra1aa\r01.02.03\r1234\r14\r599\r579\rtver\rivan\rea5xx\ry\r");
    EXPECT_EQ(QApplication::focusWidget(), fresh->cmbadd);
    EXPECT_EQ(column(kLog, "SELECT count(*) FROM TBLLOG1"), QStringList({"0"}));
    press(Qt::Key_Return);

    EXPECT_EQ(column(kLog,
                     "SELECT ccall||'|'||ddate||'|'||ttime||'|'||bband||'|'||rstr||'|'||"
                     "rsts||'|'||QTH||'|'||NNAME||'|'||QSLVIA||'|'||QSLP||'|'||PRF||'|'||"
                     "CONTR||'|'||ps1 FROM TBLLOG1"),
              QStringList({"RA1AA|01.02.03|1234|14|599|579|TVER|IVAN|EA5XX|Y|VL||"}));
    EXPECT_EQ(fresh->txtcall1[3]->text(), "");
    // After the add, the boxes are emptied and focus goes back to the call box.
    EXPECT_EQ(QApplication::focusWidget(), fresh->txtcall1[0]);
    EXPECT_EQ(shownCalls(fresh), QStringList({"RA1AA"}));

    // The country stored is the one shown, whatever call was typed.
    fresh->txtserch->setFocus();
    type(fresh->txtserch, "QY");
    fresh->txtcall1[0]->setText("DL1ABC");
    QTest::mouseClick(fresh->cmbadd, Qt::LeftButton);
    // The country comes from the search on "QY", not from DL1ABC's own prefix.
    EXPECT_EQ(column(kLog, "SELECT CONTR FROM TBLLOG1 WHERE ccall = 'DL1ABC'"),
              QStringList({"TWO"}));

    // Without a call nothing is stored.
    QTest::mouseClick(fresh->cmbadd, Qt::LeftButton);
    // The add emptied the boxes, so this click has no call and stores nothing.
    EXPECT_EQ(column(kLog, "SELECT count(*) FROM TBLLOG1"), QStringList({"2"}));
}

TEST_F(QslBureauTest, MenusOpenTheLogAndThePrefixTableAndClose) {
    QSLburo* w = open();
    w->mnudxcc->trigger();
    EXPECT_NE(forms.find<dxcc1>(), nullptr);
    w->mnulog->trigger();
    ASSERT_NE(forms.find<frmlog>(), nullptr);
    w->mnuexit->trigger();
    deleteClosed();
    EXPECT_EQ(forms.find<QSLburo>(), nullptr);

    // The station log's menu item shows the bureau again.
    frmlog* logWindow = forms.find<frmlog>();
    QAction* item = logWindow->findChild<QAction*>("mnuqsl");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_NE(forms.find<QSLburo>(), nullptr);
}

class QslMarksTest : public BureauFixture {
protected:
    QStringList marks() {
        return column(kLog, "SELECT ccall||'|'||bband||'|'||QSLO FROM TBLLOG1 ORDER BY id");
    }
    // Sets the clock to 06:00 UTC on the given day and presses the mark button.
    void markOn(QSLburo* w, const QDate& localDate) {
        clock.setUtc(QDateTime(localDate, QTime(6, 0), Qt::UTC));
        QTest::mouseClick(w->cmbqslotpr, Qt::LeftButton);
    }
};

TEST_F(QslMarksTest, EachBlankRowMarksItsQsoAndTheBlankEmpties) {
    log({"UA3ABC", "14", "01.02.03", "12:00", "599", "", "CW", "VL", ""});
    log({"DL1ABC", "7", "02.02.03", "12:00", "599", "", "CW", "VL", ""});
    log({"EA5ZZ", "21", "03.02.03", "12:00", "599", "", "CW", "VL", ""});
    // EA5ZZ already has an older mark, which the new mark must overwrite.
    exec(kLog, "UPDATE TBLLOG1 SET QSLO = '07.01' WHERE ccall = 'EA5ZZ'");
    blank("UA3ABC", "14", "01.02.03");
    blank("DL1ABC", "7", "2.2.2003");  // the same day written otherwise
    blank("EA5ZZ", "21", "03.02.03");
    QSLburo* w = open();
    w->txtcall1[4]->setText("599");

    markOn(w, QDate(2002, 12, 13));

    // On 13 December 2002 the mark is "12.02", the month and two-digit year. DL1ABC's blank date
    // "2.2.2003" matched its log date 02.02.03.
    EXPECT_EQ(marks(), QStringList({"UA3ABC|14|12.02", "DL1ABC|7|12.02", "EA5ZZ|21|12.02"}));
    EXPECT_TRUE(blankTable().isEmpty());
    EXPECT_EQ(w->blankRows()->dataRows(), 0);
    // The hand-entry boxes are emptied together with the blank.
    EXPECT_EQ(w->txtcall1[4]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);
    EXPECT_EQ(gridColumn(w->DBGrid1, "qslo"), QStringList({"12.02", "12.02", "12.02"}));
}

TEST_F(QslMarksTest, OnlyTheFirstMatchingQsoAndTheLocalDate) {
    log({"UA3ABC", "14", "01.02.03", "12:00", "599", "", "CW", "VL", ""});
    log({"UA3ABC", "14", "01.02.03", "13:00", "599", "", "CW", "VL", ""});
    log({"UA3ABC", "7", "01.02.03", "13:00", "599", "", "CW", "VL", ""});
    blank("UA3ABC", "14", "01.02.03");
    QSLburo* w = open();
    // 22:00 UTC on 31 December is already January in a zone three hours east.
    clock.setUtc(QDateTime(QDate(2002, 12, 31), QTime(22, 0), Qt::UTC));
    QTest::mouseClick(w->cmbqslotpr, Qt::LeftButton);
    // Only the first QSO with the same call, band and date is marked. The 13:00 QSO on the same
    // band and the 7 MHz one keep no mark, and the local January gives "01.03".
    EXPECT_EQ(marks(), QStringList({"UA3ABC|14|01.03", "UA3ABC|14|", "UA3ABC|7|"}));
}

TEST_F(QslMarksTest, UnreadableDateOrMissingQsoIsSkippedAndTheRestMarked) {
    log({"UA3ABC", "14", "01.02.03", "12:00", "599", "", "CW", "VL", ""});
    log({"DL1ABC", "7", "02.02.03", "12:00", "599", "", "CW", "VL", ""});
    blank("UA3ABC", "14", "1 Feb");
    blank("DL1ABC", "7", "02.02.03");
    blank("EA5ZZ", "21", "03.02.03");
    QSLburo* w = open();
    markOn(w, QDate(2002, 12, 13));
    // "1 Feb" cannot be read as a date, and EA5ZZ has no QSO. Both are skipped silently, and the
    // blank is still emptied.
    EXPECT_EQ(marks(), QStringList({"UA3ABC|14|", "DL1ABC|7|12.02"}));
    EXPECT_TRUE(blankTable().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());

    // An empty blank marks nothing and still moves to the search box.
    w->txtcall1[0]->setFocus();
    markOn(w, QDate(2003, 1, 1));
    EXPECT_EQ(marks(), QStringList({"UA3ABC|14|", "DL1ABC|7|12.02"}));
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);
}

// A correction typed into the log grid goes into the log before the marks change its QSO: both
// are stored, and the grid does not refuse the correction as made on a QSO changed meanwhile.
TEST_F(QslMarksTest, CorrectionInTheLogGridIsStoredBeforeTheMarks) {
    log({"UA3ABC", "14", "01.02.03", "12:00", "599", "", "CW", "VL", ""});
    blank("UA3ABC", "14", "01.02.03");
    QSLburo* w = open();
    // The correction is typed into the log grid and is still waiting to be stored when the marks
    // are made.
    typeIntoCell(w->DBGrid1, 0, "qslvia", "EA5XX");
    markOn(w, QDate(2002, 12, 13));
    EXPECT_EQ(column(kLog, "SELECT ccall||'|'||QSLVIA||'|'||QSLO FROM TBLLOG1"),
              QStringList{"UA3ABC|EA5XX|12.02"});
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(w->logRows()->hasPendingEdits());
}

TEST_F(QslMarksTest, ClearingEmptiesTheWholeBlankAndKeepsNoPendingRow) {
    blank("UA3ABC", "14", "01.02.03");
    exec(kLog, "INSERT INTO tbllogTEMP (ccall, CONTR) VALUES ('DL1ABC', 'GERMANY')");
    QSLburo* w = open();
    w->txtcall1[2]->setText("1234");
    // A row typed into the blank grid and not yet stored goes with the rest.
    const int newLine = w->blankRows()->rowCount() - 1;
    w->blankRows()->setData(w->blankRows()->index(newLine, 0), "RA1AA", Qt::EditRole);
    // The clear button empties tbllogTEMP, the grid's model, the hand-entry boxes, and moves focus
    // to the search box.
    QTest::mouseClick(w->cmbdel, Qt::LeftButton);
    EXPECT_TRUE(blankTable().isEmpty());
    EXPECT_EQ(w->blankRows()->dataRows(), 0);
    EXPECT_EQ(w->txtcall1[2]->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), w->txtserch);
    EXPECT_EQ(w->cmbdel->toolTip(), "Очистить бланк QSL");
}

}  // namespace
