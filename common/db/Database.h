#pragma once

#include <QSqlDatabase>
#include <QString>

namespace db {

// Opens one of the suite's database files in a program folder, creating what is missing
// (the file, its tables, their columns and indexes, the shipped rows of a table created just
// now) and never dropping anything. The connection has WAL journaling, a 5 s busy timeout
// (three programs share the files) and our SQL functions and collation. One connection per
// file and `connectionTag` is kept open and returned again on the next call.
// On failure the returned database is not open and `error` holds the engine's text.
QSqlDatabase open(const QString& programDir, const QString& fileName, QString* error = nullptr,
                  const QString& connectionTag = {});

// The same for a file at any path whose name is one of the suite's file names (the log merge
// picks its logs with a file dialog).
QSqlDatabase openPath(const QString& path, QString* error = nullptr,
                      const QString& connectionTag = {});

// Closes every connection opened on files in `programDir` (all of them when empty).
void closeAll(const QString& programDir = {});

// Text of the last error of a query or database, for the message the windows show.
QString errorText(const class QSqlError& error);

}  // namespace db
