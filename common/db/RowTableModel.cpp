#include "db/RowTableModel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <optional>

#include "db/Database.h"
#include "db/FileWait.h"
#include "db/SqliteStatement.h"
#include "db/StatementTicks.h"
#include "db/Text.h"
#include "db/Transaction.h"

namespace db {
namespace {

constexpr int kFetchStep = 512;
constexpr std::size_t kKeptSelects = 8;
constexpr int kNamedColumns = 3;

// Edits are numbered as they are committed, across every model of the program.
quint64 nextCommit() {
    static std::atomic<quint64> last{0};
    return ++last;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A column's value as the grid reads it: its text, '' for NULL. Compared without the column's
// collation: "ua1a" is not "UA1A", and an integer column's 7 is not "07".
QString asRead(const QString& column) {
    return QStringLiteral("ifnull(CAST(%1 AS TEXT), '')").arg(quoted(column));
}

}  // namespace

RowTableModel::RowTableModel(QSqlDatabase database, QString table, QStringList columns,
                             QObject* parent)
    : QAbstractTableModel(parent),
      m_db(std::move(database)),
      m_table(std::move(table)),
      m_columns(std::move(columns)),
      m_nameKind(QStringLiteral("Строка")) {
    setRowName(m_nameKind, m_columns.mid(0, kNamedColumns));
}

bool RowTableModel::fail(const QString& text) {
    m_lastError = text;
    m_lastRefused = false;
    emit databaseError(text);
    return false;
}

void RowTableModel::setRowName(QString kind, QStringList columns) {
    m_nameKind = std::move(kind);
    m_nameColumns = std::move(columns);
    m_nameIndexes.clear();
    for (const QString& column : m_nameColumns)
        if (const int c = columnNamed(column); c >= 0)
            m_nameIndexes.push_back(c);
}

bool RowTableModel::setQuery(const QString& tail, const QVariantList& values) {
    // A refused edit is gone already; one whose write failed keeps the rows it was made on.
    if (!submitAll() && hasPendingEdits())
        return false;
    m_tail = tail;
    m_values = values;
    std::vector<Row> fresh;
    QString error;
    const bool ok = readFromStart(kFetchStep, fresh, &error);
    // The same rows again (a call typed on while it finds the QSOs shown, or none): the views
    // keep what they show, their selection and their scrolling.
    if (ok && sameRows(fresh)) {
        m_rows = std::move(fresh);
        m_lastError.clear();
        return true;
    }
    beginResetModel();
    m_rows = std::move(fresh);
    endResetModel();
    if (!ok)
        return fail(error);
    m_lastError.clear();
    return true;
}

bool RowTableModel::refresh() {
    if (!submitAll() && hasPendingEdits())
        return false;
    // A step more than was read: the rows another view added, or those that moved the current
    // one down, still leave it among the rows read.
    return readAgain(static_cast<int>(m_rows.size()) + kFetchStep);
}

bool RowTableModel::readFromStart(int limit, std::vector<Row>& fresh, QString* error) {
    m_rereadDue = false;
    m_ids.clear();
    m_consumed = 0;
    m_more = true;
    return readRows(limit, fresh, error);
}

bool RowTableModel::readAgain(int limit) {
    m_rereadDue = false;
    m_consumed = 0;
    const std::size_t held = m_rows.size();
    std::size_t read = 0;
    // Rows changed in place, and rows read past those held.
    int first = -1;
    int last = -1;
    std::vector<Row> more;
    // From the first row that is not where it was, the model is reset: the rows from there on,
    // each a held row taken over where the result still holds it as it was, and the held rows
    // by id.
    std::optional<std::size_t> resetFrom;
    std::vector<Row> moved;
    QHash<qint64, std::size_t> heldAt;
    const auto startReset = [&] {
        resetFrom = read;
        m_readingAgain = true;
        beginResetModel();
        m_readingAgain = false;
        heldAt.reserve(static_cast<qsizetype>(held - read));
        for (std::size_t r = read; r < held; ++r)
            if (m_rows[r].id != 0)
                heldAt.insert(m_rows[r].id, r);
        moved.reserve(held - read);
    };

    // The result as ids and fingerprints: a row's values are read only where its fingerprint
    // is not the one of the row held, so a read again costs little more than the statement.
    QString error;
    SqliteStatement* prints = boundSelect(statement(printSql()), limit, &error);
    if (prints) {
        // Told from inside the statement, which may run a while between two rows.
        const ReadProgress progress = m_readAgainProgress ? m_readAgainProgress() : ReadProgress();
        std::optional<StatementTicks> ticks;
        if (progress)
            ticks.emplace(m_db, [&](qint64) { progress(qint64(read), qint64(limit)); });
        while (prints->step()) {
            const qint64 id = prints->integer(0);
            const qint64 print = prints->integer(1);
            std::optional<Row> now;
            if (!resetFrom && read < held) {
                Row& row = m_rows[read];
                if (row.id == id && shownAsRead(row, print)) {
                    ++read;
                    continue;
                }
                if (row.id == id) {
                    if (!readRow(id, &now, &error))
                        break;
                    if (now && nameOf(*now) == nameOf(row)) {
                        if (now->values != row.values) {
                            first = first < 0 ? static_cast<int>(read) : first;
                            last = static_cast<int>(read);
                        }
                        row = std::move(*now);
                        ++read;
                        continue;
                    }
                }
                startReset();
            }
            const auto it = resetFrom ? heldAt.constFind(id) : heldAt.cend();
            if (it != heldAt.cend() && shownAsRead(m_rows[*it], print)) {
                moved.push_back(std::move(m_rows[*it]));
            } else {
                if (!now && !readRow(id, &now, &error))
                    break;
                if (now)
                    (resetFrom ? moved : more).push_back(std::move(*now));
            }
            if (it != heldAt.cend())
                heldAt.erase(it);
            ++read;
        }
        if (error.isEmpty())
            error = prints->lastError();
        prints->finish();  // the statement is kept, its read is not
    }
    m_consumed = static_cast<int>(read);
    m_more = error.isEmpty() && read == static_cast<std::size_t>(limit);
    // A read that failed shows the rows it read.
    if (!error.isEmpty() && !resetFrom)
        startReset();
    if (resetFrom) {
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(*resetFrom), m_rows.end());
        std::move(moved.begin(), moved.end(), std::back_inserter(m_rows));
        moved = {};
        m_ids.clear();
        m_ids.reserve(static_cast<qsizetype>(m_rows.size()));
        for (const Row& row : m_rows)
            m_ids.insert(row.id);
        endResetModel();
        if (!error.isEmpty())
            return fail(error);
        m_lastError.clear();
        return true;
    }
    // The same QSOs where they were: the views keep their current cell, selection and scrolling
    // (and an open editor), and repaint what a command rewrote.
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    if (!more.empty()) {
        beginInsertRows({}, static_cast<int>(held), static_cast<int>(held + more.size()) - 1);
        for (Row& row : more) {
            m_ids.insert(row.id);
            m_rows.push_back(std::move(row));
        }
        endInsertRows();
    } else if (read < held) {
        beginRemoveRows({}, static_cast<int>(read), static_cast<int>(held) - 1);
        for (std::size_t r = read; r < held; ++r)
            m_ids.remove(m_rows[r].id);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(read), m_rows.end());
        endRemoveRows();
    }
    m_lastError.clear();
    return true;
}

