// The worked-before rules on a small contest log: the repeat and time-window decisions of every
// key family, the newness of both marks per scope, the lists and the log grid, and the plans of
// the questions a key release asks.
#include <QSqlQuery>

#include "ProgramFolder.h"
#include "SqliteContestTotals.h"
#include "SqliteWorkedBeforeLog.h"
#include "StatementCache.h"
#include "WorkedBefore.h"
#include "db/Database.h"

namespace {

using quenta::CallScope;
using quenta::MarkField;
using quenta::MarkScope;
using quenta::SqliteWorkedBeforeLog;

class WorkedBeforeTest : public ProgramFolderTest {
protected:
    WorkedBeforeTest() {
        const struct {
            const char* call;
            const char* key;
            const char* band;
            const char* marker;  // rstr and rsts: "599" CW, "59" SSB
            const char* time;
            const char* mult = "";
            const char* ps = "";
        } rows[] = {
            {"DL1AA", "CQWW", "14", "599", "10:00", "DL", "14"},
            {"DL1AA", "cqww", "14", "59", "10:20"},
            {"DL1AB", "cqww", "14", "599", "10:05"},
            {"DL1AA", "cqww", "7", "599", "09:00", "DL"},
            {"LY1AA", "bal", "7", "599", "10:00"},
            {"PA3AA", "hol", "14", "599", "10:00"},
            {"SP3AA", "sp", "14", "599", "10:00"},
            {"W1AA", "arrl10", "14", "599", "10:00"},
            {"UR3AA", "ukr", "14", "599", "10:00"},
            {"I1AA", "ari", "14", "599", "10:00"},
            {"UA3AB", "chemp", "14", "599", "10:55"},
            {"UA3AB", "chemp", "7", "599", "09:00"},
            {"UA3ABC", "chemp", "14", "599", "11:10"},
            {"ES1AA", "es", "14", "599", "10:10"},
            {"ES5ABC", "ES", "14", "599", "10:10"},
            {"LZ1AA", "lzo", "7", "599", "12:00"},
            {"UA3A", "lzo", "14", "599", "11:00"},
            {"UA3AB", "lzo", "14", "599", "11:55"},
            {"LZ2BB", "lzo", "7", "599", "23:50"},
            {"R3A", "raem", "14", "599", "10:10"},
            {"R3A", "raem", "7", "599", "08:10"},
            {"R3A", "raem", "21", "599", "09:10"},
            {"K1AA", "wpx", "7", "599", "10:00", "K1"},
            {"K1AA", "tops", "7", "599", "10:00", "K1"},
            {"VK2AA", "vkzl", "14", "599", "10:00", "VK"},
        };
        for (const auto& r : rows)
            exec("dbcontest.mdb",
                 "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, ttime, mult, ps, ddate, "
                 "point, ps1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '10.03.24', '1', 'CW')",
                 {r.call, r.key, r.band, r.marker, r.marker, r.time, r.mult, r.ps});
    }

    // One key release as the call box runs it, with the mark "DL" and the points "5" shown
    // before: "marker|points|first mark|bonus", "s" for what is left as it was, "-" for a
    // hidden marker; "+grid" when the log grid is asked to show the call.
    QString release(const char* key, const char* band, const char* report, const char* call,
                    const char* time) {
        quenta::WwodInput in{key, band, report, call};
        const quenta::WwodResult wwod = quenta::WWOD(in, log);
        EXPECT_FALSE(wwod.readFailed);
        quenta::RepeatDecision d = quenta::timeWindowRule({key, call, time, wwod.callTimes});
        if (!quenta::hasTimeWindow(key))
            d = quenta::repeatCheck(key, call, wwod.DBList1Text);
        const auto shown = [](const std::optional<QString>& box) {
            return box ? *box : QStringLiteral("s");
        };
        QString marker = QStringLiteral("s");
        if (d.txtrepitVisible)
            marker = *d.txtrepitVisible ? d.txtrepit : QStringLiteral("-");
        QString text = marker + u'|' + shown(d.txtpoint) + u'|' + shown(d.txtmult) + u'|' +
                       shown(wwod.txtpoint2);
        if (d.runListHandler)
            text += QStringLiteral("+grid");
        return text;
    }

    QString plan(const SqliteWorkedBeforeLog::Statement& s) {
        QSqlQuery q = runQuery("dbcontest.mdb", "EXPLAIN QUERY PLAN " + s.sql, s.values);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(" | ");
    }

