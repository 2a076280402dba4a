#include "ChildMode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <map>
#include <string>

namespace childmode {
namespace {

// Filled by static initialisers before main() runs, read-only afterwards.
std::map<std::string, Work>& modes() {
    static std::map<std::string, Work> table;
    return table;
}

}  // namespace

bool add(const char* argument, Work work) {
    modes()[argument] = work;
    return true;
}

std::optional<int> run(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    const auto found = modes().find(argv[1]);
    if (found == modes().end())
        return std::nullopt;
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return found->second(arguments);
}

Outcome start(const QString& argument, const QStringList& arguments, const Limits& limits) {
    Outcome outcome;
    QProcess child;
    child.setProgram(limits.program.isEmpty() ? QCoreApplication::applicationFilePath()
                                              : limits.program);
    child.setArguments(QStringList{argument} + arguments);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(limits.timeoutMs);
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(int(deadline.remainingTime())))
        return outcome;
    auto stop = [&](Outcome::Ending ending) {
        child.kill();
        child.waitForFinished(-1);
        outcome.ending = ending;
        outcome.output.clear();
        return outcome;
    };
    while (child.state() != QProcess::NotRunning) {
        // No more to read (the child ended, or closed its output and goes on): wait for its end.
        if (!child.waitForReadyRead(int(deadline.remainingTime())) &&
            child.state() != QProcess::NotRunning)
            child.waitForFinished(int(deadline.remainingTime()));
        outcome.output += child.readAllStandardOutput();
        if (outcome.output.size() > limits.maxOutput)
            return stop(Outcome::Ending::TooMuchOutput);
        if (child.state() != QProcess::NotRunning && deadline.hasExpired())
            return stop(Outcome::Ending::TimedOut);
    }
    outcome.output += child.readAllStandardOutput();
    if (outcome.output.size() > limits.maxOutput)
        return stop(Outcome::Ending::TooMuchOutput);
    if (child.exitStatus() == QProcess::CrashExit) {
        outcome.ending = Outcome::Ending::Crashed;
        return outcome;
    }
    outcome.ending = Outcome::Ending::Finished;
    outcome.exitCode = child.exitCode();
    return outcome;
}

}  // namespace childmode
