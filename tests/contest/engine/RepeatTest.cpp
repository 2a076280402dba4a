// The repeat marker under the nine repeat rules, and the partial-call list.
#include "EngineFixture.h"

namespace {

using Logged = LoggedQso;

Logged worked(const char* band, const char* mode, const char* date, const char* time) {
    Logged q;
    q.ccall = "UA3AB";
    q.bband = band;
    q.rstr = mode;
    q.ddate = date;
    q.ttime = time;
    return q;
}

struct RepeatCase {
    const char* what;
    int rule;
    const char* interval;
    const char* round;
    std::vector<Logged> logged;
    const char* mode;  // mode marker now; the band is "14"
    const char* date;
    const char* time;  // the time box
    bool before;       // marker state before the decision
    bool shown;
};

class RepeatTest : public EngineTest {};

TEST_F(RepeatTest, MarkerByRule) {
    const char* today = "10.03.24";
    const RepeatCase cases[] = {
        {"1: other band only",
         1,
         "60",
         "10",
         {worked("21", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"1: on the band",
         1,
         "60",
         "10",
         {worked("14", "599", "01.01.24", "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"2: same mode",
         2,
         "60",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"2: other mode",
         2,
         "60",
         "10",
         {worked("14", "599", today, "11:00")},
         "59",
         today,
         "11:14:30",
         false,
         false},
        {"3: 59 minutes ago",
         3,
         "60",
         "10",
         {worked("14", "599", today, "10:15")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"3: 60 minutes ago",
         3,
         "60",
         "10",
         {worked("14", "599", today, "10:15")},
         "599",
         today,
         "11:15:00",
         false,
         false},
        {"3: yesterday",
         3,
         "60",
         "10",
         {worked("14", "599", "09.03.24", "23:50")},
         "599",
         today,
         "00:10:00",
         false,
         false},
        {"3: later today",
         3,
         "60",
         "10",
         {worked("14", "599", today, "12:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"3: other band",
         3,
         "60",
         "10",
         {worked("21", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"3: logged date unreadable",
         3,
         "60",
         "10",
         {worked("14", "599", "1x.03.24", "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"3: date box unreadable",
         3,
         "60",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         "",
         "11:14:30",
         false,
         false},
        {"3: interval 0",
         3,
         "0",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"3: interval not a number",
         3,
         "x",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"3: typed time",
         3,
         "60",
         "10",
         {worked("14", "599", today, "10:15")},
         "599",
         today,
         "10:20",
         false,
         true},
        {"4: same round",
         4,
         "60",
         "10",
         {worked("14", "599", today, "10:05")},
         "599",
         today,
         "10:09:59",
         false,
         true},
        {"4: next round",
         4,
         "60",
         "10",
         {worked("14", "599", today, "10:05")},
         "599",
         today,
         "10:10:00",
         false,
         false},
        {"4: other hour",
         4,
         "60",
         "10",
         {worked("14", "599", today, "10:55")},
         "599",
         today,
         "11:05:00",
         false,
         false},
        {"4: empty round length",
         4,
         "60",
         "",
         {worked("14", "599", today, "10:05")},
         "599",
         today,
         "10:09:00",
         false,
         false},
        {"4: round length 0",
         4,
         "60",
         "0",
         {worked("14", "599", today, "10:05")},
         "599",
         today,
         "10:09:00",
         false,
         false},
        {"5: other mode only",
         5,
         "60",
         "10",
         {worked("14", "59", today, "11:00")},
         "599",
         today,
         "11:14:30",
         true,
         false},
        {"5: same mode",
         5,
         "60",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"6: same round, mode",
         6,
         "60",
         "10",
         {worked("14", "599", today, "11:11")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"6: same round, other mode",
         6,
         "60",
         "10",
         {worked("14", "599", today, "11:11")},
         "59",
         today,
         "11:14:30",
         false,
         false},
        {"7: same round, other band",
         7,
         "60",
         "10",
         {worked("21", "599", today, "11:11")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"7: empty round length",
         7,
         "60",
         "",
         {worked("21", "599", today, "11:11")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"8: other band, 30 minutes",
         8,
         "60",
         "10",
         {worked("21", "59", today, "10:44")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"8: 60 minutes",
         8,
         "60",
         "10",
         {worked("21", "599", today, "10:14")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"9: other band, same mode",
         9,
         "60",
         "10",
         {worked("21", "599", "01.01.24", "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         true},
        {"9: other mode",
         9,
         "60",
         "10",
         {worked("14", "59", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
        {"other rule keeps shown", 0, "60", "10", {}, "599", today, "11:14:30", true, true},
        {"other rule keeps hidden",
         12,
         "60",
         "10",
         {worked("14", "599", today, "11:00")},
         "599",
         today,
         "11:14:30",
         false,
         false},
    };
    for (const RepeatCase& c : cases) {
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        logQsos(c.logged);
        engine.rules.repeatRule = c.rule;
        engine.rules.repeatInterval = c.interval;
        engine.rules.roundLength = c.round;
        engine.rules.defaultReport = c.mode;
        engine.row.txtDate = c.date;
        engine.row.txtTime = c.time;
        engine.shown.repeatShown = c.before;
        type("UA3AB");
        EXPECT_EQ(engine.shown.repeatShown, c.shown) << c.what;
    }
}

TEST_F(RepeatTest, EmptyCallHidesTheMarker) {
    logQsos({worked("14", "599", "10.03.24", "11:00")});
    for (int rule = 1; rule <= 9; ++rule) {
        engine.rules.repeatRule = rule;
        engine.shown.repeatShown = true;
        type("");
        EXPECT_FALSE(engine.shown.repeatShown) << rule;
    }
}

TEST_F(RepeatTest, PartialCallList) {
    Logged other = worked("21", "599", "10.03.24", "09:00");
    auto call = [](const char* c, const char* band = "14", const char* mode = "599") {
        Logged q = worked(band, mode, "10.03.24", "11:00");
        q.ccall = c;
        return q;
    };
    logQsos({call("UA3ABC"), call("UA3AB"), call("UA3AA"), call("UA3AZ", "21"),
             call("UA3AC", "14", "59"), call("DL1AB"), other});

    const struct {
        int rule;
        const char* mode;
        const char* typed;
        QStringList list;
    } cases[] = {
        {1, "599", "UA3", {"UA3AA", "UA3AB", "UA3ABC", "UA3AC"}},
        {1, "599", "", {"DL1AB", "UA3AA", "UA3AB", "UA3ABC", "UA3AC"}},
        {7, "599", "UA3", {"UA3AA", "UA3AB", "UA3ABC", "UA3AC", "UA3AZ"}},
        {2, "599", "UA3", {"UA3AA", "UA3AB", "UA3ABC"}},
        {9, "59", "UA3", {"UA3AC"}},
        {1, "599", "K1ABC", {}},
    };
    for (const auto& c : cases) {
        engine.rules.repeatRule = c.rule;
        engine.rules.defaultReport = c.mode;
        type(c.typed);
        EXPECT_EQ(engine.shown.partialCalls, c.list) << c.rule << " " << c.typed;
        EXPECT_EQ(engine.shown.cwMemory4, c.typed);
    }

    // The first entry is current: its QSOs on every band fill the grid, by time of day.
    engine.rules.repeatRule = 1;
    engine.rules.defaultReport = "599";
    type("UA3AB");
    EXPECT_EQ(engine.shown.currentCall, "UA3AB");
    EXPECT_TRUE(engine.shown.repeatShown);
    ASSERT_EQ(engine.shown.grid.size(), 2u);
    EXPECT_EQ(engine.shown.grid[0].ttime, "09:00");
    EXPECT_EQ(engine.shown.grid[0].bband, "21");
    EXPECT_EQ(engine.shown.grid[1].ttime, "11:00");

    type("UA3");
    EXPECT_EQ(engine.shown.currentCall, "UA3AA");
    EXPECT_FALSE(engine.shown.repeatShown);
    ASSERT_EQ(engine.shown.grid.size(), 1u);
    EXPECT_EQ(engine.shown.grid[0].ccall, "UA3AA");

    engine.DBList1_Click("UA3ABC");
    ASSERT_EQ(engine.shown.grid.size(), 1u);
    EXPECT_EQ(engine.shown.grid[0].ccall, "UA3ABC");
    EXPECT_EQ(engine.row.txtWwod[0], "UA3");

    type("K1ABC");
    EXPECT_TRUE(engine.shown.grid.empty());
}

}  // namespace
