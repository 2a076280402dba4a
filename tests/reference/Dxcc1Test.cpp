/*
 * Drives the dxcc1 prefix window, and the rusdx search box alongside it, through key and mouse
 * input, then checks the widgets and the rows in tbldxcc of dbdxcc1.mdb. The fixture can empty the
 * table and fill it with the nine kRows rows in a fixed order. It opens the window after that, and
 * it reads rows back as one bar-joined string each, so a whole row compares in one assertion.
 * Tests that need data call seed() before open(), because the grid lists the table as soon as the
 * window shows. Most tests end by requiring that no dialog appeared, so an unexpected message
 * fails them.
 */
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/RowTableModel.h"
#include "dxcc1.h"
#include "rusdx.h"
#include "ui/GridView.h"

namespace {

// The file the window reads; every helper call below names it, so the test's rows and the window's
// rows are the same.
const QString kFile = QStringLiteral("dbdxcc1.mdb");

// prf, strana, kont, iaru, cq, PREF in table order. The odd prefixes hold the characters
// that a LIKE pattern or a quoted literal would treat specially.
const QList<QStringList> kRows = {
    {"UA9", "RUSSIAN", "AS", "30", "17", "UA9"}, {"DL", "GERMANY", "EU", "28", "14", "DL"},
    {"R", "RUSSIAN", "EU", "29", "16", "UA"},    {"D%X", "PCT", "", "", "", "D%X"},
    {"UA", "RUSSIAN", "EU", "29", "16", "UA"},   {"O'K", "O'NEIL", "", "", "", "O'K"},
    {"UR", "UKRAINE", "", "", "", "UR"},         {"D_Y", "UNDER", "", "", "", "D_Y"},
    {"UA2", "RUSSIAN", "EU", "29", "15", "UA2"},
};

// A pasted text: no key passes the filter, the key release afterwards starts the search.
void paste(QLineEdit* box, const QString& text) {
    // Setting the text sends no key presses, so the box's per-key filter never sees these
    // characters and they stay exactly as given.
    box->setText(text);
    // Shift adds no character, so the text stays as set while the box still gets a key release.
    QTest::keyClick(box, Qt::Key_Shift);
}

class Dxcc1Test : public ProgramFolderTest {
protected:
    // The table is emptied first, so it holds exactly the nine kRows rows in kRows order whatever
    // the folder held before; tests that depend on row order or row counts call this before
    // open().
    void seed() {
        exec(kFile, "DELETE FROM tbldxcc");
        for (const QStringList& r : kRows)
            exec(kFile,
                 "INSERT INTO tbldxcc (prf, strana, kont, iaru, cq, PREF) VALUES (?,?,?,?,?,?)",
                 {r[0], r[1], r[2], r[3], r[4], r[5]});
    }

    // Tests call this after any seeding, because the grid is filled from the table when the window
    // shows.
    dxcc1* open() { return showActive<dxcc1>(); }

    // The six fields are joined with bars, one string per row, in id order, so an empty field
    // shows as nothing between bars; the bare second row in the add test reads UA9X|||||UA9. The
    // where text goes into the SQL as it stands and may use ? placeholders filled from values.
    QStringList stored(const QString& where, const QVariantList& values = {}) {
        return column(kFile,
                      "SELECT prf||'|'||strana||'|'||kont||'|'||iaru||'|'||cq||'|'||PREF FROM "
                      "tbldxcc " +
                          where + " ORDER BY id",
                      values);
    }

