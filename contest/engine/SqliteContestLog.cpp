#include "SqliteContestLog.h"

#include <QSqlError>
#include <QVariant>
#include <algorithm>

#include "KeptCounts.h"
#include "db/Database.h"
#include "db/LikePattern.h"

namespace korvan {
namespace {

// --- the log's indexes ---

// The questions of a key release seek these: the call, with its band (the worked-before tests
// and the partial-call lists); a band (the point sums); a mark with its band (the multiplier
// rules). Written as the files made before each logger built its own indexes hold them.
const std::vector<KeptIndex> kLogIndexes = {
    {QStringLiteral("idx_tbllog_ccall_bband"),
     QStringLiteral(
         "CREATE INDEX \"idx_tbllog_ccall_bband\" ON \"tbllog\" (\"ccall\", \"bband\")")},
    {QStringLiteral("idx_tbllog_bband"),
     QStringLiteral("CREATE INDEX \"idx_tbllog_bband\" ON \"tbllog\" (\"bband\")")},
    {QStringLiteral("idx_tbllog_mult_bband"),
     QStringLiteral("CREATE INDEX \"idx_tbllog_mult_bband\" ON \"tbllog\" (\"mult\", \"bband\")")},
    {QStringLiteral("idx_tbllog_ps_bband"),
     QStringLiteral("CREATE INDEX \"idx_tbllog_ps_bband\" ON \"tbllog\" (\"ps\", \"bband\")")},
};

// --- the kept totals ---

// The date test of the multiplier rules: one seek per mark instead of a date conversion for
// every QSO carrying it. Only the QSOs with a mark are in it, as the test never asks for an empty
// one, so a store without one does not write it. Its definition names the two-digit-year window
// of the jdate() that built it (see kStaleDateIndex).
const QString kDateIndex = QStringLiteral(
    "CREATE INDEX IF NOT EXISTS idx_tbllog_ps_date ON tbllog (ps, jdate(ddate)) "
    "WHERE ps > '' /* jdate 1969-2068 */");

// A date index built while jdate() read the years 30-68 as 1930-1968 holds other dates for them
// than jdate() gives now: its seeks miss those QSOs and deleting one fails. Such an index is
// built again once; telling it costs one lookup in the schema.
const QString kStaleDateIndex = QStringLiteral(
    "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'idx_tbllog_ps_date' "
    "AND sql NOT LIKE '%/* jdate 1969-2068 */%'");

// `entries` counts every row of the band (a band without rows has no point sum); `points` is
// the sum of the whole points and `odd_points` the number of rows whose points are not whole,
// whose band is summed from the log instead, so that the sum is exactly the log's.
// The calls list holds one row per call, band and mode marker that the log holds, keyed band
// first, so the list of one band reads its calls in order and an insert writes one B-tree; the
// list of every band reads the log's own (call, band) index. Both are keyed on what they count
// by, so the triggers reach a row with one seek, and both compare their keys with the log's
// collation, as the log's own queries do.
const QStringList kTotalsTables = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS tbllog_band_totals ("
                   "bband TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
                   "entries INTEGER NOT NULL DEFAULT 0, qsos INTEGER NOT NULL DEFAULT 0, "
                   "mults INTEGER NOT NULL DEFAULT 0, seconds INTEGER NOT NULL DEFAULT 0, "
                   "points INTEGER NOT NULL DEFAULT 0, odd_points INTEGER NOT NULL DEFAULT 0) "
                   "WITHOUT ROWID"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS tbllog_calls (bband TEXT NOT NULL COLLATE NOCASE, "
                   "ccall TEXT NOT NULL COLLATE NOCASE, rstr TEXT NOT NULL COLLATE NOCASE, "
                   "PRIMARY KEY (bband, ccall, rstr)) WITHOUT ROWID"),
    kDateIndex,
    // The worked list: the band's marks in mark order, from where the typed text begins. Only
    // the QSOs with a mark are in it, so a store without one does not write it.
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_tbllog_band_ps ON tbllog (bband, ps) "
                   "WHERE ps > ''"),
};

const QStringList kTriggerNames = {QStringLiteral("tbllog_totals_insert"),
                                   QStringLiteral("tbllog_totals_delete"),
                                   QStringLiteral("tbllog_totals_update")};

// What a file of an older shape keeps and this one builds otherwise: dropped before the build.
const QStringList kReshaped = {
    QStringLiteral("DROP TABLE IF EXISTS tbllog_band_totals"),
    QStringLiteral("DROP TABLE IF EXISTS tbllog_calls"),
    QStringLiteral("DROP INDEX IF EXISTS idx_tbllog_calls_band"),
    QStringLiteral("DROP INDEX IF EXISTS idx_tbllog_band_ps"),
    QStringLiteral("DROP INDEX IF EXISTS idx_tbllog_ps_date"),
};

// The kept objects by name, with what shows their current shape, less the objects that only
// older shapes had. A file missing any of them, holding one in an older shape or holding an
// object of an older shape, has them built again.
const QString kShapeCheck = QStringLiteral(
    "SELECT (SELECT count(*) FROM sqlite_master WHERE "
    "(type = 'trigger' AND name IN ('tbllog_totals_insert', 'tbllog_totals_delete', "
    "'tbllog_totals_update')) "
    "OR (type = 'table' AND name = 'tbllog_band_totals' AND sql LIKE '%WITHOUT ROWID%') "
    "OR (type = 'table' AND name = 'tbllog_calls' AND sql LIKE '%WITHOUT ROWID%' "
    "AND sql LIKE '%PRIMARY KEY (bband, ccall, rstr)%') "
    "OR (type = 'index' AND name IN ('idx_tbllog_band_ps', 'idx_tbllog_ps_date') "
    "AND sql LIKE '%WHERE ps > ''''%')) "
    "- (SELECT count(*) FROM sqlite_master WHERE name = 'idx_tbllog_calls_band')");
constexpr int kKeptObjects = 7;

// The points of row `r` as the point sums read them: distances carry either separator.
QString pointsOf(const QString& r) {
    return QStringLiteral("vbval(replace(%1.point, ',', '.'))").arg(r);
}

// Row `r` joins (sign "+") or leaves (sign "-") the totals of its band and the calls list. A row
// joins with one upsert each, which writes nothing to the calls list when its call is listed.
QString counted(const QString& r, const QString& sign) {
    const QString values =
        QStringLiteral(
            "1, (%1.ccall <> '') IS 1, (%1.mult <> '') IS 1, (%1.ps <> '') IS 1, "
            "iif(typeof(%2) = 'integer', %2, 0), typeof(%2) <> 'integer'")
            .arg(r, pointsOf(r));
    if (sign == u"+")
        return QStringLiteral(
                   "INSERT INTO tbllog_band_totals "
                   "(bband, entries, qsos, mults, seconds, points, odd_points) "
                   "VALUES (%1.bband, %2) ON CONFLICT (bband) DO UPDATE SET "
                   "entries = entries + excluded.entries, qsos = qsos + excluded.qsos, "
                   "mults = mults + excluded.mults, seconds = seconds + excluded.seconds, "
                   "points = points + excluded.points, "
                   "odd_points = odd_points + excluded.odd_points; "
                   "INSERT INTO tbllog_calls (ccall, bband, rstr) "
                   "VALUES (%1.ccall, %1.bband, %1.rstr) ON CONFLICT DO NOTHING; ")
            .arg(r, values);
    const QString call =
        QStringLiteral("ccall = %1.ccall AND bband = %1.bband AND rstr = %1.rstr").arg(r);
    return QStringLiteral(
               "UPDATE tbllog_band_totals SET entries = entries - 1, "
               "qsos = qsos - ((%1.ccall <> '') IS 1), "
               "mults = mults - ((%1.mult <> '') IS 1), "
               "seconds = seconds - ((%1.ps <> '') IS 1), "
               "points = points - iif(typeof(%2) = 'integer', %2, 0), "
               "odd_points = odd_points - (typeof(%2) <> 'integer') "
               "WHERE bband = %1.bband; "
               "DELETE FROM tbllog_calls WHERE %3 AND NOT EXISTS "
               "(SELECT 1 FROM tbllog WHERE %3); ")
        .arg(r, pointsOf(r), call);
}

QStringList totalsTriggers() {
    const QString old = QStringLiteral("OLD");
    const QString fresh = QStringLiteral("NEW");
    return {
        QStringLiteral("CREATE TRIGGER tbllog_totals_insert AFTER INSERT ON tbllog BEGIN %1END")
            .arg(counted(fresh, QStringLiteral("+"))),
        QStringLiteral("CREATE TRIGGER tbllog_totals_delete AFTER DELETE ON tbllog BEGIN %1END")
            .arg(counted(old, QStringLiteral("-"))),
        QStringLiteral("CREATE TRIGGER tbllog_totals_update AFTER UPDATE OF ccall, bband, rstr, "
                       "mult, ps, point ON tbllog BEGIN %1%2END")
            .arg(counted(old, QStringLiteral("-")), counted(fresh, QStringLiteral("+"))),
    };
}

// The totals and the calls list are counted from the log in steps of rows, each step adding
// its rows to what the steps before it counted, so that a large log can tell how far it is.
const QStringList kEmptyTotals = {
    QStringLiteral("DELETE FROM tbllog_band_totals"),
    QStringLiteral("DELETE FROM tbllog_calls"),
};
const QString kAddBandTotals = QStringLiteral(
    "INSERT INTO tbllog_band_totals (bband, entries, qsos, mults, seconds, points, odd_points) "
    "SELECT bband, count(*), sum((ccall <> '') IS 1), sum((mult <> '') IS 1), "
    "sum((ps <> '') IS 1), sum(iif(typeof(v) = 'integer', v, 0)), sum(typeof(v) <> 'integer') "
    "FROM (SELECT bband, ccall, mult, ps, vbval(replace(point, ',', '.')) AS v "
    "FROM tbllog WHERE id > ? AND id <= ?) WHERE true GROUP BY bband "
    "ON CONFLICT (bband) DO UPDATE SET "
    "entries = entries + excluded.entries, qsos = qsos + excluded.qsos, "
    "mults = mults + excluded.mults, seconds = seconds + excluded.seconds, "
    "points = points + excluded.points, odd_points = odd_points + excluded.odd_points");
const QString kAddCalls = QStringLiteral(
    "INSERT INTO tbllog_calls (ccall, bband, rstr) SELECT DISTINCT ccall, bband, rstr "
    "FROM tbllog WHERE id > ? AND id <= ? ON CONFLICT DO NOTHING");

bool execute(QSqlDatabase& database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(sql)) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

// Whether every kept object is there in its current shape.
bool totalsPresent(QSqlDatabase& database, bool* yes, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(kShapeCheck)) {
        *error = db::errorText(q);
        return false;
    }
    *yes = q.next() && q.value(0).toInt() == kKeptObjects;
    return true;
}

