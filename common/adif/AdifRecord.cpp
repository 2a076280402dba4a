#include "adif/AdifRecord.h"

#include "text/DateText.h"
#include "text/TextFile.h"

#include <array>
#include <utility>

namespace adif {
namespace {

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

void appendTag(QByteArray& line, const char* openTag, const QString& value) {
    const QByteArray bytes = cp1251(value);
    line.append(openTag);
    line.append(QByteArray::number(bytes.size()));
    line.append('>');
    line.append(bytes);
}

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

}  // namespace

QByteArray cp1251(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return textfile::encode(text, textfile::Codepage::Cp1251);
    return text.toLatin1();
}

QByteArray headerLine() { return QByteArrayLiteral("<adif_ver:3>1.0<eoh>\r\n"); }

QByteArray recordLine(const Qso& qso) {
    QByteArray line;
    line.reserve(128);
    appendTag(line, "<call:", qso.call);
    appendTag(line, " <rst_sent:", qso.rstSent);
    appendTag(line, " <rst_rcvd:", qso.rstRcvd);
    appendTag(line, " <mode:", qso.mode);
    appendTag(line, " <band:", bandName(qso.band));
    line.append(" <qso_date:8:d>");
    line.append(dateValue(qso.date).toLatin1());
    line.append(" <time_on:4>");
    line.append(timeValue(qso.time).toLatin1());
    line.append("<eor>\r\n");
    return line;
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
    const auto date = datetext::parseDate(storedDate);
    if (!date)
        return QStringLiteral("00000000");
    return date->toString(QStringLiteral("yyyyMMdd"));
}

QString timeValue(const QString& storedTime) {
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
    if (qso.rstSent.size() >= 4)
        qso.rstSent = QStringLiteral("599");
    if (qso.rstRcvd.size() >= 4)
        qso.rstRcvd = QStringLiteral("599");
    if (qso.mode.isEmpty())
        qso.mode = qso.rstSent.size() >= 3 ? QStringLiteral("CW") : QStringLiteral("SSB");
}

}  // namespace adif
