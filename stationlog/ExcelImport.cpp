/*
 * Copies the rows of a worksheet named Tbl from an Excel workbook into a table of a database, and
 * can empty that table. Two fixed descriptions, built once on first use, give the folder,
 * workbook, database file, table and target columns, and every path is taken relative to the
 * program folder passed in. run reads the whole sheet in a child process first, then opens the
 * database and inserts the rows inside one transaction through a single prepared INSERT. empty
 * deletes every row with one statement and no transaction.
 */
#include "ExcelImport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "SheetReader.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"

namespace {

// Both imports read the worksheet of this exact name.
const QString kSheet = QStringLiteral("Tbl");

// Shows the path with the platform's separators, the same form the operator sees in the file
// dialogs.
QString missingFile(const QString& path) {
    return QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(path));
}

}  // namespace

// Built on the first call and kept for the rest of the run, so every caller gets the same
// description.
const ExcelImport& ExcelImport::log() {
    static const ExcelImport import{QStringLiteral("radio"),
                                    QStringLiteral("TblLog.XLS"),
                                    db::files::kStationLog,
                                    QStringLiteral("TBLLOG1"),
                                    {"ccall", "ddate", "ttime", "bband", "rsts", "rstr", "QTH",
                                     "NNAME", "QSLVIA", "QSLP", "QSLO"}};
    return import;
}

const ExcelImport& ExcelImport::callsigns() {
    static const ExcelImport import{QStringLiteral("ARCHIVE"),
                                    QStringLiteral("TblLOG1.XLS"),
                                    db::files::kQrz,
                                    QStringLiteral("tblQRZ"),
                                    {"ccall", "AALL"}};
    return import;
}

// QDir::filePath joins the parts: with programDir "C:/prog", folder "radio" and workbook
// "TblLog.XLS" it gives "C:/prog/radio/TblLog.XLS".
QString ExcelImport::workbookPath(const QString& programDir) const {
    return QDir(programDir).filePath(folder + QLatin1Char('/') + workbook);
}

QString ExcelImport::databasePath(const QString& programDir) const {
    return QDir(programDir).filePath(folder + QLatin1Char('/') + database);
}

std::optional<int> ExcelImport::run(const QString& programDir, QString* error,
                                    const childmode::Limits& reading) const {
    // Every failure goes through here, so `error` may be null and the result is then just nullopt.
    auto fail = [&](const QString& text) -> std::optional<int> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const QString bookPath = workbookPath(programDir);
    // Checked before the child is started, so a missing workbook gets this message rather than the
    // reader's.
    if (!QFileInfo::exists(bookPath))
        return fail(missingFile(bookPath));
    QString text;
    // The whole sheet is in memory before the database is opened, so a failed or cancelled reading
    // never touches the target. After a cancel `text` stays empty.
    const auto rows = excel::readSheetApart(bookPath, kSheet, &text, reading);
    if (!rows)
        return fail(text);

    QSqlDatabase target = db::openPath(databasePath(programDir), &text);
    if (!target.isOpen())
        return fail(text);
    // Every return below that comes before commit leaves the transaction uncommitted, which is how
    // a failing row keeps the whole run out of the table.
    db::Transaction tx(target);
    if (!tx.active())
        return fail(tx.errorText());
    int copied = 0;
    {
        // One "?" per target column, so the callsign import with 2 columns gets "VALUES (?, ?)".
        QStringList placeholders;
        for (qsizetype i = 0; i < columns.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery insert(target);
        // The table and column names come from the fixed descriptions, never from the sheet.
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")),
                                     placeholders.join(QStringLiteral(", ")))))
            return fail(db::errorText(insert));
        // Starts at 1 because sheet row 0 is the title.
        for (std::size_t r = 1; r < rows->size(); ++r) {
            const QStringList& row = rows->at(r);
            // value(0) gives an empty text for a row with no cells as well, so such a row also
            // ends the copy.
            if (row.value(0).isEmpty())
                break;
            // Sheet columns beyond the target list are ignored. A missing cell reads as a null
            // text.
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QString value = row.value(c);
                // A null text becomes an empty string so the column gets "" instead of NULL.
                insert.bindValue(c, value.isNull() ? QStringLiteral("") : value);
            }
            if (!insert.exec())
                return fail(db::errorText(insert));
            ++copied;
        }
    }
    if (!tx.commit())
        return fail(tx.errorText());
    // Zero is still a success: the first data row was empty or the sheet had only its title.
    return copied;
}

// Runs outside any transaction and works whether or not run was ever called.
bool ExcelImport::empty(const QString& programDir, QString* error) const {
    QString text;
    QSqlDatabase target = db::openPath(databasePath(programDir), &text);
    if (!target.isOpen()) {
        if (error)
            *error = text;
        return false;
    }
    QSqlQuery q(target);
    if (!q.exec(QStringLiteral("DELETE FROM %1").arg(table))) {
        if (error)
            *error = db::errorText(q);
        return false;
    }
    return true;
}
