#include "KeptCounts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <limits>

#include "db/Database.h"
#include "db/Transaction.h"

namespace korvan {

bool logColumnsNeverNull(QSqlDatabase& database, const QStringList& columns, bool* yes,
                         QString* error) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(database);
    q.prepare(QStringLiteral("SELECT count(*) FROM pragma_table_info('tbllog') "
                             "WHERE lower(name) IN (%1) AND \"notnull\"")
                  .arg(marks.join(QLatin1Char(','))));
    for (const QString& column : columns)
        q.addBindValue(column.toLower());
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    *yes = q.next() && q.value(0).toInt() == columns.size();
    return true;
}

bool inTransaction(QSqlDatabase& database, const std::function<bool(QString*)>& work,
                   QString* error) {
    db::Transaction tx(database);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    if (!work(error))
        return false;
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

bool keepObjects(QSqlDatabase& database, const std::function<bool(bool* holds, QString*)>& holds,
                 const std::function<bool(QString*)>& rebuild, QString* error) {
    bool held = false;
    if (!holds(&held, error))
        return false;
    if (held)
        return true;
    return inTransaction(
        database,
        [&](QString* e) {
            if (!holds(&held, e))
                return false;
            return held || rebuild(e);
        },
        error);
}

bool forEachLogRange(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
                     const std::function<bool(qint64 after, qint64 last, QString*)>& step,
                     QString* error) {
    rowsPerStep = std::max<qint64>(rowsPerStep, 1);
    QSqlQuery rows(database);
    if (!rows.exec(QStringLiteral("SELECT count(*) FROM tbllog")) || !rows.next()) {
        *error = db::errorText(rows);
        return false;
    }
    const qint64 total = rows.value(0).toLongLong();
    QSqlQuery stepEnd(database);
    // The last id of the step that begins after the id bound first.
    if (!stepEnd.prepare(
            QStringLiteral("SELECT id FROM tbllog WHERE id > ? ORDER BY id LIMIT 1 OFFSET ?"))) {
        *error = db::errorText(stepEnd);
        return false;
    }
    qint64 after = std::numeric_limits<qint64>::min();
    qint64 done = 0;
    if (progress)
        progress(done, total);
    while (done < total) {
        stepEnd.bindValue(0, after);
        stepEnd.bindValue(1, rowsPerStep - 1);
        if (!stepEnd.exec()) {
            *error = db::errorText(stepEnd);
            return false;
        }
        // Fewer rows than a step are left: the step takes them all.
        const bool full = stepEnd.next();
        const qint64 last =
            full ? stepEnd.value(0).toLongLong() : std::numeric_limits<qint64>::max();
        stepEnd.finish();
        if (!step(after, last, error))
            return false;
        done = full ? std::min(done + rowsPerStep, total) : total;
        if (progress)
            progress(done, total);
        after = last;
    }
    return true;
}

}  // namespace korvan
