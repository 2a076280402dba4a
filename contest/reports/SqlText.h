#pragma once

#include <QString>

namespace reports {

// A text for a bound value of a NOT NULL text column: a null QString would bind as NULL.
inline QString sqlText(const QString& text) {
    return text.isNull() ? QString::fromLatin1("") : text;
}

}  // namespace reports
