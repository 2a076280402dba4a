// A quick operator clicks the selected call cell of a grid of QSOs and types the correction at
// once, before a double click could follow: the keys go into that cell, in Morvane's log grid,
// the QSL bureau's and the award window's, and in Quenta's log grid. Another row whose call
// begins with the same letters takes none of them.
#include <QTest>
#include <functional>

#include "CONTEST.h"
#include "ContestLogGrid.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "QSLburo.h"
#include "WindowTesting.h"
#include "frmDIPLOM.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kContest = QStringLiteral("dbcontest.mdb");

class TypingAfterAClickTest : public ProgramFolderTest {
protected:
    TypingAfterAClickTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    }

    // Calls that the keys typed below begin with, in table order.
    void fillLogs() {
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES "
             "('K2DRW', '14', '01.02.03', '12:00'), ('K3DRX', '14', '01.02.03', '12:01'), "
             "('K0AAA', '7', '01.02.03', '12:02'), ('K1AAB', '7', '01.02.03', '12:03')");
        exec(kContest, "DELETE FROM tbllog");
        exec(kContest,
             "INSERT INTO tbllog (ccall, bband, ps2, rstr, rsts, rstr2) VALUES "
             "('DL1ABC', '14', 'cqww', '599', '599', '14'), "
             "('DL1ABC', '7', 'cqww', '599', '599', '14'), "
             "('DL1ABD', '14', 'cqww', '599', '599', '14')");
    }
    QStringList stationLog() {
        return column(kLog, "SELECT ccall || '|' || bband FROM TBLLOG1 ORDER BY id");
    }
    QStringList contestLog() {
        return column(kContest, "SELECT ccall || '|' || bband FROM tbllog ORDER BY id");
    }

    // Quenta on "cqww", 14 MHz, with DL1ABC typed: its grid shows DL1ABC's two QSOs.
    GridView* openQuenta() {
        auto* w = showActive<quenta::CONTEST>();
        w->Timer1->stop();
        dialogs.textNext("16");
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String("mnucqww"))
                a->trigger();
        press(Qt::Key_Return);  // the band button the item focused
        typeFocused("dl1abc");
        EXPECT_EQ(gridColumn(w->DBGrid3, "bband"), (QStringList{"14", "7"}));
        return w->DBGrid3;
    }
};

TEST_F(TypingAfterAClickTest, KeysGoIntoTheClickedCell) {
    const struct {
        const char* grid;
        std::function<GridView*()> open;
        const char* clicked;  // the call of the QSO clicked, its first row in the grid
        const char* typed;
        std::function<QStringList()> stored;  // "call|band" in table order
        QStringList want;
    } cases[] = {
        {"Morvane's log grid",
         [this] { return openLogWindow(forms)->DBGrid2; },
         "K2DRW",
         "k2drw/p",
         [this] { return stationLog(); },
         {"K2DRW/P|14", "K3DRX|14", "K0AAA|7", "K1AAB|7"}},
        {"Morvane's log grid",
         [this] { return openLogWindow(forms)->DBGrid2; },
         "K0AAA",
         "k0aaa/m",
         [this] { return stationLog(); },
         {"K2DRW|14", "K3DRX|14", "K0AAA/M|7", "K1AAB|7"}},
        {"the QSL bureau's grid",
         [this] { return showActive<QSLburo>()->DBGrid1; },
         "K2DRW",
         "k2drw/p",
         [this] { return stationLog(); },
         {"K2DRW/P|14", "K3DRX|14", "K0AAA|7", "K1AAB|7"}},
        {"the award window's grid",
         [this] { return showActive<frmDIPLOM>()->DBGrid1; },
         "K2DRW",
         "k2drw/p",
         [this] { return stationLog(); },
         {"K2DRW/P|14", "K3DRX|14", "K0AAA|7", "K1AAB|7"}},
        {"Quenta's log grid",
         [this] { return openQuenta(); },
         "DL1ABC",
         "dl1abc/p",
         [this] { return contestLog(); },
         {"DL1ABC/P|14", "DL1ABC|7", "DL1ABD|14"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.typed);
        fillLogs();
        GridView* grid = c.open();
        const auto row = static_cast<int>(gridColumn(grid, "ccall").indexOf(c.clicked));
        ASSERT_GE(row, 0);
        const QModelIndex cell = grid->rowModel()->index(row, grid->rowModel()->columnOf("ccall"));
        grid->scrollTo(cell);
        grid->setCurrentIndex(cell);
        grid->setFocus();
        ASSERT_TRUE(grid->selectionModel()->isSelected(cell));
        dialogs.clear();

        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        typeFocused(QString::fromLatin1(c.typed) + "\r");
        press(row == 0 ? Qt::Key_Down : Qt::Key_Up);  // the row left

        EXPECT_EQ(c.stored().join(u' ').toStdString(), c.want.join(u' ').toStdString());
        EXPECT_TRUE(dialogs.calls().empty());
        closeOpenForms();
    }
}

}  // namespace
