// The sent exchange for the next QSO, by exchange type.
#include "EngineFixture.h"

namespace {

using Logged = LoggedQso;

Logged received(const char* call, const char* exchange, const char* time = "11:00") {
    Logged q;
    q.ccall = call;
    q.rstr2 = exchange;
    q.ttime = time;
    return q;
}

class QsonrTest : public EngineTest {};

TEST_F(QsonrTest, FieldsByExchangeType) {
    const struct {
        int type;
        const char* fixed;
        const char* code;
        const char* report;
        std::vector<Logged> logged;
        const char* field1;
        const char* field3;
        const char* field4;
    } cases[] = {
        {0, "16", "", "599", {}, "599", "599", "001"},
        {0, "16", "", "59", {received("A1A", ""), received("B1B", "")}, "59", "59", "003"},
        {1, "16", "", "599", {}, "599", "599", "16"},
        {2, "16", "", "599", {}, "", "001", "000"},
        // The QSO stored last is the last row added, whatever its time.
        {2,
         "16",
         "",
         "599",
         {received("A1A", "111", "12:00"), received("B1B", "0579", "09:00")},
         "",
         "003",
         "057"},
        // A row whose call is one double quote is counted but is not the previous QSO.
        {2, "16", "", "599", {received("A1A", "057"), received("\"", "999")}, "", "003", "057"},
        {3, "ABC", "", "599", {}, "", "001", "ABC"},
        {4, "16", "", "599", {received("A1A", "")}, "", "16", "002"},
        {5, "16", "", "599", {}, "", "000", "001"},
        {5, "29", "45", "599", {}, "", "29", "001"},
        {5, "16", "", "599", {received("A1A", "1234")}, "", "234", "002"},
        {5, "16", "", "599", {received("A1A", "123")}, "", "x3", "x4"},  // too short: kept
        {6, "16", "", "59", {}, "59", "59", "001"},
        {7,
         "16",
         "",
         "599",
         {received("A", ""), received("B", ""), received("C", ""), received("D", "")},
         "x1",
         "x3",
         "005 16"},
        {8, "4216", "", "599", {}, "x1", "x3", "4216"},
        {8, "4216", "", "599", {received("A1A", "5517")}, "x1", "x3", "1716"},
        {8, "4216", "", "599", {received("A1A", "551")}, "x1", "x3", "x4"},
        {9, "16", "", "599", {received("A1A", "5517")}, "x1", "x3", "x4"},  // no such type
    };
    for (const auto& c : cases) {
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        logQsos(c.logged);
        engine.rules.exchangeType = c.type;
        engine.rules.fixedPart = c.fixed;
        engine.rules.contestCode = c.code;
        engine.rules.defaultReport = c.report;
        engine.row.txtWwod[1] = "x1";
        engine.row.txtWwod[3] = "x3";
        engine.row.txtWwod[4] = "x4";
        engine.qsonr();
        const QStringList got{engine.row.txtWwod[1], engine.row.txtWwod[3], engine.row.txtWwod[4]};
        EXPECT_EQ(got, (QStringList{c.field1, c.field3, c.field4}))
            << "type " << c.type << " with " << c.logged.size() << " QSOs";
        EXPECT_EQ(engine.shown.cwMemory3, got[1] + ' ' + got[2]);
    }
}

// Rows without a call do not count; the other logger's rows do. (A count written as
// len(ccall)>'0' is never true on SQLite and would restart the numbering at 001.)
TEST_F(QsonrTest, CountTakesEveryRowWithACall) {
    Logged quenta = received("UA3AA", "");
    quenta.ps2 = "cqww";
    logQsos({received("A1A", ""), received("", ""), received("B1B", ""), received("", ""), quenta});
    engine.qsonr();
    EXPECT_EQ(engine.station.storedCount, 3);
    EXPECT_EQ(engine.row.txtWwod[4], "004");
}

TEST_F(QsonrTest, SerialCheckLeavesTheReportFieldsAlone) {
    logQsos({received("A1A", "")});
    engine.row.txtWwod[1] = "57";
    engine.row.txtWwod[3] = "5";
    engine.qsonrCheck();
    EXPECT_EQ(engine.row.txtWwod[1], "57");
    EXPECT_EQ(engine.row.txtWwod[3], "5");
    EXPECT_EQ(engine.row.txtWwod[4], "002");
    EXPECT_EQ(engine.shown.cwMemory3, "5 002");
}

// Under exchange types 2, 3 and 5 field 3 is the own serial (or what the last station sent),
// so the check refreshes it when the other logger stores, unless the operator typed there.
TEST_F(QsonrTest, SerialCheckRefreshesTheSerialInField3) {
    const struct {
        int type;
        bool edited;
        const char* field3;
        const char* field4;
    } cases[] = {
        {2, false, "003", "567"}, {2, true, "77", "567"},   {3, false, "003", "16"},
        {3, true, "77", "16"},    {5, false, "678", "003"}, {5, true, "77", "003"},
    };
    for (const auto& c : cases) {
        exec("dbcontest.mdb", "DELETE FROM tbllog");
        logQsos({received("A1A", "1234")});
        engine.rules.exchangeType = c.type;
        engine.qsonr();
        if (c.edited)
            engine.row.sentFirst() = "77";
        logQsos({received("B1B", "5678")});  // the other contest logger stores
        engine.qsonrCheck();
        EXPECT_EQ(engine.row.sentFirst(), c.field3) << "type " << c.type << " edited " << c.edited;
        EXPECT_EQ(engine.row.sentSecond(), c.field4) << "type " << c.type;
    }
}

}  // namespace