bool dateIndexStale(QSqlDatabase& database, bool* yes, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(kStaleDateIndex)) {
        *error = db::errorText(q);
        return false;
    }
    *yes = q.next() && q.value(0).toInt() > 0;
    return true;
}

// Builds the date index again when jdate() read two-digit years otherwise when it was built.
bool renewStaleDateIndex(QSqlDatabase& database, OpenBuild& build, QString* error) {
    const auto current = [&](bool* yes, QString* e) {
        bool stale = false;
        if (!dateIndexStale(database, &stale, e))
            return false;
        *yes = !stale;
        return true;
    };
    return keepObjects(
        database, current,
        [&](QString* e) {
            return execute(database, QStringLiteral("DROP INDEX idx_tbllog_ps_date"), e) &&
                   build.walkLog(kDateIndex, e);
        },
        error);
}

bool runStep(QSqlQuery& q, qint64 after, qint64 last, QString* error) {
    q.bindValue(0, after);
    q.bindValue(1, last);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    return true;
}

// Counts every row of the log into the emptied totals and calls list, `rowsPerStep` rows at a
// time; `progress` hears the rows counted of all.
bool countLog(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
              QString* error) {
    for (const QString& sql : kEmptyTotals)
        if (!execute(database, sql, error))
            return false;
    QSqlQuery totals(database);
    QSqlQuery calls(database);
    for (auto [q, sql] : {std::pair{&totals, &kAddBandTotals}, std::pair{&calls, &kAddCalls}}) {
        if (!q->prepare(*sql)) {
            *error = db::errorText(*q);
            return false;
        }
    }
    return forEachLogRange(
        database, progress, rowsPerStep,
        [&](qint64 after, qint64 last, QString* e) {
            return runStep(totals, after, last, e) && runStep(calls, after, last, e);
        },
        error);
}