bool RowTableModel::shownAsRead(const Row& row, qint64 print) {
    // A row without edits shows what it read in the very list it read.
    return row.printed && row.print == print && row.values.constData() == row.read.constData();
}

RowTableModel::Row RowTableModel::rowRead(const SqliteStatement& select) const {
    Row row;
    row.id = select.integer(0);
    row.values = select.texts(1, static_cast<int>(m_columns.size()), &row.print);
    row.printed = true;
    row.read = row.values;
    return row;
}

bool RowTableModel::readRow(qint64 id, std::optional<Row>* row, QString* error) {
    if (!m_rowById) {
        QStringList cols{QStringLiteral("id")};
        for (const QString& c : m_columns)
            cols << quoted(c);
        m_rowById = std::make_unique<SqliteStatement>(
            m_db, QStringLiteral("SELECT %1 FROM %2 WHERE id = ?")
                      .arg(cols.join(QLatin1Char(',')), quoted(m_table)));
    }
    if (!m_rowById->isPrepared()) {
        *error = m_rowById->lastError();
        m_rowById.reset();  // prepared again next time
        return false;
    }
    m_rowById->bind(0, id);
    if (m_rowById->step())
        *row = rowRead(*m_rowById);
    else
        *error = m_rowById->lastError();
    m_rowById->finish();
    return error->isEmpty();
}

