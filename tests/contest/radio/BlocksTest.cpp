// The FT-1000MP command blocks and the decoding of its status reply.
#include <gtest/gtest.h>

#include "Ft1000Blocks.h"
#include "Printing.h"

namespace {

// Uppercase bytes separated by blanks, the same form as the write entries of the recorded ports.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// An absent block reads as "none", so rejected inputs sit in the same tables as accepted ones.
QString hex(const std::optional<QByteArray>& bytes) {
    return bytes ? hex(*bytes) : QStringLiteral("none");
}

// Covers bands 0 to 5 in CW and SSB. The filter block depends only on the mode, while the mode
// block also splits bands 0 to 2 from bands 3 to 5.
TEST(Ft1000Blocks, BandPresetsOfBothModes) {
    const struct {
        int band;
        bool cw;
        const char* frequency;
        const char* mode;
        const char* filter;
    } cases[] = {
        {0, true, "00 30 18 00 0A", "00 00 00 03 0C", "01 00 00 02 8C"},
        {0, false, "00 40 18 00 0A", "00 00 00 00 0C", "01 00 00 00 8C"},
        {1, true, "00 10 35 00 0A", "00 00 00 03 0C", "01 00 00 02 8C"},
        {1, false, "00 00 36 00 0A", "00 00 00 00 0C", "01 00 00 00 8C"},
        {2, true, "00 10 70 00 0A", "00 00 00 03 0C", "01 00 00 02 8C"},
        {2, false, "00 40 70 00 0A", "00 00 00 00 0C", "01 00 00 00 8C"},
        {3, true, "00 10 40 01 0A", "00 00 00 02 0C", "01 00 00 02 8C"},
        {3, false, "00 50 41 01 0A", "00 00 00 01 0C", "01 00 00 00 8C"},
        {4, true, "00 10 10 02 0A", "00 00 00 02 0C", "01 00 00 02 8C"},
        {4, false, "00 50 11 02 0A", "00 00 00 01 0C", "01 00 00 00 8C"},
        {5, true, "00 10 80 02 0A", "00 00 00 02 0C", "01 00 00 02 8C"},
        {5, false, "00 00 85 02 0A", "00 00 00 01 0C", "01 00 00 00 8C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << (c.cw ? " CW" : " SSB"));
        // The default frequency is checked through its packed block.
        EXPECT_EQ(hex(ft1000::setFrequency(ft1000::defaultFrequency(c.band, c.cw))), c.frequency);
        EXPECT_EQ(hex(ft1000::mode(c.band, c.cw)), c.mode);
        EXPECT_EQ(hex(ft1000::filter(c.cw)), c.filter);
    }
    // Every F1 read in the band map tests starts with this block.
    EXPECT_EQ(hex(ft1000::statusRequest()), "00 00 00 02 10");
}

TEST(Ft1000Blocks, FrequencyDigitsPackTwoToAByte) {
    // The digits are padded to eight, split into pairs and written last pair first, then 0A. So
    // "1402500" becomes 01 40 25 00 and then 00 25 40 01 0A, and "1" becomes 01 00 00 00 0A. More
    // than eight digits, an empty string, a sign or a letter gives no block.
    const struct {
        const char* digits;
        const char* block;
    } cases[] = {
        {"1402500", "00 25 40 01 0A"},  // 14.025 MHz
        {"1806800", "00 68 80 01 0A"},
        {"351000", "00 10 35 00 0A"},
        {"99999999", "99 99 99 99 0A"},
        {"1", "01 00 00 00 0A"},
        {"", "none"},
        {"14025O0", "none"},  // a letter O
        {"123456789", "none"},
        {"-140250", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(ft1000::setFrequency(QString::fromLatin1(c.digits))), c.block) << c.digits;
}

TEST(Ft1000Blocks, ReplyFrequency) {
    // Bytes 2 to 5 of the reply are the count of 0.625 Hz steps.
    const auto reply = [](std::initializer_list<int> head, int size) {
        // Builds a zero-filled reply of the given size with head written from byte 0. The four
        // count bytes are head's items 1 to 4, and item 0 is ignored, as the 7F of the eight-byte
        // case shows.
        QByteArray r(size, '\x00');
        int i = 0;
        for (int b : head)
            r[i++] = char(b);
        return r;
    };
    // Worked case: 01 56 68 40 is 22440000 steps, which divided by 16 gives 1402500. The
    // fractional case, 22440001, truncates to the same value. Eight bytes is the least accepted,
    // and a set top bit counts as negative.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* frequency;
    } cases[] = {
        {"16 bytes", reply({0x00, 0x01, 0x56, 0x68, 0x40}, 16), "1402500"},
        {"8 bytes", reply({0x7F, 0x01, 0x56, 0x68, 0x40, 1, 2, 3}, 8), "1402500"},
        {"below 10 MHz", reply({0x00, 0x00, 0x55, 0xB1, 0x80}, 16), "351000"},
        {"fractional", reply({0x00, 0x01, 0x56, 0x68, 0x41}, 16), "1402500"},
        {"7 bytes", reply({0x00, 0x01, 0x56, 0x68, 0x40}, 7), "none"},
        {"3 bytes", reply({0x00, 0x01, 0x56}, 3), "none"},
        {"empty", QByteArray(), "none"},
        {"negative", reply({0x00, 0x80, 0x00, 0x00, 0x10}, 16), "none"},
        // Only what the receiver covers, 100 kHz to 30 MHz, is a frequency read.
        {"all zeros", reply({}, 16), "none"},
        {"just below 100 kHz", reply({0x00, 0x00, 0x02, 0x70, 0xF0}, 16), "none"},
        {"100 kHz", reply({0x00, 0x00, 0x02, 0x71, 0x00}, 16), "10000"},
        {"30 MHz", reply({0x00, 0x02, 0xDC, 0x6C, 0x00}, 16), "3000000"},
        {"just above 30 MHz", reply({0x00, 0x02, 0xDC, 0x6C, 0x10}, 16), "none"},
        {"341 MHz", reply({0x00, 0x20, 0x85, 0x2A, 0x00}, 16), "none"},
    };
    // Both bounds are inclusive. 160000 steps give 10000 and 48000000 give 3000000, while 159984
    // and 48000016 steps, one unit beyond each end, give none.
    for (const auto& c : cases) {
        const std::optional<QString> f = ft1000::replyFrequency(c.bytes);
        EXPECT_EQ(f.value_or(QStringLiteral("none")), QString::fromLatin1(c.frequency)) << c.what;
    }
}

TEST(Ft1000Blocks, BandOfFrequencyDigits) {
    // Digits are in units of 10 Hz, so "183000" is 1.83 MHz. Index 0 is also what any unrecognised
    // value gets, such as "1806800", "1402" or the eight-digit "14025000".
    const struct {
        const char* digits;
        int band;
    } cases[] = {
        {"183000", 0},  {"351000", 1},  {"702500", 2}, {"1402500", 3},  {"2101000", 4},
        {"2850000", 5}, {"1806800", 0}, {"1402", 0},   {"14025000", 0}, {"502500", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ft1000::bandIndexOfDigits(QString::fromLatin1(c.digits)), c.band) << c.digits;
}

}  // namespace