// --- the log's own queries ---

// Every row of the kept band totals, for the totals and the count of QSOs with a call.
const QString kAllBandTotals = QStringLiteral(
    "SELECT bband, entries, qsos, mults, seconds, points, odd_points "
    "FROM tbllog_band_totals");

bool isAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Whether `text` begins with `start` as LIKE compares: ASCII letters in either case, every
// other character exactly.
bool beginsAsLike(QStringView text, QStringView start) {
    if (text.size() < start.size())
        return false;
    for (qsizetype i = 0; i < start.size(); ++i) {
        const char16_t a = text[i].unicode();
        const char16_t b = start[i].unicode();
        if (a != b && !(a < 0x80 && b < 0x80 && asciiLower(a) == asciiLower(b)))
            return false;
    }
    return true;
}

// Whether two texts are equal under the log's NOCASE collation, for an ASCII `ascii`: a
// character beyond ASCII in `text` then never matches.
bool sameNoCase(QStringView text, QStringView ascii) {
    return text.size() == ascii.size() && beginsAsLike(text, ascii);
}

// The scope as SQL conditions after the call's, with its values appended to `values`.
QString scopeConditions(const LogScope& scope, QVariantList& values, const QString& bandTerm) {
    QString sql;
    if (scope.band) {
        sql += QStringLiteral(" AND %1 = ?").arg(bandTerm);
        values << db::text(*scope.band);
    }
    if (scope.mode) {
        sql += QStringLiteral(" AND rstr = ?");
        values << db::text(*scope.mode);
    }
    return sql;
}

