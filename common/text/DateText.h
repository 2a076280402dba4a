#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// Dates are stored as "dd.mm.yy" texts. Two-digit years 00-68 are 2000-2068, 69-99 are 1969-1999
// (POSIX's window). The window is fixed, not moved with today's date: an index built on jdate()
// stays valid only while every reading of a text gives the same date.
namespace datetext {

// Reads "d.m.yy", "dd.mm.yy", "dd.mm.yyyy" (also with "/" or "-" between the parts).
// Nothing for any other text or a date that does not exist.
std::optional<QDate> parseDate(const QString& text);

// The year a two-digit year stands for (the 1969-2068 window); other years unchanged.
int expandYear(int year);

QString formatDate(const QDate& date);        // "dd.mm.yy"
QString formatTime(const QTime& time);        // "hh:mm:ss"
QString formatHourMinute(const QTime& time);  // "hh:mm"

// Reads "h:mm", "hh:mm", "h:mm:ss" or "hh:mm:ss". Nothing for any other text.
std::optional<QTime> parseTime(const QString& text);

}  // namespace datetext
