/*
 * Text rules with no state and no database: each function maps its arguments straight to a result,
 * so callers may use them in any order. Only `blankReport` calls back into the caller, and only in
 * one case.
 */
#include "QslRules.h"

namespace qslrules {

QString blankTime(const QString& time) {
    switch (time.size()) {
        case 0:
            return QString(QLatin1String(""));
        case 1:
            return QStringLiteral("00:0") + time;
        case 2:
            return QStringLiteral("00:") + time;
        case 3:
            return QLatin1Char('0') + time.left(1) + QLatin1Char(':') + time.right(2);
        case 4:
            return time.left(2) + QLatin1Char(':') + time.right(2);
        case 5:
            return time;
        default:
            return time.left(5);
    }
}

// `ask599` is called only for a report of four characters or more, so any question it puts to the
// operator comes up only for contest reports: "59912" calls it, "579" and "59" do not.
ReportAndMode blankReport(const QString& reportSent, const std::function<bool()>& ask599) {
    if (reportSent.size() >= 4) {
        if (ask599())
            return {QStringLiteral("599"), QStringLiteral("CW")};
        return {QStringLiteral("59"), QStringLiteral("SSB")};
    }
    if (reportSent.size() == 3)
        return {reportSent, QStringLiteral("CW")};
    if (reportSent.size() == 2)
        return {reportSent, QStringLiteral("SSB")};
    return {QString(QLatin1String("")), QString(QLatin1String(""))};
}

QString blankRoute(const QString& logVia, const QString& callbookVia, const QString& call) {
    if (!logVia.isEmpty())
        return logVia;
    return callbookVia.isEmpty() ? call : callbookVia;
}

// "UA3ABC" gives "ABC" and "R3A" gives "R3A". A four-character call such as "R3AB", or an empty
// one, returns `previous` unchanged.
QString buroTag(const QString& ownCall, const QString& previous) {
    if (ownCall.size() >= 5)
        return ownCall.mid(3);
    if (ownCall.size() == 3)
        return ownCall;
    return previous;
}

QString sentMark(const QDate& localDate) {
    // Written out, not by the locale: the mark is the tail of the "dd.mm.yy" date text.
    return localDate.toString(QStringLiteral("MM.yy"));
}

}  // namespace qslrules
