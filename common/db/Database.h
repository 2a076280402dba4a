#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlError;
class QSqlQuery;
struct sqlite3;

namespace db {

// Opens one of the suite's database files in a program folder, creating what is missing
// (the file, its tables, their columns and indexes, the shipped rows of a table created just
// now) and never dropping anything. The connection has WAL journaling, waits its turn for a
// file another program holds (three programs share the files: see FileWait.h; 5 s at most
// where no FileWait is installed) and our SQL functions and collation. One connection per
// file and `connectionTag` is kept open and returned again on the next call.
// A file that is not empty and not an SQLite database, or that fails the integrity check, is
// refused and left untouched. The check runs on every open of a small file; a large one (a log
// of a million QSOs takes about half a second) is checked when a -wal file with content beside
// it shows that the last program using it did not close it, or that another one has it open
// now, and otherwise after the start, in the background (see openAtStart()).
// A file or folder that cannot be written is opened read-only (see isReadOnly()).
// On failure the returned database is not open and `error` holds the engine's text.
QSqlDatabase open(const QString& programDir, const QString& fileName, QString* error = nullptr,
                  const QString& connectionTag = {});

// The same for a file at any path whose name is one of the suite's file names (the log merge
// picks its logs with a file dialog).
QSqlDatabase openPath(const QString& path, QString* error = nullptr,
                      const QString& connectionTag = {});

// Looks at a file at any path without changing it: false, with the reason, when open() or
// openPath() would refuse it (no database, damaged). Nothing is written to the file (no
// journal switch, no tables), and no connection to it stays open. A missing or empty file
// passes: a new one would be made there.
bool check(const QString& path, QString* error = nullptr);

// Opens the files a program uses at its start. Gives the one message the program shows: every
// file that could not be opened with its reason, and, when a file or the folder cannot be
// written, that changes cannot be stored; "" when everything opened for writing. `unchecked`
// gets the files opened without their integrity check (large ones closed cleanly), which the
// program checks in the background (BackgroundCheck).
QString openAtStart(const QString& programDir, const QStringList& fileNames,
                    QStringList* unchecked = nullptr);

// A file found damaged after it was opened takes no further write from this process: every
// connection to it, whatever path opened it, reads only from now on and leaves what its WAL
// holds out of the file when it closes, and so do connections opened on it later. Gives the
// message that says so, naming the file; writers that reach the file another way (attaching
// it to a connection of theirs) ask writesRefused() first.
QString refuseWrites(const QString& path, const QString& damage);
// That message for a file whose writes were refused, whatever the path's spelling; "" for
// any other file.
QString writesRefused(const QString& path);

// Files up to this size are checked whenever they are opened, larger ones only after an
// unclean end (16 MB unless changed; tests lower it).
void setAlwaysCheckedSize(qint64 bytes);
qint64 alwaysCheckedSize();

// Nothing may open a database file of this process, or the -wal, -shm or -journal beside it,
// outside SQLite: closing any descriptor of a file drops every lock the process holds on it,
// and another program would then take the file for closed. The message for a `path` that
// names such a file, whatever its spelling (links, "..", another name of the same file); ""
// for any other path. Looks at the files' identities only, opening none.
QString heldFileError(const QString& path);

// Closes every connection opened on files in `programDir` (all of them when empty).
void closeAll(const QString& programDir = {});

// True when the connection was opened read-only because its file or folder cannot be written.
bool isReadOnly(const QSqlDatabase& database);

// The busy timeout of connections opened from now on (5000 ms unless changed; tests shorten it):
// how long they wait for a busy file where no FileWait is installed.
void setBusyTimeout(int milliseconds);
int busyTimeout();

// Text of the last error of a query or database, for the message the windows show.
QString errorText(const QSqlError& error);
// The same, and for a write refused on a file found damaged (refuseWrites()) the message that
// names the file, in place of the engine's "attempt to write a readonly database".
QString errorText(const QSqlQuery& query);
QString errorText(const QSqlDatabase& database);
// The engine's `text` of a statement that failed on `database` (or on SQLite's own handle of
// a connection), made the same way.
QString errorText(const QSqlDatabase& database, const QString& text);
QString errorText(sqlite3* connection, const QString& text);
// The reason a write into a file that could not be opened fails with.
QString notOpenText(const QString& fileName);

}  // namespace db
