#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace korvan {

// The reads of a connection since they were last looked at, each named by its file and
// statement ("file|statement"): those that failed and those that worked. A failure outside any
// statement names the file alone ("file|"); every read that worked names its file too.
struct ReadsDone {
    QSet<QString> failed;
    // Named only while a failure is remembered: nothing else asks what worked.
    QSet<QString> worked;
    // The schema version of each file read, read only when a read failed or a failure told
    // is remembered with statements of the file.
    QHash<QString, qint64> schemas;
    // The remembered failing statements that prepared afresh at a changed schema.
    QSet<QString> prepared;
};

// When a failure to read the contest log is told. What the operator asked for (a store, a
// command) always tells its failure. A check the operator did not ask for (the window coming
// back, a key release, a timer) tells one only when it was not told already: closing the box of
// such a check is itself a return to the window, and a box told on every run would never end.
// A told failure is remembered with the statements that failed, and forgotten once each of them
// has worked again: another statement, even of the same table, says nothing of them. Once the
// schema of its file changed (a table or column renamed, or put back, or another program's
// index or vacuum), its statements are prepared afresh: it is forgotten when all of them
// prepare, so that a repair no key has read yet lets the next break be told, and kept while one
// still does not, so that a change elsewhere in the file tells nothing again. The reads of
// several connections to one file name the same statements.
class FailureNotice {
public:
    // The failure an unasked check shows: `error`, or empty when it was told already.
    // `reads`: what was read since the last call for the same connection, taken with this
    // notice as it is now.
    QString unasked(const QString& error, const ReadsDone& reads);
    // The failure the operator's own action shows: `error` (empty when there was none).
    QString asked(const QString& error, const ReadsDone& reads = {});

    // Whether any failure told is remembered.
    bool remembersAny() const { return !m_told.isEmpty(); }
    // Whether a failure told is remembered with statements of `file`: only then a check that
    // read nothing wrong reads the file's schema version.
    bool remembers(const QString& file) const;
    // The statements of `file` remembered with failures told at another schema version of the
    // file than `schema`: whether they prepare now says whether those failures are still there.
    QSet<QString> toPrepare(const QString& file, qint64 schema) const;

private:
    // Forgets what has been read again and remembers `error`; true when it was told already.
    bool note(const QString& error, const ReadsDone& reads);

    struct Told {
        // The reads that failed with it (none known: any read that works forgets it).
        QSet<QString> failed;
        // The schema versions of the files read when it was told, or when it was last found
        // still there.
        QHash<QString, qint64> schemas;
    };
    QHash<QString, Told> m_told;
};

}  // namespace korvan
