/*
 * Builds the worked-before SELECTs on tbllog as SQL text plus values in bind order, and runs them
 * through the shared statement cache. Each public question asks its static builder first and then
 * reads the cache's rows. A null rows pointer becomes nothing, so a failed read is told apart from
 * an empty answer. The call questions share one WHERE builder. The log grid's statement is a
 * column list wrapped around a reusable tail.
 */
#include "SqliteWorkedBeforeLog.h"

#include "db/LikePattern.h"

namespace quenta {
namespace {

using Statement = SqliteWorkedBeforeLog::Statement;

// The conditions of a call question, contest and band first as the indexes are keyed. The
// columns' collation compares every text without case; the LIKE prefix is a range of the index.
QString callConditions(const CallScope& scope, QVariantList& values) {
    // Values are appended in the same order as the ? marks they fill. Callers append their own
    // conditions and values after these, so the order must stay in step.
    QString sql = QStringLiteral(" WHERE ps2 = ?");
    values << db::text(scope.key);
    if (scope.band) {
        sql += QStringLiteral(" AND bband = ?");
        values << db::text(*scope.band);
    }
    if (scope.exact) {
        sql += QStringLiteral(" AND ccall = ?");
        values << db::text(scope.call);
    } else {
        // A prefix search: the typed text UA3 matches UA3A, UA3AB and so on. Backslash is declared
        // as the escape character for the pattern db::beginsWith returns.
        sql += QStringLiteral(" AND ccall LIKE ? ESCAPE '\\'");
        values << db::beginsWith(scope.call);
    }
    return sql;
}

// Takes the first value of each row as text; calls selects only ccall, so this is the call list.
QStringList firstColumn(const korvan::StatementCache::Rows& rows) {
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const QVariantList& row : rows)
        texts << db::text(row.value(0));
    return texts;
}

}  // namespace

Statement SqliteWorkedBeforeLog::callsStatement(const CallScope& scope, int limit) {
    Statement s;
    // An exact scope keeps one row per QSO, so a call worked three times appears three times. A
    // prefix scope lists each call once through DISTINCT.
    s.sql = scope.exact ? QStringLiteral("SELECT ccall FROM tbllog")
                        : QStringLiteral("SELECT DISTINCT ccall FROM tbllog");
    s.sql += callConditions(scope, s.values);
    // rstr comes after the shared conditions, so its value follows the call's value in bind order.
    // timesStatement never adds it.
    if (scope.rstr) {
        s.sql += QStringLiteral(" AND rstr = ?");
        s.values << db::text(*scope.rstr);
    }
    // The limit is bound last. SQLite treats a negative LIMIT as no limit, so kAllRows returns
    // every matching row.
    s.sql += QStringLiteral(" ORDER BY ccall LIMIT ?");
    s.values << limit;
    return s;
}

Statement SqliteWorkedBeforeLog::timesStatement(const CallScope& scope, int limit) {
    Statement s;
    s.sql = QStringLiteral("SELECT ccall, ttime FROM tbllog");
    s.sql += callConditions(scope, s.values);
    // Sorting by call and then time keeps all rows of one call together, oldest hour first.
    s.sql += QStringLiteral(" ORDER BY ccall, ttime LIMIT ?");
    s.values << limit;
    return s;
}

// A mark is stored once per band at most, and only the QSOs that carry one are in the contest's
// mark indexes: "> ''" names their condition (an empty mark is never asked for), and likely()
// says it holds for every row of them, so the question seeks the contest, the mark and the band
// instead of walking the contest's marks.
Statement SqliteWorkedBeforeLog::markedStatement(const MarkScope& scope) {
    Statement s;
    // The two fields differ only in the compared column. Both bind key then value, then the
    // optional band and rsts in the order their conditions are appended.
    s.sql =
        scope.field == MarkField::First
            ? QStringLiteral(
                  "SELECT 1 FROM tbllog WHERE ps2 = ? AND mult = ? AND likely(mult > '')")
            : QStringLiteral("SELECT 1 FROM tbllog WHERE ps2 = ? AND ps = ? AND likely(ps > '')");
    s.values << db::text(scope.key) << db::text(scope.value);
    if (scope.band) {
        s.sql += QStringLiteral(" AND bband = ?");
        s.values << db::text(*scope.band);
    }
    if (scope.rsts) {
        s.sql += QStringLiteral(" AND rsts = ?");
        s.values << db::text(*scope.rsts);
    }
    // One row answers yes, so the read stops at the first match.
    s.sql += QStringLiteral(" LIMIT 1");
    return s;
}

