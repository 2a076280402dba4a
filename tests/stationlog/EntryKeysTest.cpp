#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/RowTableModel.h"
#include "frmlog.h"
#include "ui/GridView.h"

namespace {

class EntryKeysTest : public ProgramFolderTest {
protected:
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        return w;
    }
};

// What each entry box keeps of the keys typed into it.
TEST_F(EntryKeysTest, BoxesKeepOnlyTheirCharacters) {
    frmlog* w = open();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {w->entry().txtcall, "ua3abc/p", "UA3ABC/P"},
        {w->entry().txtcall, "dl-1 abc", "DL1ABC"},  // hyphen and blank are no call characters
        {w->entry().txtcall, "abcdefghijklmnop",
         "ABCDEFGHIJKLMN"},  // the 15th character is dropped
        {w->entry().txtcall, "abcdefghijklmnop\b\bxy", "ABCDEFGHIJKLXY"},
        {w->entry().txtqslvia, "via dl0xyz-abcdefghij", "VIADL0XYZABCDE"},
        {w->entry().txtrstr, "5a9-", "59"},
        {w->entry().txtrsts, "5 7 9", "579"},
        {w->entry().txtNcall, "qx4vl", "QX4VL"},
        // The own callsign heads the contest loggers' reports: a callsign's characters, 14 at most.
        {w->entry().txtNcall, "ua3' or 1=1", "UA3OR11"},
        {w->entry().txtNcall, "abcdefghijklmnop", "ABCDEFGHIJKLMN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        retype(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.kept);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// Delete, sent as X11 sends it (with a text), deletes in the filtered boxes as in any box: at the
// start, over a selection, and with Shift as a cut; also in a box at its maximum and in a cell of
// the log grid.
TEST_F(EntryKeysTest, DeleteDeletesInEveryBox) {
    exec("dbiaru.mdb", "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'BERLIN')");
    frmlog* w = open();
    for (const char* column : {"ccall", "QTH"}) {
        QLineEdit* editor = openCellEditor(w->DBGrid2, 0, column);
        ASSERT_NE(editor, nullptr);
        expectDeleteAsInPlainBox(editor);
        press(Qt::Key_Escape);
    }
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {w->entry().txtcall, "ua3abc"}, {w->entry().txtcall, "abcdefghijklmn"},  // at its maximum
        {w->entry().txtrstr, "579"},    {w->entry().txtqslvia, "dl0qsl"},
        {w->entry().txtNcall, "qx4vl"}, {w->entry().txtqth, "berlin"},
    };
    for (const auto& [box, text] : boxes) {
        retype(box, text);
        expectDeleteAsInPlainBox(box);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// Keys typed over the selection of a full box replace it.
TEST_F(EntryKeysTest, KeysTypedOverTheSelectionOfAFullBoxReplaceIt) {
    frmlog* w = open();
    for (QLineEdit* box : {w->entry().txtcall, w->entry().txtqslvia, w->entry().txtNcall}) {
        SCOPED_TRACE(box->objectName().toStdString());
        retype(box, "abcdefghijklmn");
        ASSERT_EQ(box->text(), "ABCDEFGHIJKLMN");
        selectAllByKeys(box);
        typeFocused("ok1tst");
        EXPECT_EQ(box->text(), "OK1TST");
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

// Whatever is pasted into the entry line or the log grid, the stored QSO holds no control
// character: a paste is what typing it gives, and a grid cell takes what its entry box takes.
TEST_F(EntryKeysTest, PastedTextPutsNoControlCharacterIntoTheLog) {
    frmlog* w = open();
    const EntryControls& e = w->entry();
    const QString nul(QChar(0));
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QApplication::clipboard()->setText(text);
        box->paste();
    };
    paste(e.txtcall, "ua3\tabc" + nul + "\r\n");
    paste(e.txtrstr, "5\t9\r\n");
    paste(e.txtrsts, "5" + nul + "7");
    paste(e.txtqth, "tver\r\nx");
    paste(e.txtname, "ivan\t");
    paste(e.txtqslvia, "dl1\tabc" + QString(20, u'z'));
    paste(e.txtdate, "13.07.24\r\n");
    paste(e.txttime, "12:30:15\t");
    paste(e.txtNcall, "' or '1'='1" + QString(20, u'x'));
    EXPECT_EQ(e.txtNcall->text(), "OR11XXXXXXXXXX");
    paste(e.txtNcall, "ua3\txyz");
    EXPECT_EQ(e.txtNcall->text(), "UA3XYZ");
    w->cmbadd_Click();
    const QString row =
        "ccall || '|' || rstr || '|' || rsts || '|' || QTH || '|' || NNAME || "
        "'|' || QSLVIA || '|' || ddate || '|' || ttime";
    EXPECT_EQ(column("dbiaru.mdb", "SELECT " + row + " FROM TBLLOG1 ORDER BY id DESC LIMIT 1"),
              QStringList{"UA3ABC|59|57|TVERX|IVAN|DL1ABCZZZZZZZZ|13.07.24|12:30"});

    // The grid: a date pasted with a Tab and line ends, a call too long for its column.
    db::RowTableModel* m = w->DBGrid2->rowModel();
    const auto pasteIntoCell = [&](const QString& field, const QString& text) {
        w->DBGrid2->setCurrentIndex(m->index(m->loadedRows() - 1, m->columnOf(field)));
        w->DBGrid2->setFocus();
        press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(focused());
        ASSERT_NE(editor, nullptr);
        paste(editor, text);
        press(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    pasteIntoCell("ddate", "12.03.24\t\r\n");
    pasteIntoCell("ccall", "ua3abc\t/p" + QString(10, u'x'));
    ASSERT_TRUE(w->DBGrid2->submitPending());
    EXPECT_EQ(column("dbiaru.mdb", "SELECT " + row + " FROM TBLLOG1 ORDER BY id DESC LIMIT 1"),
              QStringList{"UA3ABC|59|57|TVERX|IVAN|DL1ABCZZZZZZZZ|12.03.24|12:30"});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Столбец \"Call\" принимает не более 14 знаков: 0-9 A-Z /");
}

}  // namespace
