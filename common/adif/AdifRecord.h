#pragma once

#include <QByteArray>
#include <QString>

// The ADIF record layout every program of the suite writes: a fixed header line, then one line
// per QSO with the tags call, rst_sent, rst_rcvd, mode, band, qso_date and time_on in that
// order, each length counted in bytes of the cp1251 text, CR LF after every line.
namespace adif {

// One QSO as the logs store it: texts, date "dd.mm.yy", time "hh:mm", band text "14".
struct Qso {
    QString call;
    QString rstSent;
    QString rstRcvd;
    QString mode;
    QString band;
    QString date;
    QString time;
};

// "<adif_ver:3>1.0<eoh>" and CR LF.
QByteArray headerLine();

// The record line of a QSO, CR LF included. Values are written as they stand, less the
// characters that would break the line (textfile::lineSafe), and each length counts what is
// written; a date or time that cannot be read is written as "00000000" or "0000", so the line
// keeps its fixed lengths.
QByteArray recordLine(const Qso& qso);
// The same line appended to `out`.
void appendRecordLine(QByteArray& out, const Qso& qso);

// The ADIF band of a band text ("14" -> "20M", "430" -> "70CM"); empty for a text it has none for.
QString bandName(const QString& bandText);

// The band text of an ADIF band, compared without case ("20m" -> "14", "70CM" -> "430"); a
// value without one is returned unchanged.
QString bandText(const QString& adifBand);

// "YYYYMMDD" of a stored date ("dd.mm.yy", "d.m.yy", "dd.mm.yyyy"), "00000000" when unreadable.
QString dateValue(const QString& storedDate);

// "HHMM" of a stored time ("hh:mm", "h:mm", "hhmm", "hmm", also with seconds), "0000" when
// unreadable.
QString timeValue(const QString& storedTime);

// How the station log exports a QSO: a report of 4 or more characters (a contest report with
// its serial) is written "599"; a QSO without a mode gets "CW" when its sent report has 3 or
// more characters, else "SSB". Only the copy is changed, never the log. The lengths are those
// of the values as written (textfile::lineSafe).
void normaliseStationQso(Qso& qso);

// The bytes of a text in cp1251, as the files hold it and the lengths count it.
QByteArray cp1251(const QString& text);

}  // namespace adif
