#include "db/FileWait.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <unordered_map>

#include "db/StatementTicks.h"

namespace db {
namespace {

// Short enough that a waiting program tries again between two stores of a program that stores
// one QSO after another; random, so that the waiting programs do not try in step.
constexpr int kShortestSleepUs = 300;
constexpr int kLongestSleepUs = 3000;

struct Waiter {
    sqlite3* connection = nullptr;
    int timeoutMs = 0;
    QElapsedTimer since;
};

std::mutex g_waitersMutex;
// One per connection, kept until another connection takes the handle's address.
std::unordered_map<sqlite3*, std::unique_ptr<Waiter>> g_waiters;

std::atomic<FileWait*> g_wait{nullptr};
std::atomic<QThread*> g_waitThread{nullptr};

thread_local bool t_telling = false;
// The last wait of this thread was given up; cleared when the next wait begins.
thread_local bool t_cancelled = false;
// What the events handled during a wait asked for, in order.
thread_local std::deque<std::function<void()>> t_kept;
thread_local bool t_runningKept = false;

void sleepShortly() {
    thread_local std::minstd_rand jitter(QRandomGenerator::global()->generate());
    const int us = kShortestSleepUs + int(jitter() % (kLongestSleepUs - kShortestSleepUs));
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

QStringList filesOf(sqlite3* connection) {
    QStringList files;
    for (int i = 0;; ++i) {
        const char* schema = sqlite3_db_name(connection, i);
        if (!schema)
            break;
        const char* path = sqlite3_db_filename(connection, schema);
        if (path && *path)
            files << QString::fromUtf8(path);
    }
    return files;
}

int onBusy(void* data, int count) {
    auto* waiter = static_cast<Waiter*>(data);
    if (count == 0) {
        waiter->since.start();
        t_cancelled = false;
    }
    const qint64 waited = waiter->since.elapsed();
    FileWait* wait = g_wait.load();
    // A wait that begins while the program is being told of another one (a statement run from
    // its event loop) is never told itself.
    if (wait && !t_telling && QThread::currentThread() == g_waitThread.load()) {
        if (waited >= kTellAfterMs) {
            t_telling = true;
            const bool keep = wait->keepWaiting(filesOf(waiter->connection));
            t_telling = false;
            if (!keep) {
                t_cancelled = true;
                return 0;
            }
        }
    } else if (waited >= waiter->timeoutMs) {
        return 0;
    }
    sleepShortly();
    return 1;
}

}  // namespace

bool isBusyText(const QString& text) {
    return text.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

void setFileWait(FileWait* wait) {
    g_waitThread = wait ? QThread::currentThread() : nullptr;
    g_wait = wait;
}

bool fileWaitUnderWay() {
    return t_telling;
}

void afterFileWait(std::function<void()> work) {
    if (t_telling)
        t_kept.push_back(std::move(work));
    else
        work();
}

namespace {

void runLater(const QPointer<QObject>& guard, const std::function<void()>& work) {
    if (!guard)
        return;
    // A progress dialog painting from inside a statement handles posted work: wait for the
    // statement's end (timers run only then).
    if (StatementTicks::ticking()) {
        QTimer::singleShot(50, guard, [guard, work] { runLater(guard, work); });
        return;
    }
    afterFileWait([guard, work] {
        if (guard)
            work();
    });
}

}  // namespace

void later(QObject* context, std::function<void()> work) {
    QMetaObject::invokeMethod(
        context,
        [guard = QPointer<QObject>(context), work = std::move(work)] { runLater(guard, work); },
        Qt::QueuedConnection);
}

void keepAfterFileWait(std::function<void()> work) {
    t_kept.push_back(std::move(work));
}

bool fileWaitWorkKept() {
    return !t_kept.empty();
}

bool runningAfterFileWait() {
    return t_runningKept;
}

void runAfterFileWait() {
    if (t_runningKept || t_telling)
        return;
    struct Running {
        Running() { t_runningKept = true; }
        ~Running() { t_runningKept = false; }
    } running;
    // One at a time from the front: a piece that waits again keeps what it asks for behind the
    // pieces still here.
    while (!t_kept.empty()) {
        const std::function<void()> work = std::move(t_kept.front());
        t_kept.pop_front();
        work();
    }
}

void installBusyHandler(sqlite3* connection, int timeoutMs) {
    if (!connection)
        return;
    auto waiter = std::make_unique<Waiter>();
    waiter->connection = connection;
    waiter->timeoutMs = timeoutMs;
    Waiter* handed = waiter.get();
    {
        std::lock_guard lock(g_waitersMutex);
        g_waiters[connection] = std::move(waiter);
    }
    sqlite3_busy_handler(connection, &onBusy, handed);
}

QString waitCancelledText() {
    return QStringLiteral("файл занят другой программой; ожидание отменено, ничего не записано");
}

QString busyAware(const QString& text) {
    return t_cancelled && isBusyText(text) ? waitCancelledText() : text;
}

}  // namespace db
