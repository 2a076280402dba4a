/*
 * Keeps two count tables beside the log `TBLLOG1`. One holds QSOs and QSLs per country and
 * callsign; the other holds callsigns and QSL callsigns per country. Triggers on `TBLLOG1` keep
 * both current. `ensure` builds the tables, fills them from the log in steps and installs the
 * triggers, all inside one transaction. It does this only when the current triggers are missing.
 * `recount` rebuilds chosen country and callsign rows in a given schema. `LogCounts::of` reads one
 * country's counts through a statement it prepares once and keeps. It answers from its cache while
 * the data version stays the same.
 */
#include "LogCounts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "db/Database.h"
#include "db/SqliteStatement.h"
#include "db/Text.h"
#include "db/Transaction.h"

namespace {

// One row per country and callsign (letter case ignored, as in the log), and one per country.
const QStringList kTables = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS log_call_counts (id INTEGER PRIMARY KEY, "
                   "CONTR TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                   "ccall TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                   "qsos INTEGER NOT NULL DEFAULT 0, qsls INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_log_call_counts "
                   "ON log_call_counts (CONTR, ccall)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS log_country_counts (id INTEGER PRIMARY KEY, "
                   "CONTR TEXT NOT NULL DEFAULT '' COLLATE NOCASE, "
                   "calls INTEGER NOT NULL DEFAULT 0, qslcalls INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_log_country_counts "
                   "ON log_country_counts (CONTR)"),
};

// The names carry a version: the counts of an older build are rebuilt and its triggers replaced
// (the first failed on NULLs; under the second, the merge wrote without updating the counts).
const QStringList kTriggerNames = {QStringLiteral("log_counts_insert_v3"),
                                   QStringLiteral("log_counts_delete_v3"),
                                   QStringLiteral("log_counts_update_v3")};
const QStringList kOldTriggerNames = {
    QStringLiteral("log_counts_insert"),    QStringLiteral("log_counts_delete"),
    QStringLiteral("log_counts_update"),    QStringLiteral("log_counts_insert_v2"),
    QStringLiteral("log_counts_delete_v2"), QStringLiteral("log_counts_update_v2")};

// Logs of older programs may hold NULLs: they count as ''.
QString contr(const QString& row) {
    // For example, contr("NEW") gives "coalesce(NEW.CONTR, '')".
    return QStringLiteral("coalesce(%1.CONTR, '')").arg(row);
}
QString call(const QString& row) {
    return QStringLiteral("coalesce(%1.ccall, '')").arg(row);
}
QString qsl(const QString& row) {
    // In SQLite this comparison gives 1 or 0, so it can be added and subtracted as a count.
    return QStringLiteral("(coalesce(%1.QSLP, '') <> '')").arg(row);
}

// Rows of the log counted per statement while the tables are first built, so that a large log
// shows its progress.
constexpr qint64 kBuildStep = 50000;

// A QSO comes: its callsign row counts it; the country gains a callsign when the callsign row
// is new, and a QSL callsign when this is the callsign's first QSL.
QString added(const QString& row) {
    // Worked case: the first QSO of a callsign, with a QSL, makes the row qsos 1, qsls 1, and the
    // country gains calls +1 and qslcalls +1. A second QSO of that callsign without a QSL makes it
    // qsos 2, and the WHERE selects nothing. If the first had no QSL and the second has one, qsls
    // becomes 1 and the country gains qslcalls +1 with calls +0.
    const QString c = contr(row), k = call(row), q = qsl(row);
    return QStringLiteral(
               "INSERT INTO log_call_counts (CONTR, ccall, qsos, qsls) VALUES (%1, %2, 1, %3) "
               "ON CONFLICT (CONTR, ccall) DO UPDATE SET qsos = qsos + 1, "
               "qsls = qsls + excluded.qsls; "
               "INSERT INTO log_country_counts (CONTR, calls, qslcalls) "
               "SELECT %1, qsos = 1, %3 AND qsls = 1 FROM log_call_counts "
               "WHERE CONTR = %1 AND ccall = %2 AND (qsos = 1 OR (%3 AND qsls = 1)) "
               "ON CONFLICT (CONTR) DO UPDATE SET calls = calls + excluded.calls, "
               "qslcalls = qslcalls + excluded.qslcalls; ")
        .arg(c, k, q);
}

