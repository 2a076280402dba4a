/*
 * Tests the text helpers: number reading and formatting in the vb namespace, Left/Right/Mid
 * clamping, dates with a two-digit-year window, times, code page conversion and line files. Most
 * tests run a table of cases through one call each, and SCOPED_TRACE or a streamed label names the
 * failing input. The file tests work inside a QTemporaryDir and read the raw bytes back with
 * readBytes. The last file test also sets a FileSizeLimit, so that a write fails partway through.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "FileSizeLimit.h"
#include "text/DateText.h"
#include "text/TextFile.h"
#include "text/VbText.h"

namespace {

// This uses EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function. After a
// failed open, readAll() gives an empty array, which the caller's compare then reports.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

}  // namespace

// ---------------------------------------------------------------- numbers

TEST(VbText, ValReadsTheLeadingNumberLikeVb) {
    struct Case {
        const char* text;
        double want;
    };
    // Spaces inside the number are skipped, so "  12 34abc" gives 1234. Reading stops at the first
    // character that cannot continue the number: "12-3" gives 12 and "2.5.3" gives 2.5. A dangling
    // exponent is dropped, so "1e" gives 1. &H and &O read hex and octal: "&HFFFF" gives -1, but
    // with a trailing & it gives 65535. Too large a value, as in "1e400", gives 0.
    const std::vector<Case> cases = {
        {"  12 34abc", 1234},
        {"1.5e2", 150},
        {"1.5E-1x", 0.15},
        {"2.5.3", 2.5},
        {"1e", 1},
        {"1,5", 1},
        {"-3", -3},
        {"- 3", -3},
        {"+7", 7},
        {"12-3", 12},
        {"", 0},
        {"-", 0},
        {".", 0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"abc", 0},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&O17", 15},
        {"&HFFFF", -1},
        {"&HFFFF&", 65535},
        {"&H", 0},
        {"&Z1", 0},
        {"1e400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so results such as 0.15 need not
        // match bit for bit.
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.want);
    }
}

TEST(VbText, ParseNumberTellsNumbersFromOtherText) {
    struct Case {
        const char* text;
        std::optional<double> want;
    };
    // Unlike Val, the whole trimmed text must be a number for parseNumber to accept it. Either ','
    // or '.' may separate the decimals, but only once ("1,2,3" fails). Inner spaces, a bare sign
    // or separator, a cut-off exponent, inf, nan and overflow all give nullopt.
    const std::vector<Case> cases = {
        {" 12,5 ", 12.5},
        {"1.5", 1.5},
        {"-3", -3},
        {",5", 0.5},
        {"7.", 7},
        {"1e3", 1000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1,2,3", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Optionals are compared exactly, with no tolerance. This works because every expected
        // value here is exact in binary.
        EXPECT_EQ(vb::parseNumber(QString::fromUtf8(c.text)), c.want);
    }
}

TEST(VbText, LeftRightMidClampLikeVb) {
    using vb::Left, vb::Mid, vb::Right;
    struct Case {
        QString got;
        const char* want;
        const char* what;
    };
    const QString s = QStringLiteral("abcdef");
    // Counts of zero or less give "", and counts past the end are clamped. Mid's start is 1-based,
    // so Mid(s, 2, 3) is "bcd". A start below 1 acts as 1, and a start past the end gives "".
    const std::vector<Case> cases = {
        {Left(s, 2), "ab", "Left 2"},
        {Left(s, 0), "", "Left 0"},
        {Left(s, -1), "", "Left -1"},
        {Left(s, 99), "abcdef", "Left past end"},
        {Right(s, 2), "ef", "Right 2"},
        {Right(s, -1), "", "Right -1"},
        {Right(s, 99), "abcdef", "Right past end"},
        {Mid(s, 2, 3), "bcd", "Mid 2,3"},
        {Mid(s, 5), "ef", "Mid to end"},
        {Mid(s, 6, 99), "f", "Mid count past end"},
        {Mid(s, 7), "", "Mid start past end"},
        {Mid(s, 0, 2), "ab", "Mid start below 1"},
        {Mid(s, 3, 0), "", "Mid count 0"},
        {Mid(QString(), 1, 1), "", "Mid of empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want)) << c.what;
}

TEST(VbText, NumbersAsTheWindowsShowThem) {
    struct Case {
        QString got;
        const char* want;
    };
    // The output uses a decimal comma and drops trailing zeros. 0.1 + 0.2 is not exactly 0.3 in
    // binary, yet it shows as "0,3". The second argument sets the digits kept, so 2/3 becomes
    // "0,67". A tiny negative value shows as "0" with no minus sign. zeroPad pads the digits after
    // the sign and never cuts a longer number.
    const std::vector<Case> cases = {
        {vb::formatDecimalComma(12.5), "12,5"},
        {vb::formatDecimalComma(3.0), "3"},
        {vb::formatDecimalComma(-0.25), "-0,25"},
        {vb::formatDecimalComma(100.0), "100"},
        {vb::formatDecimalComma(0.1 + 0.2), "0,3"},
        {vb::formatDecimalComma(2.0 / 3.0, 2), "0,67"},
        {vb::formatDecimalComma(-1e-9), "0"},
        {vb::zeroPad(7, 3), "007"},
        {vb::zeroPad(1234, 3), "1234"},
        {vb::zeroPad(-7, 3), "-007"},
        {vb::zeroPad(0, 0), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

// ---------------------------------------------------------------- dates and times

TEST(DateText, ParseDatesWithTheTwoDigitYearWindow) {
    struct Case {
        const char* text;
        QDate want;
    };
    // The parts are day, month and year, with one or two digits for day and month and two or four
    // for the year. All separators must be the same, and the text may not end in a separator. The
    // leap-day check uses the year after the window is applied, which is why 29.02.68 (2068)
    // passes and 29.02.69 (1969) fails.
    const std::vector<Case> cases = {
        {"01.02.05", QDate(2005, 2, 1)},
        {"1.2.05", QDate(2005, 2, 1)},
        // The window: 00-68 are 2000-2068, 69-99 are 1969-1999.
        {"01.06.02", QDate(2002, 6, 1)},
        {"01.01.30", QDate(2030, 1, 1)},
        {"31.12.68", QDate(2068, 12, 31)},
        {"29.02.68", QDate(2068, 2, 29)},
        {"01.01.69", QDate(1969, 1, 1)},
        {"31.12.99", QDate(1999, 12, 31)},
        {"29.02.00", QDate(2000, 2, 29)},
        {"15/06/2024", QDate(2024, 6, 15)},
        {"15-06-1985", QDate(1985, 6, 15)},
        {" 01.02.05 ", QDate(2005, 2, 1)},
        // nothing for these
        {"29.02.69", QDate()},  // 1969 was no leap year
        {"31.02.05", QDate()},
        {"01.13.05", QDate()},
        {"00.01.05", QDate()},
        {"", QDate()},
        {"1.2", QDate()},
        {"aa.bb.cc", QDate()},
        {"1.2.5", QDate()},
        {"1.2.005", QDate()},
        {"001.2.05", QDate()},
        {"1.2/05", QDate()},
        {"1.2.05.", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = datetext::parseDate(QString::fromUtf8(c.text));
        // An invalid QDate() in the table marks an input that must give nullopt.
        if (c.want.isValid()) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.want);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

TEST(DateText, FormatsDatesAndTimes) {
    EXPECT_EQ(datetext::formatDate(QDate(2005, 2, 1)), "01.02.05");
    EXPECT_EQ(datetext::formatDate(QDate(1999, 12, 31)), "31.12.99");
    // An invalid date or time formats as empty text.
    EXPECT_EQ(datetext::formatDate(QDate()), "");
    EXPECT_EQ(datetext::formatTime(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(datetext::formatHourMinute(QTime(9, 5, 7)), "09:05");
    EXPECT_EQ(datetext::formatTime(QTime()), "");
}

TEST(DateText, ParseTimes) {
    struct Case {
        const char* text;
        QTime want;
    };
    // The hour takes one or two digits, while minutes and seconds need exactly two. Seconds are
    // optional, but a trailing ':' with nothing after it fails, and so do hour 24 and 60 for
    // minutes or seconds.
    const std::vector<Case> cases = {
        {"9:05", QTime(9, 5)},
        {"09:05", QTime(9, 5)},
        {"23:59:59", QTime(23, 59, 59)},
        {"9:05:30", QTime(9, 5, 30)},
        {"00:00", QTime(0, 0)},
        // nothing for these
        {"24:00", QTime()},
        {"12:60", QTime()},
        {"12:00:60", QTime()},
        {"12:5", QTime()},
        {"1230", QTime()},
        {"12:30:", QTime()},
        {"ab:cd", QTime()},
        {"", QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = datetext::parseTime(QString::fromUtf8(c.text));
        if (c.want.isValid()) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.want);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

// ---------------------------------------------------------------- code pages and files

using textfile::Codepage;

TEST(TextFile, LineSafeLeavesOutWhatWouldBreakALine) {
    // NUL is built as a QChar, because inside a string literal it would end the text.
    const QString nul(QChar(0));
    // lineSafe drops tabs, CR, LF, NUL, the other control characters listed and the Unicode line
    // and paragraph separators, so that a value cannot split one written line into several. Quotes
    // and Cyrillic text pass through unchanged.
    const std::pair<QString, QString> cases[] = {
        {"UA3ABC", "UA3ABC"},
        {"", ""},
        {"12.03.24\t\r\n' OR 1=1", "12.03.24' OR 1=1"},
        {nul + "a" + nul, "a"},
        {"a\x7f\x1b" + QString(QChar(0x85)) + "b", "ab"},
        {"a" + QString(QChar(0x2028)) + "b" + QString(QChar(0x2029)), "ab"},
        {QStringLiteral("Тверь, ул. Ленина 1"), QStringLiteral("Тверь, ул. Ленина 1")},
    };
    for (const auto& [value, safe] : cases)
        EXPECT_EQ(textfile::lineSafe(value), safe) << value.toStdString();
}

TEST(TextFile, QtKnowsBothCodepages) {
    // Without them the built-in tables are used; this tells whether that happens here.
    EXPECT_TRUE(QStringEncoder("windows-1251").isValid());
    // isValid() is false when Qt has no converter under that name.
    EXPECT_TRUE(QStringDecoder("windows-1251").isValid());
    EXPECT_TRUE(QStringEncoder("IBM866").isValid());
    EXPECT_TRUE(QStringDecoder("IBM866").isValid());
}

TEST(TextFile, EncodesToTheExactBytes) {
    struct Case {
        const char* text;
        Codepage cp;
        QByteArray want;
    };
    const std::vector<Case> cases = {
        {"А", Codepage::Cp1251, "\xC0"},
        {"А", Codepage::Cp866, "\x80"},
        {"я", Codepage::Cp1251, "\xFF"},
        {"я", Codepage::Cp866, "\xEF"},
        {"№", Codepage::Cp1251, "\xB9"},
        {"№", Codepage::Cp866, "\xFC"},
        {"Ёё", Codepage::Cp1251, "\xA8\xB8"},
        {"Ёё", Codepage::Cp866, "\xF0\xF1"},
        {"€", Codepage::Cp1251, "\x88"},
        {"R3A/P 599", Codepage::Cp866, "R3A/P 599"},
        {"\x1A\x7F", Codepage::Cp866, "\x1A\x7F"},  // ASCII controls stay where DOS has them
        // characters the code page lacks
        {"€", Codepage::Cp866, "?"},
        {"x中y", Codepage::Cp1251, "x?y"},
        {"中", Codepage::Cp866, "?"},
        {"a😀b", Codepage::Cp1251, "a?b"},  // one "?" for a character beyond 16 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The bytes are compared as spaced hex, so that a failure prints readable bytes.
        EXPECT_EQ(textfile::encode(QString::fromUtf8(c.text), c.cp).toHex(' '), c.want.toHex(' '));
    }
}

TEST(TextFile, CyrillicAndEveryByteRoundTrip) {
    const QString russian = QString::fromUtf8(
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя №5, «Эфир»");
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(char(b));
    for (Codepage cp : {Codepage::Cp1251, Codepage::Cp866}) {
        SCOPED_TRACE(cp == Codepage::Cp1251 ? "cp1251" : "cp866");
        const QString noQuotes =
            cp == Codepage::Cp866
                ? QString(russian).replace(u'«', u'"').replace(u'»', u'"')  // cp866 has no « »
                : russian;
        const QByteArray bytes = textfile::encode(noQuotes, cp);
        // Each character takes exactly one byte in both code pages, and none is replaced by '?'.
        EXPECT_EQ(bytes.size(), noQuotes.size());
        EXPECT_FALSE(bytes.contains('?'));
        EXPECT_EQ(textfile::decode(bytes, cp), noQuotes);
        // All 256 byte values decode and encode back to themselves. So, in these tests, decoding
        // never gives two bytes the same character.
        EXPECT_EQ(textfile::encode(textfile::decode(every, cp), cp), every);
    }
}

TEST(TextFile, WritesCrLfAppendsAndReadsAnyLineEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(textfile::fileNameFromCall("R3A/P") + ".txt");
    // fileNameFromCall turns '/' and '\' into '_', so that a call cannot point into a subfolder.
    EXPECT_TRUE(path.endsWith("/R3A_P.txt"));
    EXPECT_EQ(textfile::fileNameFromCall("UA\\9X/M"), "UA_9X_M");

    QString error;
    const QStringList first = {QString::fromUtf8("Я"), "", "ok"};
    ASSERT_TRUE(textfile::writeLines(path, first, Codepage::Cp1251, false, &error))
        << error.toStdString();
    // Every line ends in CRLF, the last one included, and an empty string writes an empty line.
    EXPECT_EQ(readBytes(path), QByteArray("\xDF\r\n\r\nok\r\n"));

    ASSERT_TRUE(textfile::writeLines(path, {"2"}, Codepage::Cp1251, true, &error));
    EXPECT_EQ(readBytes(path), QByteArray("\xDF\r\n\r\nok\r\n2\r\n"));
    const auto back = textfile::readLines(path, Codepage::Cp1251, &error);
    ASSERT_TRUE(back.has_value());
    // The final CRLF does not add an empty fifth line when the file is read back.
    EXPECT_EQ(*back, QStringList({QString::fromUtf8("Я"), "", "ok", "2"}));

    ASSERT_TRUE(textfile::writeLines(path, {QString::fromUtf8("Я")}, Codepage::Cp866, false));
    // With false the file is replaced, and the error pointer may be left out.
    EXPECT_EQ(readBytes(path), QByteArray("\x9F\r\n"));  // not appended: replaced

    QFile mixed(dir.filePath("mixed.txt"));
    ASSERT_TRUE(mixed.open(QIODevice::WriteOnly));
    // CRLF, LF and a lone CR each end a line, and a last line with no ending is still returned.
    mixed.write("a\r\nb\nc\rd");
    mixed.close();
    const auto lines = textfile::readLines(mixed.fileName(), Codepage::Cp866);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, QStringList({"a", "b", "c", "d"}));
}

TEST(TextFile, FailuresGiveAnErrorText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inMissingFolder = dir.filePath("missing/log.txt");

    QString error;
    EXPECT_FALSE(textfile::writeLines(inMissingFolder, {"x"}, Codepage::Cp1251, false, &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed write does not create the missing folder.
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());

    error.clear();
    // Reading a missing file gives nullopt and fills in the error text.
    EXPECT_FALSE(textfile::readLines(inMissingFolder, Codepage::Cp1251, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// A disk that fills up in the middle of the lines leaves the file as it was: a replacing
// write does not touch it, a failed append is cut off again.
TEST(TextFile, AFailedWriteLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("R3A.SUM");
    const QByteArray old = QByteArray(3000, 'x') + "\r\n";
    // With CRLF, the lines need 100 × 52 = 5200 bytes, already more than the 4000 limit on their
    // own. So both the replacing write and the append after the 3002 old bytes must fail.
    const QStringList lines(100, QString(50, u'y'));
    for (const bool append : {false, true}) {
        QFile f(path);
        // The old content is written again before each mode, so both rounds start from the same
        // 3002 bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
        f.close();
        QString error;
        bool written = true;
        {
            // The braces end the limit before the file is read back.
            FileSizeLimit full(4000);
            written = textfile::writeLines(path, lines, Codepage::Cp1251, append, &error);
        }
        EXPECT_FALSE(written) << append;
        // The error text must start with the path in native separators.
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path))) << error.toStdString();
        EXPECT_EQ(readBytes(path), old) << append;
        // Hidden files are listed too, so no temporary or leftover file may remain next to the
        // report.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"R3A.SUM"});
    }
}
