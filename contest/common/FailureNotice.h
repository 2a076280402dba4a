#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace korvan {

// The reads of a connection since they were last looked at, each named by its file and table
// (or its statement, when it names no table): those that failed and those that worked. A
// failure outside any statement names the file alone; every read that worked names its file too.
struct ReadsDone {
    QSet<QString> failed;
    QSet<QString> worked;
};

// When a failure to read the contest log is told. What the operator asked for (a store, a
// command) always tells its failure. A check the operator did not ask for (the window coming
// back, a key release, a timer) tells one only when it was not told already: closing the box of
// such a check is itself a return to the window, and a box told on every run would never end.
// A told failure is remembered with the reads that failed, and forgotten only once a later read
// of each of them has worked: a read of something else (the kept totals beside a broken log)
// says nothing of them. The reads of several connections to one file name the same tables.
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

    // The failures told, each with the reads that failed with it (none known: any read that
    // works forgets it).
    QHash<QString, QSet<QString>> m_told;
};

}  // namespace korvan
