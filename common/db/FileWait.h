#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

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
    // The waiting connection is inside SQLite: nothing may run a statement on it meanwhile, so
    // the events handled meanwhile hand their work to afterFileWait(). Once the program's event
    // loop runs again after the wait, the FileWait calls runAfterFileWait().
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

// Runs `work` now when no wait is under way on this thread; else keeps it, behind the work kept
// before it, until the wait is over (runAfterFileWait). For whatever the events handled during a
// wait would start: a store, a window's activation hook, a message box. Headless code, which has
// no FileWait, runs it at once.
void afterFileWait(std::function<void()> work);
// Runs `work` once `context`'s event loop runs again, never inside a wait (then after it) nor
// inside a statement that paints its progress; not at all once `context` is gone. For work a
// handler leaves for later: a read after its own store, a drop of an edit the file refused, a
// message after the edit has ended.
void later(QObject* context, std::function<void()> work);
// Keeps `work` behind the work kept so far even when no wait is under way any more: input that
// arrives after a wait but before what was held during it has all been handed on.
void keepAfterFileWait(std::function<void()> work);
// Whether work is kept that has not run yet.
bool fileWaitWorkKept();
// True while runAfterFileWait() runs the kept work: what that work starts runs as usual, but input
// that arrives meanwhile (from an event loop the work runs) is kept behind the rest.
bool runningAfterFileWait();
// Runs the kept work in order, work kept meanwhile included (one piece may start a store that
// waits again). Called by the FileWait once the program's event loop runs again after a wait;
// called again from inside the kept work, it does nothing.
void runAfterFileWait();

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
