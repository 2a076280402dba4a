#include "FailureNotice.h"

namespace korvan {

bool FailureNotice::told(const QString& error) const {
    for (const auto& [source, errors] : m_told)
        if (errors.contains(error))
            return true;
    return false;
}

QString FailureNotice::unasked(const QString& error, bool readWorked, int source) {
    if (error.isEmpty()) {
        if (readWorked)
            m_told.erase(source);
        return {};
    }
    const bool again = told(error);
    if (!m_told[source].contains(error))
        m_told[source] << error;
    return again ? QString() : error;
}

QString FailureNotice::asked(const QString& error, int source) {
    if (!error.isEmpty() && !m_told[source].contains(error))
        m_told[source] << error;
    return error;
}

}  // namespace korvan
