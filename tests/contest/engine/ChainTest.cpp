// The key-release chain with the multiplier and point rules: its order where it matters, a call
// replaced in the call field, and storing the rules' results again.
#include "RulesFixture.h"

namespace {

class ChainTest : public RulesTest {
protected:
    ChainTest() {
        setPrefixRows({
            {"JA", "JAPAN", "AS", "45", "25", "JA"},
            {"DL", "GERMANY", "EU", "28", "14", "DL"},
            {"K", "USA", "NA", "8", "5", "K"},
        });
        engine.rules.multKind = korvan::MultKind::None;
    }

    QStringList stored(const char* column) {
        return this->column("dbcontest.mdb",
                            QStringLiteral("SELECT %1 FROM tbllog ORDER BY id").arg(column));
    }
};

TEST_F(ChainTest, RulesSeeTheChainsEarlierSteps) {
    // The R-150-S entity that the multiplier rule sets is what the point rule compares.
    engine.rules.multKind = korvan::MultKind::R150OnBand;
    engine.rules.contestCode = "73";
    setOwn("EU UA UA9W");
    setWorked("UA9WA UA9 AS 9W");
    engine.txtWwod_KeyUp(2, '5');
    EXPECT_EQ(engine.row.txtWwod[6], "UA9W");
    EXPECT_EQ(engine.row.txtWwod[7], "1");

    // The colour is set before a repeat empties the marks.
    engine.rules.multKind = korvan::MultKind::Dxcc;
    engine.rules.contestCode = "";
    setWorked("F5AA F EU");
    engine.shown.repeatShown = true;
    engine.txtWwod_KeyUp(2, '5');
    EXPECT_TRUE(engine.shown.callMarked);
    EXPECT_EQ(fields(), "||0|0");
}

TEST_F(ChainTest, ReplacedCallStartsWithoutTheMarksOfTheOldOne) {
    engine.rules.contestCode = "87";
    type("JA1AA");
    EXPECT_EQ(fields(), "JA||10|0");
    // Code 87 writes no first mark for a European station: JA's must not stay.
    type("DL1AB");
    EXPECT_EQ(fields(), "||0|0");

    // Points that no rule rewrites (code 59, a zone outside its groups) stay while the call is
    // extended, and go when it is replaced.
    engine.rules.contestCode = "59";
    engine.row.txtWwod[2] = "27";
    type("DL1");
    engine.row.txtWwod[7] = "7";
    type("DL1A");
    EXPECT_EQ(engine.row.txtWwod[7], "7");
    type("K1A");
    EXPECT_EQ(engine.row.txtWwod[7], "0");
}

// Only a call put in place of another runs the reset; extending or shortening it (with Delete,
// say) keeps what the rules wrote, and Backspace resets in the key handler.
TEST_F(ChainTest, OnlyAReplacedCallResetsTheMarks) {
    engine.rules.contestCode = "59";  // zone 27 is in no group: the points stay as they are
    const struct {
        const char* before;
        const char* after;
        bool backspace;
        const char* points;
    } cases[] = {
        {"DL1", "DL1A", false, "7"},    // extended
        {"DL1AB", "DL1A", false, "7"},  // shortened without Backspace
        {"DL1AB", "DL1A", true, "0"},   // Backspace
        {"DL1A", "K1A", false, "0"},    // replaced
        {"DL1A", "DL2A", false, "0"},   // one character typed over
    };
    for (const auto& c : cases) {
        type(c.before);
        engine.row.exchange() = "27";
        engine.row.points() = "7";
        if (c.backspace)
            engine.resetMarks();
        type(c.after);
        EXPECT_EQ(engine.row.points(), c.points) << c.before << " -> " << c.after;
    }
}

TEST_F(ChainTest, StoringAgainKeepsTheLoggedExchangeAndPoints) {
    engine.rules.contestCode = "126";
    type("DL1AB");
    engine.row.txtWwod[2] = "12345";
    engine.txtWwod_KeyUp(2, '5');
    EXPECT_EQ(engine.row.txtWwod[7], "357");
    ASSERT_TRUE(engine.cmbWwod_Click());

    // The recalculation empties the log, puts the logged QSO back and stores it again.
    const QString logged = stored("rstr2").value(0);
    exec("dbcontest.mdb", "DELETE FROM tbllog");
    engine.restoreMode = true;
    engine.row.txtWwod[0] = "DL1AB";
    engine.row.txtWwod[2] = logged;
    engine.WWOD();
    engine.STRAN();
    engine.MULTY();
    engine.POINTS();
    ASSERT_TRUE(engine.cmbWwod_Click());
    EXPECT_EQ(logged, "12 345");
    EXPECT_EQ(stored("rstr2"), QStringList{"12 345"});
    EXPECT_EQ(stored("point"), QStringList{"357"});
}

TEST_F(ChainTest, RecalculatedRepeatIsStoredWithoutMarks) {
    logRows({{"JA1AA", "14"}});
    engine.rules.contestCode = "87";
    engine.restoreMode = true;
    type("JA1AA");
    ASSERT_TRUE(engine.shown.repeatShown);
    EXPECT_EQ(engine.row.txtWwod[5], "JA");  // the point rule marks after the multiplier step
    ASSERT_TRUE(engine.cmbWwod_Click());
    EXPECT_EQ(stored("mult"), (QStringList{"", ""}));
    EXPECT_EQ(stored("point"), (QStringList{"", "0"}));
}

// The store empties the marks of a repeat itself: the point rule of code 87 marks after the
// multiplier step, and nothing else emptied them before the store.
TEST_F(ChainTest, RepeatIsStoredWithoutMarksWhoeverCalls) {
    logRows({{"JA1AA", "14"}});
    engine.rules.contestCode = "87";
    type("JA1AA");
    ASSERT_TRUE(engine.shown.repeatShown);
    ASSERT_EQ(engine.row.mark(), "JA");
    ASSERT_TRUE(engine.cmbWwod_Click());
    EXPECT_EQ(stored("mult"), (QStringList{"", ""}));
    EXPECT_EQ(stored("point"), (QStringList{"", "0"}));
    EXPECT_EQ(engine.shown.TxtDxccBand[6], "0");
}

TEST_F(ChainTest, PointSumsReadBothDecimalSeparators) {
    LoggedQso a = logged("S51A", "144");
    a.point = "134,4";
    LoggedQso b = logged("S52B", "144");
    b.point = "1.6";
    LoggedQso c = logged("S53C", "144");
    c.point = "2";
    logQsos({a, b, c});
    engine.rules.bandTexts = {"1,8", "3,5", "7", "144", "432", "1296"};
    engine.rules.pointsSum = 1;
    engine.MultBsum();
    EXPECT_EQ(engine.shown.txtQSO[3], "138");
    EXPECT_EQ(engine.shown.txtQSO[6], "138");
}

}  // namespace
