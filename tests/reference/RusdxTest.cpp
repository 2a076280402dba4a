/*
 * Drives the rusdx region window over tblrus in dbrusdx.mdb. It covers search by district key,
 * Enter in the search box, editing and deleting in the grid, and the error shown when the file
 * cannot be opened. Unlike the dxcc1 grid, this grid keeps typed text in lower case. The fixture
 * seeds six rows in a fixed order and reads single fields back by pref.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/RowTableModel.h"
#include "rusdx.h"
#include "ui/GridView.h"

namespace {

const QString kFile = QStringLiteral("dbrusdx.mdb");

// pref, gorod, kodsrr in table order.
const QList<QStringList> kRows = {
    {"1A", "Санкт-Петербург", "SP"},   {"3D", "Московская обл.", "MO"},
    {"0A", "Красноярский край", "KK"}, {"3A", "Москва", "MA"},
    {"9A", "Челябинская обл.", "CB"},  {"3C", "Москва", "MA"},
};

class RusdxTest : public ProgramFolderTest {
protected:
    // The table is emptied first, so exactly the six kRows rows exist, in kRows order.
    void seed() {
        exec(kFile, "DELETE FROM tblrus");
        for (const QStringList& r : kRows)
            exec(kFile, "INSERT INTO tblrus (pref, gorod, kodsrr) VALUES (?,?,?)",
                 {r[0], r[1], r[2]});
    }

    rusdx* open() { return showActive<rusdx>(); }

    // Returns the named field of the first row with that pref, or an empty string when no row
    // matches. The name goes into the SQL as it stands; only pref is bound.
    QString field(const QString& name, const QString& pref) {
        return column(kFile, "SELECT " + name + " FROM tblrus WHERE pref = ?", {pref}).value(0);
    }
};

// txtserch lists rows whose pref starts with the text, sorted by pref. The window first shows
// table order, and an emptied box shows every row sorted. Pasted _, % and quotes match only
// themselves, so no row is found.
TEST_F(RusdxTest, SearchByDistrictKey) {
    struct Case {
        const char* text;
        bool pasted;
        QStringList prefs;
    };
    const Case cases[] = {
        {"3", false, {"3A", "3C", "3D"}},
        {"3c", false, {"3C"}},
        {"0", false, {"0A"}},
        {"3\b", false, {"0A", "1A", "3A", "3C", "3D", "9A"}},
        {"3_", true, {}},
        {"3%", true, {}},
        {"%", true, {}},
        {"'", true, {}},
    };
    seed();
    rusdx* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    EXPECT_EQ(gridColumn(grid, "pref"), (QStringList{"1A", "3D", "0A", "3A", "9A", "3C"}));
    QLineEdit* box = child(w, "txtserch");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        box->clear();
        if (c.pasted) {
            box->setText(c.text);
            QTest::keyClick(box, Qt::Key_Shift);  // the key release runs the search
        } else {
            type(box, c.text);
        }
        EXPECT_EQ(gridColumn(grid, "pref"), c.prefs);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// Enter in the search box keeps focus and text, adds no row and leaves the filtered grid as it
// was.
TEST_F(RusdxTest, EnterInSearchBoxMovesNothingAndAddsNothing) {
    seed();
    rusdx* w = open();
    QLineEdit* box = child(w, "txtserch");
    box->setFocus();
    type(box, "3a\r");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), "3A");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(gridColumn(child<GridView>(w, "DBGrid1"), "pref"), QStringList{"3A"});
    EXPECT_EQ(column(kFile, "SELECT count(*) FROM tblrus"), QStringList{"6"});
    EXPECT_TRUE(dialogs.calls().empty());
}

// Lower-case text stays as typed in the grid and in the file. Leaving a row stores its edit, and a
// single selected row is deleted without a question.
TEST_F(RusdxTest, GridKeepsLowerCaseAndStoresEdits) {
    seed();
    rusdx* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    db::RowTableModel* m = grid->rowModel();
    auto typeInCell = [&](const QString& pref, const QString& column, const QString& text) {
        grid->setCurrentIndex(
            m->index(int(gridColumn(grid, "pref").indexOf(pref)), m->columnOf(column)));
        type(grid, text.left(1));  // the first key opens the cell's editor
        type(QApplication::focusWidget(), text.mid(1));
    };

    typeInCell("3A", "gorod", "moscow");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    settle();
    EXPECT_EQ(field("gorod", "3A"), "moscow");

    grid->setFocus();
    grid->selectRow(int(gridColumn(grid, "pref").indexOf("9A")));
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(column(kFile, "SELECT count(*) FROM tblrus WHERE pref = '9A'"), QStringList{"0"});
    EXPECT_FALSE(gridColumn(grid, "pref").contains("9A"));

    // "Выход" closes the window; the edit still open in the grid is stored on the way.
    typeInCell("1A", "kodcrk", "x78");
    QPushButton* exit = child<QPushButton>(w, "Command1");
    EXPECT_EQ(exit->text(), "Выход");
    QTest::mouseClick(exit, Qt::LeftButton);
    deleteClosed();
    EXPECT_EQ(forms.find<rusdx>(), nullptr);
    EXPECT_EQ(field("kodcrk", "1A"), "x78");
    EXPECT_TRUE(dialogs.calls().empty());
}

// A folder named like the file makes opening fail. Each action then shows one error, the search
// text stays, and the window stays open.
TEST_F(RusdxTest, DatabaseErrorIsShownAndWindowStays) {
    ASSERT_TRUE(QDir(dir()).mkdir(kFile));
    rusdx* w = open();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка");
    EXPECT_FALSE(dialogs.messages()[0].text.isEmpty());

    type(child(w, "txtserch"), "3");
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].title, "Ошибка");
    EXPECT_FALSE(dialogs.messages()[1].text.isEmpty());
    EXPECT_EQ(child(w, "txtserch")->text(), "3");
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
