#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "OrderedLog.h"

// The lines of the sponsor files, built from texts alone so that every byte can be checked
// without a window or a database.
namespace reports {

// The report heading fields of the own-station row, as the report window's boxes hold them.
struct ReportHeading {
    QString contest;
    QString call;
    QString category;
    QString name;
    QString street;
    QString town;
    QString country;
};

// The value followed by blanks, then cut to `width`.
QString padCut(const QString& value, int width);
// The value followed by blanks up to `width`; a longer value stays whole.
QString padTo(const QString& value, int width);

// The QSO date as "YYYY-MM-DD"; a text that reads as no date is written as stored, padded or
// cut to the field's ten characters.
QString isoDate(const QString& ddate);
// The QSO time as "HHMM"; a text that reads as no time is written as stored, padded or cut to 4.
QString hourMinute(const QString& ttime);

// Cabrillo frequency field, five characters: the band's lower edge in kHz for the HF bands,
// the band designator for the VHF band texts, blanks for any other band text.
QString cabrilloFrequency(const QString& band);
// The thirteen header lines; `claimed` is the claimed result as the report window shows it.
QStringList cabrilloHeader(const ReportHeading& heading, const QString& claimed);
// One QSO line. The reports and exchanges keep their columns while they fit them; a longer one
// (a serial from 1000 on sent as the report) stays whole and moves the rest of the line right,
// one blank still after it.
QString cabrilloQsoLine(const LogRow& row, const QString& ownCall);
inline const QString kCabrilloEnd = QStringLiteral("END-OF-LOG:");

// The fixed-column log: its header line by report kind and one 85-character line per QSO.
QString fixedColumnHeader(const QString& kind);
QString fixedColumnLine(const LogRow& row);

// The fields a fixed-column log line gives back.
struct ImportedQso {
    QString ddate;
    QString ttime;
    QString bband;
    QString ccall;
    QString rsts1;
    QString rsts2;
    QString rstr1;
    QString rstr2;
    QString mult;
    QString ps;
    QString point;
};
// Nothing when the line's first ten characters are no "YYYY-MM-DD" date.
std::optional<ImportedQso> parseFixedColumnLine(const QString& line);

// The score table texts of the report window that the summary sheet copies.
struct SummaryValues {
    // Per band row 1,8 ... 28: QSOs, multipliers, zones, points.
    std::array<std::array<QString, 4>, 6> bands;
    std::array<QString, 4> totals;
    // The result line: multiplier total, zone total, point total, claimed result.
    QString resultMults;
    QString resultZones;
    QString resultPoints;
    QString claimed;
    QString dateRange;
};
// The twenty lines of the summary sheet.
QStringList summarySheet(const ReportHeading& heading, const SummaryValues& values);

}  // namespace reports