    // Counts the whole table, which is how the tests prove that an action added or removed
    // nothing.
    int rowCount() { return column(kFile, "SELECT count(*) FROM tbldxcc").value(0).toInt(); }
};

// Each case clears one box, types the UTF-8 keys, and checks what the filter let through. Letters
// come out upper-cased, while dashes, slashes, spaces and Cyrillic letters are dropped. Backspace
// still works, and each box stops taking keys at its length.
TEST_F(Dxcc1Test, KeyFilterOfEveryBox) {
    struct Case {
        const char* window;
        const char* box;
        const char* typed;  // UTF-8
        const char* shown;
    };
    // Worked example: in txtserch1, "united kingdom of great" fills the box at 15 letters,
    // UNITEDKINGDOMOF, and the keys of "great" are refused; the final backspace leaves
    // UNITEDKINGDOMO. The prefix boxes fill at five: "ua9abcd" stops at UA9AB, backspace gives
    // UA9A, and z gives UA9AZ.
    const Case cases[] = {
        {"dxcc1", "txtprf", "ua-/ ф9", "UA9"},
        {"dxcc1", "txtprf", "ua9abcd\bz", "UA9AZ"},
        {"dxcc1", "txtstran", "united states of america", "UNITEDSTATESOFA"},
        {"dxcc1", "txtstran", "Россия germany", "GERMANY"},
        {"dxcc1", "txtkont", "e-u/ ф12\bs", "EUS"},
        {"dxcc1", "txtitu", "1a2-3 4ф/567890123456", "1234567890123456"},
        {"dxcc1", "txtcq", "0x1\b9999999999", "09999999999"},
        {"dxcc1", "txtpref", "ua9/xyz\bq", "UA9XQ"},
        {"dxcc1", "txtserch", "d l-/ф1abc\b", "DL1A"},
        {"dxcc1", "txtserch1", "russian federation", "RUSSIANFEDERATI"},
        {"dxcc1", "txtserch1", "united kingdom of great\b", "UNITEDKINGDOMO"},
        {"rusdx", "txtserch", "3a-/ фbcde\bz", "3ABCZ"},
    };
    // The rusdx window is open beside dxcc1 so that its search box can be checked with the same
    // kind of case; each case picks its window by the name it carries.
    QWidget* windows[] = {open(), forms.show<rusdx>()};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.box + " " + c.typed);
        QWidget* w = QString::fromLatin1(c.window) == "dxcc1" ? windows[0] : windows[1];
        QLineEdit* box = child(w, c.box);
        // Cleared first, so each case starts from an empty box and the cases do not add up.
        box->clear();
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
    }
    // Refused keys are dropped silently; no message box may appear.
    EXPECT_TRUE(dialogs.calls().empty());
}

// With txtprf empty, Enter leaves focus in every box. With text in txtprf, Enter moves focus along
// the order in rules, and txtpref and both search boxes lead to the add button. Enter never
// changes a box's text or adds a row.
TEST_F(Dxcc1Test, EnterMovesOnlyWhenPrefIsFilled) {
    const std::pair<const char*, const char*> rules[] = {
        {"txtprf", "txtstran"}, {"txtstran", "txtkont"}, {"txtkont", "txtitu"},
        {"txtitu", "txtcq"},    {"txtcq", "txtpref"},    {"txtpref", "cmbadd"},
        {"txtserch", "cmbadd"}, {"txtserch1", "cmbadd"},
    };
    dxcc1* w = open();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "txtserch"));
    const int before = rowCount();
    QLineEdit* pref = child(w, "txtprf");
    // The whole rule table runs twice: first with txtprf empty, then with DL in it. The same Enter
    // is therefore checked to be refused and then to be followed.
    for (const bool filled : {false, true}) {
        for (const auto& [name, next] : rules) {
            SCOPED_TRACE(std::string(name) + (filled ? " with Pref" : " without Pref"));
            // Set again before each box, because in the txtprf case the box under test is also the
            // one whose text decides the move.
            pref->setText(filled ? "DL" : "");
            QLineEdit* box = child(w, name);
            box->setFocus();
            const QString text = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), filled ? child<QWidget>(w, next) : box);
            EXPECT_EQ(box->text(), text);
        }
    }
    EXPECT_TRUE(dialogs.calls().empty());
    // Enter on the last box only moves focus to the add button and does not press it, so the row
    // count is unchanged.
    EXPECT_EQ(rowCount(), before);
}

