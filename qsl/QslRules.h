#pragma once

#include <QDate>
#include <QString>
#include <functional>

// The rules by which a logged QSO becomes a row of the QSL blank, the own-call tag of the QSL
// bureau window and the QSL-sent mark.
namespace qslrules {

// A QSO time as hours and minutes: "12:34:56" and "12:34" give "12:34", "1234" "12:34",
// "934" "09:34", "34" "00:34", "5" "00:05", "" "".
QString blankTime(const QString& time);

struct ReportAndMode {
    QString report;
    QString mode;
};

// A contest report (four characters or more, RST with a serial number) cannot be printed on a
// card: `ask599` decides between "599" CW (true) and "59" SSB. A report of three characters is
// CW, of two SSB; a shorter one gives neither report nor mode.
ReportAndMode blankReport(const QString& reportSent, const std::function<bool()>& ask599);

// Where the card goes: the log's QSL route, else the callbook's, else the worked call.
QString blankRoute(const QString& logVia, const QString& callbookVia, const QString& call);

// The own-call tag as the QSL bureau window computes it: from the 4th character on for an own
// callsign of five characters or more, the whole callsign for one of three; any other length
// keeps `previous`.
QString buroTag(const QString& ownCall, const QString& previous);

// The QSL-sent mark of a card sent on `localDate`: month and two-digit year, "12.02".
QString sentMark(const QDate& localDate);

}  // namespace qslrules
