// The station log grids of the QSL windows keep each cell's characters and case, but take no
// empty call, no date that is no real "dd.mm.yy" date and no time past 23:59: such a value is
// refused with a message and the stored QSO keeps its value.
#include <QLineEdit>
#include <functional>

#include "BureauFixture.h"
#include "db/RowTableModel.h"
#include "frmDIPLOM.h"

namespace {

class LogGridValuesTest : public BureauFixture {};

TEST_F(LogGridValuesTest, CellRefusesAValueThatIsNoneOfItsColumn) {
    const struct {
        const char* window;
        std::function<GridView*()> open;
    } windows[] = {
        {"bureau", [this] { return open()->DBGrid1; }},
        {"award", [this] { return showActive<frmDIPLOM>()->DBGrid1; }},
    };
    const struct {
        const char* column;
        QString typed;
        QString stored;
        const char* refusal;  // the message's end, or none
    } cases[] = {
        {"ccall", "", "DL1AA", " не может быть пустым"},
        {"ccall", "  ", "DL1AA", " не может быть пустым"},
        {"ccall", "dl1aa/p", "dl1aa/p", nullptr},
        {"ddate", "31.02.24", "01.05.24", " принимает только дату вида дд.мм.гг"},
        {"ddate", "12.03.2411", "01.05.24", " принимает только дату вида дд.мм.гг"},
        {"ddate", "29.02.24", "29.02.24", nullptr},
        {"ttime", "24:00", "12:00", " принимает только время вида чч:мм или чч:мм:сс"},
        {"ttime", "23:59:59", "23:59:59", nullptr},
    };
    for (const auto& w : windows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.window) + " " + c.column + " " + c.typed.toStdString());
            exec(kLog, "DELETE FROM TBLLOG1");
            log({"DL1AA", "14", "01.05.24", "12:00", "59", "", "SSB", "VL", "GERMANY"});
            GridView* grid = w.open();
            db::RowTableModel* m = grid->rowModel();
            ASSERT_EQ(m->value(0, "ccall"), "DL1AA");
            dialogs.clear();
            ASSERT_NE(openCellEditor(grid, 0, c.column), nullptr);
            press(Qt::Key_Backspace);
            typeFocused(c.typed);
            press(Qt::Key_Return);
            settle();
            EXPECT_TRUE(grid->submitPending());
            if (c.refusal) {
                ASSERT_EQ(dialogs.messages().size(), 1u);
                EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QString::fromUtf8(c.refusal)))
                    << dialogs.messages()[0].text.toStdString();
            } else {
                EXPECT_TRUE(dialogs.messages().empty());
            }
            EXPECT_EQ(column(kLog, QStringLiteral("SELECT %1 FROM TBLLOG1").arg(c.column)),
                      QStringList{c.stored});
            closeOpenForms();
        }
    }
}

}  // namespace
