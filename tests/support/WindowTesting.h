#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <Qt>

#include "Printing.h"

class GridView;
class QListView;
class QWidget;

// Types text as keys; "\b" is Backspace, "\r" Enter. Non-Latin characters arrive as keys that
// carry only their text, as a Russian keyboard layout delivers them.
void type(QWidget* widget, const QString& text);
// Types into whatever has the keyboard focus, as the operator does; the focus is read again for
// each character, so an Enter that moves it sends the rest to the next box.
void typeFocused(const QString& text);
// A box emptied, focused and typed anew.
void retype(QLineEdit* box, const QString& text);
void press(Qt::Key key);
// Types into whatever has the focus as X11 sends the keys: a letter carries the code of its
// capital as the key and itself as the text, a Cyrillic one too (0x412 and "в" for the key of
// "в" with the Russian layout on).
void typeAsX11(const QString& text);
// A key with Ctrl pressed in whatever has the focus as X11 sends it: Ctrl+V carries the control
// code 22 as its text.
void pressCtrl(Qt::Key letter);
// Ctrl+A into a box as a keyboard sends it: the key carries the control code 1 as its text.
void selectAllByKeys(QWidget* box);
// Delete (with Shift: a cut) pressed and released in whatever has the focus, as X11 sends it:
// the key carries the text "\x7f" (QTest's Delete carries none).
void pressDelete(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// `box`, holding a text of three characters or more, is given the focus; Delete at the start,
// Delete over a selection and Shift+Delete over a selection, each sent as X11 sends it, leave the
// box as they leave a plain box, and the cut puts its selection on the clipboard. The box gets
// its text back after each.
void expectDeleteAsInPlainBox(QLineEdit* box);
// Runs the work the handlers of the last key or click left for later, as the event loop does
// before the next one (a grid stores a row it has left once that event is over).
void settle();
// Types into a cell of a grid as the operator does; the cell editor stays open.
void typeIntoCell(GridView* grid, int row, const QString& column, const QString& text);
// The editor of a grid's cell opened with F2, its text selected; null (and a failure) when none
// opens.
QLineEdit* openCellEditor(GridView* grid, int row, const QString& column);
// The text of a grid's cell replaced by a paste; the cell editor stays open.
void pasteIntoCell(GridView* grid, int row, const QString& column, const QString& text);
// How the operator takes a cell's value away.
enum class Emptying { Paste, Backspace, Delete };
const char* describe(Emptying by);
// The cell's editor opened and its text taken away as `by` says: `pasted` pasted over it, or all
// of it selected by keys and deleted (Delete sent as X11 sends it); the editor stays open.
void emptyCell(GridView* grid, int row, const QString& column, Emptying by,
               const QString& pasted = {});
// A value typed or pasted into a grid's cell, and what comes of it.
struct CellEdit {
    bool pasted;
    const char* column;
    QString text;
    QString stored;   // the row's value afterwards
    QString refusal;  // the message the operator is told, or none
};
// The edit typed or pasted into its cell of `row`, as it says; the cell editor stays open.
void editCell(GridView* grid, int row, const CellEdit& edit);
QWidget* focused();
// Text dragged from another program and dropped on `widget` at `at`.
void dropText(QWidget* widget, QPoint at, const QString& text);
// The operator works in another program, then comes back to `window`: a stand-in window takes
// the activation and gives it back; the work that left for later has run.
void comeBackFrom(QWidget* window);

// One column of every row, the rows not yet fetched included.
QStringList gridColumn(GridView* grid, const QString& column);
QStringList listEntries(const QListView* list);

// A child of a window found by its object name; missing fails the test.
template <class T = QLineEdit>
T* child(QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Deletes now the windows that have closed (by a button, a menu or close()), as the event loop
// would after the close.
void deleteClosed();
// Closes a window and deletes it now, when the close goes through.
void closeNow(QWidget* window);
// Closes every open window and deletes them now.
void closeOpenForms();

// Progress dialogs appear once their work has run `milliseconds`, while it lives.
class ProgressShownAfter {
public:
    explicit ProgressShownAfter(qint64 milliseconds);
    ~ProgressShownAfter();
    ProgressShownAfter(const ProgressShownAfter&) = delete;
    ProgressShownAfter& operator=(const ProgressShownAfter&) = delete;

private:
    qint64 m_saved;
};

// Progress dialogs appear at the first step of their work while it lives, however short.
class ProgressShownAtOnce : public ProgressShownAfter {
public:
    ProgressShownAtOnce() : ProgressShownAfter(0) {}
};

// Every progress dialog that appears while it lives, as "title: label" when it first shows.
class ShownProgressDialogs : public QObject {
public:
    ShownProgressDialogs();
    QStringList shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_shown;
};

// Whether any progress dialog is still on the screen.
bool progressDialogVisible();
