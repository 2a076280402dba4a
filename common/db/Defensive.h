#pragma once

#include <QSqlDatabase>
#include <QString>

namespace db {

// Makes a connection safe for files that come from elsewhere (a log picked by the operator):
// SQLite's defensive mode, no triggers and no views act on what the connection reads and
// writes, and functions named in the file's schema are not trusted. Applies to every file the
// connection has or attaches later. False, with the engine's text in `error`, when the
// connection refuses a setting.
bool makeDefensive(QSqlDatabase& database, QString* error = nullptr);

}  // namespace db
