#pragma once

#include <QSqlDatabase>
#include <QString>

namespace korvan {

// Appends every row of the contest log (on the connection of dbcontest.mdb) to the station log
// `TBLLOG1` of the file at `stationLogPath`: callsign, date, time, band, the mode marker in both
// report columns, country, own-call tag and mode caption; the other columns empty. A QSO that the
// station log already holds with the same call, date, time, band and mode caption is not appended
// again, so a transfer repeated before the contest log was cleared doubles nothing. One statement,
// so all or nothing. A missing file is an error, never created. Returns the error text, empty when
// the rows were appended.
QString appendToStationLog(QSqlDatabase contest, const QString& stationLogPath);

// The append statement, on the contest log's connection with the station log attached as
// `station`.
QString appendStatement();

// Deletes every row of the contest log; the error text, or empty.
QString clearContestLog(QSqlDatabase contest);

}  // namespace korvan
