#include "FailureNotice.h"

namespace korvan {

bool FailureNotice::note(const QString& error, const ReadsDone& reads) {
    const bool again = !error.isEmpty() && m_told.contains(error);
    for (auto it = m_told.begin(); it != m_told.end();) {
        QSet<QString>& failed = it.value();
        bool readAgain = false;
        if (failed.isEmpty()) {
            readAgain = !reads.worked.isEmpty();
        } else {
            failed.subtract(reads.worked);
            readAgain = failed.isEmpty();
        }
        // A failure that came again with these reads is still there, whatever else worked.
        if (readAgain && it.key() != error)
            it = m_told.erase(it);
        else
            ++it;
    }
    if (!error.isEmpty())
        m_told[error].unite(reads.failed);
    return again;
}

QString FailureNotice::unasked(const QString& error, const ReadsDone& reads) {
    return note(error, reads) ? QString() : error;
}

QString FailureNotice::asked(const QString& error, const ReadsDone& reads) {
    note(error, reads);
    return error;
}

}  // namespace korvan
