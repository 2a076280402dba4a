#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Work that a program's executable does, in place of its windows, when it is started with a
// hidden first argument: work that must not take the program down with it (a library that may
// crash on a damaged file) runs in a child process of the same executable, and hands its answer
// back on its standard output.
namespace childmode {

// Reads the arguments after the mode's own, writes the answer to standard output and returns
// the exit code.
using Work = int (*)(const QStringList& arguments);

// Makes `argument` (such as "--read-xls") start `work`. Called from a static initialiser of the
// file that also starts the child, so that every executable able to start it answers it; true.
bool add(const char* argument, Work work);

// For main(), before anything else: the exit code of the work when argv[1] names a mode,
// nothing otherwise.
std::optional<int> run(int argc, char** argv);

struct Limits {
    int timeoutMs = 30000;
    qint64 maxOutput = qint64(256) << 20;  // bytes
    QString program;                       // this executable when empty
};

struct Outcome {
    enum class Ending { Finished, NotStarted, Crashed, TimedOut, TooMuchOutput };
    Ending ending = Ending::NotStarted;
    int exitCode = 0;  // when Finished
    QByteArray output;
};

// Runs the program in the mode `argument` with `arguments` and collects its standard output; a
// child that runs past the time limit or writes past the output limit is killed.
Outcome start(const QString& argument, const QStringList& arguments, const Limits& limits = {});

}  // namespace childmode
