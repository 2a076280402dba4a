/*
 * Shows contest QSOs in the log grid. ContestGridModel holds a copy of the QSOs of the call being
 * looked up and reads each cell through a pointer to a QString member of ContestQso.
 * ContestGridHeaders puts the same captions over another model with these columns and makes its
 * cells read-only. Column i of both takes fields()[i] and captions()[i].
 */
#include "ContestGridModel.h"

#include <algorithm>

using korvan::ContestQso;

// Twenty tbllog field names in grid order. Several of them repeat (bband, rstr2, rsts1, rsts2),
// and a repeated name shows the same member in each of its columns.
const QStringList& ContestGridColumns::fields() {
    static const QStringList list{"ccall", "rstr1", "rstr2", "rsts1", "rsts2", "bband", "mult",
                                  "ps",    "point", "bband", "ttime", "ddate", "contr", "point2",
                                  "mode",  "rstr2", "rsts1", "rsts2", "QTH",   "prf"};
    return list;
}

const QStringList& ContestGridColumns::captions() {
    static const QStringList list{
        QStringLiteral("Позывной"), QStringLiteral("RST"),     QStringLiteral("Принял"),
        QStringLiteral("RST"),      QStringLiteral("Передал"), QStringLiteral("MHz"),
        QStringLiteral("dxcc"),     QStringLiteral("zone"),    QStringLiteral("очки"),
        QStringLiteral("MHz"),      QStringLiteral("UTC"),     QStringLiteral("Дата"),
        QStringLiteral("contr"),    QStringLiteral("point2"),  QStringLiteral("mode"),
        QStringLiteral("rstr2"),    QStringLiteral("rsts1"),   QStringLiteral("rsts2"),
        QStringLiteral("QTH"),      QStringLiteral("prf")};
    return list;
}

namespace {

// Gives only horizontal display captions; a section past the end of the list gets an empty caption
// from QStringList::value.
QVariant caption(int section, Qt::Orientation orientation, int role) {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ContestGridColumns::captions().value(section);
    return {};
}

}  // namespace

void ContestGridModel::setQsos(const std::vector<ContestQso>& qsos) {
    // The member pointers are looked up once, on the first call, by matching each field name to
    // the name of a kQsoColumns entry.
    if (m_members.empty()) {
        for (const QString& field : ContestGridColumns::fields()) {
            const auto* column = std::find_if(
                korvan::kQsoColumns.begin(), korvan::kQsoColumns.end(),
                [&](const korvan::QsoColumn& c) { return field == QLatin1String(c.name); });
            m_members.push_back(column->member);
        }
    }
    // Rows are changed in place, added and removed instead of the model being reset: a reset
    // lays the whole grid out again and repaints its headers on every key.
    const int before = int(m_qsos.size());
    const int after = int(qsos.size());
    // Shrinking removes the tail first: 5 rows becoming 3 removes rows 3..4, then rows 0..2 are
    // overwritten below and reported as changed.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_qsos.resize(std::size_t(after));
        endRemoveRows();
    }
    const int kept = std::min(before, after);
    if (kept > 0) {
        std::copy(qsos.begin(), qsos.begin() + kept, m_qsos.begin());
        emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1), {Qt::DisplayRole});
    }
    // Growing appends the tail last: 2 rows becoming 5 overwrites rows 0..1 above and inserts rows
    // 2..4 here.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_qsos.insert(m_qsos.end(), qsos.begin() + before, qsos.end());
        endInsertRows();
    }
}

int ContestGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_qsos.size());
}

int ContestGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ContestGridColumns::fields().size());
}

// Before the first setQsos, m_members is empty, so every cell is empty.
QVariant ContestGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_qsos.size()) ||
        index.column() >= int(m_members.size()))
        return {};
    return m_qsos[index.row()].*m_members[index.column()];
}

QVariant ContestGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return caption(section, orientation, role);
}

// Vertical headers, the row numbers, come from the source model.
QVariant ContestGridHeaders::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        return caption(section, orientation, role);
    return QIdentityProxyModel::headerData(section, orientation, role);
}

// Whatever the source allows, the grid's cells cannot be edited.
Qt::ItemFlags ContestGridHeaders::flags(const QModelIndex& index) const {
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
