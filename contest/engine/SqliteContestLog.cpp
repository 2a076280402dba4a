#include "SqliteContestLog.h"

#include "db/LikePattern.h"

#include <QVariant>

namespace korvan {
namespace {

const QString kColumns = QStringLiteral(
    "id, ccall, ddate, ttime, bband, mode, rstr, rsts, rstr1, rstr2, rsts1, rsts2, mult, ps, "
    "point, point2, contr, ps1, ps2, prf, QTH");

// The scope as SQL conditions after the call's, with its values appended to `values`.
// "+bband" keeps the planner on the (ccall, bband) index: it yields the calls in order, so a
// partial-call list stops at its limit instead of sorting the whole band.
QString scopeConditions(const LogScope& scope, QVariantList& values) {
    QString sql;
    if (scope.band) {
        sql += QStringLiteral(" AND +bband = ?");
        values << textValue(*scope.band);
    }
    if (scope.mode) {
        sql += QStringLiteral(" AND rstr = ?");
        values << textValue(*scope.mode);
    }
    return sql;
}

ContestQso qsoOf(const QSqlQuery& q) {
    ContestQso r;
    int c = 0;
    r.id = q.value(c++).toLongLong();
    for (QString* field : {&r.ccall, &r.ddate, &r.ttime, &r.bband, &r.mode, &r.rstr, &r.rsts,
                           &r.rstr1, &r.rstr2, &r.rsts1, &r.rsts2, &r.mult, &r.ps, &r.point,
                           &r.point2, &r.contr, &r.ps1, &r.ps2, &r.prf, &r.QTH})
        *field = q.value(c++).toString();
    return r;
}

}  // namespace

QStringList SqliteContestLog::callsBeginningWith(const QString& typed, const LogScope& scope,
                                                 int limit) {
    QVariantList values{db::beginsWith(typed)};
    const QString sql = QStringLiteral("SELECT DISTINCT ccall FROM tbllog WHERE ccall LIKE ? "
                                       "ESCAPE '\\'") +
                        scopeConditions(scope, values) + QStringLiteral(" ORDER BY ccall LIMIT ?");
    values << limit;
    QStringList calls;
    if (QSqlQuery* q = m_sql.run(sql, values)) {
        while (q->next())
            calls << q->value(0).toString();
        q->finish();
    }
    return calls;
}

std::vector<Moment> SqliteContestLog::moments(const QString& call, const LogScope& scope) {
    QVariantList values{textValue(call)};
    const QString sql = QStringLiteral("SELECT ddate, ttime FROM tbllog WHERE ccall = ?") +
                        scopeConditions(scope, values);
    std::vector<Moment> found;
    if (QSqlQuery* q = m_sql.run(sql, values)) {
        while (q->next())
            found.push_back({q->value(0).toString(), q->value(1).toString()});
        q->finish();
    }
    return found;
}

std::vector<ContestQso> SqliteContestLog::qsosOfCall(const QString& call) {
    std::vector<ContestQso> found;
    const QString sql =
        QStringLiteral("SELECT %1 FROM tbllog WHERE ccall = ? ORDER BY ttime, id").arg(kColumns);
    if (QSqlQuery* q = m_sql.run(sql, {textValue(call)})) {
        while (q->next())
            found.push_back(qsoOf(*q));
        q->finish();
    }
    return found;
}

int SqliteContestLog::count(const QString& sql, const QVariantList& values) {
    int n = 0;
    if (QSqlQuery* q = m_sql.run(sql, values)) {
        if (q->next())
            n = q->value(0).toInt();
        q->finish();
    }
    return n;
}

bool SqliteContestLog::any(const QString& sql, const QVariantList& values) {
    bool found = false;
    if (QSqlQuery* q = m_sql.run(sql, values)) {
        found = q->next();
        q->finish();
    }
    return found;
}

QStringList SqliteContestLog::texts(const QString& sql, const QVariantList& values) {
    QStringList found;
    if (QSqlQuery* q = m_sql.run(sql, values)) {
        while (q->next())
            found << q->value(0).toString();
        q->finish();
    }
    return found;
}

bool SqliteContestLog::hasCall(const QString& call, const LogScope& scope) {
    // Both index columns: the call and its band.
    QVariantList values{textValue(call)};
    QString sql = QStringLiteral("SELECT 1 FROM tbllog WHERE ccall = ?");
    if (scope.band) {
        sql += QStringLiteral(" AND bband = ?");
        values << textValue(*scope.band);
    }
    if (scope.mode) {
        sql += QStringLiteral(" AND rstr = ?");
        values << textValue(*scope.mode);
    }
    return any(sql + QStringLiteral(" LIMIT 1"), values);
}

// A mark is stored only where it was new in its rule's scope, so the rows of one mark are few
// and the (mark, bband) index leaves little to filter.
bool SqliteContestLog::markWorked(Mark mark, const QString& value, const MarkScope& scope) {
    QVariantList values{textValue(value)};
    QString sql = mark == Mark::Mult ? QStringLiteral("SELECT 1 FROM tbllog WHERE mult = ?")
                                     : QStringLiteral("SELECT 1 FROM tbllog WHERE ps = ?");
    if (scope.band) {
        sql += QStringLiteral(" AND bband = ?");
        values << textValue(*scope.band);
    }
    if (scope.hour) {
        sql += QStringLiteral(" AND substr(ttime, 1, 2) = ?");
        values << textValue(*scope.hour);
    }
    if (scope.after) {
        sql += QStringLiteral(" AND jdate(ddate) > ?");
        values << scope.after->toString(Qt::ISODate);
    }
    if (scope.received) {
        sql += QStringLiteral(" AND rstr1 = ?");
        values << textValue(*scope.received);
    }
    return any(sql + QStringLiteral(" LIMIT 1"), values);
}

// "ps > ''" leaves the QSOs without a mark out and starts the walk of the (ps, bband) index,
// which holds all the query reads; "+bband" keeps the planner on it, in mark order.
QStringList SqliteContestLog::secondMarksBeginningWith(const QString& typed, const QString& band,
                                                       int limit) {
    return texts(QStringLiteral("SELECT ps FROM tbllog WHERE ps > '' AND ps LIKE ? ESCAPE '\\' "
                                "AND +bband = ? ORDER BY ps LIMIT ?"),
                 {db::beginsWith(typed), textValue(band), limit});
}

QStringList SqliteContestLog::secondMarksWithReport(const QString& band, const QString& report,
                                                    int limit) {
    return texts(QStringLiteral("SELECT ps FROM tbllog WHERE ps > '' AND +bband = ? AND rstr1 = ? "
                                "ORDER BY ps LIMIT ?"),
                 {textValue(band), textValue(report), limit});
}

int SqliteContestLog::countWithCall() {
    // All rows less those without a call: both counts read an index, never the rows.
    return count(QStringLiteral("SELECT (SELECT count(*) FROM tbllog) - "
                                "(SELECT count(*) FROM tbllog WHERE ccall = '')"),
                 {});
}

QString SqliteContestLog::lastReceivedExchange() {
    QString exchange;
    const QString sql = QStringLiteral(
        "SELECT rstr2 FROM tbllog WHERE ccall <> '\"' ORDER BY id DESC LIMIT 1");
    if (QSqlQuery* q = m_sql.run(sql, {})) {
        if (q->next())
            exchange = q->value(0).toString();
        q->finish();
    }
    return exchange;
}

bool SqliteContestLog::insert(const ContestQso& r, QString* error) {
    const QString sql = QStringLiteral(
        "INSERT INTO tbllog (ccall, ddate, ttime, bband, mode, rstr, rsts, rstr1, rstr2, rsts1, "
        "rsts2, mult, ps, point, point2, contr, ps1, ps2, prf, QTH) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QVariantList values;
    for (const QString* field : {&r.ccall, &r.ddate, &r.ttime, &r.bband, &r.mode, &r.rstr, &r.rsts,
                                 &r.rstr1, &r.rstr2, &r.rsts1, &r.rsts2, &r.mult, &r.ps, &r.point,
                                 &r.point2, &r.contr, &r.ps1, &r.ps2, &r.prf, &r.QTH})
        values << textValue(*field);
    QSqlQuery* q = m_sql.run(sql, values);
    if (!q) {
        if (error)
            *error = m_sql.lastError();
        return false;
    }
    q->finish();
    return true;
}

// One query per band and column: each counts a range of an index, which beats one grouped pass.
std::vector<ContestLog::BandCounts> SqliteContestLog::countsOnBands(const QStringList& bands) {
    std::vector<BandCounts> counts(bands.size());
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const QVariant b = textValue(bands[i]);
        counts[i].qsos =
            count(QStringLiteral("SELECT (SELECT count(*) FROM tbllog WHERE bband = ?) - "
                                 "(SELECT count(*) FROM tbllog WHERE ccall = '' AND bband = ?)"),
                  {b, b});
        // "> ''" is "<> ''" for texts, and lets the (mark, bband) index skip the rows without a
        // mark; "+bband" keeps the planner on that index.
        counts[i].mults = count(
            QStringLiteral("SELECT count(*) FROM tbllog WHERE mult > '' AND +bband = ?"), {b});
        counts[i].seconds = count(
            QStringLiteral("SELECT count(*) FROM tbllog WHERE ps > '' AND +bband = ?"), {b});
    }
    return counts;
}

std::vector<std::optional<double>> SqliteContestLog::pointSumsOnBands(const QStringList& bands) {
    std::vector<std::optional<double>> sums(bands.size());
    // Distances are stored with the decimal separator of the machine that stored them.
    const QString sql = QStringLiteral(
        "SELECT sum(vbval(replace(point, ',', '.'))) FROM tbllog WHERE bband = ?");
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (QSqlQuery* q = m_sql.run(sql, {textValue(bands[i])})) {
            if (q->next() && !q->value(0).isNull())
                sums[i] = q->value(0).toDouble();
            q->finish();
        }
    }
    return sums;
}

}  // namespace korvan
