/*
 * Builds the five-byte CAT command blocks and packs frequencies as packed decimal digit pairs. It
 * also decodes the frequency from a status reply and maps bands to default frequencies and band
 * map digits to band buttons. Every block goes through block(), which puts the opcode last.
 */
#include "Ft1000Blocks.h"

#include <algorithm>
#include <array>

namespace ft1000 {
namespace {

constexpr char kSetFrequency = 0x0A;
constexpr char kMode = 0x0C;
constexpr char kFilter = char(0x8C);
constexpr char kStatus = 0x10;
// Eight decimal digits, the most that four packed pairs can hold.
constexpr qint64 kMaxTenHz = 99'999'999;

QByteArray block(char p1, char p2, char p3, char p4, char opcode) {
    const char bytes[kBlockSize] = {p1, p2, p3, p4, opcode};
    return QByteArray(bytes, kBlockSize);
}

char packedPair(qint64 twoDigits) {
    // The tens go to the high nibble and the units to the low one, so 40 becomes 0x40.
    return char(((twoDigits / 10) << 4) | (twoDigits % 10));
}

// Default frequencies in 10 Hz: CW, SSB.
constexpr std::array<std::pair<qint64, qint64>, kBandCount> kDefaults{{
    {183'000, 184'000},
    {351'000, 360'000},
    {701'000, 704'000},
    {1'401'000, 1'415'000},
    {2'101'000, 2'115'000},
    {2'801'000, 2'850'000},
}};

}  // namespace

QByteArray setFrequency(qint64 tenHz) {
    // The value is clamped into eight digits. 1401000 gives the pairs 00, 10, 40, 01 in that
    // order.
    qint64 rest = std::clamp<qint64>(tenHz, 0, kMaxTenHz);
    char pairs[4];
    for (char& pair : pairs) {
        pair = packedPair(rest % 100);
        rest /= 100;
    }
    return block(pairs[0], pairs[1], pairs[2], pairs[3], kSetFrequency);
}

std::optional<QByteArray> setFrequency(const QString& digits) {
    // More than eight digits cannot be packed into four pairs.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return setFrequency(value);
}

QByteArray mode(int bandIndex, bool cw) {
    // Any index above 2 counts as an upper band, including indices past 5.
    const bool low = bandIndex <= 2;
    const char m = cw ? (low ? 3 : 2) : (low ? 0 : 1);
    return block(0, 0, 0, m, kMode);
}

QByteArray filter(bool cw) {
    return block(1, 0, 0, cw ? 2 : 0, kFilter);
}

QByteArray statusRequest() {
    return block(0, 0, 0, 2, kStatus);
}

qint64 defaultFrequency(int bandIndex, bool cw) {
    // The index is clamped, so an index outside 0..5 uses the nearest end band.
    const auto& d = kDefaults[std::size_t(std::clamp(bandIndex, 0, kBandCount - 1))];
    return cw ? d.first : d.second;
}

std::optional<QString> replyFrequency(const QByteArray& reply) {
    if (reply.size() < 8)
        return std::nullopt;
    // Each byte goes through quint8 so a char with its high bit set does not sign-extend. A count
    // with its top bit set becomes negative and is then rejected by the range check.
    const qint32 count =
        qint32((quint32(quint8(reply[1])) << 24) | (quint32(quint8(reply[2])) << 16) |
               (quint32(quint8(reply[3])) << 8) | quint32(quint8(reply[4])));
    // A count of 22 416 000 steps divides to 1 401 000, which is 14.010 MHz.
    const qint64 tenHz = count / 16;
    if (tenHz < kLowestFrequency || tenHz > kHighestFrequency)
        return std::nullopt;
    return QString::number(tenHz);
}

int bandIndexOfDigits(const QString& digits) {
    // In units of 10 Hz, 1.8, 3.5 and 7 MHz have six digits (for example 183000), while 14, 21 and
    // 28 MHz have seven.
    if (digits.size() == 6) {
        if (digits.startsWith(u'1'))
            return 0;
        if (digits.startsWith(u'3'))
            return 1;
        if (digits.startsWith(u'7'))
            return 2;
    } else if (digits.size() == 7) {
        if (digits.startsWith(u"14"))
            return 3;
        if (digits.startsWith(u"21"))
            return 4;
        if (digits.startsWith(u"28"))
            return 5;
    }
    return 0;
}

}  // namespace ft1000
