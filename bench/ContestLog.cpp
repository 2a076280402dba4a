/*
 * Fills the log through one prepared insert with eight bound parameters per row and the other
 * columns as literals. Row times are spread evenly from a fixed start. Calls and bands are drawn
 * from the caller's generator, so the same generator state gives the same log.
 */
#include "bench/ContestLog.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "text/DateText.h"

bool fillContestLog(QSqlDatabase log, const QStringList& calls, int size, std::mt19937& random,
                    QString* error) {
    const QStringList bands{"1,8", "3,5", "7", "14", "21", "28"};
    QSqlQuery insert(log);
    if (!insert.prepare(QStringLiteral(
            "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rstr2, rsts1, "
            "rsts2, mult, ps, point, point2, contr, ps1, prf) "
            "VALUES (?, ?, ?, ?, '599', '599', '599', ?, '599', ?, ?, ?, '1', '0', '', 'CW', "
            "'')"))) {
        *error = db::errorText(insert.lastError());
        return false;
    }
    const QDateTime start(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < size; ++i) {
        // Row i sits i * 172,800 / size seconds after the start. With size 1,000, row 500 falls a
        // day later. The qint64 keeps the product for a million rows (about 1.7e11) from
        // overflowing an int.
        const QDateTime at = start.addSecs(qint64(i) * 2 * 86400 / size);
        const QString call = calls.at(int(random() % calls.size()));
        insert.bindValue(0, call);
        insert.bindValue(1, datetext::formatDate(at.date()));
        insert.bindValue(2, datetext::formatHourMinute(at.time()));
        insert.bindValue(3, bands.at(int(random() % bands.size())));
        // The received serial runs from 1 to 999 and is padded to three digits, e.g. 7 becomes
        // "007".
        insert.bindValue(4, QString::number(random() % 999 + 1).rightJustified(3, u'0'));
        // The sent serial is the row number, padded to at least three digits, so 1234 stays
        // "1234".
        insert.bindValue(5, QString::number(i + 1).rightJustified(3, u'0'));
        insert.bindValue(6, i % 7 == 0 ? call.left(2) : QStringLiteral(""));
        // Every fifth row gets a mark from 1 to 7 taken from i % 7 + 1, e.g. i = 0 gives "1" and i
        // = 5 gives "6".
        insert.bindValue(7, i % 5 == 0 ? QString::number(i % 7 + 1) : QStringLiteral(""));
        if (!insert.exec()) {
            *error = db::errorText(insert.lastError());
            return false;
        }
    }
    return true;
}
