/*
 * Builds every line of the sponsor files from plain texts. Two padding helpers and the date and
 * time formatters feed the Cabrillo, fixed-column and summary line builders. parseFixedColumnLine
 * reads back the fixed-column layout that fixedColumnLine writes. None of these functions touches
 * a file or the database.
 */
#include "ReportLines.h"

#include "ReportKind.h"
#include "text/DateText.h"
#include "text/TextFile.h"
#include "text/VbText.h"

namespace reports {

namespace {

using vb::Mid;

// Trims blanks only, as the old Trim did; other characters of the line stay.
QString trimBlanks(const QString& text) {
    // Only U+0020 is stripped; a tab stays, so " 14\t " gives "14\t".
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

// An empty text fails, so a line too short to hold a date field is rejected.
bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

const QString kRussianHeader = QStringLiteral(
    "   DATE    UTC  MHZ  CALL         Передан        Пренятый      Зоны  Корр Связи ");
const QString kHeader = QStringLiteral(
    "   DATE    UTC  MHZ  CALL         RST SEND        RST RECEIVE      DXCC  ZONE POINTS ");

}  // namespace

// Pads, then truncates: ("AB", 4) gives "AB  " and ("ABCDEF", 4) gives "ABCD".
QString padCut(const QString& value, int width) {
    return value.leftJustified(width, u' ', true);
}

// No truncation: ("1000", 3) stays "1000".
QString padTo(const QString& value, int width) {
    return value.leftJustified(width, u' ', false);
}

// Only the parse uses the trimmed text. The fallback keeps the stored text untrimmed in its ten
// columns.
QString isoDate(const QString& ddate) {
    if (const auto date = datetext::parseDate(ddate.trimmed()))
        return date->toString(QStringLiteral("yyyy-MM-dd"));
    return padCut(ddate, 10);
}

QString hourMinute(const QString& ttime) {
    if (const auto time = datetext::parseTime(ttime.trimmed()))
        return time->toString(QStringLiteral("HHmm"));
    return padCut(ttime, 4);
}

QString cabrilloFrequency(const QString& band) {
    // Matching is exact: "3.5" with a point does not match "3,5" and yields five blanks.
    static const std::pair<QString, QString> kFrequencies[] = {
        {QStringLiteral("1,8"), QStringLiteral(" 1800")},
        {QStringLiteral("3,5"), QStringLiteral(" 3500")},
        {QStringLiteral("7"), QStringLiteral(" 7000")},
        {QStringLiteral("14"), QStringLiteral("14000")},
        {QStringLiteral("21"), QStringLiteral("21000")},
        {QStringLiteral("28"), QStringLiteral("28000")},
        {QStringLiteral("144"), QStringLiteral("  144")},
        {QStringLiteral("432"), QStringLiteral("  432")},
        {QStringLiteral("1296"), QStringLiteral(" 1.2G")},
    };
    for (const auto& [text, field] : kFrequencies)
        if (band == text)
            return field;
    return QStringLiteral("     ");
}

QStringList cabrilloHeader(const ReportHeading& heading, const QString& claimed) {
    return {
        QStringLiteral("START-OF-LOG: 2.0"),
        QStringLiteral("ARRL-SECTION: DX"),
        QStringLiteral("CONTEST: ARRL-DX-CW"),
        QStringLiteral("CALLSIGN: ") + heading.call,
        QStringLiteral("CATEGORY: SINGLE-OP ALL LOW"),
        QStringLiteral("CLAIMED-SCORE: ") + claimed,
        QStringLiteral("OPERATORS: ") + heading.call,
        QStringLiteral("NAME: ") + heading.name,
        QStringLiteral("ADDRESS: ") + heading.street,
        QStringLiteral("ADDRESS: ") + heading.town,
        QStringLiteral("ADDRESS: ") + heading.country,
        QStringLiteral("CLUB: "),
        QStringLiteral("SOAPBOX: This contest was hard work."),
    };
}

QString cabrilloQsoLine(const LogRow& row, const QString& ownCall) {
    // Only "SSB" is renamed to "PH"; every other mode text, such as "CW", is written as stored.
    // The received exchange rstr2 goes out unpadded, followed by five blanks.
    const QString mode = row.ps1 == QLatin1String("SSB") ? QStringLiteral("PH") : row.ps1;
    // Reports and exchanges are never cut: a cut would destroy a serial from 1000 on sent as
    // the report ("1000" written "100") and exchanges such as "005EU012". A longer value moves
    // the rest of the line right.
    return QStringLiteral("QSO: ") + cabrilloFrequency(row.bband) + u' ' + mode + u' ' +
           isoDate(row.ddate) + u' ' + hourMinute(row.ttime) + u' ' +
           padCut(textfile::lineSafe(ownCall), 13) + u' ' + padTo(row.rsts1, 3) + u' ' +
           padTo(row.rsts2, 6) + u' ' + padCut(row.ccall, 13) + u' ' + padTo(row.rstr1, 3) + u' ' +
           row.rstr2 + QStringLiteral("   ") + QStringLiteral("  ");
}

// The header is picked only by the kind's russianHeader flag.
QString fixedColumnHeader(const QString& kind) {
    return kindRules(kind).russianHeader ? kRussianHeader : kHeader;
}

// Widths 10+1+4+1+4+1+13+4+13+4+13+6+6+1+4 add up to 85. isoDate and hourMinute always give 10 and
// 4 characters, so every line is exactly 85 long.
QString fixedColumnLine(const LogRow& row) {
    QString second = row.ps;
    // vb::Val must read point2 as a number above 0 for it to be shown. With ps "1" and point2 "2"
    // the field is "1   2", which fits its six columns.
    if (vb::Val(row.point2) > 0)
        second = row.ps + QStringLiteral("   ") + row.point2;
    return isoDate(row.ddate) + u' ' + hourMinute(row.ttime) + u' ' + padCut(row.bband, 4) + u' ' +
           padCut(row.ccall, 13) + padCut(row.rsts1, 4) + padCut(row.rsts2, 13) +
           padCut(row.rstr1, 4) + padCut(row.rstr2, 13) + padCut(row.mult, 6) + padCut(second, 6) +
           u' ' + padCut(row.point, 4);
}

// Positions are counted from 1 and match the columns fixedColumnLine writes. From "YYYY-MM-DD" it
// takes YY, MM and DD and rebuilds them as "DD.MM.YY" for datetext::parseDate.
std::optional<ImportedQso> parseFixedColumnLine(const QString& line) {
    const QString year = Mid(line, 3, 2);
    const QString month = Mid(line, 6, 2);
    const QString day = Mid(line, 9, 2);
    // The size checks reject a line that ends inside the date, where Mid returns fewer than two
    // characters.
    if (!allDigits(year) || !allDigits(month) || !allDigits(day) || year.size() != 2 ||
        month.size() != 2 || day.size() != 2)
        return std::nullopt;
    const QString ddate = day + u'.' + month + u'.' + year;
    // Two-digit fields that parseDate still rejects fail the line as well.
    if (!datetext::parseDate(ddate))
        return std::nullopt;

    ImportedQso q;
    q.ddate = ddate;
    // The time is not checked: blanks in those columns give " : ".
    q.ttime = Mid(line, 12, 2) + u':' + Mid(line, 14, 2);
    q.bband = trimBlanks(Mid(line, 17, 4));
    q.ccall = trimBlanks(Mid(line, 22, 12));
    q.rsts1 = trimBlanks(Mid(line, 35, 3));
    q.rsts2 = trimBlanks(Mid(line, 39, 12));
    q.rstr1 = trimBlanks(Mid(line, 52, 3));
    q.rstr2 = trimBlanks(Mid(line, 56, 12));
    q.mult = trimBlanks(Mid(line, 69, 5));
    q.ps = trimBlanks(Mid(line, 75, 5));
    q.point = trimBlanks(Mid(line, 82, 5));
    return q;
}

// The sheet has 11 heading lines, 6 band rows, the total, the result line and "P.S.", which makes
// twenty lines.
QStringList summarySheet(const ReportHeading& heading, const SummaryValues& values) {
    static const QString kBandCaptions[6] = {QStringLiteral("1,8 "), QStringLiteral("3,5 "),
                                             QStringLiteral("7   "), QStringLiteral("14  "),
                                             QStringLiteral("21  "), QStringLiteral("28  ")};
    QStringList lines = {
        QStringLiteral("CONTEST: ") + heading.contest,
        QStringLiteral("Date :") + values.dateRange,
        QStringLiteral("CALLSIGN: ") + heading.call,
        QStringLiteral("CATEGORY: ") + heading.category,
        QStringLiteral(" "),
        QStringLiteral("NAME: ") + heading.name,
        QStringLiteral("ADDRESS: ") + heading.street,
        QStringLiteral("ADDRESS: ") + heading.town,
        QStringLiteral("ADDRESS: ") + heading.country,
        QStringLiteral(" "),
        QStringLiteral("MHz QSOs DXCC Zone Points"),
    };
    for (size_t band = 0; band < values.bands.size(); ++band) {
        QString line = kBandCaptions[band];
        // Each of the four values is made line-safe and cut to 5 columns: "12345678" becomes
        // "12345".
        for (const QString& value : values.bands[band])
            line += padCut(textfile::lineSafe(value), 5);
        lines << line;
    }
    QString total = QStringLiteral("Total ");
    for (const QString& value : values.totals)
        total += padCut(textfile::lineSafe(value), 5);
    lines << total;
    // The line always reads "(mults + zones) * points = claimed", even for kinds whose result is a
    // sum. claimed is copied as given.
    lines << QStringLiteral("Rezult : (") + values.resultMults + QStringLiteral(" + ") +
                 values.resultZones + QStringLiteral(") * ") + values.resultPoints +
                 QStringLiteral(" = ") + values.claimed;
    lines << QStringLiteral("P.S.");
    return lines;
}

}  // namespace reports
