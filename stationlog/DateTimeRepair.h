#pragma once

#include <QSqlDatabase>
#include <QString>

// The repair of dates and times that other programs wrote into the station log in their own
// forms: "05-Jun-02" becomes "05.06.02", a time "930" becomes "9:30" and "0930" "09:30".
namespace datetimerepair {

// The date with an English month abbreviation (characters 4 to 6, exact case) turned into
// "dd.mm.yy" from its first and last two characters; any other text unchanged.
QString date(const QString& text);
// A time of 3 or 4 characters without ":" before its last two given one; any other unchanged.
QString time(const QString& text);

struct Failure {
    QString date;  // the date text of the QSO at which it failed
    int rows = 0;  // QSOs passed before it
    QString error;
};

// Repairs every QSO of TBLLOG1 in one transaction; nothing is changed when it fails.
bool run(QSqlDatabase log, Failure* failure);

}  // namespace datetimerepair