// A QSO goes: the reverse.
QString removed(const QString& row) {
    // The country update runs before the DELETE because it reads the callsign row. It subtracts a
    // callsign only when qsos has reached 0, and a QSL callsign only when this row had a QSL and
    // qsls has reached 0. The coalesce gives 0 when no callsign row exists.
    const QString c = contr(row), k = call(row), q = qsl(row);
    return QStringLiteral(
               "UPDATE log_call_counts SET qsos = qsos - 1, qsls = qsls - %3 "
               "WHERE CONTR = %1 AND ccall = %2; "
               "UPDATE log_country_counts SET "
               "calls = calls - coalesce((SELECT qsos <= 0 FROM log_call_counts "
               "WHERE CONTR = %1 AND ccall = %2), 0), "
               "qslcalls = qslcalls - coalesce((SELECT %3 AND qsls <= 0 FROM log_call_counts "
               "WHERE CONTR = %1 AND ccall = %2), 0) "
               "WHERE CONTR = %1; "
               "DELETE FROM log_call_counts WHERE CONTR = %1 AND ccall = %2 AND qsos <= 0; ")
        .arg(c, k, q);
}

// Each count block ends in "; ", so it can sit directly before END or before the next block.
QStringList triggers() {
    const QString old = QStringLiteral("OLD");
    const QString fresh = QStringLiteral("NEW");
    // The update trigger fires only when the callsign, country or QSL flag really changes. It then
    // counts the old row out before counting the new one in.
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON TBLLOG1 BEGIN %2END")
            .arg(kTriggerNames[0], added(fresh)),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON TBLLOG1 BEGIN %2END")
            .arg(kTriggerNames[1], removed(old)),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF ccall, CONTR, QSLP ON TBLLOG1 "
                       "WHEN %2 IS NOT %3 OR %4 IS NOT %5 OR %6 IS NOT %7 BEGIN %8%9END")
            .arg(kTriggerNames[2], call(old), call(fresh), contr(old), contr(fresh), qsl(old),
                 qsl(fresh), removed(old), added(fresh)),
    };
}

// `*yes` is set only when all three current trigger names exist in `schema`. A false return means
// the query itself failed.
bool present(QSqlDatabase& database, bool* yes, QString* error,
             const QString& schema = QStringLiteral("main")) {
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type = 'trigger' AND "
                               "name IN ('%2')")
                    .arg(schema, kTriggerNames.join(QStringLiteral("', '"))))) {
        *error = db::errorText(q);
        return false;
    }
    *yes = q.next() && q.value(0).toInt() == kTriggerNames.size();
    return true;
}

bool run(QSqlDatabase& database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(sql)) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

// An empty log, or a failed query, gives 0, and then `fill` runs no step.
qint64 lastId(QSqlDatabase& database) {
    QSqlQuery q(database);
    return q.exec(QStringLiteral("SELECT max(id) FROM TBLLOG1")) && q.next()
               ? q.value(0).toLongLong()
               : 0;
}

