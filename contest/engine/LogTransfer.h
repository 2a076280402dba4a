#pragma once

#include <QSqlDatabase>
#include <QString>

namespace korvan {

// Appends every row of the contest log (on the connection of dbcontest.mdb) to the station log
// `TBLLOG1` of the file at `stationLogPath`: callsign, date, time, band, the mode marker in both
// report columns, country, own-call tag and mode caption; the other columns empty. Nothing is
// checked for duplicates. A missing file is an error, never created. Returns the error text,
// empty when the rows were appended.
QString appendToStationLog(QSqlDatabase contest, const QString& stationLogPath);

// Deletes every row of the contest log; the error text, or empty.
QString clearContestLog(QSqlDatabase contest);

}  // namespace korvan