TEST_F(Dxcc1Test, AddStoresEveryBoxInItsFieldAndEmptiesTheBoxes) {
    seed();
    dxcc1* w = open();
    // Focus starts in txtprf, so the Enters that follow walk the whole entry order.
    QTest::mouseClick(child(w, "txtprf"), Qt::LeftButton);
    // The whole entry by keyboard: Enter walks the boxes, the last Enter presses "Добавить".
    typeFocused("ua9x\rabcdefghijklmno\ras\r31\r18\rua9\r");
    // The Enter after txtpref only moved focus to the button; the separate Enter below is the one
    // that presses it.
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(w, "cmbadd"));
    typeFocused("\r");

    // The 15 letters typed into txtstran are stored as the first 14, ABCDEFGHIJKLMN, while every
    // other box is stored whole and upper-cased.
    EXPECT_EQ(stored("WHERE prf = 'UA9X'"), QStringList{"UA9X|ABCDEFGHIJKLMN|AS|31|18|UA9"});
    for (const char* name : {"txtprf", "txtstran", "txtkont", "txtitu", "txtcq", "txtpref"})
        EXPECT_EQ(child(w, name)->text(), "") << name;
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "txtprf"));

    // Nothing keys the table: the same prefix again is a second row.
    type(child(w, "txtprf"), "ua9x");
    type(child(w, "txtpref"), "ua9");
    QTest::mouseClick(child<QPushButton>(w, "cmbadd"), Qt::LeftButton);
    EXPECT_EQ(stored("WHERE prf = 'UA9X'"),
              (QStringList{"UA9X|ABCDEFGHIJKLMN|AS|31|18|UA9", "UA9X|||||UA9"}));
    EXPECT_TRUE(dialogs.calls().empty());

    // The grid shows them at the next search.
    type(child(w, "txtserch"), "ua9x");
    // The grid shows the new rows only after a search runs again, and typing into txtserch runs
    // it.
    EXPECT_EQ(gridColumn(child<GridView>(w, "DBGrid1"), "prf"), (QStringList{"UA9X", "UA9X"}));
}

// Adding is refused when either txtprf or txtpref is empty. Each refusal shows one error with only
// an OK button and adds no row. The boxes keep their upper-cased text and focus moves to txtprf.
TEST_F(Dxcc1Test, AddRefusesWithoutPrefOrPrefiks) {
    const std::pair<const char*, const char*> cases[] = {{"dl", ""}, {"", "dl"}, {"", ""}};
    dxcc1* w = open();
    const int before = rowCount();
    for (const auto& [pref, prefiks] : cases) {
        SCOPED_TRACE(std::string("Pref '") + pref + "' Префикс '" + prefiks + "'");
        // Cleared on every pass, because the message count is checked per case.
        dialogs.clear();
        for (const char* name : {"txtprf", "txtstran", "txtpref"})
            child(w, name)->clear();
        type(child(w, "txtprf"), pref);
        type(child(w, "txtstran"), "germany");
        type(child(w, "txtpref"), prefiks);
        // Focus is put on another box first, so ending on txtprf shows that the refusal moved it
        // there.
        child(w, "txtstran")->setFocus();
        QTest::mouseClick(child<QPushButton>(w, "cmbadd"), Qt::LeftButton);

        const auto messages = dialogs.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Введите Pref. или Префикс");
        EXPECT_EQ(messages[0].title, "Ошибка");
        EXPECT_EQ(messages[0].buttons, Dialogs::Buttons::Ok);
        EXPECT_EQ(rowCount(), before);
        EXPECT_EQ(child(w, "txtprf")->text(), QString(pref).toUpper());
        EXPECT_EQ(child(w, "txtstran")->text(), "GERMANY");
        EXPECT_EQ(child(w, "txtpref")->text(), QString(prefiks).toUpper());
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "txtprf"));
    }
}

