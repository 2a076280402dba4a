#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class WrittenReports;

namespace korvan {

// Appends every row of the contest log (on the connection of dbcontest.mdb) to the station log
// `TBLLOG1` of the file at `stationLogPath`. Each of `columns` names a column of both logs
// (case aside) that the station log takes from the contest log; the other columns of the new
// rows stay empty. A QSO that the station log already holds with the same call, date, time, band
// and mode caption is not appended again, so a transfer repeated before the contest log was
// cleared doubles nothing. One statement, so all or nothing. A missing file is an error, never
// created. Returns the error text, empty when the rows were appended.
QString appendToStationLog(QSqlDatabase contest, const QString& stationLogPath,
                           const QStringList& columns);

// The append statement, on the contest log's connection with the station log attached as
// `station`.
QString appendStatement(const QStringList& columns);

// Deletes every row of the contest log; the error text, or empty. Every clearing of the program
// comes here and tells its registry `reports`: the reports of the log that ended are no
// command's own files any more, so the next report over one asks.
QString clearContestLog(QSqlDatabase contest, WrittenReports& reports);

}  // namespace korvan
