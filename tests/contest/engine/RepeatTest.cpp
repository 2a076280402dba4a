// The repeat marker under the nine repeat rules, and the partial-call list.
#include <functional>

#include "EngineFixture.h"
#include "TypedAnew.h"

namespace {

using Logged = LoggedQso;

// Builds one logged QSO of UA3AB. The mode marker goes into rstr, which is the value the rules
// compare with defaultReport. The date and time are text in the forms dd.mm.yy and hh:mm.
Logged worked(const char* band, const char* mode, const char* date, const char* time) {
    Logged q;
    q.ccall = "UA3AB";
    q.bband = band;
    q.rstr = mode;
    q.ddate = date;
    q.ttime = time;
    return q;
}

// One row of the marker table: the rule and its two text boxes, the log before typing, the state
// of the entry row, and the marker before and after UA3AB is typed on band 14.
struct RepeatCase {
    const char* what;
    // The cases show what rules 1 to 9 compare. Rule 1 is the band at any date, 2 band and mode, 3
    // band within the interval, 4 band within the round, 5 the mode, 6 round and mode, 7 the round
    // on any band, 8 the interval on any band and mode, and 9 the mode on any band and date. Rules
    // 0 and 12 leave the marker as it was preset, shown or hidden.
    int rule;
    // Minutes as typed into the interval box. The cases with "0" and with "x" expect no marker
    // under rule 3.
    const char* interval;
    // Round length in minutes, as typed. The empty case and the "0" case expect no marker from
    // rules 4 and 7.
    const char* round;
    std::vector<Logged> logged;
    const char* mode;  // mode marker now; the band is "14"
    const char* date;
    const char* time;  // the time box
    bool before;       // marker state before the decision
    // The marker state expected once the call has been typed.
    bool shown;
};

class RepeatTest : public EngineTest {};

TEST_F(RepeatTest, MarkerByRule) {
    // In most cases the date box holds the logged date, so only the rule decides. Under rule 3, an
    // unreadable logged date "1x.03.24" expects no marker, and so does an empty date box.
    const char* today = "10.03.24";
    // Under rule 3 with a 60-minute window: 10:15 against 11:14:30 is 59.5 minutes and marks,
    // while against 11:15:00 it is 60 minutes and does not, so the window stays open only below
    // its length. 23:50 the day before against 00:10 is 20 minutes but stays unmarked. A QSO at
    // 12:00, after the 11:14:30 box, does not count. A box of "10:20" without seconds is still
    // read: 5 minutes after 10:15.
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
    // Under rule 4 with 10-minute rounds, 10:05 and 10:09:59 share a round, while 10:10:00 starts
    // the next one. 10:55 against 11:05 is only 10 minutes apart yet expects no marker, because
    // the rounds are counted from the hour. Each case sets every rule input again.
    for (const RepeatCase& c : cases) {
        // The log is emptied first because the fixture's database still holds the QSOs of the case
        // before.
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        logQsos(c.logged);
        engine.rules.repeatRule = c.rule;
        engine.rules.repeatInterval = c.interval;
        engine.rules.roundLength = c.round;
        engine.rules.defaultReport = c.mode;
        engine.row.txtDate = c.date;
        engine.row.txtTime = c.time;
        // Presetting the marker shows whether a case sets it, clears it or keeps it.
        engine.shown.repeatShown = c.before;
        // Typing the call is what makes the engine decide the marker from the inputs set above.
        type("UA3AB");
        EXPECT_EQ(engine.shown.repeatShown, c.shown) << c.what;
    }
}

// A QSO is logged that the rules could match on band 14. Under every rule from 1 to 9, an empty
// call field must still clear a marker preset to shown.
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
    // UA3AB worked again, on 21 at 09:00, which is earlier in the day than its band-14 QSO.
    Logged other = worked("21", "599", "10.03.24", "09:00");
    // A QSO at 11:00 of the given call, on band 14 with mode 599 unless told otherwise.
    auto call = [](const char* c, const char* band = "14", const char* mode = "599") {
        Logged q = worked(band, mode, "10.03.24", "11:00");
        q.ccall = c;
        return q;
    };
    // UA3AZ is only on 21, UA3AC only with mode 59, and UA3AB is on both bands, so each rule's
    // filter drops a different call.
    logQsos({call("UA3ABC"), call("UA3AB"), call("UA3AA"), call("UA3AZ", "21"),
             call("UA3AC", "14", "59"), call("DL1AB"), other});

