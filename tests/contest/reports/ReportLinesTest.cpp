/*
 * Checks the text builders for contest reports against whole expected strings: Cabrillo QSO lines
 * and their frequency field, the Cabrillo header, the fixed-column log line with its header and
 * parser, and the summary sheet. Each test builds LogRow, ReportHeading or SummaryValues values in
 * place and compares the exact output, so column widths and padding are checked to the character.
 * No database or window is involved. The round-trip test links writer and parser by passing one's
 * output straight to the other.
 */
#include <gtest/gtest.h>

#include "ReportLines.h"

using namespace reports;

namespace {

// Takes the nine fields every line test sets, in this order: band, mode, date, time, sent report
// and exchange, call, received report and exchange. The mark and point fields keep whatever a
// default LogRow holds.
LogRow row(const QString& band, const QString& mode, const QString& date, const QString& time,
           const QString& rsts1, const QString& rsts2, const QString& call, const QString& rstr1,
           const QString& rstr2) {
    LogRow r;
    r.bband = band;
    r.ps1 = mode;
    r.ddate = date;
    r.ttime = time;
    r.rsts1 = rsts1;
    r.rsts2 = rsts2;
    r.ccall = call;
    r.rstr1 = rstr1;
    r.rstr2 = rstr2;
    return r;
}

}  // namespace

// The expected strings show these widths: the call takes 13 columns plus a space, a report 3 plus
// a space, an exchange 6 plus a space. A longer value pushes the following columns right instead
// of being cut; only the own call is cut. Dates turn from dd.mm.yy into yyyy-mm-dd, so 99 gives
// 1999 and 24 gives 2024. The time loses its colon, and a one-digit hour is padded, so 7:05 gives
// 0705.
TEST(CabrilloLine, OneLinePerModeWithReportsAndExchangesKeptWhole) {
    struct Case {
        LogRow row;
        QString ownCall;
        QString line;
    };
    const Case cases[] = {
        // CW on 14 MHz: the columns of a two-letter mode.
        {row("14", "CW", "05.03.24", "12:34", "599", "001", "DL1ABC", "599", "14"), "UA3ABC",
         "QSO: 14000 CW 2024-03-05 1234 UA3ABC        599 001    DL1ABC        599 14     "},
        // A serial sent and received as the report from QSO 1000 on stays whole, and moves the
        // rest of the line right; a report shorter than three keeps its column.
        {row("14", "CW", "05.03.24", "12:34", "1000", "16", "DL1ABC", "1234", "14"), "UA3ABC",
         "QSO: 14000 CW 2024-03-05 1234 UA3ABC        1000 16     DL1ABC        1234 14     "},
        {row("14", "CW", "05.03.24", "12:34", "10000", "16", "DL1ABC", "5", "14"), "UA3ABC",
         "QSO: 14000 CW 2024-03-05 1234 UA3ABC        10000 16     DL1ABC        5   14     "},
        // SSB is written "PH"; exchanges longer than six characters stay whole.
        {row("7", "SSB", "31.12.99", "00:00", "59", "005EU012", "OH2AB", "59", "005EU013"),
         "UA3ABC",
         "QSO:  7000 PH 1999-12-31 0000 UA3ABC        59  005EU012 OH2AB         59  005EU013    "
         " "},
        // Any other mode as stored; a date that reads as none as stored, padded; no call gives
        // blanks; the own call cut to 13.
        {row("1296", "RTTY", "99.99.99", "7:05", "599", "1", "", "599", ""), "UA3ABC/MM/QRP1",
         "QSO:  1.2G RTTY 99.99.99   0705 UA3ABC/MM/QRP 599 1                    599      "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cabrilloQsoLine(c.row, c.ownCall), c.line) << c.line.toStdString();
}

// The field is five characters, right-aligned. HF bands are given in kHz with the decimal comma
// read as a point, so 1,8 gives 1800. VHF bands keep their MHz number, 1296 becomes 1.2G, and any
// band not listed, including empty and sat, gives five blanks.
TEST(CabrilloLine, FrequencyFieldByBand) {
    const std::pair<QString, QString> cases[] = {
        {"1,8", " 1800"},  {"3,5", " 3500"}, {"7", " 7000"},   {"14", "14000"},
        {"21", "21000"},   {"28", "28000"},  {"144", "  144"}, {"432", "  432"},
        {"1296", " 1.2G"}, {"sat", "     "}, {"", "     "},    {"10", "     "},
    };
    for (const auto& [band, field] : cases)
        EXPECT_EQ(cabrilloFrequency(band), field) << band.toStdString();
}

// The call, name and three address values come from the heading, and the claimed score is passed
// as text. The call also fills OPERATORS, and with SO in the heading the category line reads
// SINGLE-OP ALL LOW.
TEST(CabrilloHeader, ThirteenLinesFromTheBoxes) {
    const ReportHeading h{"CQ WW", "UA3ABC", "SO", "Ivan", "Lenina 1", "Tver", "Russia"};
    EXPECT_EQ(cabrilloHeader(h, "2200"),
              (QStringList{"START-OF-LOG: 2.0", "ARRL-SECTION: DX", "CONTEST: ARRL-DX-CW",
                           "CALLSIGN: UA3ABC", "CATEGORY: SINGLE-OP ALL LOW", "CLAIMED-SCORE: 2200",
                           "OPERATORS: UA3ABC", "NAME: Ivan", "ADDRESS: Lenina 1", "ADDRESS: Tver",
                           "ADDRESS: Russia", "CLUB: ", "SOAPBOX: This contest was hard work."}));
}

TEST(FixedColumnLog, HeaderByKind) {
    // Only the kind chemp selects the Russian header, which is 80 characters long. Every other
    // kind tried, the empty one included, gets the English header of 85 characters, the width of
    // each log line.
    const QString russian = fixedColumnHeader("chemp");
    EXPECT_EQ(russian,
              "   DATE    UTC  MHZ  CALL         Передан        Пренятый      Зоны  Корр Связи ");
    EXPECT_EQ(russian.size(), 80);
    for (const QString kind : {"", "45", "7", "32"}) {
        EXPECT_EQ(fixedColumnHeader(kind),
                  "   DATE    UTC  MHZ  CALL         RST SEND        RST "
                  "RECEIVE      DXCC  ZONE POINTS ");
        EXPECT_EQ(fixedColumnHeader(kind).size(), 85);
    }
}

TEST(FixedColumnLog, LinesAreEightyFiveColumns) {
    LogRow plain = row("14", "CW", "05.03.24", "12:34", "599", "001", "DL1ABC", "599", "14");
    plain.mult = "DL";
    plain.ps = "14";
    plain.point = "3";
    // With point2 at 0, the ps value sits in its own column. The extra row below has point2 at 5
    // and no ps, and prints 5 three columns further right.
    plain.point2 = "0";  // no extra value: the plain second mark
    // A second mark with an extra value; a call filling its 13 columns; a 1970s date.
    LogRow extra =
        row("3,5", "CW", "01.01.75", "01:02", "599", "005EU012", "RA3ABCDEFGHIJ", "579", "UA3");
    extra.mult = "UA";
    extra.point = "12";
    extra.point2 = "5";
    const std::pair<LogRow, QString> cases[] = {
        {plain,
         "2024-03-05 1234 14   DL1ABC       599 001          599 14           DL    14     3   "},
        {extra,
         "1975-01-01 0102 3,5  RA3ABCDEFGHIJ599 005EU012     579 UA3          UA       5   12  "},
    };
    // Both lines must match exactly and measure 85 characters. A call of exactly 13 characters
    // runs straight into the sent report with no space between them.
    for (const auto& [r, line] : cases) {
        EXPECT_EQ(fixedColumnLine(r), line);
        EXPECT_EQ(fixedColumnLine(r).size(), 85);
    }
}

TEST(FixedColumnLog, LineReadsBackWithTheImportsColumns) {
    LogRow r =
        row("3,5", "CW", "01.01.24", "23:59", "599", "005EU012", "RA3ABCDEFGHIJ", "579", "UA3");
    r.mult = "UA";
    r.point = "12";
    r.point2 = "5";
    // Writing and then parsing gives back the stored formats: a dd.mm.yy date and a time with its
    // colon, although the line itself holds yyyy-mm-dd and hhmm.
    const auto q = parseFixedColumnLine(fixedColumnLine(r));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->ddate, "01.01.24");
    EXPECT_EQ(q->ttime, "23:59");
    EXPECT_EQ(q->bband, "3,5");
    EXPECT_EQ(q->ccall, "RA3ABCDEFGHI");  // a full column loses its last character
    EXPECT_EQ(q->rsts1, "599");
    EXPECT_EQ(q->rsts2, "005EU012");
    EXPECT_EQ(q->rstr1, "579");
    EXPECT_EQ(q->rstr2, "UA3");
    EXPECT_EQ(q->mult, "UA");
    EXPECT_EQ(q->ps, "5");  // the extra value comes back as the second mark
    EXPECT_EQ(q->point, "12");

    // The parser returns an empty optional for an empty or blank line, a date that does not exist
    // such as 30 February, a two-digit year and a year containing a letter.
    for (const QString bad : {"", "          ", "2024-02-30 1200", "24-03-05   1200", "20X4-03-05"})
        EXPECT_FALSE(parseFixedColumnLine(bad)) << bad.toStdString();
}