QString columnList() {
    QStringList names;
    for (const QsoColumn& c : kQsoColumns)
        names << QString::fromLatin1(c.name);
    return names.join(QStringLiteral(", "));
}

ContestQso qsoOf(const QVariantList& row) {
    ContestQso r;
    r.id = row.value(0).toLongLong();
    int c = 1;
    for (const QsoColumn& column : kQsoColumns)
        r.*column.member = row.value(c++).toString();
    return r;
}

}  // namespace

SqliteContestLog::SqliteContestLog(QSqlDatabase database, QString fileName, QString openError)
    : m_sql(std::move(database), std::move(fileName), std::move(openError)) {}

bool SqliteContestLog::keepTotals(QString* error, const ForeseenProgress& progress,
                                  qint64 rowsPerStep) {
    QSqlDatabase database = m_sql.database();
    if (!database.isOpen()) {
        *error = db::errorText(database);
        return false;
    }
    bool keyed = false;
    // The calls list is keyed on the call, the band and the mode marker, which a log written
    // by this suite never leaves NULL; a log whose columns allow it is counted from the log.
    if (!logColumnsNeverNull(
            database, {QStringLiteral("ccall"), QStringLiteral("bband"), QStringLiteral("rstr")},
            &keyed, error))
        return false;
    // What this open builds, each a part of one progress.
    IndexWork indexes;
    bool stale = false;
    bool kept = true;
    if (!indexWork(database, kLogIndexes, {}, retiredLogIndexes(), &indexes, error) ||
        !dateIndexStale(database, &stale, error) ||
        (keyed && !totalsPresent(database, &kept, error)))
        return false;
    OpenBuild build(database, progress, indexes.parts() + (stale ? 1 : 0) + (kept ? 0 : 1));
    if (!keepIndexes(database, indexes, build, error) ||
        !renewStaleDateIndex(database, build, error))
        return false;
    if (!keyed) {
        *error = QStringLiteral("tbllog: ccall, bband and rstr may be NULL");
        return false;
    }
    const auto present = [&](bool* yes, QString* e) { return totalsPresent(database, yes, e); };
    // A file of an older shape is rebuilt in the same transaction.
    const auto rebuild = [&](QString* e) {
        const WorkProgress counted = build.part();
        for (const QString& name : kTriggerNames)
            if (!execute(database, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name), e))
                return false;
        for (const QString& sql : kReshaped + kTotalsTables)
            if (!execute(database, sql, e))
                return false;
        if (!countLog(database, counted, rowsPerStep, e))
            return false;
        for (const QString& sql : totalsTriggers())
            if (!execute(database, sql, e))
                return false;
        return true;
    };
    if (!keepObjects(database, present, rebuild, error) || !build.finish(error))
        return false;
    m_totalsKept = true;
    return true;
}

