// The cells of a grid take, typed or pasted, what their column's rule takes: a paste keeps the
// allowed characters and never a control character, and a value that still breaks the rule
// when the edit ends is not taken, with a message that names the column and what it takes. A
// click on the selected cell opens its editor once no double click can follow; what comes before
// then decides what the click leads to.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/RowTableModel.h"
#include "ui/GridView.h"
#include "ui/KeyFilter.h"

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");

class GridViewTest : public ProgramFolderTest {
protected:
    GridViewTest() {
        exec(kContest,
             "INSERT INTO tbllog (ccall, ddate, bband, rstr2) VALUES ('DL1AAA', '01.02.24', "
             "'14', 'x')");
        grid.setUpperCase(true);
        grid.setCellRule("ccall", {keyfilter::kCallsign, 6});
        grid.setCellRule("ddate", {keyfilter::kDateCharacters, 8});
        grid.setCellRule("bband", {.values = {"1,8", "14", "sat"}});
        rows = new db::RowTableModel(database(kContest), "tbllog",
                                     {"ccall", "ddate", "bband", "rstr2"}, &grid);
        grid.setRowModel(rows);
        rows->setQuery("ORDER BY id");
        QObject::connect(&grid, &GridView::cellRefused,
                         [this](const QString& message) { refused << message; });
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    // The cell's editor opened with F2, its text replaced by a paste, then Enter.
    void pasteIntoCell(const QString& column, const QString& text) {
        grid.setCurrentIndex(rows->index(0, rows->columnOf(column)));
        grid.setFocus();
        press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(focused());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QApplication::clipboard()->setText(text);
        editor->paste();
        endEdit();
    }
    // Enter in the editor: the edit is taken, then told when refused.
    static void endEdit() {
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QString stored(const QString& column) {
        return this->column(kContest, "SELECT " + column + " FROM tbllog").value(0);
    }

    GridView grid;
    db::RowTableModel* rows = nullptr;
    QStringList refused;
};

TEST_F(GridViewTest, CellTakesWhatItsColumnTakesTypedOrPasted) {
    const QString nul(QChar(0));
    const QString call = "Столбец \"ccall\" принимает не более 6 знаков: 0-9 A-Z /";
    const QString band = "Столбец \"bband\" принимает одно из значений: 1,8 14 sat";
    const struct {
        const char* how;
        QString column;
        QString text;
        QString want;     // the cell's value once the edit has ended
        QString refusal;  // the message, or none
    } cases[] = {
        {"typed", "ccall", "ua3 a-b/pxyz", "UA3AB/", {}},
        {"pasted", "ccall", "ua3\tab" + nul + "\r\n", "UA3AB", {}},
        {"pasted", "ccall", "ua3abc/p", "DL1AAA", call},
        {"typed", "ddate", "12/03/24x9", "12/03/24", {}},
        {"pasted", "ddate", "12.03.24\t\r\n", "12.03.24", {}},
        {"pasted", "ddate", "12.03.24\t\r\n' OR 1=1", "01.02.24",
         "Столбец \"ddate\" принимает не более 8 знаков: 0-9 - . /"},
        {"typed", "bband", "sat", "SAT", {}},
        {"typed", "bband", "15", "14", band},
        {"pasted", "rstr2", "a\tb" + nul + "c\r\nd", "ABCD", {}},
        {"pasted", "rstr2", QString(300, u'7'), QString(300, u'7'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.column.toStdString() + " " +
                     c.text.left(20).toStdString());
        refused.clear();
        if (QString(c.how) == "typed") {
            typeIntoCell(&grid, 0, c.column, c.text);
            endEdit();
        } else {
            pasteIntoCell(c.column, c.text);
        }
        EXPECT_EQ(rows->value(0, c.column), c.want);
        EXPECT_EQ(refused.join(u'\n').toStdString(), c.refusal.toStdString());
        ASSERT_TRUE(rows->submitAll());
        EXPECT_EQ(stored(c.column), c.want);
        // The next case starts from the first value again.
        exec(kContest, "UPDATE tbllog SET ccall = 'DL1AAA', ddate = '01.02.24', bband = '14'");
        rows->refresh();
    }
}

// What follows a click on the selected call cell, quicker than a double click could: keys go
// into that cell, whatever other row begins with them; F2 opens it at once; a move, a double
// click or Escape drops the editor the click was waiting to open; nothing opens it once the
// double-click interval is over.
TEST_F(GridViewTest, WhatFollowsAClickOnTheSelectedCell) {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    grid.setCellRule("ccall", {keyfilter::kCallsign, 14});
    const QModelIndex clicked = rows->index(0, rows->columnOf("ccall"));
    const auto at = [this](int row) {
        return grid.visualRect(rows->index(row, rows->columnOf("ccall"))).center();
    };
    const auto click = [this](QPoint place) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, place);
    };
    // The row whose cell editor has the focus; -1 when none has.
    const auto editorRow = [this] {
        auto* editor = qobject_cast<QLineEdit*>(focused());
        return editor && editor->parentWidget() == grid.viewport()
                   ? grid.indexAt(editor->geometry().center()).row()
                   : -1;
    };
    const struct {
        const char* name;
        std::function<void()> then;
        int atOnce;     // the row whose editor is open right after it, or -1
        int afterWait;  // the same once the interval is over
        int current;    // the current row then
        QStringList calls;
    } cases[] = {
        {"keys", [] { typeFocused("k2drw/p"); }, 0, 0, 0, {"K2DRW/P", "K3DRX", "K0AAA"}},
        {"nothing", [] {}, -1, 0, 0, {"K2DRW", "K3DRX", "K0AAA"}},
        {"F2", [] { press(Qt::Key_F2); }, 0, 0, 0, {"K2DRW", "K3DRX", "K0AAA"}},
        {"a double click",
         [&] { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at(0)); },
         0,
         0,
         0,
         {"K2DRW", "K3DRX", "K0AAA"}},
        {"Escape", [] { press(Qt::Key_Escape); }, -1, -1, 0, {"K2DRW", "K3DRX", "K0AAA"}},
        {"Down", [] { press(Qt::Key_Down); }, -1, -1, 1, {"K2DRW", "K3DRX", "K0AAA"}},
        {"End", [] { press(Qt::Key_End); }, -1, -1, 0, {"K2DRW", "K3DRX", "K0AAA"}},
        {"a click on another row", [&] { click(at(2)); }, -1, -1, 2, {"K2DRW", "K3DRX", "K0AAA"}},
        // Keys that Qt ignores in a view act in the editor they open, on its text, all selected.
        {"Backspace", [] { press(Qt::Key_Backspace); }, 0, 0, 0, {"", "K3DRX", "K0AAA"}},
        {"Delete", [] { pressDelete(); }, 0, 0, 0, {"", "K3DRX", "K0AAA"}},
        {"Ctrl+X",
         [] {
             pressCtrl(Qt::Key_X);
             EXPECT_EQ(QApplication::clipboard()->text(), "K2DRW");
         },
         0,
         0,
         0,
         {"", "K3DRX", "K0AAA"}},
        {"Ctrl+V",
         [] {
             QApplication::clipboard()->setText("dl1xyz");
             pressCtrl(Qt::Key_V);
         },
         0,
         0,
         0,
         {"DL1XYZ", "K3DRX", "K0AAA"}},
        {"Shift+Insert",
         [] {
             QApplication::clipboard()->setText("dl1xyz");
             QTest::keyClick(focused(), Qt::Key_Insert, Qt::ShiftModifier);
         },
         0,
         0,
         0,
         {"DL1XYZ", "K3DRX", "K0AAA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kContest, "DELETE FROM tbllog");
        exec(kContest, "INSERT INTO tbllog (ccall) VALUES ('K2DRW'), ('K3DRX'), ('K0AAA')");
        rows->refresh();
        grid.setCurrentIndex(clicked);
        grid.setFocus();
        ASSERT_TRUE(grid.selectionModel()->isSelected(clicked));

        click(at(0));
        c.then();
        EXPECT_EQ(editorRow(), c.atOnce);
        if (c.afterWait >= 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return editorRow() == c.afterWait; }));
        else
            QTest::qWait(interval + 100);
        EXPECT_EQ(editorRow(), c.afterWait);
        EXPECT_EQ(grid.currentIndex().row(), c.current);
        if (c.afterWait >= 0)
            press(Qt::Key_Return);
        EXPECT_FALSE(grid.isEditing());
        ASSERT_TRUE(grid.submitPending());
        EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog ORDER BY id"), c.calls);
    }
    EXPECT_TRUE(refused.isEmpty());
}