// Band and total values are cut to their first five characters, so 123456 prints as 12345. The
// Rezult line prints the result values and the claimed total whole. Band rows follow index order
// from 1,8 to 28, so bands[3] is 14 MHz.
TEST(SummarySheet, TwentyLinesWithFiveColumnValues) {
    SummaryValues v;
    for (auto& band : v.bands)
        band = {"0", "0", "0", "0"};
    v.bands[3] = {"3", "300", "20", "123456"};
    v.totals = {"3", "300", "20", "123456"};
    v.resultMults = "300";
    v.resultZones = "20";
    v.resultPoints = "123456";
    v.claimed = "123776";
    v.dateRange = "05.03.24-06.03.24";
    const ReportHeading h{"Чемпионат", "UA3ABC", "SO", "", "Lenina 1", "Tver", "Russia"};
    EXPECT_EQ(summarySheet(h, v), (QStringList{"CONTEST: Чемпионат",
                                               "Date :05.03.24-06.03.24",
                                               "CALLSIGN: UA3ABC",
                                               "CATEGORY: SO",
                                               " ",
                                               "NAME: ",
                                               "ADDRESS: Lenina 1",
                                               "ADDRESS: Tver",
                                               "ADDRESS: Russia",
                                               " ",
                                               "MHz QSOs DXCC Zone Points",
                                               "1,8 0    0    0    0    ",
                                               "3,5 0    0    0    0    ",
                                               "7   0    0    0    0    ",
                                               "14  3    300  20   12345",
                                               "21  0    0    0    0    ",
                                               "28  0    0    0    0    ",
                                               "Total 3    300  20   12345",
                                               "Rezult : (300 + 20) * 123456 = 123776",
                                               "P.S."}));
}
