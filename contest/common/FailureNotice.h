#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace korvan {

// The reads of a connection since they were last looked at, each named by its file and
// statement: those that failed and those that worked. A failure outside any statement names the
// file alone; every read that worked names its file too.
struct ReadsDone {
    QSet<QString> failed;
    QSet<QString> worked;
    // The schema version of each file read, as it was when the reads were looked at.
    QHash<QString, qint64> schemas;
};

// When a failure to read the contest log is told. What the operator asked for (a store, a
// command) always tells its failure. A check the operator did not ask for (the window coming
// back, a key release, a timer) tells one only when it was not told already: closing the box of
// such a check is itself a return to the window, and a box told on every run would never end.
// A told failure is remembered with the statements that failed, and forgotten once each of them
// has worked again: another statement, even of the same table, says nothing of them. It is
// also forgotten once the schema of its file changed (a table or column renamed, or put back),
// so that a new break is never hidden behind a statement that does not run again. The reads of
// several connections to one file name the same statements.
class FailureNotice {
public:
    // The failure an unasked check shows: `error`, or empty when it was told already.
    // `reads`: what was read since the last call for the same connection.
    QString unasked(const QString& error, const ReadsDone& reads);
    // The failure the operator's own action shows: `error` (empty when there was none).
    QString asked(const QString& error, const ReadsDone& reads = {});

private:
    // Forgets what has been read again and remembers `error`; true when it was told already.
    bool note(const QString& error, const ReadsDone& reads);

    struct Told {
        // The reads that failed with it (none known: any read that works forgets it).
        QSet<QString> failed;
        // The schema versions of the files read when it was told.
        QHash<QString, qint64> schemas;
    };
    QHash<QString, Told> m_told;
};

}  // namespace korvan
