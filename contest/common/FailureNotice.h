#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace korvan {

// When a failure to read the contest log is told. What the operator asked for (a store, a
// command) always tells its failure. A check the operator did not ask for (the window coming
// back, a key release, a timer) tells one only when it was not told already, until a check finds
// the reads that failed readable again: closing the box of such a check is itself a return to
// the window, and a box told on every run would never end. A window's reads may go through
// several sources (connections) that fail alike, with one message, and a source that fails does
// so in several reads, each with a message of its own.
class FailureNotice {
public:
    // The failure an unasked check shows: `error`, or empty when it was told already.
    // `readWorked`: a read of `source` ran since the last call for it.
    QString unasked(const QString& error, bool readWorked, int source = 0);
    // The failure the operator's own action shows: `error` (empty when there was none).
    QString asked(const QString& error, int source = 0);

private:
    bool told(const QString& error) const;

    std::map<int, QStringList> m_told;  // by source
};

}  // namespace korvan
