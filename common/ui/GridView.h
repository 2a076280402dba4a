#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <optional>

#include "db/RowTableModel.h"

class Dialogs;

// A data grid over a RowTableModel, as the old bound grids behaved: edits are stored when the
// current row changes and when the grid is hidden, and on request when the focus leaves the grid,
// each once the event that asks for it is over (see db::later) and no box of another window is
// up. When the model reads its rows again, the grid keeps its current row and its scrolling. Its
// window's close stores the edits first and asks before dropping what cannot be stored (Form); a
// hide while the window stays open leaves an edit that cannot be stored pending, reported by the
// model. Delete on rows selected by their header removes them, as setRowDeletion says; the id
// column is never shown. With upper-casing on, every character typed into a cell is upper-cased. A
// cell editor takes text that is pasted or dropped into it as its typed keys would give it, and
// never a control character (NUL, Tab, CR, LF...); a paste or drop that gives nothing, or blanks
// only, is refused whole, and cellRefused says why once the edit has ended. An open editor keeps
// what is typed there when its cell is changed from outside. An editor opens only in view: its
// cell is scrolled into view as it opens. A click on the selected cell opens its editor once a
// double click can no longer follow; a key typed before then opens it at once and goes in (also
// Backspace, Delete, a cut or a paste, which act on the editor's text, selected as it opens), and
// a move to another cell, a double click or Escape drops the waiting edit.
class GridView : public QTableView {
    Q_OBJECT
public:
    // What a value of a column must be besides its characters.
    enum class Form {
        Any,
        Filled,  // not empty nor blanks only: a field the entry line always fills (a call)
        Date,    // a real date written "dd.mm.yy", as the entry line stores it
        Time,    // a real time written "hh:mm", or "hh:mm:ss" where the maximum allows it
    };
    // A key typed into a cell (its cp1251 code, upper-cased where the rule says) as the cell
    // takes it: the character on the same key of the other layout, say; 0 drops the key.
    using KeyMap = std::function<int(int keyAscii)>;
    // The key map of a cell, chosen as its editor opens, from what the cell's row shows then.
    using CellKeyMap = std::function<KeyMap(const QModelIndex& cell)>;
    // What a cell of one column takes, typed or pasted, as an entry box takes it: the characters
    // of `allowed` (empty: every printable one), at most `maximum` of them (0: no maximum), in
    // capitals when `upper`; with `values`, only one of those (compared without case); and a
    // value of the `form`. Typed keys go through the `keyMap` after upper-casing and before the
    // characters are checked; pasted text does not.
    struct CellRule {
        QString allowed = {};
        int maximum = 0;
        bool upper = true;
        QStringList values = {};
        Form form = Form::Any;
        CellKeyMap keyMap = {};
    };

    enum class RowDeletion {
        Never,     // Delete removes no row
        AskFirst,  // one row at once; several only when the question is answered yes
    };
    // Asked with the number of rows before several rows are deleted; true deletes them.
    using DeleteQuestion = std::function<bool(int rows)>;

    explicit GridView(QWidget* parent = nullptr);

    void setRowDeletion(RowDeletion deletion, DeleteQuestion question = {});
    // The question "Удалить N строк?" (Yes/No) of a window's dialogs.
    static DeleteQuestion askRows(Dialogs& dialogs, QWidget* window);

    void setRowModel(db::RowTableModel* model);
    db::RowTableModel* rowModel() const { return m_model; }
    void setUpperCase(bool upper);
    // Puts a rule on the cells of the model's column `column` (its field name, in any case, as
    // the database compares names). Typed keys outside the rule are dropped, as in the entry
    // box; pasted text keeps its allowed characters. A value that still breaks the rule when the
    // edit ends (a paste longer than the column takes, a call left empty, a date that is no
    // date) is not taken into the model, which keeps the stored value: cellRefused says which
    // column and what it takes.
    void setCellRule(const QString& column, CellRule rule);
    // The rule of a model column: its own, else any printable character, upper-cased as the
    // grid says.
    CellRule cellRule(int column) const;
    // Why `text` cannot go into a cell of `column`: the message, empty when it can.
    QString refusal(int column, const QString& text) const;
    // Also stores every pending edit when the focus leaves the grid, or its cell editor, for
    // another widget; not when another window or a popup takes it for a while.
    void setStoreOnFocusOut(bool store) { m_storeOnFocusOut = store; }

    // Takes an open cell editor's text into the model and stores every pending edit.
    bool submitPending();
    // The same when the window closes, with no message of the model's own: false with the
    // reason, for the window's question whether to close without the edits.
    bool submitForClose(QString* error);
    // The window closes without the pending edits: nothing more is stored.
    void dropPending() { m_dropped = true; }
    // A cell editor is open: what it holds is not in the model yet.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    // An edited value was not taken (the message says why); told after the edit has ended.
    void cellRefused(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void hideEvent(QHideEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The click on the selected cell `index`: its editor opens when the double-click interval
    // has passed without a double click. False when the cell takes no edit from a click.
    bool editAfterClick(const QModelIndex& index);
    // A key typed during the wait after a click that edits the text where it stands (Backspace,
    // Delete, a cut or a paste), which Qt would ignore in the view: it opens the clicked cell's
    // editor and acts there. False when it is no such key or no wait is running.
    bool editClickedWith(QKeyEvent* event);
    void dropClickEdit();
    bool focusLeft(const QFocusEvent* event) const;
    // Stores every pending edit once the event that asks for it is over (never in the middle
    // of a key, a click or a focus change, nor inside a wait for a file or a box).
    void storeSoon();
    // Where the operator was before the rows were read again.
    struct Place {
        db::RowTableModel::RowKey key;
        int row = -1;
        int column = -1;
        int vertical = 0;
        int horizontal = 0;
    };
    void keepPlace(const Place& place);

    db::RowTableModel* m_model = nullptr;
    RowDeletion m_deletion = RowDeletion::AskFirst;
    DeleteQuestion m_question;
    bool m_dropped = false;
    bool m_upper = false;
    QHash<QString, CellRule> m_rules;  // by column name
    bool m_storeOnFocusOut = false;
    std::optional<Place> m_place;
    // Qt's own wait after such a click refuses every edit, so that a key typed meanwhile would
    // search the column and move to another row: the grid waits itself.
    QTimer m_clickWait;
    QPersistentModelIndex m_clicked;
};
