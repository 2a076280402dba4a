#include "KeptCounts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <limits>

#include "db/Database.h"
#include "db/StatementTicks.h"
#include "db/Transaction.h"

namespace korvan {
namespace {

// Each part of a build on open weighs this much of the whole.
constexpr qint64 kShare = 1000;
// The page cache while an index is built or dropped, in KiB (as PRAGMA cache_size takes it,
// negative): SQLite sorts runs of this size (a MiB at least) into a temporary file, each in a few
// milliseconds where the sort of a million rows at once takes seconds in one step, and the pages
// read only to be sorted or freed do not fill the cache.
constexpr qint64 kWalkCacheKib = -1024;
// PRAGMA temp_store's value for temporary files on disk: only then does SQLite sort in runs.
constexpr qint64 kTempStoreFile = 1;

std::atomic<qint64> g_longRows{OpenBuild::kLongRows};

// What SQLite runs per row of the log while it builds the index `sql` over it, about: reading
// the row's columns into the sorter, then writing the sorted entry into the index; for a partial
// index mostly the test of its condition, as few rows pass it.
qint64 stepsPerRow(const QString& sql) {
    if (sql.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
        return 5;
    const qsizetype open = sql.indexOf(u'(');
    const qsizetype close = sql.indexOf(u')', open);
    if (open < 0 || close < 0)
        return 10;
    return 9 + sql.mid(open, close - open).count(u',');
}

bool exec(QSqlDatabase& database, const QString& sql, QString* error,
          const QVariantList& values = {}) {
    QSqlQuery q(database);
    if (!q.prepare(sql)) {
        *error = db::errorText(q);
        return false;
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

QString quoted(const QString& name) {
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// The statement the schema holds for the index `name`, "" when there is none.
bool indexStatement(QSqlDatabase& database, const QString& name, QString* sql, QString* error) {
    QSqlQuery q(database);
    q.prepare(
        QStringLiteral("SELECT ifnull(sql, '') FROM sqlite_master WHERE type = 'index' "
                       "AND lower(name) = lower(?)"));
    q.bindValue(0, name);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    *sql = q.next() ? q.value(0).toString() : QString();
    return true;
}

}  // namespace

bool logColumnsNeverNull(QSqlDatabase& database, const QStringList& columns, bool* yes,
                         QString* error) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info('tbllog') "
                             "WHERE lower(name) IN (%1) AND \"notnull\"")
                  .arg(marks.join(QLatin1Char(','))));
    for (const QString& column : columns)
        q.addBindValue(column.toLower());
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    *yes = q.next() && q.value(0).toInt() == columns.size();
    return true;
}

bool inTransaction(QSqlDatabase& database, const std::function<bool(QString*)>& work,
                   QString* error) {
    db::Transaction tx(database);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    if (!work(error))
        return false;
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

bool keepObjects(QSqlDatabase& database, const std::function<bool(bool* holds, QString*)>& holds,
                 const std::function<bool(QString*)>& rebuild, QString* error) {
    bool held = false;
    if (!holds(&held, error))
        return false;
    if (held)
        return true;
    return inTransaction(
        database,
        [&](QString* e) {
            if (!holds(&held, e))
                return false;
            return held || rebuild(e);
        },
        error);
}

bool forEachLogRange(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
                     const std::function<bool(qint64 after, qint64 last, QString*)>& step,
                     QString* error) {
    rowsPerStep = std::max<qint64>(rowsPerStep, 1);
    QSqlQuery rows(database);
    if (!rows.exec(QStringLiteral("SELECT count(*) FROM tbllog")) || !rows.next()) {
        *error = db::errorText(rows);
        return false;
    }
    const qint64 total = rows.value(0).toLongLong();
    QSqlQuery stepEnd(database);
    // The last id of the step that begins after the id bound first.
    if (!stepEnd.prepare(
            QStringLiteral("SELECT id FROM tbllog WHERE id > ? ORDER BY id LIMIT 1 OFFSET ?"))) {
        *error = db::errorText(stepEnd);
        return false;
    }
    qint64 after = std::numeric_limits<qint64>::min();
    qint64 done = 0;
    if (progress)
        progress(done, total);
    while (done < total) {
        stepEnd.bindValue(0, after);
        stepEnd.bindValue(1, rowsPerStep - 1);
        if (!stepEnd.exec()) {
            *error = db::errorText(stepEnd);
            return false;
        }
        // Fewer rows than a step are left: the step takes them all.
        const bool full = stepEnd.next();
        const qint64 last =
            full ? stepEnd.value(0).toLongLong() : std::numeric_limits<qint64>::max();
        stepEnd.finish();
        if (!step(after, last, error))
            return false;
        done = full ? std::min(done + rowsPerStep, total) : total;
        if (progress)
            progress(done, total);
        after = last;
    }
    return true;
}

// Whole-number settings of a connection (pragmas) changed for a while: each is put back as it
// was by restore(), or when this object goes.
class OpenBuild::Settings {
public:
    explicit Settings(QSqlDatabase database) : m_database(std::move(database)) {}
    ~Settings() {
        QString ignored;
        restore(&ignored);
    }
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool change(const QString& pragma, qint64 value, QString* error) {
        QSqlQuery q(m_database);
        if (!q.exec(QStringLiteral("PRAGMA %1").arg(pragma)) || !q.next()) {
            *error = db::errorText(q);
            return false;
        }
        const qint64 was = q.value(0).toLongLong();
        q.finish();
        if (was == value)
            return true;
        if (!set(pragma, value, error))
            return false;
        m_saved.emplace_back(pragma, was);
        return true;
    }
    // Puts back every setting changed, the last first; the first failure is reported.
    bool restore(QString* error) {
        bool restored = true;
        while (!m_saved.empty()) {
            const auto [pragma, was] = m_saved.back();
            m_saved.pop_back();
            QString e;
            if (!set(pragma, was, &e) && restored) {
                *error = e;
                restored = false;
            }
        }
        return restored;
    }

private:
    bool set(const QString& pragma, qint64 value, QString* error) {
        return exec(m_database, QStringLiteral("PRAGMA %1 = %2").arg(pragma).arg(value), error);
    }

    QSqlDatabase m_database;
    std::vector<std::pair<QString, qint64>> m_saved;
};

OpenBuild::OpenBuild(QSqlDatabase database, ForeseenProgress progress, int parts)
    : m_database(std::move(database)),
      m_progress(std::move(progress.steps)),
      m_longAhead(std::move(progress.longAhead)),
      m_parts(std::max(parts, 1)) {
    if (parts == 0)
        return;
    // Changed outside every transaction, as SQLite requires. Without it the build only runs as
    // it would otherwise: its failure stops nothing.
    m_settings = std::make_unique<Settings>(m_database);
    QString ignored;
    m_settings->change(QStringLiteral("temp_store"), kTempStoreFile, &ignored);
    if (!m_progress && !m_longAhead)
        return;
    if (!logRows(m_database, &m_rows, &ignored))
        return;
    if (m_progress && m_rows >= kFollowedRows)
        m_ticks =
            std::make_unique<db::StatementTicks>(m_database, [this](qint64 steps) { tick(steps); });
}

OpenBuild::~OpenBuild() = default;

void OpenBuild::setLongRows(qint64 rows) {
    g_longRows = rows;
}

qint64 OpenBuild::longRows() {
    return g_longRows;
}

bool OpenBuild::finish(QString* error) {
    m_ticks.reset();
    return !m_settings || m_settings->restore(error);
}

void OpenBuild::report(qint64 done, qint64 total) {
    m_done = done;
    m_total = total;
    if (!m_progress)
        return;
    if (m_parts == 1) {
        m_progress(done, total);
        return;
    }
    const qint64 share = total > 0 ? std::clamp<qint64>(done, 0, total) * kShare / total : 0;
    m_progress(std::clamp(m_part, 0, m_parts - 1) * kShare + share, m_parts * kShare);
}

// Every tick is passed on: the progress decides how often it paints.
void OpenBuild::tick(qint64 steps) {
    if (!m_walking) {
        report(m_done, m_total);  // a beat: the part is where it was
        return;
    }
    // The index holds no row yet when the statement ends its walk: never shown as done.
    const qint64 walked = (steps - m_walkFrom) / m_stepsPerRow;
    report(std::min(walked, m_total * 99 / 100), m_total);
}

WorkProgress OpenBuild::part() {
    // The parts that walk the log take seconds on a large one; a drop takes a fraction of one.
    if (m_longAhead && m_rows >= longRows()) {
        m_longAhead();
        m_longAhead = nullptr;
    }
    return nextPart();
}

WorkProgress OpenBuild::nextPart() {
    ++m_part;
    m_done = 0;
    m_total = 0;
    return [this](qint64 done, qint64 total) { report(done, total); };
}

bool OpenBuild::walkLog(const QString& sql, QString* error) {
    const WorkProgress progress = part();
    if (m_rows < 0 && !logRows(m_database, &m_rows, error))
        return false;
    const qint64 rows = std::max<qint64>(m_rows, 1);
    progress(0, rows);
    Settings sorted(m_database);
    if (!sorted.change(QStringLiteral("cache_size"), kWalkCacheKib, error))
        return false;
    m_walking = true;
    m_stepsPerRow = stepsPerRow(sql);
    m_walkFrom = m_ticks ? m_ticks->steps() : 0;
    const bool done = exec(m_database, sql, error);
    m_walking = false;
    if (!done || !sorted.restore(error))
        return false;
    progress(rows, rows);
    return true;
}

bool OpenBuild::dropIndexes(const QStringList& names, QString* error) {
    const WorkProgress progress = nextPart();
    const qint64 total = names.size();
    progress(0, total);
    // SQLite built to overwrite every page it frees (secure_delete, as Debian's is) writes each
    // index once more to drop it: three times as long, and a large log's indexes through the
    // WAL. They hold nothing the log does not.
    Settings settings(m_database);
    if (!settings.change(QStringLiteral("secure_delete"), 0, error) ||
        !settings.change(QStringLiteral("cache_size"), kWalkCacheKib, error))
        return false;
    for (qint64 i = 0; i < total; ++i) {
        const QString sql =
            QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(names[qsizetype(i)]));
        if (!inTransaction(
                m_database, [&](QString* e) { return exec(m_database, sql, e); }, error))
            return false;
        progress(i + 1, total);
    }
    return settings.restore(error);
}

bool indexWork(QSqlDatabase& database, const std::vector<KeptIndex>& indexes, const QString& owned,
               const QStringList& retired, IndexWork* work, QString* error) {
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT name, ifnull(sql, ''), name LIKE ? ESCAPE '\\' "
                                  "FROM sqlite_master WHERE type = 'index' "
                                  "AND lower(tbl_name) = 'tbllog'"))) {
        *error = db::errorText(q);
        return false;
    }
    q.bindValue(0, owned);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    QHash<QString, QString> found;  // by lower-case name
    work->build.clear();
    work->drop.clear();
    QStringList kept;
    for (const KeptIndex& index : indexes)
        kept << index.name.toLower();
    QStringList gone;
    for (const QString& name : retired)
        gone << name.toLower();
    while (q.next()) {
        const QString name = q.value(0).toString();
        found.insert(name.toLower(), q.value(1).toString());
        if (kept.contains(name.toLower()))
            continue;
        if (q.value(2).toBool() || gone.contains(name.toLower()))
            work->drop << name;
    }
    for (const KeptIndex& index : indexes) {
        const auto it = found.constFind(index.name.toLower());
        if (it == found.cend() || *it != index.sql)
            work->build.push_back(index);
    }
    return true;
}