const QStringList& SqliteWorkedBeforeLog::logGridColumns() {
    // These 13 columns follow id. logGrid reads them by position 1 to 13 into LogGridRow in this
    // order, so reordering this list reorders the fields filled.
    static const QStringList columns = {"ccall", "ddate",  "ttime", "bband", "rsts1",
                                        "rsts2", "rstr1",  "rstr2", "mult",  "ps",
                                        "point", "point2", "ps1"};
    return columns;
}

Statement SqliteWorkedBeforeLog::logGridTail(const LogGridScope& scope) {
    // SQLite does not use an index for a term under unary plus. The search on ps2 and ccall
    // therefore drives the plan, and its rows are sorted by id afterwards.
    return {QStringLiteral("WHERE ps2 = ? AND ccall = ? ORDER BY +id"),
            {db::text(scope.key), db::text(scope.call)}};
}

Statement SqliteWorkedBeforeLog::logGridStatement(const QString& key, const QString& call) {
    Statement s = logGridTail({key, call});
    // The tail is built first and then wrapped, giving SELECT id, ccall, ... FROM tbllog WHERE ps2
    // = ? AND ccall = ? ORDER BY +id with the tail's two values.
    s.sql = QStringLiteral("SELECT id, %1 FROM tbllog %2")
                .arg(logGridColumns().join(QStringLiteral(", ")), s.sql);
    return s;
}

std::optional<QStringList> SqliteWorkedBeforeLog::calls(const CallScope& scope, int limit) {
    const Statement s = callsStatement(scope, limit);
    const korvan::StatementCache::Rows* rows = m_sql.rows(s.sql, s.values);
    if (!rows)
        return std::nullopt;
    return firstColumn(*rows);
}

std::optional<std::vector<TimeRow>> SqliteWorkedBeforeLog::times(const CallScope& scope,
                                                                 int limit) {
    const Statement s = timesStatement(scope, limit);
    const korvan::StatementCache::Rows* rows = m_sql.rows(s.sql, s.values);
    if (!rows)
        return std::nullopt;
    std::vector<TimeRow> found;
    found.reserve(rows->size());
    for (const QVariantList& row : *rows)
        found.push_back({db::text(row.value(0)), db::text(row.value(1))});
    return found;
}

std::optional<bool> SqliteWorkedBeforeLog::marked(const MarkScope& scope) {
    const Statement s = markedStatement(scope);
    const korvan::StatementCache::Rows* rows = m_sql.rows(s.sql, s.values);
    if (!rows)
        return std::nullopt;
    // Any row means the mark was stored. An empty result is false, not a failure.
    return !rows->empty();
}

std::optional<std::vector<LogGridRow>> SqliteWorkedBeforeLog::logGrid(const QString& key,
                                                                      const QString& call) {
    const Statement s = logGridStatement(key, call);
    const korvan::StatementCache::Rows* rows = m_sql.rows(s.sql, s.values);
    if (!rows)
        return std::nullopt;
    std::vector<LogGridRow> found;
    found.reserve(rows->size());
    for (const QVariantList& r : *rows) {
        // Column 0 is id, read as a number; columns 1 to 13 are read as text in logGridColumns'
        // order.
        const auto at = [&](int i) { return db::text(r.value(i)); };
        found.push_back({r.value(0).toLongLong(), at(1), at(2), at(3), at(4), at(5), at(6), at(7),
                         at(8), at(9), at(10), at(11), at(12), at(13)});
    }
    return found;
}

}  // namespace quenta
