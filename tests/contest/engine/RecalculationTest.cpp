// The recalculation of the contest log, headless: order, repeats, what each row keeps, the rows
// of the multi-contest logger, and a failure midway.
#include "EngineFixture.h"
#include "SqliteLogScratch.h"

namespace {

class RecalculationTest : public EngineTest {
protected:
    RecalculationTest() {
        setPrefixRows(
            {{"DL", "GERMANY", "EU", "28", "14", "DL"}, {"G", "ENGLAND", "EU", "27", "14", "G"}});
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0), Qt::UTC));
        engine.rules.multKind = korvan::MultKind::Dxcc;
        engine.rules.repeatRule = 1;
        engine.station.ownCallTag = QStringLiteral("NEW");
    }

    void add(const QString& call, const QString& date, const QString& time,
             const QString& band = QStringLiteral("14"),
             const QString& rstr = QStringLiteral("599"), const QString& ps2 = {},
             const QString& prf = QStringLiteral("OLD")) {
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rstr2, rsts1, "
             "rsts2, mult, ps, point, ps2, prf) VALUES (?, ?, ?, ?, ?, ?, '579', 'R' || ?, '599', "
             "'S' || ?, 'X', 'Y', '9', ?, ?)",
             {call, date, time, band, rstr, rstr, time, time, ps2.isNull() ? "" : ps2, prf});
    }

    bool recalculate() {
        korvan::SqliteLogScratch scratch(database("dbcontest.mdb"));
        return engine.mnuper_Click(scratch);
    }

    QStringList rows(const QString& columns, const QString& where = "1") {
        return column("dbcontest.mdb",
                      "SELECT " + columns + " FROM tbllog WHERE " + where + " ORDER BY id");
    }
};

TEST_F(RecalculationTest, StoresAgainInTimeOrderUnderTheRulesInForce) {
    // Ids out of time order; the date is read as a date (09.03 before 10.03), an unreadable
    // date comes last.
    add("DL1AA", "10.03.24", "10:10");
    add("DL1AA", "09.03.24", "23:50");
    add("G4XX", "bad", "00:01");
    add("DL1AA", "10.03.24", "10:05", "14", "59");
    add("G4XX", "10.03.24", "09:00", "144");
    // The multi-contest logger's row and its QTC record stay as they are.
    add("OK1QQ", "01.03.24", "08:00", "7", "599", "WAE", "Q");
    const QStringList quenta = rows("id || ccall || mult || ps || point || prf", "ps2 <> ''");
    exec("dbcontest.mdb", "INSERT INTO tbllogTemp (ccall, ps2) VALUES ('QTC1', 'WAE')");

    ASSERT_TRUE(recalculate());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(rows("id || ccall || mult || ps || point || prf", "ps2 <> ''"), quenta);
    EXPECT_EQ(column("dbcontest.mdb", "SELECT ccall || ps2 FROM tbllogTemp"),
              QStringList{"QTC1WAE"});
    // The earliest of the three keeps its mark and points; the later two are repeats. Every row
    // keeps its exchanges, time, band and own-call tag; the mode follows the marker.
    EXPECT_EQ(rows("ccall || '|' || ddate || '|' || ttime || '|' || bband || '|' || rsts2 || '|' "
                   "|| rstr2 || '|' || mult || '|' || point || '|' || ps1 || '|' || rsts || '|' "
                   "|| contr || '|' || prf",
                   "ps2 = ''"),
              (QStringList{
                  "DL1AA|09.03.24|23:50|14|S23:50|R23:50|DL|5|CW|599|GERMANY|OLD",
                  "G4XX|10.03.24|09:00|144|S09:00|R09:00|G|5|CW|599|ENGLAND|OLD",
                  "DL1AA|10.03.24|10:05|14|S10:05|R10:05||0|SSB|59|GERMANY|OLD",
                  "DL1AA|10.03.24|10:10|14|S10:10|R10:10||0|CW|599|GERMANY|OLD",
                  "G4XX|bad|00:01|14|S00:01|R00:01|G|5|CW|599|ENGLAND|OLD",
              }));
    // The window is left in the state of the last QSO: its band and mode, the clock's rate
    // counting again from 0, the totals of the new log.
    EXPECT_EQ(engine.station.bandIndex, 3);
    EXPECT_EQ(engine.station.modeCaption, "CW");
    EXPECT_EQ(engine.station.hourQsoCount, 0);
    EXPECT_EQ(engine.shown.txtQSO[3], "4");
    EXPECT_EQ(engine.shown.TxtDxccBand[3], "2");
    EXPECT_EQ(engine.row.sentSecond(), "007");
}

