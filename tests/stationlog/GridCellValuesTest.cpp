// The log grid DBGrid2 of the station log window takes into a cell only a value of its column:
// a call left empty, a date that is no real "dd.mm.yy" date or a time past 23:59 is refused with
// a message and the stored QSO keeps its value, as a value too long for its column is.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/RowTableModel.h"
#include "frmlog.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");

class GridCellValuesTest : public ProgramFolderTest {
protected:
    GridCellValuesTest() { clock.setUtc(QDateTime(QDate(2024, 3, 12), QTime(14, 5), Qt::UTC)); }
};

TEST_F(GridCellValuesTest, CellRefusesAValueThatIsNoneOfItsColumn) {
    const QString emptyCall = "Столбец \"Call\" не может быть пустым";
    const QString noDate = "Столбец \"Date\" принимает только дату вида дд.мм.гг";
    const QString noTime = "Столбец \"UTC\" принимает только время вида чч:мм или чч:мм:сс";
    const CellEdit cases[] = {
        {true, "ccall", "'", "DL1ABC", emptyCall},
        {false, "ccall", "ua3abc/p", "UA3ABC/P", {}},
        {true, "ddate", QString(10000, u'A'), "01.03.24", noDate},
        {true, "ddate", "12.03.24\t\r\n' OR 1=1", "01.03.24", noDate},
        {false, "ddate", "31.02.24", "01.03.24", noDate},
        {false, "ddate", "12/03/24", "01.03.24", noDate},
        {true, "ddate", "12.03.24\r\n", "12.03.24", {}},
        {false, "ttime", "24:00", "12:00", noTime},
        {false, "ttime", "25:61", "12:00", noTime},
        {false, "ttime", "12:30:60", "12:00", noTime},
        {false, "ttime", "23:59", "23:59", {}},
        {false, "ttime", "12:30:15", "12:30:15", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted " : "typed ") + c.column + " " +
                     c.text.left(24).toStdString());
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog,
             "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband) "
             "VALUES ('DL1ABC', '01.03.24', '12:00', '14')");
        frmlog* w = openLogWindow(forms);
        GridView* grid = w->DBGrid2;
        db::RowTableModel* m = grid->rowModel();
        ASSERT_EQ(gridColumn(grid, "ccall"), QStringList{"DL1ABC"});
        dialogs.clear();
        editCell(grid, 0, c);
        press(Qt::Key_Return);
        settle();
        EXPECT_TRUE(grid->submitPending());
        QStringList told;
        for (const auto& message : dialogs.messages())
            told << message.text;
        EXPECT_EQ(told.join(u'\n').toStdString(), c.refusal.toStdString());
        EXPECT_EQ(column(kLog, QStringLiteral("SELECT %1 FROM TBLLOG1").arg(c.column)),
                  QStringList{c.stored});
        EXPECT_EQ(m->value(0, c.column), c.stored);
        closeNow(w);
        dialogs.clear();
    }
}

}  // namespace