// txtserch lists rows whose prf starts with the text, sorted by prf. txtserch1 lists rows whose
// country starts with its text, in table order. An emptied box lists every row. Pasted %, _ and
// quote characters match only themselves.
TEST_F(Dxcc1Test, SearchByPrefixAndByCountry) {
    struct Case {
        const char* box;
        const char* text;
        bool pasted;
        QStringList prfs;
    };
    const QStringList all = {"D%X", "D_Y", "DL", "O'K", "R", "UA", "UA2", "UA9", "UR"};
    const QStringList tableOrder = {"UA9", "DL", "R", "D%X", "UA", "O'K", "UR", "D_Y", "UA2"};
    // For example, a pasted "D_" keeps only D_Y; read as a LIKE pattern, the underscore would also
    // match DL and D%X.
    const Case cases[] = {
        {"txtserch", "ua", false, {"UA", "UA2", "UA9"}},
        {"txtserch", "u", false, {"UA", "UA2", "UA9", "UR"}},
        {"txtserch", "ua\b\b", false, all},
        {"txtserch", "%", true, {}},
        {"txtserch", "D%", true, {"D%X"}},
        {"txtserch", "D_", true, {"D_Y"}},
        {"txtserch", "_", true, {}},
        {"txtserch", "O'", true, {"O'K"}},
        {"txtserch", "'", true, {}},
        // By country: table order, not sorted.
        {"txtserch1", "rus", false, {"UA9", "R", "UA", "UA2"}},
        {"txtserch1", "rus\b\b\b", false, tableOrder},
        {"txtserch1", "%", true, {}},
        {"txtserch1", "_", true, {}},
        {"txtserch1", "O'", true, {"O'K"}},
    };
    seed();
    dxcc1* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    // Right after opening, the grid lists every row sorted by prf.
    EXPECT_EQ(gridColumn(grid, "prf"), all);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "'");
        QLineEdit* box = child(w, c.box);
        box->clear();
        // Pasted cases go in through setText, so their characters reach the box unchanged.
        if (c.pasted)
            paste(box, c.text);
        else
            type(box, c.text);
        EXPECT_EQ(gridColumn(grid, "prf"), c.prfs);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// Grid edits are upper-cased and written back. A changed cell is stored when the current row
// moves, and a blank last row that gets text becomes a new record. A single selected row is
// deleted without a question, and a pending edit is stored when the window closes.
TEST_F(Dxcc1Test, GridEditsAreUpperCasedAndStored) {
    seed();
    dxcc1* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    db::RowTableModel* m = grid->rowModel();
    // After the first key the cell's editor, not the grid, holds focus, so the rest of the text
    // goes to the focused widget.
    auto typeInCell = [&](int row, const QString& column, const QString& text) {
        grid->setCurrentIndex(m->index(row, m->columnOf(column)));
        type(grid, text.left(1));  // the first key opens the cell's editor
        typeFocused(text.mid(1));
    };

    // Stored when the current row changes.
    typeInCell(int(gridColumn(grid, "prf").indexOf("DL")), "strana", "ab");
    // Leaving the row with Down is what stores the edited strana.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    settle();
    EXPECT_EQ(stored("WHERE prf = 'DL'"), QStringList{"DL|AB|EU|28|14|DL"});
    EXPECT_EQ(m->value(gridColumn(grid, "prf").indexOf("DL"), "strana"), "AB");

    // A row typed into the blank row at the end is added.
    typeInCell(m->loadedRows(), "prf", "ea8");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    settle();
    EXPECT_EQ(stored("WHERE prf = 'EA8'"), QStringList{"EA8|||||"});

    // A selected row is deleted at once.
    grid->setFocus();
    grid->selectRow(int(gridColumn(grid, "prf").indexOf("O'K")));
    // One selected row goes without a question; several rows ask first, as the next test shows.
    QTest::keyClick(grid, Qt::Key_Delete);
    // The prefix is bound as a value so that the quote in O'K is not written into the SQL.
    EXPECT_EQ(stored("WHERE prf = ?", {"O'K"}), QStringList{});
    EXPECT_FALSE(gridColumn(grid, "prf").contains("O'K"));

    // A pending edit is stored when the window closes.
    typeInCell(int(gridColumn(grid, "prf").indexOf("UR")), "kont", "eu");
    // The exit button ends the edit still open in UR's kont cell, and the value is stored
    // upper-cased as EU.
    QTest::mouseClick(child<QPushButton>(w, "cmbexit"), Qt::LeftButton);
    EXPECT_EQ(stored("WHERE prf = 'UR'"), QStringList{"UR|UKRAINE|EU|||UR"});
    EXPECT_TRUE(dialogs.calls().empty());
}

