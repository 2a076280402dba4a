/*
 * Builds the bytes of ADIF header and record lines from stored QSO texts, and converts band, date
 * and time texts between their stored and ADIF forms. appendRecordLine writes the seven tags in a
 * fixed order. Text values go through appendTag, whose length counts the bytes actually written.
 * Date and time are first tried by quick readers of the common stored forms, then by the general
 * datetext parsers, and always come out with their fixed lengths.
 */
#include "adif/AdifRecord.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "text/DateText.h"
#include "text/TextFile.h"

namespace adif {
namespace {

// kBands is searched top to bottom, so bandName maps both "430" and "432" to "70CM", while
// bandText gives back the first text, "430".
struct BandPair {
    const char* text;
    const char* adif;
};

// The first entry of an ADIF band is the text the import stores for it.
constexpr std::array<BandPair, 14> kBands = {{
    {"1,8", "160M"},
    {"3,5", "80M"},
    {"7", "40M"},
    {"10", "30M"},
    {"14", "20M"},
    {"18", "17M"},
    {"21", "15M"},
    {"24", "12M"},
    {"28", "10M"},
    {"144", "2M"},
    {"430", "70CM"},
    {"432", "70CM"},
    {"1200", "23CM"},
    {"1296", "23CM"},
}};

// Control characters pass here, unlike in isPlainAscii, so cp1251() keeps them as they are.
bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Printable ASCII: its bytes are its characters.
bool isPlainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

void appendLength(QByteArray& line, qsizetype length) {
    char buffer[24];
    // 24 bytes hold any 64-bit length in decimal, so to_chars cannot run out of room; a length of
    // 12 appends "12>".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, length).ptr;
    line.append(buffer, end - buffer);
    line.append('>');
}

// The length counts the bytes of the value as written: without the characters that would
// break the line, in cp1251.
void appendTag(QByteArray& line, const char* openTag, const QString& value) {
    line.append(openTag);
    // Only the non-plain path needs lineSafe: a plain value has no control characters and is
    // written one byte per character, so its character count is its byte count.
    if (!isPlainAscii(value)) {
        const QByteArray bytes =
            textfile::encode(textfile::lineSafe(value), textfile::Codepage::Cp1251);
        appendLength(line, bytes.size());
        line.append(bytes);
        return;
    }
    appendLength(line, value.size());
    for (QChar c : value)
        line.append(static_cast<char>(c.unicode()));
}

// Two ASCII digits at `at`, or -1.
int twoDigits(const QString& s, qsizetype at) {
    // Reads s[at] and s[at + 1] unchecked: callers check the size first.
    const char16_t a = s[at].unicode();
    const char16_t b = s[at + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a - u'0') * 10 + (b - u'0');
}

// Writes the low `digits` digits with leading zeros (7 with 2 gives "07"); higher digits are
// dropped, so callers keep values in range, and `digits` must not exceed 8.
void appendNumber(QByteArray& out, int value, int digits) {
    char buffer[8];
    for (int i = digits - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, digits);
}

// The stored forms almost every row has, "dd.mm.yy" and "hh:mm", read without the general
// parsers: an export reads a hundred thousand of them.
std::optional<QDate> quickDate(const QString& s) {
    // "05.03.24" gives d 5, m 3, y 24, and the year comes from expandYear.
    if (s.size() != 8 || s[2] != u'.' || s[5] != u'.')
        return std::nullopt;
    const int d = twoDigits(s, 0);
    const int m = twoDigits(s, 3);
    const int y = twoDigits(s, 6);
    // Checked before constructing, so "31.02.24" falls through to the general parser instead of
    // yielding an invalid QDate.
    if (d < 0 || m < 0 || y < 0 || !QDate::isValid(datetext::expandYear(y), m, d))
        return std::nullopt;
    return QDate(datetext::expandYear(y), m, d);
}

void appendDate(QByteArray& line, const QString& storedDate) {
    std::optional<QDate> date = quickDate(storedDate);
    if (!date)
        date = datetext::parseDate(storedDate);
    // Years outside 0..9999 would not fit four digits, so they are written as zeros like an
    // unreadable date, keeping the declared length 8.
    if (!date || date->year() < 0 || date->year() > 9999) {
        line.append("00000000");
        return;
    }
    appendNumber(line, date->year(), 4);
    appendNumber(line, date->month(), 2);
    appendNumber(line, date->day(), 2);
}

void appendTime(QByteArray& line, const QString& storedTime) {
    // "09:05" is written "0905" here; any other form goes to timeValue, which also returns four
    // characters.
    if (storedTime.size() == 5 && storedTime[2] == u':') {
        const int h = twoDigits(storedTime, 0);
        const int m = twoDigits(storedTime, 3);
        if (h >= 0 && h < 24 && m >= 0 && m < 60) {
            appendNumber(line, h, 2);
            appendNumber(line, m, 2);
            return;
        }
    }
    // timeValue returns "HHmm" or "0000", four ASCII characters, so this matches the declared
    // length 4.
    line.append(timeValue(storedTime).toLatin1());
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // An empty text counts as not all digits.
    return !s.isEmpty();
}

}  // namespace

QByteArray cp1251(const QString& text) {
    // Below 0x80 each character is its own byte in both Latin-1 and cp1251, so the codec is
    // skipped.
    return isAscii(text) ? text.toLatin1() : textfile::encode(text, textfile::Codepage::Cp1251);
}

QByteArray headerLine() {
    return QByteArrayLiteral("<adif_ver:3>1.0<eoh>\r\n");
}

QByteArray recordLine(const Qso& qso) {
    QByteArray line;
    line.reserve(128);
    appendRecordLine(line, qso);
    return line;
}

void appendRecordLine(QByteArray& line, const Qso& qso) {
    appendTag(line, "<call:", qso.call);
    appendTag(line, " <rst_sent:", qso.rstSent);
    appendTag(line, " <rst_rcvd:", qso.rstRcvd);
    appendTag(line, " <mode:", qso.mode);
    // An unknown band gets an empty name and is written as "<band:0>".
    appendTag(line, " <band:", bandName(textfile::lineSafe(qso.band)));
    line.append(" <qso_date:8:d>");
    appendDate(line, textfile::lineSafe(qso.date));
    line.append(" <time_on:4>");
    appendTime(line, textfile::lineSafe(qso.time));
    line.append("<eor>\r\n");
}

QString bandName(const QString& bandText) {
    for (const BandPair& b : kBands)
        if (bandText == QLatin1String(b.text))
            return QString::fromLatin1(b.adif);
    return {};
}

QString bandText(const QString& adifBand) {
    for (const BandPair& b : kBands)
        if (adifBand.compare(QLatin1String(b.adif), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(b.text);
    return adifBand;
}

QString dateValue(const QString& storedDate) {
    QByteArray value;
    appendDate(value, storedDate);
    return QString::fromLatin1(value);
}

QString timeValue(const QString& storedTime) {
    // "905" gives hour "9" and minutes "05", so 09:05; "1465" makes an invalid QTime and yields
    // "0000".
    const QString t = storedTime.trimmed();
    QTime time;
    if (const auto parsed = datetext::parseTime(t)) {
        time = *parsed;
    } else if (allDigits(t) && (t.size() == 3 || t.size() == 4)) {
        // A time typed by hand with the manual clock: "1405", "905".
        time = QTime(t.left(t.size() - 2).toInt(), t.right(2).toInt());
    }
    if (!time.isValid())
        return QStringLiteral("0000");
    return time.toString(QStringLiteral("HHmm"));
}

void normaliseStationQso(Qso& qso) {
    for (QString* value : {&qso.rstSent, &qso.rstRcvd, &qso.mode})
        *value = textfile::lineSafe(*value);
    // Lengths are measured after lineSafe, so removed characters do not count.
    if (qso.rstSent.size() >= 4)
        qso.rstSent = QStringLiteral("599");
    if (qso.rstRcvd.size() >= 4)
        qso.rstRcvd = QStringLiteral("599");
    // A long report has already become "599" by now, so it yields "CW"; "59" yields "SSB".
    if (qso.mode.isEmpty())
        qso.mode = qso.rstSent.size() >= 3 ? QStringLiteral("CW") : QStringLiteral("SSB");
}

}  // namespace adif
