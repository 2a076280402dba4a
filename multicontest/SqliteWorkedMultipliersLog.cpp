/*
 * Builds the two mark listings on tbllog and reads them through the shared statement cache. Second
 * marks (ps) may be distinct and are limited; first marks (mult) come in id order with no limit.
 * Both builders bind the key first, then the optional filters in the order their ? marks appear.
 * read turns each row's first value into text and a missing row set into nothing.
 */
#include "SqliteWorkedMultipliersLog.h"

namespace quenta {

// "> ''" rather than "<> ''": a range of the index skips the contest's QSOs without a mark.
SqliteWorkedMultipliersLog::Statement SqliteWorkedMultipliersLog::secondMarksStatement(
    const SecondMarksScope& scope) {
    Statement s;
    // With distinct each ps appears once; without it a mark appears once per QSO, still sorted.
    s.sql = scope.distinct ? QStringLiteral("SELECT DISTINCT ps FROM tbllog")
                           : QStringLiteral("SELECT ps FROM tbllog");
    s.sql += QStringLiteral(" WHERE ps2 = ? AND ps > ''");
    s.values << db::text(scope.key);
    if (scope.band) {
        s.sql += QStringLiteral(" AND bband = ?");
        s.values << db::text(*scope.band);
    }
    // The limit is bound last, after the optional band. A negative value means no limit in SQLite.
    s.sql += QStringLiteral(" ORDER BY ps LIMIT ?");
    s.values << scope.limit;
    return s;
}

SqliteWorkedMultipliersLog::Statement SqliteWorkedMultipliersLog::firstMarksStatement(
    const FirstMarksScope& scope) {
    Statement s;
    s.sql = QStringLiteral("SELECT mult FROM tbllog WHERE ps2 = ? AND mult > ''");
    s.values << db::text(scope.key);
    if (scope.band) {
        s.sql += QStringLiteral(" AND bband = ?");
        s.values << db::text(*scope.band);
    }
    if (scope.rsts) {
        s.sql += QStringLiteral(" AND rsts = ?");
        s.values << db::text(*scope.rsts);
    }
    // No LIMIT here: every QSO of the scope with a first mark is returned, oldest id first.
    s.sql += QStringLiteral(" ORDER BY id");
    return s;
}

std::optional<QStringList> SqliteWorkedMultipliersLog::secondMarks(const SecondMarksScope& scope) {
    return read(secondMarksStatement(scope));
}

std::optional<QStringList> SqliteWorkedMultipliersLog::firstMarks(const FirstMarksScope& scope) {
    return read(firstMarksStatement(scope));
}

std::optional<QStringList> SqliteWorkedMultipliersLog::read(const Statement& s) {
    const korvan::StatementCache::Rows* rows = m_sql.rows(s.sql, s.values);
    if (!rows)
        return std::nullopt;
    QStringList texts;
    texts.reserve(qsizetype(rows->size()));
    for (const QVariantList& row : *rows)
        texts << db::text(row.value(0));
    return texts;
}

}  // namespace quenta
