#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Merges one station log into another: every QSO of the source that the destination lacks is
// appended to it, and for a QSO both hold the QSL marks and the QSL route are completed in both
// directions. A QSO is "held" when a destination QSO has the same callsign, date, band and sent
// report, compared as text without regard to case, a missing value counting as empty. Both
// files change in one transaction: an error leaves both as they were. SQLite commits that
// transaction one WAL file after the other, the destination first: a program killed between
// the two leaves the destination merged and the source's QSL marks not completed, and running
// the merge again completes them (the QSOs appended before are found and not appended again).
// Both files may come from elsewhere, so the merge works on a connection on which their
// triggers and views do nothing; the per-country counts of a station log are kept by the
// merge itself.
class LogMerge {
public:
    struct Counts {
        int total = 0;     // QSOs of the source
        int appended = 0;  // QSOs appended to the destination
        int compared = 0;  // source QSOs checked so far
    };
    // Called now and then while the merge runs, and once at its end.
    using Progress = std::function<void(const Counts&)>;

    // The fields a merge copies, in the order of the window's boxes.
    static const QStringList& fields();

    // Merges `sourcePath` into `destinationPath` (the same file may be given twice). False, with
    // the engine's text in `error`, when the merge failed and nothing was changed.
    bool run(const QString& sourcePath, const QString& destinationPath, const Progress& progress,
             QString* error);

    // The counts the last run reached; after a failure, those at the point of the error.
    Counts counts() const { return m_counts; }

    // The last source QSO checked and its destination match (empty when it was appended), the
    // fields in the order of fields().
    QStringList lastSource() const { return m_lastSource; }
    QStringList lastDestination() const { return m_lastDestination; }

private:
    Counts m_counts;
    QStringList m_lastSource;
    QStringList m_lastDestination;
};
