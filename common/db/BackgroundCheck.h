#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QThread;
struct sqlite3;

namespace db {

// Checks database files after a program's start without holding it up: one file after another,
// each on a SQLite connection of its own in a background thread. A damaged file is reported
// once, with a message naming it, on the thread that started the check, and takes no further
// write from this process (refuseWrites()).
class BackgroundCheck : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(const QString& message)>;

    explicit BackgroundCheck(Report report, QObject* parent = nullptr);
    // Stops a check under way and waits for its thread.
    ~BackgroundCheck() override;

    // Files already found damaged are not checked again.
    void start(const QStringList& paths);

signals:
    // After the last file of a start, reported or not.
    void finished();

private:
    void stop();
    void damaged(const QString& path, const QString& damage);
    // The first problem the check finds in the file; "" when it finds none or cannot look
    // (the file gone or held too long by another program: the next start looks again).
    QString damageOf(const QString& path);

    Report m_report;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    sqlite3* m_checking = nullptr;  // the connection of the file under way, for stop()
};

}  // namespace db
