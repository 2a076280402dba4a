#pragma once

#include <QString>

namespace db {

// A LIKE pattern matching texts that begin with `typed`, for "LIKE ? ESCAPE '\'":
// "%", "_" and "\" in the typed text match only themselves.
QString beginsWith(const QString& typed);

}  // namespace db
