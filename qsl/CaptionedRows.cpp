/*
 * Extends db::RowTableModel with three things the QSL grids need: captions per column, "absent"
 * columns and repeated columns. An absent column reads empty for display and edit, refuses writes
 * and is not editable, and flags and setData agree on this. A repeated column reads and writes
 * through the cell of its source column in the same row. Because of that, a write to it announces
 * the whole row as changed, so both copies repaint.
 */
#include "CaptionedRows.h"

CaptionedRows::CaptionedRows(QSqlDatabase database, QString table, QStringList columns,
                             QStringList captions, QObject* parent)
    : db::RowTableModel(std::move(database), std::move(table), std::move(columns), parent),
      m_captions(std::move(captions)) {}

void CaptionedRows::setAbsentColumns(QSet<int> columns) {
    m_absent = std::move(columns);
    // Every cell is announced as changed so views repaint the new absent set; with no rows nothing
    // is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant CaptionedRows::data(const QModelIndex& index, int role) const {
    // Only the display and edit roles are blanked; other roles still reach the base model.
    if (index.isValid() && m_absent.contains(index.column()) &&
        (role == Qt::DisplayRole || role == Qt::EditRole))
        return QString();
    // After setRepeatedColumn(7, 2), any role of cell (r, 7) reads cell (r, 2).
    if (index.isValid() && m_repeats.contains(index.column()))
        return db::RowTableModel::data(this->index(index.row(), m_repeats.value(index.column())),
                                       role);
    return db::RowTableModel::data(index, role);
}

bool CaptionedRows::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (index.isValid() && m_absent.contains(index.column()))
        return false;
    if (index.isValid() && m_repeats.contains(index.column())) {
        const int same = m_repeats.value(index.column());
        const bool ok = db::RowTableModel::setData(this->index(index.row(), same), value, role);
        // The whole row is announced because both the source column and its repeats show the new
        // value.
        if (ok)
            emit dataChanged(this->index(index.row(), 0),
                             this->index(index.row(), columnCount() - 1));
        return ok;
    }
    return db::RowTableModel::setData(index, value, role);
}

QVariant CaptionedRows::headerData(int section, Qt::Orientation orientation, int role) const {
    // A section past the captions list gets an empty caption, since value() returns a default
    // QString.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return db::RowTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CaptionedRows::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = db::RowTableModel::flags(index);
    // Cleared so that views do not open an editor that setData would refuse.
    if (index.isValid() && m_absent.contains(index.column()))
        f &= ~Qt::ItemIsEditable;
    return f;
}
