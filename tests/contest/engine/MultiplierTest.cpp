// Multiplier marks: the kinds by their scope, the rules of single contests, the worked list, the
// call box's colour and the emptying for a repeat.
#include "RulesFixture.h"

namespace {

// Tests the engine's multiplier step, MULTY, which writes the marks in entry fields 5 and 6 of the
// current row from the mark kind, the contest code, the band and the analysed prefixes and
// exchange, measured against the log the constructor builds. Every case goes through run: it sets
// the inputs and calls markFields before MULTY, so an expected "s" shows that a field was left
// alone and an empty text shows that it was cleared. Further tests check three things: that kind
// 18 writes the R-150-S entity back into the analysis, that the shown worked list follows the
// value being scored, and that callMarked is decided before a repeat or an empty call clears the
// marks.
class MultiplierTest : public RulesTest {
protected:
    MultiplierTest() {
        // Each row is a call and a band, then the marks kept in fields 5 and 6, as the cases show:
        // DL1AA's "DL" makes country DL worked on 14, and its "K1" makes prefix K1 worked there.
        // The JA1AA and UA2AA rows add a time and a date for the hour and date rules. The band
        // "3,5" is written with a decimal comma.
        logRows({
            {"DL1AA", "14", "DL", "K1"},
            {"UA3AA", "21", "3A", "MA"},
            {"UA3BB", "14", "UA"},
            {"UA9WA", "14", "", "UA9W"},
            {"JA1AA", "7", "3", "", "599", "11:05", "09.03.24"},  // zone 3 in hour 11
            {"UA2AA", "7", "", "2", "599", "11:00", "11.03.24"},  // area 2, a day later
            {"OH1AA", "14", "OH", "1"},
            {"ON4AA", "14", "ON4", "WV"},
            {"W1AW", "14", "NY"},
            {"CT1AA", "14", "", "LI"},
            {"DL2AA", "3,5", "JN"},
        });
    }

