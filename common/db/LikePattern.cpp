#include "db/LikePattern.h"

namespace db {

QString beginsWith(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size() + 1);
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    escaped += QLatin1Char('%');
    return escaped;
}

}  // namespace db
