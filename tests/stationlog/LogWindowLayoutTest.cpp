/*
 * Tests the log window's layout and a few of its grid and list behaviours against a program folder
 * of databases. The window must fit a 1024×768 screen. Showing each side frame must move neither
 * the window, the grid nor the call box. The grid must ignore Delete. The partial-call list must
 * hold each logged call once. A town added by double-click on the QTH box must take the current
 * region prefix, or an empty one when no region row exists.
 */
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "LogWindow.h"
#include "NameTownLists.h"
#include "ProgramFolder.h"
#include "db/RowTableModel.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kRegions = QStringLiteral("dbrusdx.mdb");
const QString kNames = QStringLiteral("dbname.mdb");

class LogWindowLayoutTest : public ProgramFolderTest {
protected:
    // The clock is fixed in UTC, so the date and time boxes fill the same way on every run.
    LogWindowLayoutTest() { clock.setUtc(QDateTime(QDate(2003, 2, 1), QTime(14, 5, 33), Qt::UTC)); }
};

TEST_F(LogWindowLayoutTest, FitsTheSmallScreenAndStaysStillAsFramesShow) {
    frmlog* w = openLogWindow(forms);
    // The minimum size hint is checked along with the actual size, since a layout could grow past
    // the screen once shown.
    EXPECT_LE(w->minimumSizeHint().width(), 1024);
    EXPECT_LE(w->width(), 1024);
    // 40 pixels of the 768 are left for a title bar and a task bar.
    EXPECT_LE(w->height(), 768 - 40);  // a title bar and a task bar
    const QRect inside = w->rect();
    // Each control's rectangle is mapped into window coordinates and must lie wholly inside the
    // window. The object name in the failure message tells which control did not fit.
    for (QWidget* control : std::initializer_list<QWidget*>{
             w->entry().txtcall, w->entry().txtrstr, w->entry().txtrsts, w->entry().txtqth,
             w->entry().txtname, w->entry().txtqslvia, w->entry().txtdate, w->entry().txttime,
             w->entry().CMBMOD, w->entry().cmbadd, w->entry().txtNcall, w->entry().CMBBAND1[11],
             w->entry().txtaz})
        EXPECT_TRUE(inside.contains(QRect(control->mapTo(w, QPoint(0, 0)), control->size())))
            << control->objectName().toStdString();

    // The window size and the grid and call-box positions are taken before any frame shows. Every
    // frame shown afterwards must leave all three unchanged.
    const QSize size = w->size();
    const QPoint grid = w->DBGrid2->mapTo(w, QPoint(0, 0));
    const QPoint call = w->entry().txtcall->mapTo(w, QPoint(0, 0));
    for (QWidget* frame : std::initializer_list<QWidget*>{
             w->frames().FMod, w->frames().FRCW, w->frames().framgor, w->frames().frmbuk,
             w->frames().frkalc, w->frames().periodFrame}) {
        SCOPED_TRACE(frame->objectName().toStdString());
        frame->show();
        // Pending layout events are processed so that the sizes are measured after the frame has
        // been laid out.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(w->DBGrid2->mapTo(w, QPoint(0, 0)), grid);
        EXPECT_EQ(w->entry().txtcall->mapTo(w, QPoint(0, 0)), call);
        // Each frame must also sit inside the frame area set aside for it.
        EXPECT_TRUE(w->frameArea->rect().contains(frame->geometry()));
    }
    // The frames that a typed call shows together do not cover each other.
    EXPECT_FALSE(w->frames().framgor->geometry().intersects(w->frames().frmbuk->geometry()));
    EXPECT_FALSE(w->frames().framgor->geometry().intersects(w->frames().FRCW->geometry()));
    EXPECT_FALSE(w->frames().frmbuk->geometry().intersects(w->frames().FRCW->geometry()));
}

// Two single rows and then the whole grid get Delete. The model still shows 4 rows, the table
// still counts 4, and no dialog was called, not even a confirmation.
TEST_F(LogWindowLayoutTest, GridDeletesNoQso) {
    for (const char* call : {"DL1AA", "DL1BB", "F5CC", "UA3DD"})
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {call});
    frmlog* w = openLogWindow(forms);
    ASSERT_EQ(w->DBGrid2->model()->rowCount(), 4);
    for (int row : {0, 2}) {
        w->DBGrid2->setFocus();
        w->DBGrid2->selectRow(row);
        QTest::keyClick(w->DBGrid2, Qt::Key_Delete);
    }
    w->DBGrid2->selectAll();
    QTest::keyClick(w->DBGrid2, Qt::Key_Delete);
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 4);
    EXPECT_EQ(column(kLog, "SELECT count(*) FROM TBLLOG1"), QStringList{"4"});
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LogWindowLayoutTest, PartialCallListStartsWithEveryLoggedCall) {
    // DL1AA is logged twice and out of order. The list shows each call once, sorted: DL1AA, F5CC,
    // UA3DD.
    for (const char* call : {"UA3DD", "DL1AA", "F5CC", "DL1AA"})
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {call});
    frmlog* w = openLogWindow(forms);
    QStringList shown;
    for (int r = 0; r < w->DBList1->model()->rowCount(); ++r)
        shown << w->DBList1->model()->index(r, 0).data().toString();
    EXPECT_EQ(shown, (QStringList{"DL1AA", "F5CC", "UA3DD"}));
}

TEST_F(LogWindowLayoutTest, TownsAddedBeforeAnyRussianCallGoToTheFirstRegion) {
    // The first region row by id comes from the shipped region database.
    const QString first = column(kRegions, "SELECT prf FROM tblrus ORDER BY id LIMIT 1").value(0);
    ASSERT_FALSE(first.isEmpty());  // the shipped regions
    frmlog* w = openLogWindow(forms);
    // Before any Russian call has been typed, the window's region prefix is that first row's
    // prefix.
    EXPECT_EQ(w->regionPrefix(), first);
    w->entry().txtqth->setText("НОВГОРОДОК");
    // A double-click on the QTH box stores the typed town in the names database under the current
    // region prefix.
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    EXPECT_EQ(column(kNames, "SELECT prf FROM tblgorod WHERE gorod = 'НОВГОРОДОК'"),
              QStringList{first});
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LogWindowLayoutTest, TownsAddedWithoutAnyRegionRowAreStored) {
    // With the region table emptied there is no prefix to give. The town is still stored, with an
    // empty prefix and no dialog.
    exec(kRegions, "DELETE FROM tblrus");
    frmlog* w = openLogWindow(forms);
    w->entry().txtqth->setText("ГОРОДОК");
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    EXPECT_EQ(column(kNames, "SELECT prf FROM tblgorod WHERE gorod = 'ГОРОДОК'"), QStringList{""});
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
