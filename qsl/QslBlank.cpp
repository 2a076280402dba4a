/*
 * Reads and writes the print blank tbllogTEMP of the log database: append inserts one row, clear
 * deletes every row, and markSent finds the logged QSO in TBLLOG1 for each blank row, writes the
 * sent mark into its QSLO and then clears the blank, all under one transaction. putCellRules gives
 * a blank grid only those log-grid rules whose columns mean the same in both tables. Failures come
 * back as the failing query's text through the optional error pointer.
 */
#include "QslBlank.h"

#include <QSqlError>
#include <QSqlQuery>
#include <vector>

#include "LogGridModel.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "ui/GridView.h"

namespace qslblank {
namespace {

// Fills the error only when the caller asked for it and always returns false, so callers can write
// `return q.exec() || failed(q, error)`.
bool failed(const QSqlQuery& q, QString* error) {
    if (error)
        *error = db::errorText(q);
    return false;
}

}  // namespace

void putCellRules(GridView& grid, const LogGridModel::CellTyping& typing) {
    static const QStringList kLogMeaning = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr"};
    // The range-for keeps the temporary rule container alive, so each kept rule can be moved out
    // of it.
    for (auto& [column, rule] : LogGridModel::cellRules(typing))
        if (kLogMeaning.contains(column))
            grid.setCellRule(column, std::move(rule));
}

bool append(QSqlDatabase log, const Row& row, QString* error) {
    QSqlQuery q(log);
    if (!q.prepare(QStringLiteral("INSERT INTO tbllogTEMP (ccall, ddate, ttime, bband, rsts, mult, "
                                  "CONTR) VALUES (?, ?, ?, ?, ?, ?, ?)")))
        return failed(q, error);
    int i = 0;
    for (const QString* value :
         {&row.call, &row.date, &row.time, &row.band, &row.report, &row.mode, &row.route})
        q.bindValue(i++, value->isNull() ? QString(QLatin1String("")) : *value);
    return q.exec() || failed(q, error);
}

bool clear(QSqlDatabase log, QString* error) {
    QSqlQuery q(log);
    return q.exec(QStringLiteral("DELETE FROM tbllogTEMP")) || failed(q, error);
}

std::optional<int> markSent(QSqlDatabase log, const QString& mark, QString* error) {
    // The QSLO writes and the clearing become visible only through the single commit at the end.
    db::Transaction transaction(log);
    if (!transaction.active()) {
        if (error)
            *error = transaction.errorText();
        return std::nullopt;
    }
    struct BlankKey {
        QString band, call, date;
    };
    // Every key is read and the blank query finished before any lookup, so no read of tbllogTEMP
    // is still open while TBLLOG1 is updated and tbllogTEMP is emptied.
    std::vector<BlankKey> keys;
    QSqlQuery blank(log);
    blank.setForwardOnly(true);
    if (!blank.exec(
            QStringLiteral("SELECT bband, ccall, ddate FROM tbllogTEMP ORDER BY bband, id"))) {
        failed(blank, error);
        return std::nullopt;
    }
    while (blank.next())
        keys.push_back(
            {blank.value(0).toString(), blank.value(1).toString(), blank.value(2).toString()});
    blank.finish();

    // An unreadable date gives NULL on both sides of "=", so such a row matches nothing.
    QSqlQuery find(log);
    QSqlQuery write(log);
    // With two W1AW QSOs on 14 on the same day, ids 10 and 12, the blank row finds and marks only
    // id 10.
    if (!find.prepare(QStringLiteral("SELECT id FROM TBLLOG1 WHERE ccall = ? AND bband = ? AND "
                                     "jdate(ddate) = jdate(?) ORDER BY id LIMIT 1")) ||
        !write.prepare(QStringLiteral("UPDATE TBLLOG1 SET QSLO = ? WHERE id = ?"))) {
        // write is prepared only when find succeeded, so an error on find means find failed, and
        // otherwise it was write.
        failed(find.lastError().isValid() ? find : write, error);
        return std::nullopt;
    }
    int marked = 0;
    for (const BlankKey& key : keys) {
        find.bindValue(0, key.call);
        find.bindValue(1, key.band);
        find.bindValue(2, key.date);
        if (!find.exec()) {
            failed(find, error);
            return std::nullopt;
        }
        // A row with no match is skipped and not counted, yet the clear below still removes it
        // from the blank.
        if (!find.next())
            continue;
        const qint64 id = find.value(0).toLongLong();
        // The result set is released before the next key rebinds and re-runs the same prepared
        // query.
        find.finish();
        write.bindValue(0, mark);
        write.bindValue(1, id);
        if (!write.exec()) {
            failed(write, error);
            return std::nullopt;
        }
        ++marked;
    }
    if (!clear(log, error))
        return std::nullopt;
    if (!transaction.commit()) {
        if (error)
            *error = transaction.errorText();
        return std::nullopt;
    }
    // Two blank rows with the same call, band and day find the same QSO twice, so it is written
    // twice and counted twice.
    return marked;
}

}  // namespace qslblank
