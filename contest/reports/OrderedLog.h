#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace reports {

// The fields of a contest log row that the report files write, as one line of a file may hold
// them (textfile::lineSafe).
struct LogRow {
    QString bband;
    QString ps1;  // mode caption, "CW" / "SSB" (or whatever the storing program wrote)
    QString ddate;
    QString ttime;
    QString rsts1;
    QString rsts2;
    QString ccall;
    QString rstr1;
    QString rstr2;
    QString mult;
    QString ps;
    QString point;
    QString rstr;  // mode marker "599" / "59"
    QString rsts;
    QString point2;
};

// The whole contest log in report order: by date (a date text that reads as no date comes
// last), then time text, then sent exchange text, then the order the rows were stored in.
// Rows are read one at a time, so a large log is never held in memory.
class OrderedLog {
public:
    explicit OrderedLog(QSqlDatabase database) : m_db(std::move(database)) {}

    // Runs the query; false with error() filled when it fails.
    bool open();
    // The next row; false at the end or on an error (then error() is not empty).
    bool next(LogRow& row);
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    QSqlQuery m_query;
    QString m_error;
};

}  // namespace reports
