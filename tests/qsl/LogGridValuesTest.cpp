// The station log grids of the QSL windows take into a cell what the log window's grid takes:
// its characters, upper-cased, up to its length, and no empty call, no date that is no real
// "dd.mm.yy" date and no time past 23:59. A value that is none of its column is refused with a
// message and the stored QSO keeps its value. The grids of the print blank take the same in the
// columns that hold what the log holds; the others keep what is typed, as typed.
#include <QLineEdit>
#include <functional>
#include <vector>

#include "BureauFixture.h"
#include "db/RowTableModel.h"
#include "frmDIPLOM.h"
#include "frmdipin.h"

namespace {

// How a value reaches the cell editor.
enum class How { Typed, Pasted, Dropped };

const char* named(How how) {
    switch (how) {
        case How::Typed:
            return "typed";
        case How::Pasted:
            return "pasted";
        case How::Dropped:
            return "dropped";
    }
    return "";
}

// A column as the grid's model spells it (the windows spell field names differently).
QString spelled(GridView* grid, const QString& column) {
    for (const QString& c : grid->rowModel()->columns())
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    ADD_FAILURE() << "no column " << column.toStdString();
    return column;
}

// Text dragged from elsewhere and dropped into the emptied editor of a cell.
void dropIntoCell(GridView* grid, int row, const QString& column, const QString& text) {
    QLineEdit* editor = openCellEditor(grid, row, column);
    if (!editor)
        return;
    press(Qt::Key_Backspace);
    dropText(editor, editor->rect().center(), text);
}

// A grid of one of the windows.
struct Grid {
    const char* window;
    std::function<GridView*()> open;
};

// A value put into a cell of the first row, and what the table holds afterwards.
struct Value {
    How how;
    const char* column;
    QString text;
    QString stored;
    const char* refusal;  // the message's end, or none
};

class LogGridValuesTest : public BureauFixture {
protected:
    // Each value into each grid, over the row `fill` writes into `table` afresh: the table holds
    // what the value says, and the operator is told the refusal, or nothing.
    void expectTaken(const std::vector<Grid>& grids, const std::vector<Value>& values,
                     const QString& table, const std::function<void()>& fill) {
        for (const Grid& g : grids) {
            for (const Value& v : values) {
                SCOPED_TRACE(std::string(g.window) + " " + named(v.how) + " " + v.column + " " +
                             v.text.toStdString());
                exec(kLog, QStringLiteral("DELETE FROM %1").arg(table));
                fill();
                GridView* grid = g.open();
                ASSERT_EQ(grid->rowModel()->value(0, "ccall"), "DL1AA");
                dialogs.clear();
                enter(grid, v.how, spelled(grid, v.column), v.text);
                QStringList told;
                for (const auto& message : dialogs.messages())
                    told << message.text;
                if (v.refusal) {
                    EXPECT_EQ(told.size(), 1);
                    EXPECT_TRUE(told.value(0).endsWith(QString::fromUtf8(v.refusal)))
                        << told.join(u'\n').toStdString();
                } else {
                    EXPECT_EQ(told, QStringList());
                }
                EXPECT_EQ(column(kLog, QStringLiteral("SELECT %1 FROM %2").arg(v.column, table)),
                          QStringList{v.stored});
                closeOpenForms();
            }
        }
    }

private:
    // Puts `text` into a cell as `how` says and ends the edit with Enter; the grid stores.
    static void enter(GridView* grid, How how, const QString& column, const QString& text) {
        switch (how) {
            case How::Typed:
                ASSERT_NE(openCellEditor(grid, 0, column), nullptr);
                press(Qt::Key_Backspace);
                typeFocused(text);
                break;
            case How::Pasted:
                pasteIntoCell(grid, 0, column, text);
                break;
            case How::Dropped:
                dropIntoCell(grid, 0, column, text);
                break;
        }
        press(Qt::Key_Return);
        settle();
        EXPECT_TRUE(grid->submitPending());
    }
};

const char* const kNoDate = " принимает только дату вида дд.мм.гг";

// What every cell holding a log field takes, in the log grids and the blank alike, over a row
// of DL1AA on 14 of 01.05.24. A pasted or dropped call keeps only its callsign characters,
// upper-cased; keys past the length are dropped, a paste too long is refused whole, and so is
// one that would leave nothing.
std::vector<Value> withLogFieldValues(std::vector<Value> values) {
    const std::vector<Value> shared = {
        {How::Pasted, "ccall", "'", "DL1AA", " не может быть пустым"},
        {How::Dropped, "ccall", "'", "DL1AA", " не может быть пустым"},
        {How::Typed, "ccall", "dl1aa/p", "DL1AA/P", nullptr},
        {How::Pasted, "ccall", "ua3'abc", "UA3ABC", nullptr},
        {How::Dropped, "ccall", "ua3 abc", "UA3ABC", nullptr},
        {How::Typed, "ccall", "UA3ABCDEFGHIJKLMN", "UA3ABCDEFGHIJK", nullptr},
        {How::Pasted, "ccall", "UA3ABCDEFGHIJKLMN", "DL1AA",
         " принимает не более 14 знаков: 0-9 A-Z /"},
        {How::Typed, "bband", "3,5'", "3,5", nullptr},
        {How::Pasted, "bband", "14.150 MHz", "14", " принимает не более 5 знаков: 0-9 A-Z , ."},
        // The entry line never stores a QSO without its band: none is emptied.
        {How::Pasted, "bband", "'", "14", " не может быть пустым"},
        {How::Dropped, "bband", "   ", "14", " не может быть пустым"},
        {How::Typed, "bband", "", "14", " не может быть пустым"},
        {How::Typed, "rsts", "5x7", "57", nullptr},
        {How::Pasted, "rstr", "5n9", "59", nullptr},
        {How::Typed, "ddate", "31.02.24", "01.05.24", kNoDate},
        {How::Pasted, "ddate", "12.03.2411", "01.05.24", kNoDate},
        {How::Typed, "ddate", "12.03.2411", "12.03.24", nullptr},
    };
    values.insert(values.begin(), shared.begin(), shared.end());
    return values;
}

TEST_F(LogGridValuesTest, CellRefusesAValueThatIsNoneOfItsColumn) {
    expectTaken(
        {
            {"bureau", [this] { return open()->DBGrid1; }},
            {"award", [this] { return showActive<frmDIPLOM>()->DBGrid1; }},
        },
        withLogFieldValues({
            {How::Typed, "ccall", "", "DL1AA", " не может быть пустым"},
            {How::Typed, "ccall", "  ", "DL1AA", " не может быть пустым"},
            {How::Typed, "qslvia", "ea5/xx'", "EA5/XX", nullptr},
            {How::Pasted, "prf", "r3a-1", "R3A1", nullptr},
            {How::Typed, "ps1", "ft-8", "FT8", nullptr},
            {How::Typed, "qslo", "ok", "OK", nullptr},
            {How::Typed, "ddate", "29.02.24", "29.02.24", nullptr},
            {How::Typed, "ttime", "24:00", "12:00",
             " принимает только время вида чч:мм или чч:мм:сс"},
            {How::Typed, "ttime", "23:59:59", "23:59:59", nullptr},
        }),
        QStringLiteral("TBLLOG1"), [this] {
            log({"DL1AA", "14", "01.05.24", "12:00", "59", "", "SSB", "VL", "GERMANY"});
        });
}

TEST_F(LogGridValuesTest, BlankCellsHoldingWhatTheLogHoldsTakeItsRules) {
    expectTaken(
        {
            {"QSL blank", [this] { return open()->DBGrid2; }},
            {"application blank", [this] { return showActive<frmDIPLOM>()->DBGrid2; }},
            {"print window", [this] { return showActive<frmdipin>()->DBGrid1; }},
        },
        withLogFieldValues({
            // The QSL route or the country, and the remarks, mean no log field here.
            {How::Typed, "CONTR", "via ea5/xx-1", "via ea5/xx-1", nullptr},
            {How::Pasted, "PS2", "tnx qso, 73!", "tnx qso, 73!", nullptr},
        }),
        QStringLiteral("tbllogTEMP"), [this] { blank("DL1AA", "14", "01.05.24", "EA5XX"); });
}

}  // namespace
