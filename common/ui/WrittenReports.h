#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

class Dialogs;
class QWidget;

// Report files share names: the contest's Cabrillo log and ADIF file are both named after the
// own callsign, and so is the station log's ADIF export, in the same folder. A report replaces
// without asking only the file its own command wrote earlier in this run of the program; any
// other file there is the operator's to give up.
namespace reportfiles {

// What is known of a file that a report is about to write or remove.
struct FileState {
    bool holdsBytes = false;  // a file that is not empty lies at the path
    bool ownWrite = false;    // the same command wrote it earlier in this run, unchanged since
    bool ownHadQsos = false;  // that report held QSOs
    bool confirmed = false;   // a save dialog asked about this very file when its path was chosen
};

// True when the report may go over the file without a question: nothing to lose, the command's
// own report that a new one with QSOs renews, or a replacement the operator already agreed to.
bool replaceSilently(const FileState& file, bool reportHasQsos);

}  // namespace reportfiles

// The report files one run of a program wrote, each with the command that wrote it. Owned by
// the program (Forms), so it outlives the windows; another program has a registry of its own.
class WrittenReports {
public:
    // Before `command` writes a report: `paths` are every file it will write or remove. Where
    // one of them may not be replaced silently, one Yes/No question naming those files is asked
    // over `parent`. True when the report may be written; after No nothing may be written.
    bool mayWrite(Dialogs& dialogs, QWidget* parent, const QString& command,
                  const QStringList& paths, bool reportHasQsos);
    // What a report is made of.
    enum class Source { StationLog, ContestLog };
    // After `command` wrote `paths` (the files put in place, not those left as they were).
    void written(const QString& command, const QStringList& paths, bool reportHasQsos,
                 Source source);
    // The contest log was cleared. Its reports covered a log that has ended: none is a command's
    // own file any more, and the next report over one asks.
    void contestLogCleared();
    // The save dialog of `command` chose `path` and asked whether to replace the file there;
    // an empty path forgets the choice.
    void chosenInSaveDialog(const QString& command, const QString& path);

    // The question about `paths`, as it is asked.
    static QString question(const QStringList& paths);

private:
    // What a file looked like when it was last seen: any write since changes it.
    struct Fingerprint {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed;
        bool operator==(const Fingerprint&) const = default;
    };
    struct Written {
        QString command;
        Fingerprint fingerprint;
        bool hadQsos = false;
        Source source = Source::StationLog;
    };
    struct Chosen {
        QString key;
        Fingerprint fingerprint;
    };

    static QString fileKey(const QString& path);
    static Fingerprint fingerprintOf(const QString& path);
    reportfiles::FileState stateOf(const QString& command, const QString& path) const;

    QHash<QString, Written> m_written;  // by file key
    QHash<QString, Chosen> m_chosen;    // by command
};
