#include "text/DateText.h"

#include <QStringList>

namespace datetext {

namespace {

// A part of `min`..`max` ASCII digits, as a number; -1 otherwise.
int digitsValue(const QString& part, int min, int max) {
    if (part.size() < min || part.size() > max)
        return -1;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

int expandYear(int year) {
    if (year < 0 || year > 99)
        return year;
    return year <= 68 ? 2000 + year : 1900 + year;
}

std::optional<QDate> parseDate(const QString& text) {
    const QString s = text.trimmed();
    qsizetype sepAt = 0;
    while (sepAt < s.size() && s[sepAt] >= u'0' && s[sepAt] <= u'9')
        ++sepAt;
    if (sepAt >= s.size())
        return std::nullopt;
    const QChar sep = s[sepAt];
    if (sep != u'.' && sep != u'/' && sep != u'-')
        return std::nullopt;
    const QStringList parts = s.split(sep);
    if (parts.size() != 3)
        return std::nullopt;
    const int day = digitsValue(parts[0], 1, 2);
    const int month = digitsValue(parts[1], 1, 2);
    const QString& yearText = parts[2];
    if (yearText.size() != 2 && yearText.size() != 4)
        return std::nullopt;
    int year = digitsValue(yearText, 2, 4);
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    if (yearText.size() == 2)
        year = expandYear(year);
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    const int yy = ((date.year() % 100) + 100) % 100;
    return two(date.day()) + u'.' + two(date.month()) + u'.' + two(yy);
}

QString formatTime(const QTime& time) {
    if (!time.isValid())
        return QString();
    return two(time.hour()) + u':' + two(time.minute()) + u':' + two(time.second());
}

QString formatHourMinute(const QTime& time) {
    if (!time.isValid())
        return QString();
    return two(time.hour()) + u':' + two(time.minute());
}

std::optional<QTime> parseTime(const QString& text) {
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const int hour = digitsValue(parts[0], 1, 2);
    const int minute = digitsValue(parts[1], 2, 2);
    const int second = parts.size() == 3 ? digitsValue(parts[2], 2, 2) : 0;
    if (hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QTime time(hour, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

}  // namespace datetext
