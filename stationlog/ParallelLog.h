#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// Stores a QSO in the station log and, while parallel recording is on, in the parallel log,
// all or nothing across the two files. SQLite commits each file atomically on its own only, so
// the parallel row is first written into a pending table of the station log in the same
// transaction as the QSO, then copied to the parallel log and removed from the pending table.
// The parallel log keeps the keys of the rows copied into it in the same transaction as the
// rows, so a copy interrupted between the two files is finished later without a second copy.
// Pending rows are completed at the next start and at every store.
class ParallelLog {
public:
    // Column name and value, in the columns of the station QSO record.
    using Row = std::vector<std::pair<QString, QString>>;

    // Points of a store, for tests that stop the program there.
    enum class Step { Stored, Copied, Completed };

    ParallelLog(QSqlDatabase log, QString programDir);

    // Stores `qso` in the station log and, when `parallel` is given, its parallel row. False
    // with `error` when nothing was stored. When the QSO is stored but a parallel row could not
    // be copied yet (and the QSO could not be taken back), `copyError` says why; the row stays
    // pending and is copied later.
    bool store(const Row& qso, const Row* parallel, QString* error, QString* copyError);

    // Copies the pending rows into the parallel log; true when none is left.
    bool complete(QString* error);

    // Rows stored with their QSO and not yet in the parallel log.
    int pendingRows();

    void setStepHook(std::function<void(Step)> hook) { m_hook = std::move(hook); }

private:
    enum class TakeBack { Done, Copied, Kept };
    TakeBack takeBack(qint64 qsoId, const QString& key);

    void reached(Step step) {
        if (m_hook)
            m_hook(step);
    }

    QSqlDatabase m_log;
    QString m_programDir;
    std::function<void(Step)> m_hook;
};
