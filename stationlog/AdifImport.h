#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

#include "adif/AdifReader.h"

// Appending the QSOs of an ADIF file to the station log.
namespace stationlog {

// The fields of the station log that an imported record fills; every other field stays empty.
struct ImportedQso {
    QString ccall, ddate, ttime, bband, rsts, rstr, QTH, NNAME, ps1, PRF;
};

// The own-call tag of every QSO imported from a file: the last three characters of its path
// (the tail of the own callsign the export names its file after); empty for a path of fewer
// than four characters.
QString importTag(const QString& path);

// The station log row of a record: callsign, reports, QTH, name and mode cut to the log's
// lengths, the date "YYYYMMDD" as "dd.mm.yy" (left empty when it is no date), the time from the
// first four characters of "HHMM[SS]" as "HH:MM", the band as its band text (else the frequency).
// Nothing for a record without a call field.
std::optional<ImportedQso> importedQso(const adif::Record& record, const QString& tag);

struct ImportResult {
    qint64 stored = 0;  // rows added to the log
    QString error;      // why the import stopped early; empty when the whole file was read
};

// Appends every record with a call field of the file at `path` to `TBLLOG1`, in one transaction.
// Rows stored before an error stay stored. `progress` gets the bytes read and the file's size.
ImportResult importAdif(QSqlDatabase log, const QString& path,
                        const std::function<void(qint64 done, qint64 total)>& progress = {});

}  // namespace stationlog