    korvan::StatementCache cache{database("dbcontest.mdb")};
    SqliteWorkedBeforeLog log{cache};
};

TEST_F(WorkedBeforeTest, RepeatsAndTimeWindowsByKeyFamily) {
    const struct {
        const char* key;
        const char* band;
        const char* report;
        const char* call;
        const char* time;
        const char* want;
    } cases[] = {
        // By band; the key is compared without case, another contest's QSO does not count.
        {"cqww", "14", "599", "DL1AA", "12:00:00", "Повтор|s||s+grid"},
        {"cqww", "21", "599", "DL1AA", "12:00:00", "-|s|s|s"},
        {"cqww", "14", "599", "DL1A", "12:00:00", "-|s|s|s"},
        {"cqww", "14", "599", "", "12:00:00", "s|s|s|s"},
        {"wpx", "14", "599", "DL1AA", "12:00:00", "-|s|s|s"},
        // By mode over all bands.
        {"bal", "3,5", "599", "LY1AA", "12:00:00", "Повтор|s||s+grid"},
        {"bal", "7", "59", "LY1AA", "12:00:00", "-|s|s|s"},
        // Same clock hour on this band; the first QSO with a station earns the bonus.
        {"chemp", "14", "599", "UA3AB", "10:58:00", "Рано|0||"},
        {"chemp", "14", "599", "UA3AB", "11:02:00", "-|s|s|"},
        {"chemp", "21", "599", "UA3AB", "10:58:00", "-|s|s|"},
        {"chemp", "14", "599", "UA3AC", "10:58:00", "-|s|s|10"},
        // A longer call worked within the hour is another station.
        {"chemp", "14", "599", "UA3AB", "11:12:00", "-|s|s|"},
        {"chemp", "14", "599", "UA3AB", "", "-|s|s|"},
        {"ES", "14", "599", "ES1AA", "10:40:00", "Рано|0||"},
        {"ES", "14", "599", "ES1AA", "11:00:00", "-|s|s|"},
        {"ES", "21", "599", "ES1AA", "10:40:00", "-|s|s|10"},
        {"ES", "14", "599", "ES5AB", "10:40:00", "-|s|s|10"},
        // Same clock hour on any band.
        {"raem", "7", "599", "R3A", "10:50:00", "Рано|0||s"},
        {"raem", "7", "599", "R3A", "11:01:00", "-|s|s|s"},
        // 30 minutes on any band; a QSO before midnight counts as less.
        {"lzo", "14", "599", "LZ1AA", "12:29:59", "Рано|0||s+grid"},
        {"lzo", "14", "599", "LZ1AA", "12:30:00", "-|s|s|s"},
        {"lzo", "14", "599", "UA3A", "12:00:00", "-|s|s|s"},
        {"lzo", "14", "599", "UA3AB", "12:00:00", "Рано|0||s+grid"},
        {"lzo", "7", "599", "LZ2BB", "00:10:00", "Рано|0||s+grid"},
        {"lzo", "14", "599", "LZ1AA", "", "-|s|s|s"},
        {"lzo", "14", "599", "LZ1AA", "1x:29:00", "-|s|s|s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(release(c.key, c.band, c.report, c.call, c.time).toStdString(), c.want)
            << c.key << " " << c.call << " on " << c.band << " " << c.report << " at " << c.time;
    EXPECT_EQ(cache.takeError().toStdString(), "");
}

// The stored mode marker is compared with the default report of the mode, whatever report
// was received.
TEST_F(WorkedBeforeTest, FiveReportKeysRepeatByBandAndMode) {
    const struct {
        const char* key;
        const char* call;
    } keys[] = {
        {"hol", "PA3AA"}, {"sp", "SP3AA"}, {"arrl10", "W1AA"}, {"ukr", "UR3AA"}, {"ari", "I1AA"}};
    for (const auto& k : keys) {
        EXPECT_EQ(release(k.key, "14", "599", k.call, "12:00:00").toStdString(), "Повтор|s||s+grid")
            << k.key;
        EXPECT_EQ(release(k.key, "14", "59", k.call, "12:00:00").toStdString(), "-|s|s|s") << k.key;
        EXPECT_EQ(release(k.key, "21", "599", k.call, "12:00:00").toStdString(), "-|s|s|s")
            << k.key;
    }
}

TEST_F(WorkedBeforeTest, MarksAreNewPerScope) {
    const struct {
        const char* key;
        const char* band;
        const char* sent;
        MarkField field;
        const char* candidate;
        const char* want;
    } cases[] = {
        {"cqww", "14", "599", MarkField::First, "DL", ""},
        {"cqww", "21", "599", MarkField::First, "DL", "DL"},
        {"cqww", "14", "599", MarkField::First, "dl", ""},
        {"cqww", "14", "599", MarkField::First, "", ""},
        {"wpx", "14", "599", MarkField::First, "K1", ""},
        {"tops", "28", "599", MarkField::First, "K1", ""},
        {"ari", "7", "599", MarkField::First, "K1", "K1"},
        {"vkzl", "21", "599", MarkField::First, "VK", ""},
        {"vkzl", "14", "59", MarkField::First, "VK", "VK"},
        {"cqww", "14", "599", MarkField::Second, "14", ""},
        {"cqww", "21", "599", MarkField::Second, "14", "14"},
        {"wpx", "14", "599", MarkField::Second, "14", "14"},
        {"cqww", "14", "599", MarkField::Second, "DL", "DL"},
    };
    for (const auto& c : cases) {
        const quenta::MarkInput in{c.key, c.band, c.sent, c.candidate};
        const std::optional<QString> mark =
            c.field == MarkField::First ? quenta::multnew(in, log) : quenta::multnew2(in, log);
        ASSERT_TRUE(mark.has_value());
        EXPECT_EQ(mark->toStdString(), c.want)
            << c.key << " " << c.candidate << " on " << c.band << " sent " << c.sent;
    }
    EXPECT_EQ(cache.takeError().toStdString(), "");
}

TEST_F(WorkedBeforeTest, ListsShowTheirRowsAndTheGridTheCall) {
    // Each call once, in order; the typed text is no pattern.
    quenta::WwodResult r = quenta::WWOD({"cqww", "14", "599", "DL"}, log);
    EXPECT_EQ(r.DBList1, QStringList({"DL1AA", "DL1AB"}));
    EXPECT_EQ(r.DBList1Text, "DL1AA");
    EXPECT_FALSE(r.DBGrid1.has_value());
    EXPECT_TRUE(quenta::WWOD({"cqww", "14", "599", "D_"}, log).DBList1.isEmpty());
    EXPECT_TRUE(quenta::WWOD({"cqww", "14", "599", "%"}, log).DBList1.isEmpty());

    // "chemp" lists the call once per QSO over all bands.
    r = quenta::WWOD({"chemp", "21", "599", "UA3AB"}, log);
    EXPECT_EQ(r.DBList1, QStringList({"UA3AB", "UA3AB"}));
    ASSERT_TRUE(r.DBGrid1.has_value());
    EXPECT_TRUE(r.DBGrid1->empty());

    // The time list shows its first rows; the time window still sees every row of the call.
    quenta::WwodInput in{"raem", "14", "599", "R3A"};
    in.limit = 2;
    r = quenta::WWOD(in, log);
    ASSERT_TRUE(r.DBGrid1.has_value());
    EXPECT_EQ(*r.DBGrid1, (std::vector<quenta::TimeRow>{{"R3A", "08:10"}, {"R3A", "09:10"}}));
    EXPECT_EQ(r.callTimes.size(), 3u);
    EXPECT_EQ(quenta::timeWindowRule({"raem", "R3A", "10:30:00", r.callTimes}).txtrepit, "Рано");

    // The grid shows this contest's QSOs of the listed call, or of the typed call.
    std::optional<std::vector<quenta::LogGridRow>> grid =
        quenta::listHandler("cqww", "", "DL1AA", log);
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->size(), 3u);
    EXPECT_EQ(grid->at(0).bband, "14");
    EXPECT_EQ(grid->at(0).mult, "DL");
    EXPECT_EQ(grid->at(2).ttime, "09:00");
    EXPECT_EQ(grid->at(2).ps1, "CW");
    grid = quenta::listHandler("lzo", "UA3AB", "UA3A", log);
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->size(), 1u);
    EXPECT_EQ(grid->at(0).ttime, "11:55");
    EXPECT_EQ(cache.takeError().toStdString(), "");
}

TEST_F(WorkedBeforeTest, UnreadableLogKeepsTheBoxes) {
    korvan::StatementCache closed(QSqlDatabase(), QStringLiteral("dbcontest.mdb"),
                                  QStringLiteral("locked"));
    SqliteWorkedBeforeLog unreadable(closed);
    const quenta::WwodResult r = quenta::WWOD({"ES", "14", "599", "ES1AA"}, unreadable);
    EXPECT_TRUE(r.readFailed);
    EXPECT_FALSE(r.txtpoint2.has_value());
    EXPECT_FALSE(r.DBGrid1.has_value());
    EXPECT_FALSE(quenta::multnew({"cqww", "14", "599", "DL"}, unreadable).has_value());
    EXPECT_FALSE(closed.takeError().isEmpty());
}

// Every question of a key release seeks an index with the contest key first, or the mark's own
// index, and reads its rows in the order it gives them; the indexes of the kept totals, which
// also begin with the contest key, never tempt the planner into walking a whole contest.
TEST_F(WorkedBeforeTest, KeyReleaseQuestionsSeekAnIndex) {
    using S = SqliteWorkedBeforeLog;
    {
        quenta::SqliteContestTotals totals(db::open(dir(), "dbcontest.mdb"));
        QString error;
        ASSERT_TRUE(totals.keepTotals(&error)) << error.toStdString();
    }
    const QString band = "quenta_tbllog_band_calls";
    const QString call = "quenta_tbllog_calls";
    const struct {
        SqliteWorkedBeforeLog::Statement statement;
        QString want;
    } cases[] = {
        {S::callsStatement({"cqww", "DL", false, "14", std::nullopt}, 200),
         "SEARCH tbllog USING COVERING INDEX " + band +
             " (ps2=? AND bband=? AND ccall>? AND "
             "ccall<?)"},
        {S::callsStatement({"hol", "PA", false, "14", "599"}, 200),
         "SEARCH tbllog USING COVERING INDEX " + band +
             " (ps2=? AND bband=? AND ccall>? AND "
             "ccall<?)"},
        {S::callsStatement({"bal", "LY", false, std::nullopt, "599"}, 200),
         "SEARCH tbllog USING COVERING INDEX " + call + " (ps2=? AND ccall>? AND ccall<?)"},
        {S::callsStatement({"chemp", "UA3AB", true, std::nullopt, std::nullopt}, 200),
         "SEARCH tbllog USING COVERING INDEX " + call + " (ps2=? AND ccall=?)"},
        {S::timesStatement({"ES", "ES", false, "14", std::nullopt}, 200),
         "SEARCH tbllog USING COVERING INDEX " + band +
             " (ps2=? AND bband=? AND ccall>? AND "
             "ccall<?)"},
        {S::timesStatement({"ES", "ES1AA", true, "14", std::nullopt}, -1),
         "SEARCH tbllog USING COVERING INDEX " + band + " (ps2=? AND bband=? AND ccall=?)"},
        {S::timesStatement({"lzo", "LZ", false, std::nullopt, std::nullopt}, 200),
         "SEARCH tbllog USING COVERING INDEX " + call + " (ps2=? AND ccall>? AND ccall<?)"},
        {S::timesStatement({"lzo", "LZ1AA", true, std::nullopt, std::nullopt}, -1),
         "SEARCH tbllog USING COVERING INDEX " + call + " (ps2=? AND ccall=?)"},
        {S::markedStatement({MarkField::First, "cqww", "DL", "14", std::nullopt}),
         "SEARCH tbllog USING COVERING INDEX quenta_tbllog_first_marks "
         "(ps2=? AND mult=? AND bband=?)"},
        {S::markedStatement({MarkField::First, "wpx", "K1", std::nullopt, std::nullopt}),
         "SEARCH tbllog USING COVERING INDEX quenta_tbllog_first_marks (ps2=? AND mult=?)"},
        {S::markedStatement({MarkField::First, "vkzl", "VK", std::nullopt, "599"}),
         "SEARCH tbllog USING INDEX quenta_tbllog_first_marks (ps2=? AND mult=?)"},
        {S::markedStatement({MarkField::Second, "cqww", "14", "14", std::nullopt}),
         "SEARCH tbllog USING COVERING INDEX quenta_tbllog_second_marks "
         "(ps2=? AND ps=? AND bband=?)"},
        {S::logGridStatement("cqww", "DL1AA"), "SEARCH tbllog USING INDEX " + call +
                                                   " (ps2=? AND ccall=?) | USE TEMP B-TREE FOR "
                                                   "ORDER BY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plan(c.statement).toStdString(), c.want.toStdString())
            << c.statement.sql.toStdString();
}

}  // namespace