    // Rule 1 lists the calls on its band whatever their mode, sorted and each only once, and an
    // empty text lists them all, DL1AB included. Rule 7 adds UA3AZ from 21. Rule 2 drops UA3AC for
    // its mode 59. Rule 9 with marker 59 keeps only UA3AC. A text that no logged call starts with
    // gives an empty list.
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
    // The same log serves every case; only the rule, the marker and the typed text change.
    for (const auto& c : cases) {
        engine.rules.repeatRule = c.rule;
        engine.rules.defaultReport = c.mode;
        type(c.typed);
        EXPECT_EQ(engine.shown.partialCalls, c.list) << c.rule << " " << c.typed;
        // CW memory 4 follows the typed text on every key, whether the call is partial or not.
        EXPECT_EQ(engine.shown.cwMemory4, c.typed);
    }

    // The first entry is current: its QSOs on every band fill the grid, by time of day.
    engine.rules.repeatRule = 1;
    engine.rules.defaultReport = "599";
    // The whole call is typed, so it becomes current and, under rule 1 with its band-14 QSO, is
    // marked as a repeat.
    type("UA3AB");
    EXPECT_EQ(engine.shown.currentCall, "UA3AB");
    EXPECT_TRUE(engine.shown.repeatShown);
    ASSERT_EQ(engine.shown.grid.size(), 2u);
    EXPECT_EQ(engine.shown.grid[0].ttime, "09:00");
    EXPECT_EQ(engine.shown.grid[0].bband, "21");
    EXPECT_EQ(engine.shown.grid[1].ttime, "11:00");

    // A partial text makes the first list entry current. The marker stays off, and the grid shows
    // only UA3AA's single QSO.
    type("UA3");
    EXPECT_EQ(engine.shown.currentCall, "UA3AA");
    EXPECT_FALSE(engine.shown.repeatShown);
    ASSERT_EQ(engine.shown.grid.size(), 1u);
    EXPECT_EQ(engine.shown.grid[0].ccall, "UA3AA");

    // A click on a list entry moves the grid to that call, while the call field keeps the typed
    // "UA3".
    engine.DBList1_Click("UA3ABC");
    ASSERT_EQ(engine.shown.grid.size(), 1u);
    EXPECT_EQ(engine.shown.grid[0].ccall, "UA3ABC");
    EXPECT_EQ(engine.row.txtWwod[0], "UA3");

    // No logged call matches, so the grid is emptied instead of keeping UA3AA.
    type("K1ABC");
    EXPECT_TRUE(engine.shown.grid.empty());
}

// Everything the entry row shows of a call: the marker, the exchange, the marks, the points,
// the extra value, the country and the lists beside the row.
QString decided(const KorvanEngine& e) {
    // Each grid row becomes "call band", joined by commas in the last section.
    QStringList grid;
    for (const korvan::ContestQso& q : e.shown.grid)
        grid << q.ccall + u' ' + q.bband;
    const auto& f = e.row.txtWwod;
    // Sections 0 to 5 are the marker word or "-" followed by fields 2, 5, 6, 7 and 8. These six
    // are what the change test compares.
    return QStringList{e.shown.repeatShown ? "ПОВТОР" : "-",
                       f[2],
                       f[5],
                       f[6],
                       f[7],
                       f[8],
                       e.shown.country,
                       e.shown.callMarked ? "marked" : "",
                       e.shown.partialCalls.join(u','),
                       e.shown.currentCall,
                       grid.join(u',')}
        .join(u'|');
}