bool RowTableModel::sameRows(const std::vector<Row>& fresh) const {
    return std::equal(
        m_rows.begin(), m_rows.end(), fresh.begin(), fresh.end(),
        [](const Row& a, const Row& b) { return a.id == b.id && a.values == b.values; });
}

int RowTableModel::columnNamed(const QString& name) const {
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QStringList RowTableModel::nameOf(const Row& row) const {
    QStringList name;
    for (int c : m_nameIndexes)
        name << row.read.value(c);
    return name;
}

RowTableModel::RowKey RowTableModel::rowKey(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    return {m_rows[row].id, nameOf(m_rows[row])};
}

int RowTableModel::rowOf(const RowKey& key) const {
    if (key.id == 0)
        return -1;
    const auto named = [&](const Row& row) {
        for (std::size_t i = 0; i < m_nameIndexes.size(); ++i)
            if (row.read.value(m_nameIndexes[i]) != key.name.value(static_cast<qsizetype>(i)))
                return false;
        return true;
    };
    const auto begin = m_rows.begin();
    if (m_ids.contains(key.id)) {
        const auto same =
            std::find_if(begin, m_rows.end(), [&](const Row& row) { return row.id == key.id; });
        if (same != m_rows.end() && named(*same))
            return static_cast<int>(same - begin);
    }
    // The table was written anew elsewhere and the id names another row now.
    const auto moved = std::find_if(begin, m_rows.end(), named);
    return moved == m_rows.end() ? -1 : static_cast<int>(moved - begin);
}

int RowTableModel::rowReadAs(const StoredRow& stored,
                             std::vector<std::pair<int, int>>* shared) const {
    if (stored.table.compare(m_table, Qt::CaseInsensitive) != 0 || !m_ids.contains(stored.id))
        return -1;
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&stored](const Row& r) { return r.id == stored.id; });
    if (found == m_rows.end())
        return -1;
    std::vector<std::pair<int, int>> both;
    for (int i = 0; i < stored.columns.size(); ++i)
        if (const int c = columnNamed(stored.columns.at(i)); c >= 0)
            both.emplace_back(c, i);
    const bool readAlike = std::all_of(both.begin(), both.end(), [&](const auto& p) {
        return found->read.value(p.first) == stored.before.value(p.second);
    });
    if (!readAlike)
        return -1;
    if (shared)
        *shared = std::move(both);
    return static_cast<int>(found - m_rows.begin());
}

bool RowTableModel::holdsEdit(const StoredRow& row, const QString& column) const {
    const int held = rowReadAs(row);
    return held >= 0 && m_rows[held].edited.contains(columnNamed(column));
}

void RowTableModel::takeStored(const StoredRow& stored) {
    std::vector<std::pair<int, int>> shared;
    const int r = rowReadAs(stored, &shared);
    if (r < 0)
        return;
    Row& row = m_rows[r];
    row.printed = false;
    bool shownAnew = false;
    for (const auto& [c, i] : shared) {
        const QString value = stored.after.value(i);
        row.read[c] = value;
        const auto own = row.edited.constFind(c);
        if (own != row.edited.cend()) {
            if (*own > stored.committed.value(i))
                continue;
            row.edited.erase(own);
        }
        if (row.values[c] != value) {
            row.values[c] = value;
            shownAnew = true;
        }
    }
    if (shownAnew)
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

bool RowTableModel::hasEdits(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) && !m_rows[row].edited.isEmpty();
}

bool RowTableModel::othersStored() {
    QString error;
    if (!m_hooks.before || m_hooks.before(&error))
        return true;
    // The operator has just been asked: no message more.
    m_lastError = error;
    m_lastRefused = false;
    return false;
}

QString RowTableModel::selectSql(const QString& what) const {
    return QStringLiteral("SELECT id,%1 FROM %2 %3 LIMIT ? OFFSET ?")
        .arg(what, quoted(m_table), m_tail);
}

const QString& RowTableModel::columnList() {
    if (m_columnList.isEmpty()) {
        QStringList cols;
        for (const QString& c : m_columns)
            cols << quoted(c);
        m_columnList = cols.join(QLatin1Char(','));
    }
    return m_columnList;
}

QString RowTableModel::printSql() {
    return selectSql(QStringLiteral("fingerprint(%1)").arg(columnList()));
}

