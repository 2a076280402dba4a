/*
 * Keeps the band map in the tbldx table and shows it in a two-column model. store() adds a call at
 * a frequency unless that exact pair is already there. listed() reads every row back, ordered by
 * call, for BandMapModel::setSpots, and clear() empties the table. Every query goes through run(),
 * which turns a failure into false plus the database's error text.
 */
#include "BandMapTable.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace {

// The duplicate test matches call and frequency together, so the same call may be stored at other
// frequencies.
const QString kFind = QStringLiteral("SELECT 1 FROM tbldx WHERE ccall = ? AND mesto = ? LIMIT 1");
const QString kAdd = QStringLiteral("INSERT INTO tbldx (ccall, mesto, bband) VALUES (?, ?, ?)");
// Rows whose call is a lone double quote are left out, and rows with the same call come out in
// insertion order.
const QString kListed = QStringLiteral(
    "SELECT id, ccall, mesto, bband FROM tbldx WHERE ccall <> '\"' ORDER BY ccall, id");
const QString kClear = QStringLiteral("DELETE FROM tbldx");

// Values bind by position, in the order of the placeholders. On a failed prepare or exec the error
// text is written only when error is non-null.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error) {
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    if (!ok && error)
        *error = db::errorText(q);
    return ok;
}

}  // namespace

bool BandMapTable::store(const QString& call, const QString& frequency, const QString& mode,
                         QString* error) {
    QSqlQuery q(m_db);
    if (!run(q, kFind, {db::text(call), db::text(frequency)}, error))
        return false;
    // A pair that is already listed counts as success with nothing written.
    if (q.next())
        return true;
    // The finished SELECT releases the query before the same object is prepared again for the
    // INSERT.
    q.finish();
    return run(q, kAdd, {db::text(call), db::text(frequency), db::text(mode)}, error);
}

std::optional<std::vector<BandMapTable::Spot>> BandMapTable::listed(QString* error) {
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // A failed query gives nullopt, while an empty table gives an empty vector.
    if (!run(q, kListed, {}, error))
        return std::nullopt;
    std::vector<Spot> spots;
    while (q.next())
        spots.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString()});
    return spots;
}

bool BandMapTable::clear(QString* error) {
    QSqlQuery q(m_db);
    return run(q, kClear, {}, error);
}

void BandMapModel::setSpots(std::vector<BandMapTable::Spot> spots) {
    beginResetModel();
    m_spots = std::move(spots);
    endResetModel();
}

std::optional<BandMapTable::Spot> BandMapModel::spot(int row) const {
    // An out-of-range row, such as -1 from a click outside the rows, gives nullopt rather than a
    // spot.
    if (row < 0 || row >= int(m_spots.size()))
        return std::nullopt;
    return m_spots[std::size_t(row)];
}

int BandMapModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_spots.size());
}

int BandMapModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant BandMapModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_spots.size()))
        return {};
    const BandMapTable::Spot& s = m_spots[std::size_t(index.row())];
    // Any column other than 0 shows mesto, the stored frequency. The mode in bband is kept in the
    // spot but not shown.
    return index.column() == 0 ? s.ccall : s.mesto;
}

QVariant BandMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QStringLiteral("Позывной") : QStringLiteral("Диапазон");
}