// Deleting several selected rows asks first, with the count in the question. No keeps all nine
// rows in both the file and the grid; Yes removes the three.
TEST_F(Dxcc1Test, DeletingSeveralRowsAsksFirst) {
    seed();
    dxcc1* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    auto selectRows = [&](std::initializer_list<const char*> prfs) {
        grid->setFocus();
        grid->clearSelection();
        for (const char* prf : prfs)
            grid->selectionModel()->select(
                grid->model()->index(int(gridColumn(grid, "prf").indexOf(prf)), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    struct Case {
        Dialogs::Answer answer;
        int rowsLeft;
    };
    // No runs first, so the same three rows are still there to select for Yes.
    for (const Case c : {Case{Dialogs::Answer::No, 9}, Case{Dialogs::Answer::Yes, 6}}) {
        dialogs.clear();
        dialogs.answerNext(c.answer);
        selectRows({"DL", "UR", "UA2"});
        QTest::keyClick(grid, Qt::Key_Delete);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls().front().text, "Удалить 3 строк?");
        EXPECT_EQ(rowCount(), c.rowsLeft);
        // The grid's row count may include a blank row for adding; it is taken off before
        // comparing.
        EXPECT_EQ(grid->model()->rowCount() - (grid->rowModel()->addRowEnabled() ? 1 : 0),
                  c.rowsLeft);
    }
    EXPECT_EQ(stored("WHERE prf IN ('DL', 'UR', 'UA2')"), QStringList{});
}

// Two cases: the file cannot be opened, or the table is dropped after the window opened. Each
// failing action then shows one error, the window stays open and the typed boxes keep their text.
TEST_F(Dxcc1Test, DatabaseErrorIsShownAndTypedTextKept) {
    struct Case {
        const char* name;
        bool fileIsFolder;
    };
    for (const Case c : {Case{"file is a folder", true}, Case{"table dropped", false}}) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // A folder with the file's name makes opening fail. The second case removes that folder,
        // so seed() and the window reach a real file.
        if (c.fileIsFolder) {
            ASSERT_TRUE(QDir(dir()).mkdir(kFile));
        } else {
            ASSERT_TRUE(QDir(dir()).rmdir(kFile));
            seed();
        }
        dxcc1* w = open();
        if (c.fileIsFolder) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0].title, "Ошибка");
            EXPECT_FALSE(dialogs.messages()[0].text.isEmpty());
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
            // Dropped after the window opened, so only the later writes and searches fail.
            exec(kFile, "DROP TABLE tbldxcc");
        }
        dialogs.clear();

        type(child(w, "txtprf"), "dl");
        type(child(w, "txtstran"), "germany");
        type(child(w, "txtpref"), "dl");
        QTest::mouseClick(child<QPushButton>(w, "cmbadd"), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Ошибка");
        EXPECT_FALSE(dialogs.messages()[0].text.isEmpty());
        EXPECT_EQ(child(w, "txtprf")->text(), "DL");
        EXPECT_EQ(child(w, "txtstran")->text(), "GERMANY");
        EXPECT_EQ(child(w, "txtpref")->text(), "DL");

        // A search with the table or the file missing is the second error, and the window still
        // shows.
        type(child(w, "txtserch"), "d");
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[1].title, "Ошибка");
        EXPECT_FALSE(dialogs.messages()[1].text.isEmpty());
        EXPECT_TRUE(w->isVisible());
        // The window is closed and the folder's connections are closed before the next case
        // changes the path.
        closeNow(w);
        db::closeAll(dir());
    }
}

