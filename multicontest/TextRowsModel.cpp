/*
 * A read-only Qt table model over a vector of text rows, with one fixed caption per column.
 * setRows replaces every row in one model reset. It skips the reset when the new rows equal the
 * current ones, so attached views receive no reset signals then.
 */
#include "TextRowsModel.h"

namespace quenta {

TextRowsModel::TextRowsModel(QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), m_captions(std::move(captions)) {}

void TextRowsModel::setRows(std::vector<QStringList> rows) {
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TextRowsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // QStringList::value gives an empty string for a column beyond a short row, instead of
    // failing.
    return m_rows.at(size_t(index.row())).value(index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_captions.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace quenta
