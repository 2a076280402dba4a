#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/ChildMode.h"

// The two copies of an Excel worksheet named Tbl into a table: the QSOs of radio/TblLog.XLS
// into the station log radio/dbiaru.mdb, and the callsigns of ARCHIVE/TblLOG1.XLS into tblQRZ
// of ARCHIVE/dbQRZ.mdb, both folders inside the program folder. The first sheet row is a title;
// copying stops at the end of the sheet or at the first row whose first column is empty.
struct ExcelImport {
    QString folder;  // inside the program folder
    QString workbook;
    QString database;
    QString table;
    QStringList columns;  // target column of sheet column 1, 2, ...

    static const ExcelImport& log();
    static const ExcelImport& callsigns();

    QString workbookPath(const QString& programDir) const;
    QString databasePath(const QString& programDir) const;

    // Copies the sheet in one transaction and returns the number of rows copied. Nothing is
    // copied when the workbook is missing or unreadable (damaged files included: the workbook is
    // read in a child process, within `reading`'s limits) or a row cannot be stored; then
    // `error` says why. Nothing, with an empty `error`, when the operator cancelled the reading.
    std::optional<int> run(const QString& programDir, QString* error,
                           const childmode::Limits& reading = {}) const;
    // Deletes every row of the target table.
    bool empty(const QString& programDir, QString* error) const;
};
