#include "FailureNotice.h"

namespace korvan {

namespace {

bool schemaChanged(const QHash<QString, qint64>& told, const QHash<QString, qint64>& now) {
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const auto then = told.constFind(it.key());
        if (then != told.cend() && then.value() != it.value())
            return true;
    }
    return false;
}

}  // namespace

bool FailureNotice::note(const QString& error, const ReadsDone& reads) {
    for (auto it = m_told.begin(); it != m_told.end();) {
        Told& told = it.value();
        // A changed schema is a new state of the file, whatever failed or worked in it.
        bool forgotten = schemaChanged(told.schemas, reads.schemas);
        if (!forgotten) {
            if (told.failed.isEmpty()) {
                forgotten = !reads.worked.isEmpty();
            } else {
                told.failed.subtract(reads.worked);
                forgotten = told.failed.isEmpty();
            }
            // A failure that came again with these reads is still there, whatever else worked.
            forgotten = forgotten && it.key() != error;
        }
        if (forgotten)
            it = m_told.erase(it);
        else
            ++it;
    }
    if (error.isEmpty())
        return false;
    const bool again = m_told.contains(error);
    Told& told = m_told[error];
    told.failed.unite(reads.failed);
    told.schemas.insert(reads.schemas);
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
