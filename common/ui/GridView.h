#pragma once

#include <QTableView>

namespace db {
class RowTableModel;
}

// A data grid over a RowTableModel, as the old bound grids behaved: edits are stored when the
// current row changes and when the grid is hidden (its window closes); Delete on a row
// selected by its header removes it at once; the id column is never shown. With upper-casing
// on, every character typed into a cell is upper-cased.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    void setRowModel(db::RowTableModel* model);
    db::RowTableModel* rowModel() const { return m_model; }
    void setUpperCase(bool upper);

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

private:
    db::RowTableModel* m_model = nullptr;
    bool m_dropped = false;
};