bool SqliteContestLog::recountTotals() {
    if (!m_totalsKept)
        return true;  // the totals are counted from the log anyway
    QSqlDatabase database = m_sql.database();
    QString error;
    if (!inTransaction(
            database, [&](QString* e) { return countLog(database, {}, kRowsPerStep, e); },
            &error)) {
        m_sql.fail(error);
        return false;
    }
    return true;
}

QStringList SqliteContestLog::callsBeginningWith(const QString& typed, const LogScope& scope,
                                                 int limit) {
    // The calls that begin with a longer text are those of the shorter text's complete list
    // that begin with it, in the same order.
    const bool remembering = m_sql.remembering();
    if (remembering && m_partial && m_partial->generation == m_sql.memoryGeneration() &&
        m_partial->limit == limit && m_partial->calls.size() < limit &&
        m_partial->scope.band == scope.band && m_partial->scope.mode == scope.mode &&
        beginsAsLike(typed, m_partial->typed)) {
        QStringList calls;
        for (const QString& call : std::as_const(m_partial->calls)) {
            if (beginsAsLike(call, typed))
                calls << call;
        }
        m_partial->typed = typed;
        m_partial->calls = calls;
        m_sql.countAsRead(m_partial->sql);
        return calls;
    }
    QString sql;
    std::optional<QStringList> calls = readCallsBeginningWith(typed, scope, limit, &sql);
    if (remembering && calls)
        m_partial = PartialList{m_sql.memoryGeneration(), typed, scope, limit, *calls, sql};
    else
        m_partial.reset();
    return calls.value_or(QStringList());
}

std::optional<QStringList> SqliteContestLog::readCallsBeginningWith(const QString& typed,
                                                                    const LogScope& scope,
                                                                    int limit, QString* read) {
    // On one band the calls list, which holds each call once per band and mode marker, gives the
    // band's calls in order from its key, so the walk never grows with the QSOs of a call. The
    // other lists read the log's (ccall, bband) index in call order, where "+bband" keeps the
    // planner, so the list stops at its limit instead of sorting the whole band.
    const bool listed = m_totalsKept && scope.band;
    QVariantList values;
    QString sql = QStringLiteral("SELECT DISTINCT ccall FROM %1 WHERE ccall LIKE ? ESCAPE '\\'")
                      .arg(listed ? QStringLiteral("tbllog_calls") : QStringLiteral("tbllog"));
    values << db::beginsWith(typed);
    sql +=
        scopeConditions(scope, values, listed ? QStringLiteral("bband") : QStringLiteral("+bband"));
    sql += QStringLiteral(" ORDER BY ccall LIMIT ?");
    values << limit;
    *read = sql;
    const StatementCache::Rows* rows = m_sql.rows(sql, values);
    if (!rows)
        return std::nullopt;
    QStringList calls;
    calls.reserve(qsizetype(rows->size()));
    for (const QVariantList& row : *rows)
        calls << row.value(0).toString();
    return calls;
}

