#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "ReportLines.h"

// The sponsor files of the report window. Each writer writes cp1251 text with CR LF line ends
// and stops at the first error. A file replaces the one of its name only when it is complete:
// after an error the previous file is left as it was.
namespace reports {

// Why a writer stopped: the number and the description the error box shows, run together.
struct WriteError {
    int number = 0;
    QString description;
    QString message() const { return QString::number(number) + description; }
};

// The folder text with a trailing separator, unless it already ends in one.
QString completeFolder(const QString& folder);
// The file of a report: the folder joined with the own callsign ("/" and "\" made "_") and the
// extension. With no callsign and no extension it is the folder itself, which cannot be written.
QString reportFilePath(const QString& folder, const QString& call, const QString& extension);

inline const QString kLogExtension = QStringLiteral(".LOG");
inline const QString kSummaryExtension = QStringLiteral(".SUM");

// The Cabrillo log: nothing at all for an empty contest log.
std::optional<WriteError> writeCabrillo(QSqlDatabase database, const QString& path,
                                        const ReportHeading& heading, const QString& claimed);
// The fixed-column log: the header of the report kind, then a line per QSO that has a call.
std::optional<WriteError> writeFixedColumnLog(QSqlDatabase database, const QString& path,
                                              const QString& kind);
// The contest log as one ADIF file: the header line, then a record per QSO that has a call,
// with the mode markers as reports and the mode as stored.
std::optional<WriteError> writeAdifLog(QSqlDatabase database, const QString& path);
// Whether the Cabrillo log (a line per row) and the ADIF file (a record per row with a call) of
// the contest log would hold a QSO. A log that cannot be read counts as holding one: the writer
// then says why.
bool cabrilloHoldsQsos(QSqlDatabase database);
bool adifLogHoldsQsos(QSqlDatabase database);
// Whether the summary sheet counts a QSO: its QSO total, read as a number, is above 0.
bool summarySheetHoldsQsos(const SummaryValues& values);
// The summary sheet, from the report window's texts alone.
std::optional<WriteError> writeSummarySheet(const QString& path, const ReportHeading& heading,
                                            const SummaryValues& values);

}  // namespace reports
