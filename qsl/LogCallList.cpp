/*
 * Lists the distinct calls of the station log TBLLOG1 that meet a condition, one page at a time,
 * for Qt views that fetch lazily. Changing the condition through setCondition or setPrefix resets
 * the model and reads the first page at once. Views then call canFetchMore and fetchMore for the
 * rest. Each page continues after the last call already held, and m_more records whether another
 * page may follow. A failed read ends fetching and emits databaseError.
 */
#include "LogCallList.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/Text.h"

namespace {

// Rows per read; a full page implies there may be more.
constexpr int kPage = 256;

}  // namespace

LogCallList::LogCallList(QSqlDatabase log, QObject* parent)
    : QAbstractListModel(parent), m_db(std::move(log)) {}

void LogCallList::setPrefix(const QString& typed) {
    setCondition(QStringLiteral("ccall LIKE ? ESCAPE '\\'"), {db::beginsWith(typed)});
}

void LogCallList::setPrefix(const QString& typed, const QString& ownTag) {
    // The same prefix match, also restricted to rows whose PRF equals `ownTag`.
    setCondition(QStringLiteral("ccall LIKE ? ESCAPE '\\' AND PRF = ?"),
                 {db::beginsWith(typed), db::text(ownTag)});
}

void LogCallList::setCondition(const QString& condition, const QVariantList& values) {
    beginResetModel();
    m_condition = condition;
    m_values = values;
    m_calls.clear();
    // Fetching is possible only with the log open; a closed log gives an empty list.
    m_more = m_db.isOpen();
    endResetModel();
    fetchMore({});
}

int LogCallList::rowCount(const QModelIndex& parent) const {
    // A flat list, so child indexes have no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_calls.size());
}

QVariant LogCallList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // value() returns an empty string for a row out of range.
    return m_calls.value(index.row());
}

bool LogCallList::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_more;
}

void LogCallList::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !m_more)
        return;
    // The next page begins after the last call read; the index on ccall serves a prefix, the
    // order and the distinct calls alike. The statement is finished before returning, so no
    // read stays open on the shared log file.
    const bool firstPage = m_calls.isEmpty();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const bool ok = q.prepare(
        QStringLiteral("SELECT DISTINCT ccall FROM TBLLOG1 WHERE (%1) %2 ORDER BY ccall LIMIT ?")
            .arg(m_condition, firstPage ? QString() : QStringLiteral("AND ccall > ?")));
    if (ok) {
        // Binding order must follow the placeholders: the condition's values, then the last call,
        // then the limit.
        int i = 0;
        for (const QVariant& value : m_values)
            q.bindValue(i++, value);
        if (!firstPage)
            q.bindValue(i++, m_calls.last());
        q.bindValue(i, kPage);
    }
    if (!ok || !q.exec()) {
        m_more = false;
        emit databaseError(db::errorText(q));
        return;
    }
    QStringList page;
    while (q.next())
        page << q.value(0).toString();
    q.finish();
    // A short page ends fetching. An exact multiple of kPage costs one more read, which comes back
    // empty.
    m_more = page.size() == kPage;
    // An empty page inserts no rows and emits no signal.
    if (page.isEmpty())
        return;
    const int first = static_cast<int>(m_calls.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    m_calls += page;
    endInsertRows();
}