std::vector<Moment> SqliteContestLog::moments(const QString& call, const LogScope& scope) {
    QVariantList values{db::text(call)};
    const QString sql = QStringLiteral("SELECT ddate, ttime FROM tbllog WHERE ccall = ?") +
                        scopeConditions(scope, values, QStringLiteral("+bband"));
    std::vector<Moment> found;
    if (const StatementCache::Rows* rows = m_sql.rows(sql, values)) {
        for (const QVariantList& row : *rows)
            found.push_back({row.value(0).toString(), row.value(1).toString()});
    }
    return found;
}

std::vector<ContestQso> SqliteContestLog::qsosOfCall(const QString& call) {
    static const QString sql =
        QStringLiteral("SELECT id, %1 FROM tbllog WHERE ccall = ? ORDER BY ttime, id")
            .arg(columnList());
    std::vector<ContestQso> found;
    if (const StatementCache::Rows* rows = m_sql.rows(sql, {db::text(call)})) {
        for (const QVariantList& row : *rows)
            found.push_back(qsoOf(row));
    }
    return found;
}

std::optional<qint64> SqliteContestLog::number(const QString& sql, const QVariantList& values) {
    const StatementCache::Rows* rows = m_sql.rows(sql, values);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? 0 : rows->back().value(0).toLongLong();
}

bool SqliteContestLog::any(const QString& sql, const QVariantList& values) {
    const StatementCache::Rows* rows = m_sql.rows(sql, values);
    return rows && !rows->empty();
}

QStringList SqliteContestLog::texts(const QString& sql, const QVariantList& values) {
    QStringList found;
    if (const StatementCache::Rows* rows = m_sql.rows(sql, values)) {
        found.reserve(qsizetype(rows->size()));
        for (const QVariantList& row : *rows)
            found << row.value(0).toString();
    }
    return found;
}

bool SqliteContestLog::hasCall(const QString& call, const LogScope& scope) {
    // Both index columns: the call and its band.
    QVariantList values{db::text(call)};
    const QString sql = QStringLiteral("SELECT 1 FROM tbllog WHERE ccall = ?") +
                        scopeConditions(scope, values, QStringLiteral("bband")) +
                        QStringLiteral(" LIMIT 1");
    return any(sql, values);
}

// A mark is stored only where it was new in its rule's scope, so the rows of one mark are few
// and the (mark, bband) index leaves little to filter; the date test seeks the (ps, date) index.
bool SqliteContestLog::markWorked(Mark mark, const QString& value, const MarkScope& scope) {
    QVariantList values{db::text(value)};
    QString sql = mark == Mark::Mult ? QStringLiteral("SELECT 1 FROM tbllog WHERE mult = ?")
                                     : QStringLiteral("SELECT 1 FROM tbllog WHERE ps = ?");
    if (scope.band) {
        sql += QStringLiteral(" AND bband = ?");
        values << db::text(*scope.band);
    }
    if (scope.hour) {
        sql += QStringLiteral(" AND substr(ttime, 1, 2) = ?");
        values << db::text(*scope.hour);
    }
    if (scope.after) {
        // The (ps, date) index holds only the QSOs with a mark; saying so lets the planner seek
        // it, which an empty mark, matching the QSOs without one, cannot.
        if (mark == Mark::Ps && !value.isEmpty())
            sql += QStringLiteral(" AND ps > ''");
        sql += QStringLiteral(" AND jdate(ddate) > ?");
        values << scope.after->toString(Qt::ISODate);
    }
    if (scope.received) {
        sql += QStringLiteral(" AND rstr1 = ?");
        values << db::text(*scope.received);
    }
    return any(sql + QStringLiteral(" LIMIT 1"), values);
}

