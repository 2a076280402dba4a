#pragma once

#include <QString>
#include <QVariant>

namespace db {

// Every stored text column is NOT NULL with '' for "empty": a null QString would be bound as
// NULL, and a NULL read from an older file would be a null QString. Both go through here.
inline QString text(const QString& value) {
    return value.isNull() ? QString(QLatin1String("")) : value;
}

inline QString text(const QVariant& value) {
    return value.isNull() ? QString(QLatin1String("")) : text(value.toString());
}

}  // namespace db