bool keepIndexes(QSqlDatabase& database, const IndexWork& work, OpenBuild& build, QString* error) {
    if (!work.drop.isEmpty() && !build.dropIndexes(work.drop, error))
        return false;
    for (const KeptIndex& index : work.build) {
        const bool kept = inTransaction(
            database,
            [&](QString* e) {
                // Another program may have built it meanwhile.
                QString present;
                if (!indexStatement(database, index.name, &present, e))
                    return false;
                if (present == index.sql) {
                    build.part()(1, 1);
                    return true;
                }
                if (!present.isEmpty() &&
                    !exec(database, QStringLiteral("DROP INDEX %1").arg(quoted(index.name)), e))
                    return false;
                return build.walkLog(index.sql, e);
            },
            error);
        if (!kept)
            return false;
    }
    return true;
}

const QStringList& retiredLogIndexes() {
    // The contest key with the band begins the key and band list's index; the others are the
    // multi-contest logger's indexes under the names they had before it named its own objects.
    static const QStringList names = {
        QStringLiteral("idx_tbllog_ps2_bband"),
        QStringLiteral("idx_tbllog_ps2_rstr1_ttime"),
        QStringLiteral("idx_tbllog_ps2_bband_ccall_ttime_rstr"),
        QStringLiteral("idx_tbllog_ps2_ccall_ttime_rstr"),
        QStringLiteral("idx_tbllog_ps2_ps_bband"),
        QStringLiteral("idx_tbllog_ps2_mult_bband"),
    };
    return names;
}

bool logRows(QSqlDatabase& database, qint64* rows, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT ifnull(max(id), 0) FROM tbllog")) || !q.next()) {
        *error = db::errorText(q);
        return false;
    }
    *rows = q.value(0).toLongLong();
    return true;
}

}  // namespace korvan
