/*
 * Drives Qt widgets in tests the way an operator's keyboard, clipboard and window manager would.
 * Keys go to whatever holds the focus, either through QTest or as raw key events carrying the text
 * an X11 keyboard puts in them, and settle() delivers posted events after each one so work
 * deferred by handlers runs before the next input. Grid helpers make a cell current, then type,
 * paste or open its editor with F2. Reading helpers fetch every pending row first, closing helpers
 * flush deferred deletes, and two small classes set the progress delay and record progress dialogs
 * as they show.
 */
#include "WindowTesting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressDialog>
#include <QTest>

#include "db/RowTableModel.h"
#include "ui/Form.h"
#include "ui/GridView.h"
#include "ui/LongWorkProgress.h"

void type(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        // QTest::keyClick maps a Latin character to its key code; anything else goes as
        // Qt::Key_unknown carrying only its text.
        if (ch.unicode() < 128)
            QTest::keyClick(widget, static_cast<char>(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        settle();
    }
}

void settle() {
    QCoreApplication::sendPostedEvents();
}

void typeFocused(const QString& text) {
    for (const QChar ch : text) {
        // An ASSERT failure returns from this function, so the remaining characters are not typed.
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr);
        type(focus, QString(ch));
    }
}

void retype(QLineEdit* box, const QString& text) {
    // Cleared first, so the typed text replaces the old value instead of joining it.
    box->clear();
    box->setFocus();
    typeFocused(text);
}

void typeIntoCell(GridView* grid, int row, const QString& column, const QString& text) {
    db::RowTableModel* m = grid->rowModel();
    // The cell is made current before the grid takes focus, so the keys land on that cell.
    grid->setCurrentIndex(m->index(row, m->columnOf(column)));
    grid->setFocus();
    typeFocused(text);
}

QLineEdit* openCellEditor(GridView* grid, int row, const QString& column) {
    db::RowTableModel* m = grid->rowModel();
    grid->setCurrentIndex(m->index(row, m->columnOf(column)));
    grid->setFocus();
    press(Qt::Key_F2);
    // The editor F2 opens is found as the new focus widget, not by searching the grid's children.
    auto* editor = qobject_cast<QLineEdit*>(focused());
    EXPECT_NE(editor, nullptr) << "no editor for " << column.toStdString();
    if (editor)
        editor->selectAll();
    return editor;
}

void pasteIntoCell(GridView* grid, int row, const QString& column, const QString& text) {
    QLineEdit* editor = openCellEditor(grid, row, column);
    if (!editor)
        return;
    // The paste goes through the system clipboard, overwriting what it held; openCellEditor
    // selected the old text, so the paste replaces it.
    QApplication::clipboard()->setText(text);
    editor->paste();
}

const char* describe(Emptying by) {
    switch (by) {
        case Emptying::Paste:
            return "pasted";
        case Emptying::Backspace:
            return "Backspace";
        case Emptying::Delete:
            return "Delete";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

void emptyCell(GridView* grid, int row, const QString& column, Emptying by, const QString& pasted) {
    if (by == Emptying::Paste) {
        pasteIntoCell(grid, row, column, pasted);
        return;
    }
    QLineEdit* editor = openCellEditor(grid, row, column);
    if (!editor)
        return;
    // The selection from openCellEditor is dropped, so the one deleted comes from the Ctrl+A key
    // path under test.
    editor->deselect();
    selectAllByKeys(editor);
    if (by == Emptying::Backspace)
        press(Qt::Key_Backspace);
    else
        pressDelete();
    EXPECT_EQ(editor->text(), "") << describe(by);
}

void editCell(GridView* grid, int row, const CellEdit& edit) {
    if (edit.pasted)
        pasteIntoCell(grid, row, QString::fromLatin1(edit.column), edit.text);
    else
        typeIntoCell(grid, row, QString::fromLatin1(edit.column), edit.text);
}

void press(Qt::Key key) {
    QWidget* focus = focused();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    settle();
}

void typeAsX11(const QString& text) {
    for (const QChar ch : text) {
        QWidget* focus = focused();
        ASSERT_NE(focus, nullptr);
        const QChar capital = ch.toUpper();
        // For example 'в' gives key 0x412 and text "в"; a non-printing character such as '\b' gets
        // Qt::Key_unknown and keeps its text.
        int key = capital.isPrint() ? capital.unicode() : static_cast<int>(Qt::Key_unknown);
        if (ch == u'\r')
            key = Qt::Key_Return;
        QTest::sendKeyEvent(QTest::Click, focus, static_cast<Qt::Key>(key), QString(ch),
                            Qt::NoModifier);
        settle();
    }
}

void pressCtrl(Qt::Key letter) {
    QWidget* focus = focused();
    ASSERT_NE(focus, nullptr);
    // Qt::Key_A to Qt::Key_Z match the ASCII capitals, so Key_V gives 'V' - 'A' + 1 = 22.
    const QString text(QChar(letter - Qt::Key_A + 1));
    QTest::sendKeyEvent(QTest::Click, focus, letter, text, Qt::ControlModifier);
    settle();
}

void selectAllByKeys(QWidget* box) {
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    settle();
}

void pressDelete(Qt::KeyboardModifiers modifiers) {
    QWidget* focus = focused();
    ASSERT_NE(focus, nullptr);
    const QString text(QChar(0x7f));
    // Press and release are sent separately, not as one Click.
    QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_Delete, text, modifiers);
    // The release goes where the press went, as X11 sends it, wherever the press moved the focus.
    QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_Delete, text, modifiers);
    settle();
}

