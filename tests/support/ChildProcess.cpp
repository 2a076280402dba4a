/*
 * Starts this same test binary as a child process, limited by a gtest filter to one test, with
 * extra environment variables. The child reads those variables back through `childValue`.
 * `waitForLine` watches the child's output for an exact line.
 */
#include "ChildProcess.h"

#include <unistd.h>

#include <QCoreApplication>

std::unique_ptr<QProcess> startChild(const QString& testName, const QProcessEnvironment& variables,
                                     bool unprivileged) {
    auto process = std::make_unique<QProcess>();
    // The child inherits the whole environment, and the given variables are added on top of it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variables);
    process->setProcessEnvironment(env);
    const QString filter = QStringLiteral("--gtest_filter=") + testName;
    // When running as root, the child is started through `setpriv` with a fixed non-root user and
    // group and no supplementary groups, so file permission bits apply to it.
    if (unprivileged && geteuid() == 0) {
        process->setProgram(QStringLiteral("setpriv"));
        process->setArguments({QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"),
                               QCoreApplication::applicationFilePath(), filter});
    } else {
        process->setProgram(QCoreApplication::applicationFilePath());
        process->setArguments({filter});
    }
    // Keeps stdout and stderr apart, so the caller's read of stdout contains no error output.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start();
    return process;
}

QString childValue(const char* name) {
    // Returns an empty string when the variable is not set.
    return qEnvironmentVariable(name);
}

// Returns true as soon as a whole line, once trimmed, equals `line`. `waitForReadyRead` returns
// false on timeout or when the child ends, which ends the loop. The timeout applies to each wait,
// not to the total.
bool waitForLine(QProcess& child, const QByteArray& line, int timeoutMs) {
    do {
        while (child.canReadLine()) {
            if (child.readLine().trimmed() == line)
                return true;
        }
    } while (child.waitForReadyRead(timeoutMs));
    return false;
}