// Every step is a run of its own. A statement left open between steps would pin the
// connection to an old snapshot of the file, and the program's next write on it would fail
// ("database is locked", busy timeout or not) as soon as another program had written.
SqliteStatement* RowTableModel::statement(const QString& sql) {
    // The few queries a grid switches between (a call's QSOs, a day's) stay prepared.
    auto it = m_selects.find(sql);
    if (it == m_selects.end()) {
        if (m_selects.size() >= kKeptSelects)
            m_selects.clear();
        it = m_selects.emplace(sql, std::make_unique<SqliteStatement>(m_db, sql)).first;
    }
    if (!it->second->isPrepared()) {
        // Prepared again next time.
        m_selectError = it->second->lastError();
        m_selects.erase(it);
        return nullptr;
    }
    return it->second.get();
}

SqliteStatement* RowTableModel::boundSelect(SqliteStatement* select, int limit, QString* error) {
    if (!select || select->parameterCount() != m_values.size() + 2) {
        *error = select ? QStringLiteral("%1 values for %2 parameters")
                              .arg(m_values.size() + 2)
                              .arg(select->parameterCount())
                        : m_selectError;
        return nullptr;
    }
    int i = 0;
    for (; i < m_values.size(); ++i)
        select->bind(i, m_values.at(i));
    select->bind(i++, qint64(limit));
    select->bind(i, qint64(m_consumed));
    return select;
}

bool RowTableModel::readRows(int limit, std::vector<Row>& fresh, QString* error) {
    SqliteStatement* select = boundSelect(statement(selectSql(columnList())), limit, error);
    if (!select) {
        m_more = false;
        return false;
    }
    int read = 0;
    while (select->step()) {
        ++read;
        // Rows written since the last step can shift the result; show none twice.
        if (m_ids.contains(select->integer(0)))
            continue;
        fresh.push_back(rowRead(*select));
        m_ids.insert(fresh.back().id);
    }
    const QString failure = select->lastError();
    select->finish();  // the statement is kept, its read is not
    if (!failure.isEmpty()) {
        m_more = false;
        *error = failure;
        return false;
    }
    m_consumed += read;
    m_more = read == limit;
    return true;
}

bool RowTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_more;
}

void RowTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !m_more)
        return;
    // Steps grow with what is read, so reading a long sorted result to its end takes a few
    // queries rather than one per screenful.
    std::vector<Row> fresh;
    QString error;
    if (!readRows(std::max(kFetchStep, m_consumed), fresh, &error)) {
        fail(error);
        return;
    }
    if (fresh.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(fresh.size()) - 1);
    for (Row& r : fresh)
        m_rows.push_back(std::move(r));
    endInsertRows();
}

void RowTableModel::setAddRowEnabled(bool enabled) {
    if (enabled == m_addRow)
        return;
    const int at = static_cast<int>(m_rows.size());
    if (enabled) {
        beginInsertRows({}, at, at);
        m_addRow = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, at, at);
        m_addRow = false;
        endRemoveRows();
    }
}

int RowTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_rows.size()) + (m_addRow ? 1 : 0);
}

int RowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RowTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.row() >= static_cast<int>(m_rows.size()))
        return QString();
    return m_rows[index.row()].values.value(index.column());
}

bool RowTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = db::text(value);
    if (index.row() == static_cast<int>(m_rows.size())) {
        if (!m_addRow || text.isEmpty())
            return false;
        // Typing into the blank row starts a new record; a fresh blank row follows it.
        Row row;
        row.added = true;
        for (int c = 0; c < m_columns.size(); ++c)
            row.values << QString(QLatin1String(""));
        row.values[index.column()] = text;
        row.edited.insert(index.column(), nextCommit());
        const int at = static_cast<int>(m_rows.size());
        beginInsertRows({}, at + 1, at + 1);
        m_rows.push_back(std::move(row));
        endInsertRows();
        emit dataChanged(this->index(at, 0), this->index(at, columnCount() - 1));
        return true;
    }
    Row& row = m_rows[index.row()];
    const int column = index.column();
    if (row.values[column] == text) {
        // A value committed again is the operator's latest word on that field, also where it
        // is what the cell shows: over an edit of its own, or over the stored value while
        // another grid holds an edit of that field of the same QSO.
        if (row.edited.contains(column) ||
            (m_hooks.heldElsewhere && row.id != 0 &&
             m_hooks.heldElsewhere({m_table, row.id, m_columns, row.read, {}, {}},
                                   m_columns.at(column))))
            row.edited.insert(column, nextCommit());
        return true;
    }
    row.values[column] = text;
    row.edited.insert(column, nextCommit());
    emit dataChanged(index, index);
    return true;
}