// "ps > ''" leaves the QSOs without a mark out. With the kept (bband, ps) index the walk starts at
// the band's first mark that begins with the typed text and stops at the limit; without it
// "+bband" keeps the planner on the (ps, bband) index, in mark order.
QStringList SqliteContestLog::secondMarksBeginningWith(const QString& typed, const QString& band,
                                                       int limit) {
    return texts(QStringLiteral("SELECT ps FROM tbllog WHERE %1 = ? AND ps > '' "
                                "AND ps LIKE ? ESCAPE '\\' ORDER BY ps LIMIT ?")
                     .arg(m_totalsKept ? QStringLiteral("bband") : QStringLiteral("+bband")),
                 {db::text(band), db::beginsWith(typed), limit});
}

QStringList SqliteContestLog::secondMarksWithReport(const QString& band, const QString& report,
                                                    int limit) {
    return texts(QStringLiteral("SELECT ps FROM tbllog WHERE %1 = ? AND ps > '' AND rstr1 = ? "
                                "ORDER BY ps LIMIT ?")
                     .arg(m_totalsKept ? QStringLiteral("bband") : QStringLiteral("+bband")),
                 {db::text(band), db::text(report), limit});
}

std::optional<int> SqliteContestLog::countWithCall() {
    // All rows less those without a call: both counts read an index, never the rows.
    if (m_totalsKept) {
        // The same read as the totals after a store.
        const StatementCache::Rows* rows = m_sql.rows(kAllBandTotals, {});
        if (!rows)
            return std::nullopt;
        qint64 n = 0;
        for (const QVariantList& row : *rows)
            n += row.value(2).toLongLong();
        return int(n);
    }
    const std::optional<qint64> n =
        number(QStringLiteral("SELECT (SELECT count(*) FROM tbllog) - "
                              "(SELECT count(*) FROM tbllog WHERE ccall = '')"),
               {});
    if (!n)
        return std::nullopt;
    return int(*n);
}

std::optional<QString> SqliteContestLog::lastReceivedExchange() {
    const StatementCache::Rows* rows = m_sql.rows(
        QStringLiteral("SELECT rstr2 FROM tbllog WHERE ccall <> '\"' ORDER BY id DESC LIMIT 1"),
        {});
    if (!rows)
        return std::nullopt;
    return rows->empty() ? QString() : rows->back().value(0).toString();
}