// An editor opens only where the operator sees it. The wheel and the scroll bar leave the
// current cell where it was; a key typed then, F2, or the end of the wait after a click on it
// brings the cell into view as its editor opens. An editor already open stays where a scroll
// puts it.
TEST_F(GridViewTest, ACellEditorOpensInView) {
    exec(kContest, "DELETE FROM tbllog");
    exec(kContest,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80) "
         "INSERT INTO tbllog (ccall) SELECT 'K' || i FROM n");
    rows->refresh();
    const QModelIndex cell = rows->index(2, rows->columnOf("ccall"));
    const auto inView = [this](const QRect& rect) {
        return grid.viewport()->rect().contains(rect);
    };
    const auto editor = [] { return qobject_cast<QLineEdit*>(focused()); };
    const struct {
        const char* name;
        bool clicked;  // the cell clicked once more before the scroll
        std::function<void()> then;
    } cases[] = {
        {"a key", false, [] { typeFocused("z"); }},
        {"F2", false, [] { press(Qt::Key_F2); }},
        {"the wait after a click", true, [] {}},
        {"Backspace in the wait after a click", true, [] { press(Qt::Key_Backspace); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.scrollToTop();
        grid.setCurrentIndex(cell);
        grid.setFocus();
        if (c.clicked)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        ASSERT_FALSE(grid.viewport()->rect().intersects(grid.visualRect(cell)));
        ASSERT_EQ(grid.currentIndex(), cell);

        c.then();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.isEditing(); }));
        ASSERT_NE(editor(), nullptr);
        EXPECT_TRUE(inView(editor()->geometry()));
        EXPECT_TRUE(inView(grid.visualRect(cell)));
        press(Qt::Key_Escape);
        ASSERT_FALSE(grid.isEditing());
        // Qt takes a click right after an editor closed for the click that closed it.
        QTest::qWait(1);
    }

    grid.scrollToTop();
    grid.setCurrentIndex(cell);
    grid.setFocus();
    press(Qt::Key_F2);
    ASSERT_TRUE(grid.isEditing());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    press(Qt::Key_F2);
    EXPECT_FALSE(inView(grid.visualRect(cell)));
    press(Qt::Key_Escape);
}

