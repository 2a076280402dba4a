#include "FailureNotice.h"

namespace korvan {

QString FailureNotice::unasked(const QString& error, bool readWorked) {
    if (error.isEmpty()) {
        if (readWorked)
            m_told.clear();
        return {};
    }
    if (error == m_told)
        return {};
    m_told = error;
    return error;
}

QString FailureNotice::asked(const QString& error) {
    if (!error.isEmpty())
        m_told = error;
    return error;
}

}  // namespace korvan
