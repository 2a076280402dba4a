// QSO points by contest key: one table over every key's rule, and the hourly check of "chemp"
// against a small contest log. A box that POINTS leaves as it is reads "s".
#include <QSqlQuery>

#include "Points.h"
#include "ProgramFolder.h"
#include "SqliteChempHourLog.h"
#include "SqliteContestTotals.h"
#include "StatementCache.h"

namespace {

using quenta::PointsBoxes;
using quenta::PointsInput;

// "points|first mark|second mark", and "|marker" when the repeat marker was written.
QString boxes(const PointsBoxes& out) {
    // The lambda maps an unset box to "s", so "s" in a want column means POINTS left that box
    // alone, while an empty part means it set the box to empty text. For example "0||s" is points
    // "0", first mark set to "", second mark untouched.
    const auto shown = [](const std::optional<QString>& box) {
        return box ? *box : QStringLiteral("s");
    };
    // The three boxes are joined in every case, so each text has at least two bars; a fourth part
    // follows only when txtrepit holds a value.
    QString text = shown(out.txtpoint) + u'|' + shown(out.txtmult) + u'|' + shown(out.txtmult2);
    if (out.txtrepit)
        text += u'|' + *out.txtrepit;
    return text;
}

// Counts the reads, so the table shows that only "chemp" reads the log.
class CountingLog final : public quenta::ChempHourLog {
public:
    // Answers false for any call, contest and hour, so a rule that read the log would get an
    // answer; the test only counts how often this is asked.
    std::optional<bool> receivedInHour(const QString&, const QString&, const QString&) override {
        ++reads;
        return false;
    }
    // Starts at zero and grows by one per receivedInHour call; the table test reads it once after
    // its loop.
    int reads = 0;
};

// Every row goes through POINTS with one shared log, and the boxes text is compared with want. On
// a mismatch the message names the key, call, continent, prefix, band and received exchange.
TEST(PointsTest, EveryKeysRule) {
    const struct {
        const char* key;
        const char* call;
        const char* continent;
        const char* prefix;
        const char* band;
        const char* want;
        // Defaults for the fields a six-string row leaves out. Aggregate order means a row that
        // sets a later field must also spell out every field before it, as the "ea" rows do to
        // reach country.
        const char* mode = "CW";
        const char* report = "599";
        const char* exchange = "";
        const char* sent = "001";
        // Goes to fixedPart. The "iaru" rows test their received exchange against this "29": DL1AA
        // with "29" scores 1 and with "28" scores 3.
        const char* fixed = "29";
        const char* country = "";
    } cases[] = {
        {"aa", "JA1AA", "AS", "JA", "sat", "1|s|s"},
        {"aa", "JA1AA", "AS", "JA", "1,8", "3|s|s"},
        {"aa", "DL1AA", "EU", "DL", "3,5", "0||s"},
        {"agcw", "DL1AA", "EU", "DL", "14", "1|s|s"},
        {"ari", "UA3AA", "EU", "UA", "14", "0|s|s"},
        {"ari", "IS0AA", "EU", "IS", "14", "10|s|s"},
        {"arrl10", "W1AW", "NA", "K", "28", "4|s|s"},
        {"arrl10", "W1AW/N", "NA", "K", "28", "8|s|s", "SSB", "59"},
        {"arrl10", "VE1AA/T", "NA", "VE", "28", "2|s|s", "SSB", "59"},
        {"bal", "LY1AA", "EU", "LY", "7", "10|s|s"},
        {"bal", "DL1AA", "EU", "DL", "7", "1|s|s"},
        {"cq160", "UA3AA", "EU", "UA", "1,8", "2|s|s"},
        {"cq160", "UA9AA", "AS", "UA9", "1,8", "10|s|s"},
        {"cq160", "W1AW/MM", "NA", "K", "1,8", "5||"},
        {"cq160", "/MM", "NA", "K", "1,8", "10|s|s"},
        {"cqm", "W1AW", "NA", "K", "14", "3|s|s"},
        {"cqm", "UA3AA", "EU", "UA", "14", "1|s|s"},
        {"cqww", "DL1AA", "EU", "DL", "14", "1|s|s"},
        {"cqww", "UA3AA", "EU", "UA", "14", "0|s|s"},
        {"cro", "W1AW", "NA", "K", "3,5", "6|s|s"},
        {"cro", "9A1AA", "EU", "9A", "7", "10|s|s"},
        {"cro", "9A1AA", "EU", "9A", "28", "6|s|s"},
        {"ea", "EA1AA", "EU", "EA", "14", "1|s|s", "CW", "599", "", "001", "", "SPAIN"},
        {"ea", "CT1AA", "EU", "CT", "14", "0|s|s", "CW", "599", "", "001", "", "PORTUGAL"},
        {"ES", "ES1AA", "EU", "ES", "3,5", "2|s|s"},
        {"ES", "ES1AA", "EU", "ES", "3,5", "1|s|s", "SSB", "59"},
        {"ES", "OH1AA", "EU", "OH", "3,5", "0|s|s"},
        {"euhf", "DL1AA", "EU", "DL", "14", "2|s|s"},
        {"euhf", "DL1AA", "EU", "DL", "14", "1|s|s", "SSB", "59"},
        {"euhf", "W1AW", "NA", "K", "14", "0|s|s"},
        {"fd", "G/P", "EU", "G", "14", "2|s|s"},
        {"fd", "DL1AA/P", "EU", "DL", "14", "4|s|s"},
        {"fd", "W1AW/A", "NA", "K", "14", "6|s|s"},
        {"HA", "HA1AA", "EU", "HA", "14", "6|s|s"},
        {"HA", "DL1AA", "EU", "DL", "14", "0|s|s"},
        {"HA", "W1AW", "NA", "K", "14", "3|s|s"},
        {"hel", "HB9AA", "EU", "HB", "14", "3|s|s"},
        {"hel", "DL1AA", "EU", "DL", "14", "0|s|s"},
        {"hol", "PA1AA", "EU", "PA", "1,8", "2|s|s"},
        {"hol", "PA1AA", "EU", "PA", "14", "1|s|s"},
        {"iaru", "DL1AA", "EU", "DL", "14", "s|s|s"},
        {"iaru", "W1AW", "NA", "K", "14", "1|s|s", "CW", "599", "R1"},
        {"iaru", "DL1AA", "EU", "DL", "14", "1|s|s", "CW", "599", "29"},
        {"iaru", "W1AW", "NA", "K", "14", "5|s|s", "CW", "599", "29"},
        {"iaru", "DL1AA", "EU", "DL", "14", "3|s|s", "CW", "599", "28"},
        {"jid", "JA1AA", "AS", "JA", "1,8", "4|s|s"},
        {"jid", "JA1AA", "AS", "JA", "28", "2|s|s"},
        {"jid", "JA1AA", "AS", "JA", "21", "1|s|s"},
        {"jid", "JA1AA", "AS", "JA", "sat", "s|s|s"},
        {"jid", "DL1AA", "EU", "DL", "14", "s|s|s"},
        {"kcj", "JA1AA", "AS", "JA", "14", "1|s|s"},
        {"kcj", "DL1AA", "EU", "DL", "14", "s|s|s"},
        {"lzd", "LZ1AA", "EU", "LZ", "14", "6|s|s"},
        {"lzd", "W1AW", "NA", "K", "14", "3|s|s"},
        {"lzo", "UA3AA", "EU", "UA", "3,5", "1|s|s"},
        {"lzo", "DL1AA", "EU", "DL", "3,5", "2|s|s"},
        {"marc", "DL1AA", "EU", "DL", "14", "1|s|s"},
        {"ok", "OM1AA", "EU", "OM", "14", "1|s|s"},
        {"ok", "DL1AA", "EU", "DL", "14", "0||s"},
        {"pacc", "PA1AA", "EU", "PA", "14", "1|s|s"},
        {"pacc", "DL1AA", "EU", "DL", "14", "0||s"},
        {"ref", "W1AW", "NA", "K", "14", "3|s|s"},
        {"rsgb", "", "EU", "G", "14", "s|s|s"},
        {"rsgb", "M0AAA", "EU", "G", "14", "3|s|s"},
        {"rsgb", "EA1AA", "EU", "EA", "14", "0|s|s"},
        {"rudx", "UA2AA", "EU", "UA2", "14", "2|s|s"},
        {"rudx", "W1AW", "NA", "K", "14", "5|s|s"},
        {"sp", "SP1AA", "EU", "SP", "14", "3|s|s"},
        {"sp", "DL1AA", "EU", "DL", "14", "0|s|s"},
        {"toec", "DL1AA", "EU", "DL", "14", "1|s|s"},
        {"tops", "DL1AA", "EU", "DL", "3,5", "2|s|s", "CW", "599", "1234"},
        {"tops", "DL1AA", "EU", "DL", "3,5", "4|s|s", "CW", "599", "12345"},
        {"tops", "UA3AA", "EU", "UA", "3,5", "1|s|s"},
        {"tops", "W1AW", "NA", "K", "3,5", "8|s|s", "CW", "599", "12345"},
        {"ukr", "UR5AA", "EU", "UR", "14", "10|s|s"},
        {"ukr", "W1AW", "NA", "K", "14", "3|s|"},
        {"vkzl", "VK2AA", "OC", "VK", "3,5", "10|s|s"},
        {"vkzl", "VK2AA", "OC", "VK", "28", "3|s|s"},
        {"vkzl", "VK2AA", "OC", "VK", "1,8", "s|s|s"},
        {"vkzl", "JA1AA", "AS", "JA", "14", "0||s"},
        {"wae", "W1AW", "NA", "K", "14", "1|s|s"},
        {"wae", "DL1AA", "EU", "DL", "14", "0|s|s"},
        {"wag", "DL1AA", "EU", "DL", "14", "3|s|s"},
        {"wag", "F5AA", "EU", "F", "14", "0||s"},
        {"wpx", "W1AW", "NA", "K", "3,5", "6|s|s"},
        {"wpx", "UA3AA", "EU", "UA", "7", "1|s|s"},
        {"wpx", "W1AW", "NA", "K", "21", "3|s|s"},
        {"wwg", "DL1AA/M", "EU", "DL", "14", "3|s|s"},
        {"wwg", "DL1A/MM", "EU", "DL", "14", "3|s|s"},
        {"wwg", "DL/M", "EU", "DL", "14", "1|s|s"},
        {"yo", "YO3AA", "EU", "YO", "14", "8|s|s"},
        {"yo", "UA3AA", "EU", "UA", "14", "0|s|s"},
        {"yo", "W1AW", "NA", "K", "14", "4|s|s"},
        {"yu", "YU1AA", "EU", "YU", "14", "1|s|s", "CW", "599", "001"},
        {"yu", "W1AW", "NA", "K", "14", "5|s|s", "CW", "599", "005"},
        // Scored elsewhere, or no contest chosen; keys are compared with their case.
        {"raem", "RAEM", "EU", "UA", "14", "s|s|s"},
        {"sac", "OH1AA", "EU", "OH", "14", "s|s|s"},
        {"uba", "ON4AA", "EU", "ON", "14", "s|s|s"},
        {"iota", "G3AA", "EU", "G", "14", "s|s|s", "CW", "599", "EU005"},
        {"hi hi", "DL1AA", "EU", "DL", "14", "s|s|s"},
        {"ha", "HA1AA", "EU", "HA", "14", "s|s|s"},
    };
    // One log serves the whole table, so reads is the sum over all rows. No row uses the key
    // "chemp".
    CountingLog log;
    for (const auto& c : cases) {
        PointsInput in;
        in.key = c.key;
        in.band = c.band;
        in.analysis.continent = c.continent;
        in.analysis.entityPrefix = c.prefix;
        in.analysis.country = c.country;
        in.txtcall = c.call;
        in.mode = c.mode;
        in.lblrstr = c.report;
        in.txtrstr = c.exchange;
        in.txtrsts = c.sent;
        in.fixedPart = c.fixed;
        // The same time is set for every row, so no row's result can change with the clock.
        in.txttime = QStringLiteral("13:00:00");
        // toStdString lets gtest print both texts when they differ.
        EXPECT_EQ(boxes(quenta::POINTS(in, log)).toStdString(), c.want)
            << c.key << " " << c.call << " " << c.continent << " " << c.prefix << " on " << c.band
            << " [" << c.exchange << "]";
    }
    // Zero shows that no key in the table reached the hour log.
    EXPECT_EQ(log.reads, 0);
}

// The received value of "chemp" is a first multiplier once per clock hour; the log's key is
// compared without case and the time box's text is no pattern.
class ChempTest : public ProgramFolderTest {
protected:
    // Seeds tbllog with four QSOs of UA3AA. Two are in hour 13 under "chemp" and "CHEMP", one is a
    // second before hour 13, and one is a "wpx" QSO in hour 13. Key, received value and time go to
    // ps2, rstr1 and ttime.
    ChempTest() {
        const struct {
            const char* key;
            const char* received;
            const char* time;
        } rows[] = {
            {"chemp", "5", "13:10:00"},
            {"CHEMP", "3", "13:20:00"},
            {"chemp", "4", "12:59:59"},
            {"wpx", "1", "13:05:00"},
        };
        // Bound in order key, received, time to the three placeholders; ccall is the same literal
        // for every row.
        for (const auto& r : rows)
            exec("dbcontest.mdb",
                 "INSERT INTO tbllog (ccall, ps2, rstr1, ttime) VALUES ('UA3AA', ?, ?, ?)",
                 {r.key, r.received, r.time});
    }