// A grid without rules keeps its case and any printable text, but no control character.
TEST_F(GridViewTest, GridWithoutRulesTakesNoControlCharacterFromAPaste) {
    GridView plain;
    auto* model = new db::RowTableModel(database(kContest), "tbllog", {"ccall", "rstr2"}, &plain);
    plain.setRowModel(model);
    model->setQuery("ORDER BY id");
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    plain.setCurrentIndex(model->index(0, 1));
    plain.setFocus();
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(focused());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("a'b\t") + QChar(0) + "c\r\nд");
    editor->paste();
    endEdit();
    EXPECT_EQ(model->value(0, "rstr2"), "a'bcд");
}

// A grid that stores on leaving it, left by a click on a button that asks something: the
// correction is not stored from inside the box, but once it has closed.
TEST_F(GridViewTest, AStoreOnLeavingTheGridWaitsForTheBoxTheClickOpened) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* left = new GridView(&window);
    auto* button = new QPushButton(QStringLiteral("Ок"), &window);
    layout->addWidget(left);
    layout->addWidget(button);
    auto* model = new db::RowTableModel(database(kContest), "tbllog", {"ccall", "rstr2"}, left);
    left->setRowModel(model);
    left->setStoreOnFocusOut(true);
    model->setQuery("ORDER BY id");
    QString storedInsideTheBox;
    QObject::connect(button, &QPushButton::clicked, [&] {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Журнал"), QStringLiteral("Готово"),
                        QMessageBox::Ok, &window);
        QTimer::singleShot(50, &box, [&] {
            storedInsideTheBox = stored("rstr2");
            box.accept();
        });
        box.exec();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    left->setCurrentIndex(model->index(0, 1));
    left->setFocus();
    typeFocused("y\r");
    ASSERT_EQ(model->value(0, "rstr2"), "y");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(storedInsideTheBox, "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored("rstr2") == "y"; }));
}

}  // namespace
