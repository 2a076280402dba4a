#include "db/BackgroundCheck.h"

#include <sqlite3.h>

#include <QPointer>
#include <QThread>
#include <QTimer>

#include "db/Database.h"
#include "db/FileWait.h"
#include "db/SqlFunctions.h"
#include "db/StatementTicks.h"

namespace db {

BackgroundCheck::BackgroundCheck(Report report, QObject* parent)
    : QObject(parent), m_report(std::move(report)) {}

BackgroundCheck::~BackgroundCheck() {
    stop();
}

void BackgroundCheck::stop() {
    // The worker reads m_stop between files; it is cleared only after the join, so a later start()
    // runs.
    m_stop = true;
    {
        std::lock_guard lock(m_mutex);
        // Under the mutex, damageOf cannot clear and close this connection while it is
        // interrupted.
        if (m_checking)
            sqlite3_interrupt(m_checking);
    }
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    m_stop = false;
}

void BackgroundCheck::start(const QStringList& paths) {
    stop();
    QStringList files;
    for (const QString& path : paths)
        if (writesRefused(path).isEmpty())
            files << path;
    // The thread uses `this`, which is why the destructor's stop() joins it.
    m_thread.reset(QThread::create([this, files] {
        for (const QString& path : files) {
            if (m_stop)
                return;
            const QString damage = damageOf(path);
            if (!damage.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this, path, damage] { damaged(path, damage); }, Qt::QueuedConnection);
        }
        // Queued after every damaged() call, so finished() arrives last.
        QMetaObject::invokeMethod(this, &BackgroundCheck::finished, Qt::QueuedConnection);
    }));
    m_thread->start(QThread::LowPriority);
}

void BackgroundCheck::damaged(const QString& path, const QString& damage) {
    if (fileWaitUnderWay()) {
        // A statement of this thread waits for a file: its connections take no change now.
        afterFileWait([self = QPointer<BackgroundCheck>(this), path, damage] {
            if (self)
                self->damaged(path, damage);
        });
        return;
    }
    if (!writesRefused(path).isEmpty())
        return;  // reported already
    // Reached from a progress dialog inside a statement of the file's connection, which may not
    // be used from there: refused once the statement is over.
    if (StatementTicks::ticking()) {
        // Retried every 100 ms until no statement is ticking.
        QTimer::singleShot(100, this, [this, path, damage] { damaged(path, damage); });
        return;
    }
    const QString message = refuseWrites(path, damage);
    if (m_report)
        m_report(message);
}

QString BackgroundCheck::damageOf(const QString& path) {
    sqlite3* connection = nullptr;
    // Read-only: this connection never writes, checkpoints or removes anything.
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // A file that cannot be opened is not reported as damage.
        sqlite3_close(connection);
        return {};
    }
    sqlite3_busy_timeout(connection, busyTimeout());
    // The schema may name our functions (an index on dates).
    registerFunctions(connection);
    {
        std::lock_guard lock(m_mutex);
        m_checking = connection;
    }
    QString damage;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // quick_check answers "ok" when sound; otherwise the first row names the first problem
        // found.
        if (text && qstrcmp(text, "ok") != 0)
            damage = QString::fromUtf8(text);
    } else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
        damage = QString::fromUtf8(sqlite3_errmsg(connection));
    }
    sqlite3_finalize(statement);
    {
        std::lock_guard lock(m_mutex);
        m_checking = nullptr;
    }
    sqlite3_close(connection);
    return damage;
}

}  // namespace db