    // Fills only the key, the received value (lblrstr) and the time box. Every other PointsInput
    // field keeps its default.
    QString score(quenta::ChempHourLog& log, const QString& received, const QString& time) {
        PointsInput in;
        in.key = QStringLiteral("chemp");
        in.lblrstr = received;
        in.txttime = time;
        return boxes(quenta::POINTS(in, log));
    }
};

TEST_F(ChempTest, HourlyMarkPointsAndInvalidValues) {
    korvan::StatementCache cache(database("dbcontest.mdb"));
    quenta::SqliteChempHourLog log(cache);
    // Against the seeded rows: "5" at 13:45 gets an empty first mark because 5 was taken at 13:10,
    // but "100" at 14:00:01 in a new hour. "3" gets an empty mark from the "CHEMP" row. "4" at
    // 13:00 gets "100" because the 4 was at 12:59:59. "1" gets "100" because its hour-13 row is
    // "wpx". "1_" and "%" are not treated as wildcards.
    const struct {
        const char* received;
        const char* time;
        const char* want;
    } cases[] = {
        {"5", "13:45:00", "15||s"},
        {"5", "14:00:01", "15|100|s"},
        {"3", "13:59:59", "11||s"},
        {"4", "13:00:00", "13|100|s"},
        {"1", "13:30:00", "10|100|s"},
        {"2", "13:30:00", "10|100|s"},
        {"5", "1_:00:00", "15|100|s"},
        {"5", "%", "15|100|s"},
        {"599", "13:00:00", "s|100|s|Неверно"},
        {"6", "14:00:00", "s|100|s|Неверно"},
        {"0", "14:00:00", "s|100|s"},
        {"10", "14:00:00", "s|100|s"},
        {"", "13:00:00", "s|s|s"},
    };
    // For values 1 to 5 the points are set (10, 10, 11, 13, 15). For "599" and "6" they stay
    // untouched and the marker reads "Неверно". For "0" and "10" they stay untouched with no
    // marker. An empty value leaves every box alone.
    for (const auto& c : cases)
        EXPECT_EQ(score(log, c.received, c.time).toStdString(), c.want)
            << c.received << " " << c.time;
    // An empty error shows that none of the thirteen lookups failed in the cache.
    EXPECT_EQ(cache.takeError().toStdString(), "");
}

TEST_F(ChempTest, UnreadableLogLeavesTheMark) {
    korvan::StatementCache cache(QSqlDatabase(), QStringLiteral("dbcontest.mdb"),
                                 QStringLiteral("locked"));
    // The cache has no open database behind it, so the hour lookup fails.
    quenta::SqliteChempHourLog log(cache);
    // On a failed lookup the points are still scored, but the first mark stays untouched instead
    // of becoming "100" or "".
    EXPECT_EQ(score(log, "5", "13:00:00").toStdString(), "15|s|s");
    // The failure is kept in the cache and read back through takeError.
    EXPECT_FALSE(cache.takeError().isEmpty());
}

// One seek of the log's index, however many QSOs the contest has.
TEST_F(ChempTest, SeeksTheIndex) {
    {
        // keepTotals runs on the contest file before the plan is asked for. The expected plan
        // names the covering index quenta_tbllog_received, and the error text is printed if
        // keepTotals fails.
        quenta::SqliteContestTotals built(database("dbcontest.mdb"));
        QString error;
        ASSERT_TRUE(built.keepTotals(&error)) << error.toStdString();
    }
    // Prefixes kQuery with EXPLAIN QUERY PLAN and binds the key, the received value and the hour
    // text "13%".
    QSqlQuery q =
        runQuery("dbcontest.mdb", "EXPLAIN QUERY PLAN " + quenta::SqliteChempHourLog::kQuery,
                 {"chemp", "5", "13%"});
    // Column 3 of each SQLite plan row is its detail text; the rows are joined with " | ".
    QStringList plan;
    while (q.next())
        plan << q.value(3).toString();
    // A single SEARCH line and no SCAN: ps2 and rstr1 match by equality, and ttime is bounded on
    // both sides, so only the entries of one hour are read.
    EXPECT_EQ(plan.join(" | "),
              "SEARCH tbllog USING COVERING INDEX quenta_tbllog_received "
              "(ps2=? AND rstr1=? AND ttime>? AND ttime<?)");
}

}  // namespace
