/*
 * Splits a QTC block into records and writes them to the QTC table inside one transaction.
 * qtcRecords cuts each line after 14 characters and stops at the first empty line. QtcLog::store
 * binds every record to one prepared insert and commits only after every insert has succeeded.
 */
#include "QtcLog.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Text.h"
#include "db/Transaction.h"

namespace quenta {
namespace {

// The QTC table keeps a line in two fields of 14 characters and the rest.
constexpr qsizetype kFirstPart = 14;

// Seven positional placeholders, bound in the order of the column list.
const QString kInsert = QStringLiteral(
    "INSERT INTO main.tbllogTemp (rstr1, ccall, ttime, bband, ddate, ps2, contr) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");

}  // namespace

std::vector<QtcRecord> qtcRecords(const QtcHeader& header, const QStringList& lines) {
    std::vector<QtcRecord> records;
    for (const QString& line : lines) {
        if (line.isEmpty())
            break;
        // left and mid are safe on short lines: a 10-character line gives a 10-character ps2 and
        // an empty contr.
        records.push_back({header, line.left(kFirstPart), line.mid(kFirstPart)});
    }
    return records;
}

bool QtcLog::store(const std::vector<QtcRecord>& records, QString* error) {
    const QString file = db::files::kContest;
    if (!m_db.isOpen()) {
        *error = m_openError.isEmpty() ? db::notOpenText(file) : m_openError;
        return false;
    }
    // An empty block succeeds without starting a transaction.
    if (records.empty())
        return true;
    db::Transaction transaction(m_db);
    if (!transaction.active()) {
        *error = file + QStringLiteral(": ") + transaction.errorText();
        return false;
    }
    QSqlQuery insert(m_db);
    if (!insert.prepare(kInsert)) {
        *error = file + QStringLiteral(": ") + db::errorText(insert);
        return false;
    }
    for (const QtcRecord& r : records) {
        const QtcHeader& h = r.header;
        int i = 0;
        // The order of this list must match the column list of kInsert. Every value goes through
        // db::text before binding.
        for (const QString& value : {h.number, h.call, h.time, h.band, h.date, r.ps2, r.contr})
            insert.bindValue(i++, db::text(value));
        // A failed insert returns before the commit is reached, with the file name in front of the
        // database error.
        if (!insert.exec()) {
            *error = file + QStringLiteral(": ") + db::errorText(insert);
            return false;
        }
    }
    if (!transaction.commit()) {
        *error = file + QStringLiteral(": ") + transaction.errorText();
        return false;
    }
    return true;
}

}  // namespace quenta
