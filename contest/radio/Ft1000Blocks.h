#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The command blocks of the Yaesu FT-1000MP's CAT port and the decoding of its status reply.
// A block is five bytes written at once: four parameter bytes, then the opcode.
namespace ft1000 {

inline constexpr int kBlockSize = 5;
// The radio's status reply is this long; fewer bytes may still carry the frequency.
inline constexpr int kStatusReplySize = 16;
inline constexpr int kBandCount = 6;

// Set frequency: `tenHz` (0 .. 99 999 999, units of 10 Hz) as eight packed decimal digits,
// least significant pair first; 14.010 MHz gives 00 10 40 01 0A.
QByteArray setFrequency(qint64 tenHz);
// The set-frequency block of frequency digits as the band map keeps them (decimal digits in
// units of 10 Hz); nothing for a text that is empty, not all digits, or longer than eight.
std::optional<QByteArray> setFrequency(const QString& digits);
// Mode: lower sideband / CW on the bands 0 to 2, upper sideband / CW-reverse above.
QByteArray mode(int bandIndex, bool cw);
QByteArray filter(bool cw);
QByteArray statusRequest();

// The default frequency of a band button (0 "1,8" .. 5 "28") in units of 10 Hz.
qint64 defaultFrequency(int bandIndex, bool cw);

// What the radio's receiver covers, in units of 10 Hz: 100 kHz to 30 MHz.
inline constexpr qint64 kLowestFrequency = 10'000;
inline constexpr qint64 kHighestFrequency = 3'000'000;

// The frequency of a status reply as decimal digits in units of 10 Hz: bytes 2 to 5
// (1-based) read as a big-endian count of 0.625 Hz steps, divided by 16 and cut to a whole
// number. Nothing for a reply under 8 bytes, or one whose count is no frequency the radio can
// be on (line noise or another device answering), as for no reply at all.
std::optional<QString> replyFrequency(const QByteArray& reply);

// The band button of band map frequency digits: six digits beginning with 1, 3, 7 give 0, 1,
// 2; seven digits beginning with 14, 21, 28 give 3, 4, 5; anything else 0.
int bandIndexOfDigits(const QString& digits);

}  // namespace ft1000
