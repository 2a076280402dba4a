#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// How the date and time boxes of the entry line become the stored texts, and what the clock
// tidies in them.
namespace stationlog {

// The characters of QTH and name that a stored QSO keeps.
inline constexpr int kStoredTextMaximum = 13;

// `ddate` of a stored QSO. A text of 9 or more characters that reads as a date with a
// four-digit year becomes "dd.mm.yy" of that date; any other text of 9 or more characters
// keeps its first 5 and last 2 characters with a "." between; shorter texts stay as typed.
QString storedDate(const QString& dateBox);

// `ttime` of a stored QSO. With the clock in automatic mode "hh:mm:ss" gives "hh:mm" and any
// other text its first 4 characters; in manual mode the text stays as typed.
QString storedTime(const QString& timeBox, bool automaticClock);

// What each clock tick leaves of the date box: "dd.mm.yyyy" becomes "dd.mm.yy".
QString clockDate(const QString& dateBox);

// What each clock tick leaves of the time box: "h:mm:ss" gets its leading zero.
QString clockTime(const QString& timeBox);

// Every text the log may hold for `date` ("1.2.03", "01.02.2003", "01/02/03", ...), so the QSOs
// of one day are found through the index on `ddate`.
QStringList dateForms(const QDate& date);

}  // namespace stationlog
