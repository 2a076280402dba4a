#pragma once

#include <QSqlDatabase>
#include <QString>

namespace reports {

struct ImportResult {
    qint64 added = 0;
    QString error;  // the description the import shows; empty when every line was taken
};

// Adds a contest log row for every line of a fixed-column log after its header line. Stops at
// the first line whose date does not read (a blank line among them); the rows added before it
// stay. A line end after the last line adds nothing; lines may end in CR LF, LF or CR.
ImportResult importFixedColumnLog(QSqlDatabase database, const QString& path);

}  // namespace reports
