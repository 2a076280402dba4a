/*
 * Runs one forward-only query over the whole contest log in report order, then hands the rows out
 * one by one. next() copies the fifteen selected columns into a LogRow. open() must run before
 * next(), and every new open() restarts the query.
 */
#include "OrderedLog.h"

#include <QSqlError>
#include <QVariant>

#include "db/Database.h"
#include "text/TextFile.h"

namespace reports {

namespace {

const QString kOrderedLog = QStringLiteral(
    "SELECT bband, ps1, ddate, ttime, rsts1, rsts2, ccall, rstr1, rstr2, mult, ps, point, rstr, "
    "rsts, point2 FROM tbllog "
    "ORDER BY jdate(ddate) IS NULL, jdate(ddate), ttime, rsts2, id");

}  // namespace

bool OrderedLog::open() {
    m_error.clear();
    m_query = QSqlQuery(m_db);
    m_query.setForwardOnly(true);
    if (!m_query.exec(kOrderedLog)) {
        m_error = db::errorText(m_query);
        return false;
    }
    return true;
}

bool OrderedLog::next(LogRow& row) {
    if (!m_query.next()) {
        // QSqlQuery::next() returns false both at the end and on a failure; only a valid lastError
        // marks a failure.
        if (m_query.lastError().isValid())
            m_error = db::errorText(m_query);
        return false;
    }
    // Pointer i must name the field of SELECT column i; a change to kOrderedLog's column list must
    // be mirrored here.
    QString* fields[] = {&row.bband, &row.ps1,   &row.ddate, &row.ttime, &row.rsts1,
                         &row.rsts2, &row.ccall, &row.rstr1, &row.rstr2, &row.mult,
                         &row.ps,    &row.point, &row.rstr,  &row.rsts,  &row.point2};
    // A stored value never breaks the line of the file it is written into.
    for (int i = 0; i < 15; ++i)
        *fields[i] = textfile::lineSafe(m_query.value(i).toString());
    return true;
}

}  // namespace reports
