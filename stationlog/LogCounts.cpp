#include "LogCounts.h"

#include "db/Database.h"
#include "db/Transaction.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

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

const QStringList kTriggerNames = {QStringLiteral("log_counts_insert"),
                                   QStringLiteral("log_counts_delete"),
                                   QStringLiteral("log_counts_update")};

// A QSO comes: its callsign row counts it; the country gains a callsign when the callsign row
// is new, and a QSL callsign when this is the callsign's first QSL.
QString added(const QString& row) {
    return QStringLiteral(
               "INSERT INTO log_call_counts (CONTR, ccall, qsos, qsls) "
               "VALUES (%1.CONTR, %1.ccall, 1, %1.QSLP <> '') "
               "ON CONFLICT (CONTR, ccall) DO UPDATE SET qsos = qsos + 1, qsls = qsls + excluded.qsls; "
               "INSERT INTO log_country_counts (CONTR, calls, qslcalls) "
               "SELECT %1.CONTR, qsos = 1, %1.QSLP <> '' AND qsls = 1 FROM log_call_counts "
               "WHERE CONTR = %1.CONTR AND ccall = %1.ccall AND (qsos = 1 OR (%1.QSLP <> '' AND qsls = 1)) "
               "ON CONFLICT (CONTR) DO UPDATE SET calls = calls + excluded.calls, "
               "qslcalls = qslcalls + excluded.qslcalls; ")
        .arg(row);
}

// A QSO goes: the reverse.
QString removed(const QString& row) {
    return QStringLiteral(
               "UPDATE log_call_counts SET qsos = qsos - 1, qsls = qsls - (%1.QSLP <> '') "
               "WHERE CONTR = %1.CONTR AND ccall = %1.ccall; "
               "UPDATE log_country_counts SET "
               "calls = calls - coalesce((SELECT qsos <= 0 FROM log_call_counts "
               "WHERE CONTR = %1.CONTR AND ccall = %1.ccall), 0), "
               "qslcalls = qslcalls - coalesce((SELECT %1.QSLP <> '' AND qsls <= 0 FROM log_call_counts "
               "WHERE CONTR = %1.CONTR AND ccall = %1.ccall), 0) "
               "WHERE CONTR = %1.CONTR; "
               "DELETE FROM log_call_counts WHERE CONTR = %1.CONTR AND ccall = %1.ccall AND qsos <= 0; ")
        .arg(row);
}

QStringList triggers() {
    const QString old = QStringLiteral("OLD");
    const QString fresh = QStringLiteral("NEW");
    return {
        QStringLiteral("CREATE TRIGGER log_counts_insert AFTER INSERT ON TBLLOG1 BEGIN %1END")
            .arg(added(fresh)),
        QStringLiteral("CREATE TRIGGER log_counts_delete AFTER DELETE ON TBLLOG1 BEGIN %1END")
            .arg(removed(old)),
        QStringLiteral("CREATE TRIGGER log_counts_update AFTER UPDATE OF ccall, CONTR, QSLP ON TBLLOG1 "
                       "WHEN OLD.ccall IS NOT NEW.ccall OR OLD.CONTR IS NOT NEW.CONTR "
                       "OR (OLD.QSLP <> '') IS NOT (NEW.QSLP <> '') BEGIN %1%2END")
            .arg(removed(old), added(fresh)),
    };
}

bool present(QSqlDatabase& database, bool* yes, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND "
                               "name IN ('log_counts_insert', 'log_counts_delete', 'log_counts_update')"))) {
        *error = db::errorText(q.lastError());
        return false;
    }
    *yes = q.next() && q.value(0).toInt() == kTriggerNames.size();
    return true;
}

bool run(QSqlDatabase& database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(sql)) {
        *error = db::errorText(q.lastError());
        return false;
    }
    return true;
}

}  // namespace

bool LogCounts::ensure(QSqlDatabase database, QString* error) {
    if (!database.isOpen()) {
        *error = db::errorText(database.lastError());
        return false;
    }
    bool done = false;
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
    for (const QString& name : kTriggerNames)
        if (!run(database, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name), error))
            return false;
    const QString fill[] = {
        QStringLiteral("DELETE FROM log_call_counts"),
        QStringLiteral("DELETE FROM log_country_counts"),
        QStringLiteral("INSERT INTO log_call_counts (CONTR, ccall, qsos, qsls) "
                       "SELECT CONTR, ccall, count(*), sum(QSLP <> '') FROM TBLLOG1 GROUP BY CONTR, ccall"),
        QStringLiteral("INSERT INTO log_country_counts (CONTR, calls, qslcalls) "
                       "SELECT CONTR, count(*), sum(qsls > 0) FROM log_call_counts GROUP BY CONTR"),
    };
    for (const QString& sql : fill)
        if (!run(database, sql, error))
            return false;
    for (const QString& sql : triggers())
        if (!run(database, sql, error))
            return false;
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

LogCounts::LogCounts(QSqlDatabase database) : m_db(std::move(database)), m_query(m_db) {}

std::optional<LogCounts::Counts> LogCounts::of(const QString& country) {
    if (!m_prepared) {
        m_query.setForwardOnly(true);
        m_prepared = m_query.prepare(
            QStringLiteral("SELECT calls, qslcalls FROM log_country_counts WHERE CONTR = ?"));
        if (!m_prepared) {
            m_error = db::errorText(m_query.lastError());
            return std::nullopt;
        }
    }
    m_query.bindValue(0, country.isNull() ? QStringLiteral("") : country);
    if (!m_query.exec()) {
        m_error = db::errorText(m_query.lastError());
        return std::nullopt;
    }
    Counts counts;
    if (m_query.next()) {
        counts.calls = m_query.value(0).toInt();
        counts.qslCalls = m_query.value(1).toInt();
    }
    m_query.finish();
    return counts;
}