bool SqliteContestLog::insert(const ContestQso& r, QString* error) {
    static const QString sql = [] {
        QStringList marks;
        for (qsizetype i = 0; i < qsizetype(kQsoColumns.size()); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO tbllog (%1) VALUES (%2)")
            .arg(columnList(), marks.join(QStringLiteral(", ")));
    }();
    QVariantList values;
    for (const QsoColumn& column : kQsoColumns)
        values << db::text(r.*column.member);
    const bool stored = m_sql.execute(sql, values);
    m_sql.forgetReads();
    if (!stored && error)
        *error = m_sql.takeError();
    return stored;
}

std::optional<double> SqliteContestLog::pointSum(const QString& band) {
    std::optional<double> sum;
    // Distances are stored with the decimal separator of the machine that stored them.
    if (const StatementCache::Rows* rows =
            m_sql.rows(QStringLiteral("SELECT sum(vbval(replace(point, ',', '.'))) FROM tbllog "
                                      "WHERE bband = ?"),
                       {db::text(band)})) {
        for (const QVariantList& row : *rows) {
            if (!row.value(0).isNull())
                sum = row.value(0).toDouble();
        }
    }
    return sum;
}

// One query per band and column: each counts a range of an index, which beats one grouped pass.
std::optional<ContestLog::BandTotals> SqliteContestLog::countedTotals(const QString& band,
                                                                      bool withPoints) {
    const QVariant b = db::text(band);
    BandTotals totals;
    const std::optional<qint64> qsos =
        number(QStringLiteral("SELECT (SELECT count(*) FROM tbllog WHERE bband = ?) - "
                              "(SELECT count(*) FROM tbllog WHERE ccall = '' AND bband = ?)"),
               {b, b});
    // "> ''" is "<> ''" for texts, and lets the (mark, bband) index skip the rows without a
    // mark; "+bband" keeps the planner on that index.
    const std::optional<qint64> mults =
        number(QStringLiteral("SELECT count(*) FROM tbllog WHERE mult > '' AND +bband = ?"), {b});
    const std::optional<qint64> seconds =
        number(QStringLiteral("SELECT count(*) FROM tbllog WHERE ps > '' AND +bband = ?"), {b});
    if (!qsos || !mults || !seconds)
        return std::nullopt;
    totals.qsos = int(*qsos);
    totals.mults = int(*mults);
    totals.seconds = int(*seconds);
    if (withPoints)
        totals.points = pointSum(band);
    return totals;
}

// The kept totals of every band in one read: a handful of rows, summed here per band as
// "bband = ?" would select them. Band texts beyond ASCII are left to the database's comparison.
std::optional<std::vector<ContestLog::BandTotals>> SqliteContestLog::keptTotals(
    const QStringList& bands, bool withPoints) {
    for (const QString& band : bands) {
        if (!isAscii(band)) {
            std::vector<BandTotals> all;
            for (const QString& b : bands) {
                const std::optional<BandTotals> totals = keptTotalsOf(b, withPoints);
                if (!totals)
                    return std::nullopt;
                all.push_back(*totals);
            }
            return all;
        }
    }
    const StatementCache::Rows* read = m_sql.rows(kAllBandTotals, {});
    if (!read)
        return std::nullopt;
    // A copy: the point sums read again.
    const StatementCache::Rows rows = *read;
    std::vector<BandTotals> all;
    all.reserve(bands.size());
    for (const QString& band : bands) {
        BandTotals totals;
        qint64 entries = 0;
        qint64 oddPoints = 0;
        qint64 wholePoints = 0;
        for (const QVariantList& row : rows) {
            const QVariant bband = row.value(0);
            if (bband.isNull() || bband.typeId() != QMetaType::QString ||
                !sameNoCase(bband.toString(), band))
                continue;
            entries += row.value(1).toLongLong();
            totals.qsos += row.value(2).toInt();
            totals.mults += row.value(3).toInt();
            totals.seconds += row.value(4).toInt();
            wholePoints += row.value(5).toLongLong();
            oddPoints += row.value(6).toLongLong();
        }
        if (withPoints && entries > 0)
            totals.points =
                oddPoints > 0 ? pointSum(band) : std::optional<double>(double(wholePoints));
        all.push_back(totals);
    }
    return all;
}

std::optional<ContestLog::BandTotals> SqliteContestLog::keptTotalsOf(const QString& band,
                                                                     bool withPoints) {
    const StatementCache::Rows* rows =
        m_sql.rows(QStringLiteral("SELECT ifnull(sum(entries), 0), ifnull(sum(qsos), 0), "
                                  "ifnull(sum(mults), 0), ifnull(sum(seconds), 0), "
                                  "ifnull(sum(points), 0), ifnull(sum(odd_points), 0) "
                                  "FROM tbllog_band_totals WHERE bband = ?"),
                   {db::text(band)});
    if (!rows)
        return std::nullopt;
    BandTotals totals;
    qint64 entries = 0;
    qint64 oddPoints = 0;
    qint64 wholePoints = 0;
    for (const QVariantList& row : *rows) {
        entries = row.value(0).toLongLong();
        totals.qsos = row.value(1).toInt();
        totals.mults = row.value(2).toInt();
        totals.seconds = row.value(3).toInt();
        wholePoints = row.value(4).toLongLong();
        oddPoints = row.value(5).toLongLong();
    }
    if (withPoints && entries > 0)
        totals.points = oddPoints > 0 ? pointSum(band) : std::optional<double>(double(wholePoints));
    return totals;
}

std::optional<std::vector<ContestLog::BandTotals>> SqliteContestLog::totalsOnBands(
    const QStringList& bands, bool withPoints) {
    if (m_totalsKept)
        return keptTotals(bands, withPoints);
    std::vector<BandTotals> all;
    all.reserve(bands.size());
    for (const QString& band : bands) {
        const std::optional<BandTotals> totals = countedTotals(band, withPoints);
        if (!totals)
            return std::nullopt;
        all.push_back(*totals);
    }
    return all;
}

}  // namespace korvan
