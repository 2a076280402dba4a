#include "FailureNotice.h"

namespace korvan {

namespace {

// Whether the read `name` is one of `file`.
bool namesFile(const QString& name, const QString& file) {
    return name.size() > file.size() && name.at(file.size()) == u'|' && name.startsWith(file);
}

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
        bool forgotten = false;
        if (told.failed.isEmpty()) {
            forgotten = !reads.worked.isEmpty();
        } else {
            told.failed.subtract(reads.worked);
            // In a changed schema, what failed belongs to another schema (or to a lock or damage
            // gone by) once each of its statements prepares.
            forgotten = told.failed.isEmpty() || (schemaChanged(told.schemas, reads.schemas) &&
                                                  reads.prepared.contains(told.failed));
        }
        // A failure that came again with these reads is still there, whatever else worked.
        forgotten = forgotten && it.key() != error;
        if (forgotten) {
            it = m_told.erase(it);
        } else {
            // Still there in this schema: its statements are not prepared again until it changes.
            told.schemas.insert(reads.schemas);
            ++it;
        }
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

bool FailureNotice::remembers(const QString& file) const {
    for (const Told& told : m_told) {
        for (const QString& name : told.failed) {
            if (namesFile(name, file))
                return true;
        }
    }
    return false;
}

QSet<QString> FailureNotice::toPrepare(const QString& file, qint64 schema) const {
    QSet<QString> statements;
    for (const Told& told : m_told) {
        const auto then = told.schemas.constFind(file);
        if (then == told.schemas.cend() || then.value() == schema)
            continue;
        for (const QString& name : told.failed) {
            if (namesFile(name, file))
                statements.insert(name);
        }
    }
    return statements;
}

}  // namespace korvan