    // One run of the rules on a call of the analysis given; fields 5 and 6 start as "s".
    void run(int kind, const QString& code, const QString& band, const QString& wpx,
             const QString& dxcc, const QString& regionPrefix, const QString& regionCode,
             const QString& exchange, const QString& time, const QString& date) {
        // The tables give kinds as plain numbers, so they are cast here.
        engine.rules.multKind = korvan::MultKind(kind);
        engine.rules.contestCode = code;
        setBand(band);
        // The call is set to a non-empty text so that the empty-call path stays out of the marking
        // cases. ColourAndRepeat clears it to reach that path.
        engine.row.txtWwod[0] = QStringLiteral("T1EST");
        // Cleared so that analysis fields this method does not set, and any value MULTY wrote in
        // the previous case, start empty. Kind 18, for example, rewrites dxccPrefix.
        engine.analysis = {};
        engine.analysis.dxccPrefix = dxcc;
        engine.analysis.wpxPrefix = wpx;
        engine.analysis.regionPrefix = regionPrefix;
        engine.analysis.regionCode = regionCode;
        engine.row.txtWwod[2] = exchange;
        engine.row.txtTime = time;
        engine.row.txtDate = date;
        // All inputs must be in place before the fields are marked and MULTY reads them.
        markFields();
        engine.MULTY();
    }
};

// One row of the marking table. The default time and date fall in hour 11, like JA1AA's 11:05
// entry but one day after it. So "7: zone in this hour" finds zone 3 already worked. Set to
// 12:00:00, the same zone counts as new again.
struct MultCase {
    const char* what;
    int kind;
    const char* code;
    const char* band;
    const char* wpx;
    const char* dxcc;
    const char* regionPrefix;
    const char* regionCode;
    const char* exchange;
    const char* want;  // "f5|f6"; "s" is left as it was
    const char* time = "11:14:30";
    const char* date = "10.03.24";
};

TEST_F(MultiplierTest, MarksByKindAndContest) {
    // Kind 4 has no mark of its own, so the contest-code rows use it to show what each code adds.
    // Worked examples: kind 3 with code 30 keeps "170" of "1701". Kind 14 clears field 6 when the
    // exchange has fewer than three characters. Kind 19 reads the last two characters of the
    // exchange: "5NY" gives NY, which W1AW already has; "59A" gives new 9A; "599" ends in a digit
    // and is left alone.
    const MultCase cases[] = {
        // Country on the band.
        {"0: worked on the band", 0, "", "14", "DL1", "DL", "", "", "", "|s"},
        {"0: other band", 0, "", "21", "DL1", "DL", "", "", "", "DL|s"},
        {"5: new country", 5, "", "14", "F5", "F", "", "", "", "F|s"},
        {"0: no country", 0, "", "14", "", "", "", "", "", "|s"},
        // Prefix on the band or in the log.
        {"1: on the band", 1, "", "14", "K1", "K", "", "", "", "s|"},
        {"1: other band", 1, "", "21", "K1", "K", "", "", "", "s|K1"},
        {"13: any band", 13, "", "21", "K1", "K", "", "", "", "s|"},
        {"13: new", 13, "", "21", "K2", "K", "", "", "", "s|K2"},
        // The exchange on the band.
        {"3: on the band", 3, "", "21", "", "", "", "", "MA", "s|"},
        {"3: other band", 3, "", "14", "", "", "", "", "MA", "s|MA"},
        {"9: zone", 9, "", "14", "", "", "", "", "29", "s|29"},
        {"3, code 30: first three", 3, "30", "14", "", "", "", "", "1701", "s|170"},
        {"3, code 30: two characters", 3, "30", "14", "", "", "", "", "17", "s|17"},
        {"14: first three", 14, "", "14", "", "", "", "", "1234", "s|123"},
        {"14: short exchange empties", 14, "", "14", "", "", "", "", "12", "s|"},
        // R-150-S entities.
        {"15: entity in the log", 15, "", "21", "", "UA9", "9W", "", "", "s|"},
        {"15: plain UA", 15, "", "21", "", "UA", "3A", "", "", "s|UA"},
        {"18: entity on another band", 18, "", "21", "", "UA9", "9W", "", "", "s|UA9W"},
        {"18: entity on the band", 18, "", "14", "", "UA9", "9W", "", "", "s|"},
        // Region and country, region prefix.
        {"16: new region of a worked country", 16, "", "14", "", "UA", "3A", "MA", "", "|MA"},
        {"16: worked region of a new country", 16, "", "21", "", "UA", "3A", "MA", "", "UA|"},
        {"17: region in the log", 17, "", "14", "", "UA", "3A", "", "", "|s"},
        {"17: new region", 17, "", "14", "", "UA", "6A", "", "", "6A|s"},
        {"17: region prefix 0 is none", 17, "", "14", "", "UA", "0", "", "", "|s"},
        // State at the end of the exchange.
        {"19: worked state", 19, "", "14", "", "K", "", "", "5NY", "|s"},
        {"19: new", 19, "", "14", "", "K", "", "", "59A", "9A|s"},
        {"19: ends in a digit", 19, "", "14", "", "K", "", "", "599", "s|s"},
        {"19: too short", 19, "", "14", "", "K", "", "", "NY", "s|s"},
        {"4: no mark of its own", 4, "", "14", "DL1", "DL", "", "", "DL", "s|s"},
        // Zone per clock hour, on any band and day.
        {"7: zone in this hour", 4, "7", "21", "", "", "", "", "3", "|s"},
        {"7: next hour", 4, "7", "21", "", "", "", "", "3", "3|s", "12:00:00"},
        {"9: other zone", 4, "9", "21", "", "", "", "", "4", "4|s"},
        {"12: empty exchange", 4, "12", "21", "", "", "", "", "", "s|s"},
        // Russian regions once in the log.
        {"45: region in the log", 4, "45", "14", "", "UA", "3A", "", "", "|s"},
        {"45: new region", 4, "45", "14", "", "UA", "6A", "", "", "6A|s"},
        {"45: region prefix 0 is none", 4, "45", "14", "", "UA", "0", "", "", "s|s"},
        {"132: area dated later", 4, "132", "14", "", "", "", "", "2", "s|"},
        {"132: area on its own date", 4, "132", "14", "", "", "", "", "2", "s|2", "11:14:30",
         "11.03.24"},
        {"132: new region and area", 4, "132", "14", "", "UA", "6A", "", "5", "6A|5"},
        {"132: region prefix 0 is none", 4, "132", "14", "", "UA", "0", "", "", "s|s"},
        // Finland: country in the log, call area in the log.
        {"50: worked country and area", 4, "50", "21", "OH1", "OH", "", "", "", "|"},
        {"50: new area", 4, "50", "21", "OH3", "OH", "", "", "", "|3"},
        {"50: prefix of two characters", 4, "50", "21", "OH", "OH", "", "", "", "|s"},
        {"50: other country", 4, "50", "21", "SM5", "SM", "", "", "", "SM|s"},
        // Belgium: prefix and province of ON on the band, European countries on the band.
        {"6: ON, both worked", 4, "6", "14", "ON4", "ON", "", "", "59WV", "|"},
        {"6: ON, other band", 4, "6", "21", "ON4", "ON", "", "", "59WV", "ON4|WV"},
        {"6: European, worked", 4, "6", "14", "DL1", "DL", "", "", "", "|s"},
        {"6: European, other band", 4, "6", "21", "DL1", "DL", "", "", "", "DL|s"},
        {"6: not European", 4, "6", "14", "K1", "K", "", "", "", "s|s"},
        // Countries with districts of their own.
        {"14: Hungarian county", 5, "14", "14", "HA5", "HA", "", "", "BP", "HA|BP"},
        {"14: other station", 5, "14", "14", "DL1", "DL", "", "", "BP", "|s"},
        {"66: YU prefix", 9, "66", "14", "YU1", "YU", "", "", "28", "YU1|28"},
        {"66: other country", 9, "66", "14", "DL1", "DL", "", "", "28", "|28"},
        {"71: Italian province", 4, "71", "14", "I1", "I", "", "", "MI", "s|MI"},
        {"71: other country", 4, "71", "14", "DL1", "DL", "", "", "MI", "|s"},
        {"77: Portuguese district", 0, "77", "14", "CT1", "CT", "", "", "LI", "CT|"},
        {"77: other country", 0, "77", "21", "DL1", "DL", "", "", "LI", "DL|s"},
        // Locator fields once in the log.
        {"135: worked field", 4, "135", "14", "", "", "", "", "JN58", "|s"},
        {"135: new field", 4, "135", "14", "", "", "", "", "KO85", "KO|s"},
        {"135: one character", 4, "135", "14", "", "", "", "", "J", "s|s"},
    };
    // All cases share the log from the constructor, and run resets the rules, the band, the
    // analysis and the row before each case.
    for (const MultCase& c : cases) {
        run(c.kind, c.code, c.band, c.wpx, c.dxcc, c.regionPrefix, c.regionCode, c.exchange, c.time,
            c.date);
        // Joining the two fields with "|" checks both in one comparison, and c.what names the
        // failing row.
        EXPECT_EQ(engine.row.txtWwod[5] + u'|' + engine.row.txtWwod[6], QString(c.want)) << c.what;
    }
}

// Kind 18 joins dxcc UA9 with region prefix 9W into the entity UA9W inside the analysis itself.
// Kind 0, given the same inputs, keeps UA9.
TEST_F(MultiplierTest, R150EntityStaysInTheAnalysis) {
    run(18, "", "21", "", "UA9", "9W", "", "", "11:14:30", "10.03.24");
    EXPECT_EQ(engine.analysis.dxccPrefix, "UA9W");
    run(0, "", "21", "", "UA9", "9W", "", "", "11:14:30", "10.03.24");
    EXPECT_EQ(engine.analysis.dxccPrefix, "UA9");
}

// The two extra rows put K2 on 14 and K3 on 21. So the prefix "K" lists K1 and K2 but not K3,
// which is on another band. Kind 3 lists the field-6 marks of every band-14 row, including "1"
// from OH1AA, "WV" from ON4AA and "LI" from CT1AA.
TEST_F(MultiplierTest, WorkedListFollowsTheValue) {
    logRows({{"K2AA", "14", "", "K2"}, {"K2BB", "21", "", "K3"}});
    const struct {
        int kind;
        const char* code;
        const char* wpx;
        const char* exchange;
        QStringList list;
    } cases[] = {
        {1, "", "K", "", {"K1", "K2"}},  // the band's marks that begin with the prefix
        {13, "", "K2", "", {"K2"}},
        {3, "", "", "", {"1", "K1", "K2", "LI", "UA9W", "WV"}},  // every mark of the band
        {16, "", "", "W", {"WV"}},
        {5, "14", "", "U", {"UA9W"}},  // code 14 lists for every station
    };
    for (const auto& c : cases) {
        // The list is seeded with "stale" so that a kind which builds a list has to replace it
        // rather than add to it.
        engine.shown.workedList = {"stale"};
        run(c.kind, c.code, "14", c.wpx, "DL", "", "", c.exchange, "11:14:30", "10.03.24");
        EXPECT_EQ(engine.shown.workedList, c.list) << c.kind << " " << c.code;
    }
    // Kinds without a list leave it alone.
    run(0, "", "14", "", "DL", "", "", "", "11:14:30", "10.03.24");
    // Kind 0 does not touch the list, so it still holds {"UA9W"} from the last table case.
    EXPECT_EQ(engine.shown.workedList, QStringList{"UA9W"});
}

TEST_F(MultiplierTest, ColourAndRepeat) {
    const struct {
        const char* what;
        const char* dxcc;
        bool repeat;
        bool emptyCall;
        bool marked;
        const char* want;  // "f5|f6|f7|f8"
    } cases[] = {
        {"new country", "F", false, false, true, "F||s|s"},
        {"worked country", "DL", false, false, false, "||s|s"},
        // The colour is decided before a repeat empties the marks.
        {"repeat of a new country", "F", true, false, true, "||0|s"},
        {"repeat of a worked country", "DL", true, false, false, "||0|s"},
        {"empty call", "F", false, true, true, "||0|s"},
    };
    for (const auto& c : cases) {
        // The first run computes the marks. The row is then changed and scored again, which shows
        // how a repeat or an empty call treats marks that already exist.
        run(0, "", "14", "", c.dxcc, "", "", "", "11:14:30", "10.03.24");
        engine.shown.repeatShown = c.repeat;
        if (c.emptyCall)
            engine.row.txtWwod[0].clear();
        markFields();
        // Kind 0 never writes field 6, so clearing it here makes "" its expected value in every
        // row. A repeat or an empty call clears field 5 and sets field 7 to "0".
        engine.row.txtWwod[6].clear();
        engine.MULTY();
        EXPECT_EQ(fields(), QString(c.want)) << c.what;
        EXPECT_EQ(engine.shown.callMarked, c.marked) << c.what;
    }
    // A second mark colours the call too.
    run(1, "", "21", "K1", "K", "", "", "", "11:14:30", "10.03.24");
    // Kind 1 writes only field 6, here with K1 as new on band 21, so field 5 keeps its "s".
    EXPECT_EQ(engine.row.txtWwod[5], "s");
    EXPECT_TRUE(engine.shown.callMarked);
    // With field 5 emptied, only field 6's K1 can mark the call on the second pass.
    engine.row.txtWwod[5].clear();
    engine.MULTY();
    EXPECT_TRUE(engine.shown.callMarked);
}

}  // namespace
