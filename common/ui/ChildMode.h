#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Work that a program's executable does, in place of its windows, when it is started with a
// hidden first argument: work that must not take the program down with it (a library that may
// crash on a damaged file) runs in a child process of the same executable, and hands its answer
// back on its standard output.
namespace childmode {

// Reads the arguments after the mode's own, writes the answer to standard output and returns
// the exit code.
using Work = int (*)(const QStringList& arguments);

// The exit code of a child that ran out of memory (the address space that start() gives it).
constexpr int kOutOfMemoryExit = 86;

// Makes `argument` (such as "--read-xls") start `work`. Called from a static initialiser of the
// file that also starts the child, so that every executable able to start it answers it; true.
bool add(const char* argument, Work work);

// For main(), before anything else: the exit code of the work when argv[1] names a mode,
// nothing otherwise. A work that cannot get memory from `new` ends with kOutOfMemoryExit.
std::optional<int> run(int argc, char** argv);

struct Limits {
    int timeoutMs = 30000;
    qint64 maxOutput = qint64(256) << 20;  // bytes
    // The child's address space, so that no input can take the machine's memory; 0: none.
    qint64 maxMemory = qint64(1) << 30;  // bytes
    QString program;                     // this executable when empty
    // While the child runs, a progress dialog with this label and a Cancel button shows over
    // `progressParent` (after LongWorkProgress::showAfter()); none when it is null.
    QWidget* progressParent = nullptr;
    QString progressLabel;
};

struct Outcome {
    enum class Ending {
        Finished,
        NotStarted,
        Crashed,
        TimedOut,
        TooMuchOutput,
        OutOfMemory,  // past maxMemory: it ended with kOutOfMemoryExit
        Cancelled,    // the operator's Cancel ended it
    };
    Ending ending = Ending::NotStarted;
    int exitCode = 0;  // when Finished
    QByteArray output;
};

// Runs the program in the mode `argument` with `arguments` and collects its standard output; a
// child that runs past the time limit or writes past the output limit, or whose wait is
// cancelled, is killed. The program's events run meanwhile (its timers, repaints; input only
// once the modal progress dialog shows, which keeps it from the windows).
Outcome start(const QString& argument, const QStringList& arguments, const Limits& limits = {});

}  // namespace childmode