QString RowTableModel::sameRow() const {
    QStringList same{QStringLiteral("id = ?")};
    for (const QString& c : m_columns)
        same << asRead(c) + QStringLiteral(" = ? COLLATE BINARY");
    return same.join(QStringLiteral(" AND "));
}

QVariantList RowTableModel::sameRowValues(const Row& row) const {
    QVariantList values{row.id};
    for (int c = 0; c < m_columns.size(); ++c)
        values << text(row.read.value(c));
    return values;
}

RowTableModel::Outcome RowTableModel::writeRow(const QString& sql, const QVariantList& values,
                                               qint64* id, QStringList* stored, QString* error) {
    Transaction tx(m_db);
    if (!tx.active()) {
        *error = tx.errorText();
        return Outcome::Failed;
    }
    QSqlQuery q(m_db);
    if (!q.prepare(sql)) {
        *error = errorText(q);
        return Outcome::Failed;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        *error = errorText(q);
        return Outcome::Failed;
    }
    if (!q.next()) {
        if (!q.lastError().isValid())
            return Outcome::Refused;
        *error = errorText(q);
        return Outcome::Failed;
    }
    *id = q.value(0).toLongLong();
    for (int c = 0; c < m_columns.size(); ++c)
        *stored << text(q.value(c + 1));
    q.finish();
    if (!tx.commit()) {
        *error = tx.errorText();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool RowTableModel::submitRow(int rowIndex) {
    if (!hasEdits(rowIndex))
        return true;
    if (!othersStored())
        return false;
    // What the others stored may have been this row's QSO, taken here; a question asked
    // meanwhile may have let the rows be read again.
    if (!hasEdits(rowIndex))
        return true;
    Row& row = m_rows[rowIndex];
    QList<int> cols = row.edited.keys();
    std::sort(cols.begin(), cols.end());
    QVariantList values;
    for (int c : cols)
        values << text(row.values.at(c));
    // What the row holds after the write, as a read gives it: the next write names it so.
    QStringList returned{QStringLiteral("id")};
    for (const QString& c : m_columns)
        returned << asRead(c);
    QString sql;
    if (row.id == 0) {
        QStringList names;
        QStringList marks;
        for (int c : cols) {
            names << quoted(m_columns.at(c));
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                  .arg(quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')),
                       returned.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (int c : cols)
            sets << quoted(m_columns.at(c)) + QStringLiteral("=?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                  .arg(quoted(m_table), sets.join(QLatin1Char(',')), sameRow(),
                       returned.join(QLatin1Char(',')));
        values << sameRowValues(row);
    }
    qint64 id = 0;
    QStringList stored;
    QString error;
    switch (writeRow(sql, values, &id, &stored, &error)) {
        case Outcome::Failed:
            return fail(error);
        case Outcome::Refused:
            return refuse(rowIndex, QStringLiteral("Исправление не сохранено."));
        case Outcome::Done:
            break;
    }
    const bool added = row.id == 0;
    if (added) {
        row.id = id;
        m_ids.insert(row.id);
    }
    QList<quint64> committed(m_columns.size(), 0);
    for (auto it = row.edited.cbegin(); it != row.edited.cend(); ++it)
        committed[it.key()] = it.value();
    const StoredRow written{m_table, row.id, m_columns, row.read, stored, committed};
    const bool shownAnew = stored != row.values;
    row.values = stored;
    row.read = stored;
    row.printed = false;
    row.edited.clear();
    if (shownAnew)
        emit dataChanged(index(rowIndex, 0), index(rowIndex, columnCount() - 1));
    if (added && m_hooks.rowsChanged)
        m_hooks.rowsChanged();
    else if (!added && m_hooks.stored)
        m_hooks.stored(written);
    emit rowStored(rowIndex);
    return true;
}

bool RowTableModel::refuse(int rowIndex, const QString& outcome) {
    Row& row = m_rows[rowIndex];
    QStringList name{m_nameKind};
    for (const QString& column : m_nameColumns) {
        const QString value = row.read.value(m_columns.indexOf(column));
        if (!value.isEmpty())
            name << value;
    }
    row.values = row.read;
    row.edited.clear();
    emit dataChanged(index(rowIndex, 0), index(rowIndex, columnCount() - 1));
    // The grid shows what is stored now. Later: a refusal can come inside a view's own handler
    // of its row change. Not while other rows wait for their stores, which a read would run.
    if (!m_rereadDue) {
        m_rereadDue = true;
        later(this, [this] {
            if (m_rereadDue && !hasPendingEdits())
                refresh();
        });
    }
    m_lastError =
        QStringLiteral("%1: запись изменена или удалена после того, как была показана. %2")
            .arg(name.join(QLatin1Char(' ')), outcome);
    m_lastRefused = true;
    emit databaseError(m_lastError);
    return false;
}

bool RowTableModel::hasPendingEdits() const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row& row) { return !row.edited.isEmpty(); });
}

bool RowTableModel::dropEdits() {
    // Rows typed into the blank row were never stored: the read leaves them out.
    for (Row& row : m_rows)
        row.edited.clear();
    return refresh();
}

bool RowTableModel::submitAll() {
    QStringList refused;
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        if (submitRow(r))
            continue;
        if (!m_lastRefused) {
            // The refusals were reported one by one; a caller that asks gets them all.
            if (!refused.isEmpty())
                m_lastError = (refused << m_lastError).join(QLatin1Char('\n'));
            return false;
        }
        refused << m_lastError;
    }
    if (refused.isEmpty())
        return true;
    m_lastError = refused.join(QLatin1Char('\n'));
    m_lastRefused = true;
    return false;
}

