/*
 * Converts between the date and time texts the entry boxes show, the clock writes and the log
 * stores. longDate accepts only a date that datetext parses and whose part after the last
 * separator has four characters. The stored and clock forms cut a four-digit year to two digits.
 * dateForms lists every spelling a date may have been written in.
 */
#include "EntryTexts.h"

#include "text/DateText.h"
#include "text/VbText.h"

namespace stationlog {
namespace {

// A date whose year is written with four digits ("1.02.2003", "01/02/2003").
std::optional<QDate> longDate(const QString& text) {
    const QString t = text.trimmed();
    const auto date = datetext::parseDate(t);
    if (!date)
        return std::nullopt;
    // A missing separator gives -1. For "1.02.2003" the last '.' is at 4, and 9 - 4 - 1 = 4, so
    // the date is accepted. "1.02.03" leaves 2 and is rejected.
    const qsizetype lastSeparator =
        std::max({t.lastIndexOf(u'.'), t.lastIndexOf(u'/'), t.lastIndexOf(u'-')});
    if (t.size() - lastSeparator - 1 != 4)
        return std::nullopt;
    return date;
}

}  // namespace

QString storedDate(const QString& dateBox) {
    // Eight characters or fewer, such as "01.02.03", are already in the stored form.
    if (dateBox.size() < 9)
        return dateBox;
    if (const auto date = longDate(dateBox))
        return datetext::formatDate(*date);
    // A longer text that is not a four-digit-year date keeps its first five and last two
    // characters, joined by '.'.
    return vb::Left(dateBox, 5) + u'.' + vb::Right(dateBox, 2);
}

QString storedTime(const QString& timeBox, bool automaticClock) {
    if (!automaticClock)
        return timeBox;
    // Under the automatic clock, "09:30:15" (8 characters) becomes "09:30". Any other length keeps
    // four characters, so "9:30:15" becomes "9:30".
    return timeBox.size() == 8 ? vb::Left(timeBox, 5) : vb::Left(timeBox, 4);
}

QString clockDate(const QString& dateBox) {
    // Ten characters with no blanks and a four-digit year can only be dd.mm.yyyy.
    if (dateBox.size() == 10 && dateBox.trimmed() == dateBox && longDate(dateBox))
        return vb::Left(dateBox, 6) + vb::Right(dateBox, 2);
    return dateBox;
}

QString clockTime(const QString& timeBox) {
    // Only a complete h:mm:ss: a manual time still being typed ("14:05:3") is left alone.
    if (timeBox.size() == 7 && timeBox.at(1) == u':' && timeBox.at(4) == u':')
        return u'0' + timeBox;
    return timeBox;
}

QStringList dateForms(const QDate& date) {
    QStringList forms;
    if (!date.isValid())
        return forms;
    const QString days[] = {QString::number(date.day()),
                            QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'))};
    const QString months[] = {QString::number(date.month()),
                              QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))};
    QStringList years{QString::number(date.year())};
    const int shortYear = date.year() % 100;
    // The two-digit year is offered only when expandYear maps it back to this year, so a short
    // form never stands for another century.
    if (datetext::expandYear(shortYear) == date.year())
        years << QStringLiteral("%1").arg(shortYear, 2, 10, QLatin1Char('0'));
    for (const QChar separator : {u'.', u'/', u'-'})
        for (const QString& d : days)
            for (const QString& m : months)
                for (const QString& y : years) {
                    const QString form = d + separator + m + separator + y;
                    // A day or month of 10 or more gives the same text in both spellings. Checking
                    // before adding keeps each form only once.
                    if (!forms.contains(form))
                        forms << form;
                }
    return forms;
}

}  // namespace stationlog