// Counts the log in steps of ids; a large log shows how far it is, instead of a window that
// does not appear for seconds.
bool fill(QSqlDatabase& database, const WorkProgress& progress, QString* error) {
    // For example, with a last id of 120000 there are three steps, over the ids from 1 to 50000,
    // 50001 to 100000 and 100001 to 120000. Progress reports 50000, 100000 and then 120000 of
    // 120000. ON CONFLICT merges a callsign that appears in several steps.
    const qint64 last = lastId(database);
    QSqlQuery step(database);
    if (!step.prepare(
            QStringLiteral("INSERT INTO log_call_counts (CONTR, ccall, qsos, qsls) "
                           "SELECT coalesce(CONTR, ''), coalesce(ccall, ''), count(*), "
                           "sum(coalesce(QSLP, '') <> '') FROM TBLLOG1 WHERE id > ? AND id <= ? "
                           "GROUP BY 1, 2 ORDER BY 1, 2 ON CONFLICT (CONTR, ccall) DO UPDATE SET "
                           "qsos = qsos + excluded.qsos, qsls = qsls + excluded.qsls"))) {
        *error = db::errorText(step);
        return false;
    }
    for (qint64 from = 0; from < last; from += kBuildStep) {
        step.bindValue(0, from);
        step.bindValue(1, from + kBuildStep);
        if (!step.exec()) {
            *error = db::errorText(step);
            return false;
        }
        if (progress)
            progress(std::min(from + kBuildStep, last), last);
    }
    // Country rows are built only after every callsign row is complete: `calls` is the number of
    // callsign rows and `qslcalls` the number with at least one QSL.
    return run(database,
               QStringLiteral("INSERT INTO log_country_counts (CONTR, calls, qslcalls) "
                              "SELECT CONTR, count(*), sum(qsls > 0) FROM log_call_counts "
                              "GROUP BY CONTR"),
               error);
}

}  // namespace

bool LogCounts::ensure(QSqlDatabase database, QString* error, const WorkProgress& progress) {
    if (!database.isOpen()) {
        *error = db::errorText(database);
        return false;
    }
    bool done = false;
    // This first check is made without the lock, so the usual case, counts already kept, costs one
    // query.
    if (!present(database, &done, error))
        return false;
    if (done)
        return true;
    // Looked at again under the write lock: another program may be building them right now.
    db::Transaction tx(database);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    if (!present(database, &done, error))
        return false;
    if (done)
        return true;
    for (const QString& sql : kTables)
        if (!run(database, sql, error))
            return false;
    // Dropping the current names too removes any that exist without the full set, before the
    // counts are rebuilt.
    for (const QString& name : kTriggerNames + kOldTriggerNames)
        if (!run(database, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name), error))
            return false;
    // Both tables are emptied so the fill starts from zero and nothing from an older build is
    // counted twice.
    if (!run(database, QStringLiteral("DELETE FROM log_call_counts"), error) ||
        !run(database, QStringLiteral("DELETE FROM log_country_counts"), error))
        return false;
    if (!fill(database, progress, error))
        return false;
    // The triggers are created after the fill, in the same transaction as the tables and counts.
    for (const QString& sql : triggers())
        if (!run(database, sql, error))
            return false;
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