void expectDeleteAsInPlainBox(QLineEdit* box) {
    const QString text = box->text();
    ASSERT_GE(text.size(), 3) << box->objectName().toStdString();
    struct Case {
        const char* what;
        int start;
        int length;  // 0: the cursor at `start`, nothing selected
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Delete at the start", 0, 0, Qt::NoModifier},
        {"Delete over a selection", 1, 2, Qt::NoModifier},
        {"Shift+Delete over a selection", 1, 2, Qt::ShiftModifier},
    };
    const auto place = [](QLineEdit* b, const Case& c) {
        if (c.length > 0)
            b->setSelection(c.start, c.length);
        else
            b->setCursorPosition(c.start);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(box->objectName().toStdString() + ": " + c.what);
        // A fresh QLineEdit with the same text gives the reference outcome; sendEvent reaches it
        // without focus.
        QLineEdit plain(text);
        place(&plain, c);
        // Emptied, so only a cut made by this key can show on the clipboard.
        QApplication::clipboard()->clear();
        QKeyEvent plainKey(QEvent::KeyPress, Qt::Key_Delete, c.modifiers, QString(QChar(0x7f)));
        QCoreApplication::sendEvent(&plain, &plainKey);
        const QString plainClipboard = QApplication::clipboard()->text();
        // A plain box's Shift+Delete cuts: the case tests what it means to.
        if (c.modifiers & Qt::ShiftModifier) {
            // Checks the reference box itself; otherwise the comparison below would prove nothing.
            ASSERT_EQ(plainClipboard, text.mid(c.start, c.length));
        }

        box->setFocus();
        ASSERT_EQ(focused(), box);
        box->setText(text);
        place(box, c);
        QApplication::clipboard()->clear();
        pressDelete(c.modifiers);
        EXPECT_EQ(box->text(), plain.text());
        EXPECT_EQ(QApplication::clipboard()->text(), plainClipboard);
        // The text is put back so the next case starts from the same value.
        box->setText(text);
    }
}

void dropText(QWidget* widget, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    // The drag-enter comes first, as in a real drag, so a widget that prepares for the drop in
    // dragEnterEvent sees it.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    settle();
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void comeBackFrom(QWidget* window) {
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        QCoreApplication::processEvents();
        // Fails unless `window` really lost activation, since otherwise coming back would test
        // nothing.
        ASSERT_FALSE(window->isActiveWindow());
    }
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isActiveWindow());
    settle();
}

QStringList gridColumn(GridView* grid, const QString& column) {
    db::RowTableModel* m = grid->rowModel();
    // Rows loaded lazily are fetched until none remain, so loadedRows() counts every row.
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->loadedRows(); ++r)
        out << m->value(r, column);
    return out;
}

QStringList listEntries(const QListView* list) {
    QAbstractItemModel* m = list->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    return out;
}

void deleteClosed() {
    // Only deferred deletions, the ones deleteLater() posts, are run; other posted events wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeNow(QWidget* window) {
    window->close();
    deleteClosed();
}

void closeOpenForms() {
    // Only Form windows are closed; other top-level widgets stay open.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(top))
            top->close();
    deleteClosed();
}

ProgressShownAfter::ProgressShownAfter(qint64 milliseconds)
    : m_saved(LongWorkProgress::showAfter()) {
    LongWorkProgress::setShowAfter(milliseconds);
}

ProgressShownAfter::~ProgressShownAfter() {
    LongWorkProgress::setShowAfter(m_saved);
}

ShownProgressDialogs::ShownProgressDialogs() {
    // Installed on the application, the filter sees the Show event of every object.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ShownProgressDialogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(watched))
            m_shown << dialog->windowTitle() + QStringLiteral(": ") + dialog->labelText();
    }
    // Returning false lets every event go on to its target unchanged.
    return false;
}

bool progressDialogVisible() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
            return true;
    return false;
}