RowTableModel::~RowTableModel() = default;

bool RowTableModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(m_rows.size()))
        return false;
    QList<int> rows;
    for (int r = row; r < row + count; ++r)
        rows << r;
    return removeRowList(rows);
}

bool RowTableModel::removeRowList(QList<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return true;
    if (rows.first() < 0 || rows.last() >= static_cast<int>(m_rows.size()))
        return false;
    const bool inFile =
        std::any_of(rows.begin(), rows.end(), [this](int r) { return m_rows[r].id != 0; });
    std::vector<RowKey> keys;
    for (int r : rows)
        keys.push_back(rowKey(r));
    if (inFile && !othersStored())
        return false;
    // A question asked meanwhile may have let the rows be read again: then none goes.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const RowKey now = rowKey(rows.at(static_cast<qsizetype>(i)));
        if (now.id != keys[i].id || now.name != keys[i].name)
            return false;
    }
    int refusedRow = -1;
    QString error;
    switch (deleteRows(rows, &refusedRow, &error)) {
        case Outcome::Failed:
            return fail(error);
        case Outcome::Refused:
            return refuse(refusedRow, QStringLiteral("Строки не удалены."));
        case Outcome::Done:
            break;
    }
    // From the last row up, so the numbers of the rows still to go stay right.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int r = *it;
        m_ids.remove(m_rows[r].id);
        if (!m_rows[r].added)
            --m_consumed;
        beginRemoveRows({}, r, r);
        m_rows.erase(m_rows.begin() + r);
        endRemoveRows();
    }
    if (inFile && m_hooks.rowsChanged)
        m_hooks.rowsChanged();
    return true;
}

RowTableModel::Outcome RowTableModel::deleteRows(const QList<int>& rows, int* refusedRow,
                                                 QString* error) {
    Transaction tx(m_db);
    if (!tx.active()) {
        *error = tx.errorText();
        return Outcome::Failed;
    }
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), sameRow()))) {
        *error = errorText(q);
        return Outcome::Failed;
    }
    for (int r : rows) {
        if (m_rows[r].id == 0)
            continue;  // never stored
        const QVariantList values = sameRowValues(m_rows[r]);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec()) {
            *error = errorText(q);
            return Outcome::Failed;
        }
        if (q.numRowsAffected() == 0) {
            // Not the row shown: none of them goes.
            *refusedRow = r;
            return Outcome::Refused;
        }
    }
    if (!tx.commit()) {
        *error = tx.errorText();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

qint64 RowTableModel::rowId(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[row].id : 0;
}

QString RowTableModel::value(int row, const QString& column) const {
    const int c = m_columns.indexOf(column);
    if (c < 0 || row < 0 || row >= static_cast<int>(m_rows.size()))
        return {};
    return m_rows[row].values.at(c);
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    return section == static_cast<int>(m_rows.size()) && m_addRow ? QStringLiteral("*") : QString();
}

Qt::ItemFlags RowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

}  // namespace db
