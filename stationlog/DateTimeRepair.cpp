/*
 * Rewrites the date and time columns of every TBLLOG1 row into the log's own forms inside one
 * transaction. `date` and `time` only convert text. `run` reads the rows in id order and writes
 * back only the rows where either conversion changed something. It counts each row it passes, so a
 * failure can report where it stopped. Any failing step fills the caller's Failure when one is
 * given and returns false before the commit.
 */
#include "DateTimeRepair.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "db/Database.h"
#include "db/Transaction.h"

namespace datetimerepair {

QString date(const QString& text) {
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Characters 4 to 6: for "05-Jun-02" this is "Jun", index 5, so the result is "05.06.02". A
    // text too short to hold a month name matches none and is returned as it is.
    const int month = months.indexOf(text.mid(3, 3));
    if (month < 0)
        return text;
    return text.left(2) + QStringLiteral(".%1.").arg(month + 1, 2, 10, QLatin1Char('0')) +
           text.right(2);
}

QString time(const QString& text) {
    // The size test runs first, so at() always has at least three characters. For "930" the
    // character checked is '9', giving "9:30". For "0930" it gives "09:30". "9:30" is left alone.
    if ((text.size() != 3 && text.size() != 4) || text.at(text.size() - 3) == QLatin1Char(':'))
        return text;
    return text.left(text.size() - 2) + QLatin1Char(':') + text.right(2);
}

bool run(QSqlDatabase log, Failure* failure) {
    Failure f;
    auto fail = [&](const QSqlError& error) {
        f.error = db::errorText(log, db::errorText(error));
        if (failure)
            *failure = f;
        return false;
    };
    db::Transaction tx(log);
    if (!tx.active()) {
        f.error = tx.errorText();
        if (failure)
            *failure = f;
        return false;
    }
    {
        QSqlQuery read(log);
        read.setForwardOnly(true);
        QSqlQuery write(log);
        // The UPDATE is prepared before the SELECT runs, so a bad UPDATE fails before any row is
        // read.
        if (!write.prepare(QStringLiteral("UPDATE TBLLOG1 SET ddate = ?, ttime = ? WHERE id = ?")))
            return fail(write.lastError());
        if (!read.exec(QStringLiteral("SELECT id, ddate, ttime FROM TBLLOG1 ORDER BY id")))
            return fail(read.lastError());
        while (read.next()) {
            // The date is recorded before this row is written, and rows is raised only after the
            // write, so a failure reports its own row and the count of rows before it.
            f.date = read.value(1).toString();
            const QString oldTime = read.value(2).toString();
            const QString newDate = date(f.date);
            const QString newTime = time(oldTime);
            if (newDate != f.date || newTime != oldTime) {
                // A NULL date or time reaches here as a null string and is written as "" rather
                // than NULL.
                write.bindValue(0, newDate.isNull() ? QStringLiteral("") : newDate);
                write.bindValue(1, newTime.isNull() ? QStringLiteral("") : newTime);
                write.bindValue(2, read.value(0));
                if (!write.exec())
                    return fail(write.lastError());
            }
            ++f.rows;
        }
        // next() returns false both at the end and on an error; lastError tells the two apart.
        if (read.lastError().isValid())
            return fail(read.lastError());
    }
    if (!tx.commit()) {
        f.error = tx.errorText();
        if (failure)
            *failure = f;
        return false;
    }
    return true;
}

}  // namespace datetimerepair
