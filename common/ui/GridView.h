#pragma once

#include <QTableView>
#include <functional>

class Dialogs;

namespace db {
class RowTableModel;
}

// A data grid over a RowTableModel, as the old bound grids behaved: edits are stored when the
// current row changes and when the grid is hidden (after the wait when a store waits for a file:
// see db::afterFileWait), and on request when the focus leaves the grid. Its window's close stores
// them first and asks before dropping what cannot be stored (Form); a hide while the window stays
// open leaves an edit that cannot be stored pending, reported by the model. Delete on rows selected
// by their header removes them, as setRowDeletion says; the id column is never shown. With
// upper-casing on, every character typed into a cell is upper-cased.
class GridView : public QTableView {
    Q_OBJECT
public:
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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool focusLeft(const QFocusEvent* event) const;
    // Stores every pending edit now, or after the wait when a store waits for a file.
    void storeSoon();

    db::RowTableModel* m_model = nullptr;
    RowDeletion m_deletion = RowDeletion::AskFirst;
    DeleteQuestion m_question;
    bool m_dropped = false;
    bool m_storeOnFocusOut = false;
};
