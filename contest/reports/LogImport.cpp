/*
 * Reads a fixed-column log file as cp1251 lines and stores every line after the first as a tbllog
 * row. Each line is parsed by parseFixedColumnLine and its eleven texts are bound to one prepared
 * INSERT. All inserts run in one transaction. It is committed after the loop even when a line
 * fails to parse or insert, so the rows before that line stay.
 */
#include "LogImport.h"

#include <QSqlError>
#include <QSqlQuery>

#include "ReportLines.h"
#include "db/Database.h"
#include "db/Text.h"
#include "db/Transaction.h"
#include "text/TextFile.h"

namespace reports {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO tbllog (ccall, ddate, ttime, bband, rsts1, rsts2, rstr1, rstr2, mult, ps, point) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

ImportResult importFixedColumnLog(QSqlDatabase database, const QString& path) {
    ImportResult result;
    const auto lines = textfile::readLines(path, textfile::Codepage::Cp1251, &result.error);
    if (!lines)
        return result;

    db::Transaction transaction(database);
    if (!transaction.active()) {
        result.error = transaction.errorText();
        return result;
    }
    QSqlQuery insert(database);
    if (!insert.prepare(kInsert)) {
        result.error = db::errorText(insert);
        return result;
    }
    // Index 0 is the header line, so reading starts at 1. The message counts lines from 1: the
    // file's third line is i = 2 and is reported as "Строка 3".
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const auto qso = parseFixedColumnLine(lines->at(i));
        if (!qso) {
            result.error = QStringLiteral("Строка %1: \"%2\" не начинается датой")
                               .arg(i + 1)
                               .arg(lines->at(i).left(10));
            break;
        }
        const QString values[] = {qso->ccall, qso->ddate, qso->ttime, qso->bband,
                                  qso->rsts1, qso->rsts2, qso->rstr1, qso->rstr2,
                                  qso->mult,  qso->ps,    qso->point};
        // The array order matches the column list of kInsert, so value v lands in placeholder v.
        for (int v = 0; v < 11; ++v)
            insert.bindValue(v, db::text(values[v]));
        if (!insert.exec()) {
            result.error = db::errorText(insert);
            break;
        }
        ++result.added;
    }
    // What was added before an error stays added.
    if (!transaction.commit()) {
        // A failed commit keeps none of the counted rows, so the count drops to 0. The commit's
        // error text replaces any line error set in the loop.
        result.added = 0;
        result.error = transaction.errorText();
    }
    return result;
}

}  // namespace reports