// Whatever changes under a call in the call field, the row shows and Enter stores what the same
// call typed anew after the change shows and stores.
TEST_F(RepeatTest, ACallIsDecidedAgainWhenItsRulesOrTheLogChange) {
    // An OK prefix row, so that an unmarked OK2B01 shows "OK" in field 5.
    setPrefixRows({{"OK", "CZECH REP", "EU", "28", "15", "OK"}});
    // A catalogue name for codeOfName to look up. Under its code 76, an unmarked row expects 3 in
    // field 7 where the start rules give 1.
    exec("dbrezultat.mdb", "INSERT INTO tblNazwanie (Nazwanie, code) VALUES ('Field Day', 76)");
    // OK2B01 on the given band, mode and time, on the date the entry row shows.
    const auto qso = [](const char* band, const char* mode, const char* time) {
        Logged q = worked(band, mode, "10.03.24", time);
        q.ccall = "OK2B01";
        return q;
    };
    // Check boxes 0..8 of the conditions panel: only "Виду модуляции".
    const std::array<bool, 9> byModeOnly{false, true, false, false, true};
    using Change = std::function<void(KorvanEngine&)>;
    // A row marked as a repeat expects fields 5 and 6 empty and 0 in fields 7 and 8. An unmarked
    // row expects "OK" and 1 in field 7. Under rule 4, 11:11 and 11:14:30 share a 10-minute round,
    // but with 3-minute rounds they fall in 11:09 to 11:12 and 11:12 to 11:15. Under rule 3, 14.5
    // minutes is outside an interval of 10.
    const struct {
        const char* what;
        int rule;
        std::vector<Logged> logged;
        const char* before;  // the marker the call is typed with
        Change change;
        // The row once the change has decided the call: marker|2|5|6|7|8.
        const char* after;
    } cases[] = {
        {"band button, repeats per band",
         1,
         {qso("14", "599", "11:00")},
         "ПОВТОР",
         [](KorvanEngine& e) { e.cmbBand_GotFocus(4); },
         "-||OK||1|0"},
        {"mode button, repeats per band and mode",
         2,
         {qso("14", "599", "11:00")},
         "ПОВТОР",
         [](KorvanEngine& e) { e.cmbMod_Click(); },
         "-||OK||1|0"},
        {"repeat rule check box",
         1,
         {qso("21", "599", "11:00")},
         "-",
         [&](KorvanEngine& e) { e.wyborusl(byModeOnly); },
         "ПОВТОР||||0|0"},
        {"contest code of the conditions panel's name",
         1,
         {qso("21", "599", "11:00")},
         "-",
         [](KorvanEngine& e) { e.codeOfName("Field Day"); },
         "-||OK||3|0"},
        {"repeat interval box",
         3,
         {qso("14", "599", "11:00")},
         "ПОВТОР",
         [](KorvanEngine& e) { e.txtXX_Change(0, "10"); },
         "-||OK||1|0"},
        {"round length box",
         4,
         {qso("14", "599", "11:11")},
         "ПОВТОР",
         [](KorvanEngine& e) { e.txtXX_Change(1, "3"); },
         "-||OK||1|0"},
        {"log cleared",
         1,
         {qso("14", "599", "11:00")},
         "ПОВТОР",
         [this](KorvanEngine& e) {
             // The rows are deleted on the test's own connection; contestLogCleared then tells the
             // engine the log was emptied.
             exec("dbcontest.mdb", "DELETE FROM tbllog");
             e.contestLogCleared();
         },
         "-||OK||1|0"},
        {"another program's store, window activated",
         1,
         {},
         "-",
         [&](KorvanEngine& e) {
             // The QSO is written behind the engine's back, as another program would write it.
             // Form_Activate is the event that has to pick it up.
             logQsos({qso("14", "599", "11:00")});
             e.Form_Activate();
         },
         "ПОВТОР||||0|0"},
        {"another program's store, half-second check",
         1,
         {},
         "-",
         [&](KorvanEngine& e) {
             logQsos({qso("14", "599", "11:00")});
             // The same write, picked up by the periodic check instead of by window activation.
             e.qsonrCheck();
         },
         "ПОВТОР||||0|0"},
    };
    // Each case runs twice, through run below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the row shows after the change and the row Enter stores; `anew`: the call is
        // typed again after the change.
        const auto run = [&](bool anew) -> CallOutcome {
            // Both runs start from the case's own log, emptied first.
            exec("dbcontest.mdb", "DELETE FROM tbllog");
            logQsos(c.logged);
            // A fresh engine for each run, so nothing from the other run's typing carries over.
            KorvanEngine e{tables.log(),
                           tables.prefixes(),
                           tables.regions(),
                           tables.bandMap(),
                           tables.catalogue(),
                           dialogs,
                           clock};
            // The code the engine takes from the catalogue at start is cleared, so only the Field
            // Day case sets one.
            e.rules.contestCode.clear();
            e.rules.repeatRule = c.rule;
            e.station.ownCallTag = QStringLiteral("ABC");
            // The same date as the logged QSOs, and a time 14.5 minutes after 11:00, which the
            // interval and round cases rely on.
            e.row.txtDate = QStringLiteral("10.03.24");
            e.row.txtTime = QStringLiteral("11:14:30");
            e.Form_Activate();
            // Key by key, as the operator types it.
            const auto typeCall = [&] {
                const QString call = QStringLiteral("OK2B01");
                // Each prefix, O, OK, OK2 and so on, goes into field 0 before a key release with
                // code 65. The engine thus sees every partial call as well as the whole call.
                for (qsizetype n = 1; n <= call.size(); ++n) {
                    e.row.txtWwod[0] = call.left(n);
                    e.txtWwod_KeyUp(0, 65);
                }
            };
            typeCall();
            // Checks the case's starting marker before the change.
            EXPECT_EQ(e.shown.repeatShown, c.before == std::string("ПОВТОР"));
            c.change(e);
            if (anew) {
                // 75 is the key code of K. A one-letter text replaces the whole call before the
                // call is typed again.
                e.row.txtWwod[0] = QStringLiteral("K");  // typed over the selected call
                e.txtWwod_KeyUp(0, 75);
                typeCall();
            }
            // Taken before Enter, since a store empties the row.
            const QString line = decided(e);
            // 53 is the key code of "5", released after the exchange has been set.
            e.row.txtWwod[2] = QStringLiteral("5");
            e.txtWwod_KeyUp(2, 53);
            int key = 13;
            // Enter in field 2 must store the row.
            EXPECT_EQ(e.txtWwod_KeyPress(2, key), KorvanEngine::KeyResult::Stored);
            // The newest row by id, as call, band, marker, exchange, mark, ps and both point
            // columns, joined by "|".
            const QStringList stored =
                column("dbcontest.mdb",
                       "SELECT ccall || '|' || bband || '|' || rstr || '|' || rstr2 || '|' || mult "
                       "|| '|' || ps || '|' || point || '|' || point2 FROM tbllog "
                       "ORDER BY id DESC LIMIT 1");
            // Both texts are returned as std::string for expectSameAsTypedAnew.
            return {line.toStdString(), stored.value(0).toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        // Only the marker and fields 2, 5, 6, 7 and 8 are checked against the case's expected row.
        EXPECT_EQ(QString::fromStdString(line).section(u'|', 0, 5).toStdString(), c.after);
        // The stored row starts with the whole call, so Enter stored OK2B01 and not a partial
        // call.
        EXPECT_EQ(stored.substr(0, 6), "OK2B01");
    }
    // None of the cases raised a message, whether by a change, a key or a store.
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
