#pragma once

#include <QString>

namespace korvan {

// When a failure to read the contest log is told. What the operator asked for (a store, a
// command) always tells its failure. A check the operator did not ask for (the window coming
// back, a key release, a timer) tells one only when it differs from the failure told last, or
// when it comes back after a read of the same source worked: closing the box of such a check
// is itself a return to the window, and a box told on every run would never end.
class FailureNotice {
public:
    // The failure an unasked check shows: `error`, or empty when it was told already.
    // `readWorked`: a read of this source ran since the last call.
    QString unasked(const QString& error, bool readWorked);
    // The failure the operator's own action shows: `error` (empty when there was none).
    QString asked(const QString& error);

private:
    QString m_told;  // until a check without failure finds the source readable again
};

}  // namespace korvan