// Command1 is the Россия button. A second press leaves one visible rusdx window, the same one as
// before. Exiting dxcc1 leaves that window open.
TEST_F(Dxcc1Test, RussiaOpensOneRegionWindowAndExitCloses) {
    dxcc1* w = open();
    QPushButton* russia = child<QPushButton>(w, "Command1");
    EXPECT_EQ(russia->text(), "Россия");
    QTest::mouseClick(russia, Qt::LeftButton);
    rusdx* regions = forms.find<rusdx>();
    ASSERT_NE(regions, nullptr);
    EXPECT_TRUE(regions->isVisible());
    QTest::mouseClick(russia, Qt::LeftButton);
    EXPECT_EQ(forms.find<rusdx>(), regions);
    // Counts only the visible top-level rusdx windows, so a hidden one would not count.
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        open += qobject_cast<rusdx*>(top) && top->isVisible();
    EXPECT_EQ(open, 1);

    QTest::mouseClick(child<QPushButton>(w, "cmbexit"), Qt::LeftButton);
    deleteClosed();
    EXPECT_EQ(forms.find<dxcc1>(), nullptr);
    EXPECT_NE(forms.find<rusdx>(), nullptr);
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace

// An edit that cannot be written keeps the window open. Answering No keeps the edit, and a later
// close stores it. Answering Yes closes the window and drops the edit.
TEST_F(Dxcc1Test, EditThatCannotBeStoredKeepsTheWindowOpenUntilDropped) {
    const ShortBusyTimeout shortWait;
    seed();
    dxcc1* w = open();
    GridView* grid = child<GridView>(w, "DBGrid1");
    db::RowTableModel* m = grid->rowModel();
    const int ur = int(gridColumn(grid, "prf").indexOf("UR"));
    grid->setCurrentIndex(m->index(ur, m->columnOf("kont")));
    type(grid, "e");
    typeFocused("u");

    // No: the window stays with the edit, which a later close stores.
    HeldWriteLock otherProgram(dir(), kFile);
    dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(child<QPushButton>(w, "cmbexit"), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Close, "locked"));
    EXPECT_TRUE(w->isVisible());
    // The grid still holds the unsaved EU after the refused close.
    EXPECT_EQ(m->value(ur, "kont"), "EU");
    otherProgram.release();
    dialogs.clear();
    // With the lock released, closing stores the kept edit without any message.
    closeNow(w);
    EXPECT_EQ(stored("WHERE prf = 'UR'"), QStringList{"UR|UKRAINE|EU|||UR"});
    EXPECT_TRUE(dialogs.calls().empty());

    // Yes: the window closes and the edit is dropped, with no further message.
    w = open();
    grid = child<GridView>(w, "DBGrid1");
    m = grid->rowModel();
    grid->setCurrentIndex(m->index(ur, m->columnOf("kont")));
    type(grid, "a");
    typeFocused("s");
    HeldWriteLock again(dir(), kFile);
    dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(child<QPushButton>(w, "cmbexit"), Qt::LeftButton);
    deleteClosed();
    again.release();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    // Only the one question appears, and UR still reads EU, so the typed AS was dropped.
    EXPECT_EQ(stored("WHERE prf = 'UR'"), QStringList{"UR|UKRAINE|EU|||UR"});
}
