#include "QueryListModel.h"

#include <QSqlError>
#include <algorithm>

#include "db/Database.h"

namespace {
// The first read fills a few screens of a list; every key in the call box reads it again.
constexpr int kStep = 64;
}  // namespace

QueryListModel::QueryListModel(QSqlDatabase database, const QString& sql, QObject* parent)
    : QAbstractListModel(parent), m_query(database) {
    m_query.setForwardOnly(true);
    if (database.isOpen()) {
        m_prepared = m_query.prepare(sql + QStringLiteral(" LIMIT ? OFFSET ?"));
        if (!m_prepared)
            m_error = db::errorText(m_query);
    } else {
        m_error = db::errorText(database);
    }
}

bool QueryListModel::select(const QVariantList& values) {
    beginResetModel();
    m_values = values;
    m_rows.clear();
    m_more = true;
    const bool ok = read(kStep, m_rows);
    endResetModel();
    return ok;
}

void QueryListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_more = false;
    endResetModel();
}

int QueryListModel::rowOf(const QString& text) const {
    return static_cast<int>(m_rows.indexOf(text));
}

bool QueryListModel::read(int limit, QStringList& rows) {
    m_more = false;
    if (!m_prepared)
        return false;
    int i = 0;
    for (const QVariant& v : m_values)
        m_query.bindValue(i++, v);
    m_query.bindValue(i++, limit);
    m_query.bindValue(i, static_cast<int>(m_rows.size()));
    if (!m_query.exec()) {
        m_error = db::errorText(m_query);
        return false;
    }
    int read = 0;
    while (m_query.next()) {
        rows << m_query.value(0).toString();
        ++read;
    }
    m_query.finish();
    m_more = read == limit;
    m_error.clear();
    return true;
}

int QueryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant QueryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row());
}

bool QueryListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_more;
}

void QueryListModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !m_more)
        return;
    QStringList fresh;
    if (!read(std::max(kStep, static_cast<int>(m_rows.size())), fresh) || fresh.isEmpty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    m_rows += fresh;
    endInsertRows();
}
