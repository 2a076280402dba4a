#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

// What a program does while one of its statements waits for a database file that another
// program holds (mostly its write lock: the three programs share the files). Headless code and
// tests have none: their waits end after the busy timeout.
class FileWait {
public:
    virtual ~FileWait() = default;
    // Told again and again while a wait lasts, every few milliseconds, from the moment it has
    // lasted about a second (kTellAfterMs), on the thread that installed it. `files` names the
    // files the waiting connection has open. False gives the wait up: the statement fails, and
    // its error says that the wait was cancelled (waitCancelledText()).
    // The waiting connection is inside SQLite: nothing may run a statement on it meanwhile.
    virtual bool keepWaiting(const QStringList& files) = 0;
};

// How long a statement waits before the FileWait is told.
constexpr int kTellAfterMs = 1000;

// Installs `wait` for the waits of the calling thread (one thread, the program's; others keep
// their bounded waits); nullptr takes it out. With it a statement waits for a busy file until
// the file is free or the wait is given up.
void setFileWait(FileWait* wait);
// True while a FileWait is being told of a wait on this thread: work that could run a statement
// comes back later.
bool fileWaitUnderWay();

// Makes `connection` wait for a busy file in short sleeps of random length, so that the
// programs waiting for one file take turns: SQLite's own handler sleeps longer the longer it
// waits and loses to writers that try again sooner. Without a FileWait (or on another thread)
// the wait ends after `timeoutMs`.
void installBusyHandler(sqlite3* connection, int timeoutMs);

// Whether SQLite's `text` says that another connection held the file.
bool isBusyText(const QString& text);

// The reason a statement failed with, given SQLite's text: a busy error after a wait this thread
// gave up says so; any other text is kept.
QString busyAware(const QString& text);
QString waitCancelledText();

}  // namespace db
