#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/WorkProgress.h"

namespace db {
class StatementTicks;
}

namespace korvan {

// What both loggers need to keep counts of the contest log `tbllog` in tables of their own,
// updated by triggers: telling whether the file can hold them, building them once in one
// transaction, and counting the log into them in steps a progress dialog can follow.

// Whether every one of `columns` of `tbllog` is NOT NULL: kept tables keyed on them need it.
bool logColumnsNeverNull(QSqlDatabase& database, const QStringList& columns, bool* yes,
                         QString* error);

// Builds the kept objects when `holds` says the file lacks them or keeps them in another
// shape. The check is made again under the write lock, since another program may be building
// them at the same moment, and `rebuild` runs in the same transaction, so every writer sees
// either the old objects or the new ones.
bool keepObjects(QSqlDatabase& database, const std::function<bool(bool* holds, QString*)>& holds,
                 const std::function<bool(QString*)>& rebuild, QString* error);

// Runs `work` in one transaction; false with the reason when it or the commit failed.
bool inTransaction(QSqlDatabase& database, const std::function<bool(QString*)>& work,
                   QString* error);

// Walks the rows of `tbllog` in ranges of `rowsPerStep` ids, calling `step(after, last)` for
// the rows with after < id <= last; `progress` hears the rows done of all.
bool forEachLogRange(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
                     const std::function<bool(qint64 after, qint64 last, QString*)>& step,
                     QString* error);

// The work a logger's open does on a file that lacks its objects, behind one progress: parts of
// equal share (the drop of indexes, an index built over the log, the counts of the log), and,
// while one long statement runs on a large log, beats that keep the dialog alive and, for an
// index being built, move it by the share the statement has probably done. A single part reports
// its own steps unchanged.
// While it lives the connection keeps its temporary files on disk, and while an index is built or
// dropped its page cache is small: an index built over a large log is then sorted in runs of a
// MiB, with beats between them, instead of all at once in memory in one step of seconds that no
// beat interrupts, and the pages read only to be sorted or freed do not fill the cache. finish()
// puts the temporary files back as they were.
class OpenBuild {
public:
    // Logs of fewer rows are built well within a second: their statements are not followed.
    static constexpr qint64 kFollowedRows = 20000;
    // Logs of this many rows or more take a second or more to build (to walk for an index or
    // for the counts): the build tells its progress so (longAhead) before the first step of
    // such a part. A drop of indexes alone is not that long.
    static constexpr qint64 kLongRows = 50000;

    // `progress` may be empty: nothing is reported then, and no statement is followed. With
    // `parts` 0 there is nothing to build, and the connection is left as it is.
    OpenBuild(QSqlDatabase database, ForeseenProgress progress, int parts);
    // Puts the connection's settings back when finish() did not.
    ~OpenBuild();
    OpenBuild(const OpenBuild&) = delete;
    OpenBuild& operator=(const OpenBuild&) = delete;

    // The progress of the next part, one that walks the log: its own done of total becomes its
    // share of the whole.
    WorkProgress part();
    // Runs `sql`, a statement that walks the rows of the log once (an index built over it), as
    // the next part.
    bool walkLog(const QString& sql, QString* error);
    // Drops the indexes `names` as the next part, each a step of it in a transaction of its own.
    bool dropIndexes(const QStringList& names, QString* error);
    // Puts back the settings of the connection that the build changed; false with the reason
    // when it could not.
    bool finish(QString* error);

    // The size from which a log's build is told to be long; tests lower it to see a small log's
    // build treated as a large one's.
    static void setLongRows(qint64 rows);
    static qint64 longRows();

private:
    class Settings;

    WorkProgress nextPart();
    void report(qint64 done, qint64 total);
    void tick(qint64 steps);

    QSqlDatabase m_database;
    WorkProgress m_progress;
    std::function<void()> m_longAhead;  // until it is called
    int m_parts;
    int m_part = -1;
    qint64 m_rows = -1;  // counted when first needed
    qint64 m_done = 0;
    qint64 m_total = 0;
    // While walkLog() runs: the steps run before it began.
    bool m_walking = false;
    qint64 m_walkFrom = 0;
    qint64 m_stepsPerRow = 1;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<db::StatementTicks> m_ticks;
};

// An index a logger keeps on `tbllog`: its name and its statement as the schema holds it
// ("CREATE INDEX name ON ...").
struct KeptIndex {
    QString name;
    QString sql;
};

// What a file lacks of a logger's indexes: those to build (missing or of another shape) and the
// logger's own older indexes to drop.
struct IndexWork {
    std::vector<KeptIndex> build;
    QStringList drop;
    bool empty() const { return build.empty() && drop.empty(); }
    // The parts of an OpenBuild that keepIndexes() runs: the drop, and each index built.
    int parts() const { return int(build.size()) + (drop.isEmpty() ? 0 : 1); }
};

// Compares the file with `indexes`. `owned` is a LIKE pattern (escape '\\') of index names
// that only the logger gives: an index of that name not among `indexes` is an older one of
// its and goes, as do the indexes named in `retired`.
bool indexWork(QSqlDatabase& database, const std::vector<KeptIndex>& indexes, const QString& owned,
               const QStringList& retired, IndexWork* work, QString* error);

// Drops and builds what `work` names, each index in a transaction of its own (so that another
// program waits for one index at most), checked again under the write lock; the drop and each
// index to build are parts of `build`.
bool keepIndexes(QSqlDatabase& database, const IndexWork& work, OpenBuild& build, QString* error);

// Indexes on `tbllog` that earlier versions built and no logger uses any more: either logger's
// open drops them (they hold nothing but what the log holds).
const QStringList& retiredLogIndexes();

// The number of rows of `tbllog`, about: its last id, read from the end of the table, where a
// count walks the whole log (seconds on a large one without an index) in one step no progress
// can follow.
bool logRows(QSqlDatabase& database, qint64* rows, QString* error);

}  // namespace korvan