bool LogCounts::recount(QSqlDatabase database, const QString& schema, const QSet<Key>& keys,
                        QString* error) {
    // An empty set changes nothing and counts as success.
    if (keys.isEmpty())
        return true;
    bool kept = false;
    if (!present(database, &kept, error, schema))
        return false;
    // Where the counts are not kept, there is nothing to correct.
    if (!kept)
        return true;
    // As the triggers and the first build count: a missing value is '', letters without case.
    const QString callCounts = schema + QStringLiteral(".log_call_counts");
    QSqlQuery drop(database);
    QSqlQuery count(database);
    QSqlQuery countNoCall(database);
    QSqlQuery country(database);
    // HAVING stops an aggregate over zero matching QSOs from inserting a row with qsos 0. The
    // placeholders are bound in the order country, callsign, callsign, country.
    const QString countSql = QStringLiteral(
        "INSERT INTO %1 (CONTR, ccall, qsos, qsls) "
        "SELECT ?, ?, count(*), coalesce(sum(coalesce(QSLP, '') <> ''), 0) FROM %2.TBLLOG1 "
        "WHERE %3 AND coalesce(CONTR, '') = ? COLLATE NOCASE HAVING count(*) > 0");
    if (!drop.prepare(
            QStringLiteral("DELETE FROM %1 WHERE CONTR = ? AND ccall = ?").arg(callCounts)) ||
        // A callsign leads to the log's index; an empty one equals no other.
        !count.prepare(
            countSql.arg(callCounts, schema, QStringLiteral("ccall = ? COLLATE NOCASE"))) ||
        !countNoCall.prepare(
            countSql.arg(callCounts, schema, QStringLiteral("coalesce(ccall, '') = ?"))) ||
        !country.prepare(
            QStringLiteral("INSERT INTO %1.log_country_counts (CONTR, calls, qslcalls) "
                           "SELECT ?, coalesce(sum(qsos > 0), 0), coalesce(sum(qsls > 0), 0) "
                           "FROM %2 WHERE CONTR = ? ON CONFLICT (CONTR) DO UPDATE SET "
                           "calls = excluded.calls, qslcalls = excluded.qslcalls")
                .arg(schema, callCounts))) {
        // Reports the first of the four statements that failed to prepare.
        for (const QSqlQuery* q : {&drop, &count, &countNoCall, &country})
            if (q->lastError().isValid()) {
                *error = db::errorText(*q);
                break;
            }
        return false;
    }
    auto run = [error](QSqlQuery& q, const QVariantList& values) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (q.exec())
            return true;
        *error = db::errorText(q);
        return false;
    };
    QSet<QString> countries;
    // Each key's old row is dropped before it is counted again, so the INSERT never meets a
    // conflict.
    for (const auto& [contr, call] : keys) {
        if (!run(drop, {contr, call}) ||
            !run(call.isEmpty() ? countNoCall : count, {contr, call, call, contr}))
            return false;
        countries.insert(contr);
    }
    // Each country is recomputed once, from its callsign rows as they now stand. A country with no
    // rows left keeps a row with zero counts.
    for (const QString& contr : std::as_const(countries))
        if (!run(country, {contr, contr}))
            return false;
    return true;
}

LogCounts::LogCounts(QSqlDatabase database) : m_db(std::move(database)) {}

LogCounts::~LogCounts() = default;

// The statement is prepared on the first call and reused afterwards. If preparing both forms
// fails, the next call tries again.
std::optional<LogCounts::Counts> LogCounts::of(const QString& country) {
    if (!m_statement) {
        m_statement = std::make_unique<db::SqliteStatement>(
            m_db, QStringLiteral("SELECT calls, qslcalls FROM log_country_counts WHERE CONTR = ?"));
        // Without the count tables (they could not be built) the log itself is counted.
        if (!m_statement->isPrepared())
            m_statement = std::make_unique<db::SqliteStatement>(
                m_db, QStringLiteral("SELECT count(DISTINCT coalesce(ccall, '')), "
                                     "count(DISTINCT CASE WHEN QSLP <> '' THEN ccall END) "
                                     "FROM TBLLOG1 WHERE CONTR = ?"));
        if (!m_statement->isPrepared()) {
            m_error = m_statement->lastError();
            m_statement.reset();
            return std::nullopt;
        }
    }
    // The same country with an unchanged data version returns the last counts without running the
    // query again.
    if (m_lastVersion && country == m_lastCountry && m_statement->dataVersion() == m_lastVersion)
        return m_lastCounts;
    m_statement->bind(0, country);
    Counts counts;
    // When no row is found, both counts stay 0.
    if (m_statement->step()) {
        counts.calls = int(m_statement->integer(0));
        counts.qslCalls = int(m_statement->integer(1));
    }
    m_error = m_statement->lastError();
    // The cache is kept only after a successful read; after an error, the next call queries again.
    m_lastVersion = m_error.isEmpty() ? m_statement->dataVersion() : std::nullopt;
    m_statement->finish();
    if (!m_error.isEmpty())
        return std::nullopt;
    m_lastCountry = country;
    m_lastCounts = counts;
    return counts;
}
