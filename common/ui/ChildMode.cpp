#include "ChildMode.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <map>
#include <memory>
#include <new>
#include <string>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "LongWorkProgress.h"

namespace childmode {
namespace {

// Filled by static initialisers before main() runs, read-only afterwards.
std::map<std::string, Work>& modes() {
    static std::map<std::string, Work> table;
    return table;
}

// Nothing of the work's state is worth saving, and its answer would be cut: end at once, with
// the code that tells the parent why.
[[noreturn]] void outOfMemory() {
    _exit(kOutOfMemoryExit);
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
    std::set_new_handler(&outOfMemory);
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
#ifdef Q_OS_UNIX
    if (limits.maxMemory > 0) {
        // Set between fork and exec: the child runs under it from its first instruction on.
        const rlim_t cap = rlim_t(limits.maxMemory);
        child.setChildProcessModifier([cap] {
            const rlimit memory{cap, cap};
            setrlimit(RLIMIT_AS, &memory);
        });
    }
#endif
    child.start(QIODevice::ReadOnly);
    if (!child.waitForStarted(limits.timeoutMs))
        return outcome;

    QEventLoop loop;
    std::optional<Outcome::Ending> stopped;
    auto stop = [&](Outcome::Ending ending) {
        if (stopped)
            return;
        stopped = ending;
        child.kill();
        loop.quit();
    };
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        outcome.output += child.readAllStandardOutput();
        if (outcome.output.size() > limits.maxOutput)
            stop(Outcome::Ending::TooMuchOutput);
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stop(Outcome::Ending::TimedOut); });
    deadline.start(limits.timeoutMs);

    // Until the dialog shows, input waits: a click would start work of the windows under the
    // one that waits here. Once it shows, it keeps input from every other window.
    std::unique_ptr<QProgressDialog> dialog;
    QTimer showDialog;
    showDialog.setSingleShot(true);
    const bool withDialog =
        limits.progressParent && qobject_cast<QApplication*>(QCoreApplication::instance());
    if (withDialog) {
        QObject::connect(&showDialog, &QTimer::timeout, &loop, [&] {
            dialog = std::make_unique<QProgressDialog>(limits.progressParent);
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->setLabelText(limits.progressLabel);
            dialog->setCancelButtonText(QStringLiteral("Отмена"));
            dialog->setRange(0, 0);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop,
                             [&] { stop(Outcome::Ending::Cancelled); });
            dialog->show();
            loop.quit();  // on with input
        });
        showDialog.start(
            int(qBound<qint64>(0, LongWorkProgress::showAfter(), qint64(limits.timeoutMs))));
    }
    auto running = [&] { return !stopped && child.state() != QProcess::NotRunning; };
    if (running())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (running() && dialog)
        loop.exec();
    showDialog.stop();
    deadline.stop();
    dialog.reset();

    if (stopped) {
        child.waitForFinished(-1);
        outcome.ending = *stopped;
        outcome.output.clear();
        return outcome;
    }
    child.waitForFinished(-1);  // finished already; collects its status
    outcome.output += child.readAllStandardOutput();
    if (outcome.output.size() > limits.maxOutput) {
        outcome.ending = Outcome::Ending::TooMuchOutput;
        outcome.output.clear();
        return outcome;
    }
    if (child.exitStatus() == QProcess::CrashExit) {
        outcome.ending = Outcome::Ending::Crashed;
        return outcome;
    }
    outcome.exitCode = child.exitCode();
    outcome.ending = outcome.exitCode == kOutOfMemoryExit ? Outcome::Ending::OutOfMemory
                                                          : Outcome::Ending::Finished;
    return outcome;
}

}  // namespace childmode