TEST_F(RecalculationTest, AFailureMidwayLeavesTheLogAsItWas) {
    add("DL1AA", "10.03.24", "10:00");
    add("G4XX", "10.03.24", "10:01");
    add("DL2BB", "10.03.24", "10:02");
    exec("dbcontest.mdb",
         "CREATE TRIGGER refuse AFTER INSERT ON tbllog WHEN NEW.ccall = 'DL2BB' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before =
        rows("id || '|' || ccall || '|' || mult || '|' || point || '|' || prf");
    engine.station.hourQsoCount = 4;
    engine.station.bandIndex = 1;

    EXPECT_FALSE(recalculate());
    EXPECT_EQ(rows("id || '|' || ccall || '|' || mult || '|' || point || '|' || prf"), before);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("disk full"));
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_EQ(engine.station.hourQsoCount, 4);
    EXPECT_EQ(engine.station.bandIndex, 1);
    EXPECT_EQ(engine.shown.txtQSO[3], "3");

    // Once the fault is gone the next recalculation goes through.
    exec("dbcontest.mdb", "DROP TRIGGER refuse");
    dialogs.clear();
    EXPECT_TRUE(recalculate());
    EXPECT_EQ(rows("ccall || mult"), (QStringList{"DL1AADL", "G4XXG", "DL2BB"}));
}

// A call in the call field when a recalculation fails is decided again on the log as it stands:
// as the same call typed anew shows it, not with the marker hidden and the lists of the QSO
// stored last.
TEST_F(RecalculationTest, AFailureMidwayDecidesTheCallAgain) {
    add("DL1AA", "10.03.24", "10:00");
    add("DL2BB", "10.03.24", "10:02");
    exec("dbcontest.mdb",
         "CREATE TRIGGER refuse AFTER INSERT ON tbllog WHEN NEW.ccall = 'DL2BB' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto decided = [this] {
        QStringList grid;
        for (const korvan::ContestQso& q : engine.shown.grid)
            grid << q.ccall + u' ' + q.ttime;
        const auto& f = engine.row.txtWwod;
        return QStringList{engine.shown.repeatShown ? "ПОВТОР" : "-",
                           f[0],
                           f[5],
                           f[6],
                           f[7],
                           engine.shown.partialCalls.join(u','),
                           engine.shown.currentCall,
                           grid.join(u',')}
            .join(u'|')
            .toStdString();
    };
    const auto typeCall = [this] {
        for (const char* typed : {"D", "DL", "DL1", "DL1A", "DL1AA"})
            type(typed);
    };
    typeCall();
    ASSERT_TRUE(engine.shown.repeatShown);

    EXPECT_FALSE(recalculate());
    const std::string afterFailure = decided();
    EXPECT_EQ(afterFailure, "ПОВТОР|DL1AA|||0|DL1AA|DL1AA|DL1AA 10:00");
    type("K");  // typed over the selected call
    typeCall();
    EXPECT_EQ(decided(), afterFailure);
}

TEST_F(RecalculationTest, AnEmptyLogStoresNothing) {
    EXPECT_TRUE(recalculate());
    EXPECT_TRUE(rows("ccall").isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(engine.row.sentSecond(), "001");
}

}  // namespace
