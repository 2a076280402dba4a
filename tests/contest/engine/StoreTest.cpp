// Storing a QSO and the per-band totals.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "EngineFixture.h"
#include "db/Database.h"

namespace {

using Logged = LoggedQso;

// A DL prefix row naming GERMANY and a fixed clock, so that the country, date and time of a stored
// row are known in advance.
class StoreTest : public EngineTest {
protected:
    StoreTest() {
        setPrefixRows({{"DL", "GERMANY", "EU", "28", "14", "DL"}});
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(11, 14, 30), Qt::UTC));
    }

    // The row stored last, every column by name.
    std::map<QString, QString> lastRow() {
        // Every column of the newest row is read by name.
        QSqlQuery q(database("dbcontest.mdb"));
        q.exec("SELECT * FROM tbllog ORDER BY id DESC LIMIT 1");
        std::map<QString, QString> row;
        if (q.next()) {
            // Starts at column 1, so the record's first column stays out of the compared map. With
            // no row, the map is empty.
            for (int i = 1; i < q.record().count(); ++i)
                row[q.record().fieldName(i)] = q.value(i).toString();
        }
        return row;
    }
    int rows() { return column("dbcontest.mdb", "SELECT count(*) FROM tbllog").value(0).toInt(); }

    // The exchange goes into field 2 after typing, so the call is decided first.
    void enter(const QString& call, const QString& exchange) {
        type(call);
        engine.row.txtWwod[2] = exchange;
    }
};

TEST_F(StoreTest, StoredRowAndTheResetAfterIt) {
    // Band index 4 is stored as band "21". The SSB caption goes into ps1, and the report 59 into
    // both rstr and rsts.
    engine.station.bandIndex = 4;
    engine.rules.defaultReport = "59";
    engine.station.modeCaption = "SSB";
    // The tag is stored in prf.
    engine.station.ownCallTag = "VL";
    enter("DL1ABC", "057");
    // Fields 1, 3 and 4 go to rstr1, rsts1 and rsts2, and fields 5 to 8 go to mult, ps, point and
    // point2, as the expected row shows.
    engine.row.txtWwod[1] = "57";
    engine.row.txtWwod[3] = "59";
    engine.row.txtWwod[4] = "001";
    engine.row.txtWwod[5] = "DL";
    engine.row.txtWwod[6] = "14";
    engine.row.txtWwod[7] = "3";
    engine.row.txtWwod[8] = "2";

    EXPECT_TRUE(engine.cmbWwod_Click());
    // The time is cut to minutes, so 11:14:30 is stored as 11:14, and contr comes from the DL
    // prefix row.
    const std::map<QString, QString> want{
        {"ccall", "DL1ABC"}, {"ddate", "10.03.24"}, {"ttime", "11:14"}, {"bband", "21"},
        {"mode", ""},        {"rstr", "59"},        {"rsts", "59"},     {"rstr1", "57"},
        {"rstr2", "057"},    {"rsts1", "59"},       {"rsts2", "001"},   {"mult", "DL"},
        {"ps", "14"},        {"point", "3"},        {"point2", "2"},    {"contr", "GERMANY"},
        {"ps1", "SSB"},      {"ps2", ""},           {"prf", "VL"},      {"QTH", ""},
    };
    EXPECT_EQ(lastRow(), want);

    // The row is ready for the next QSO: call, exchange, marks and points emptied, the next
    // serial sent, the totals counted.
    EXPECT_EQ(engine.row.txtWwod,
              (std::array<QString, 9>{"", "59", "", "59", "002", "", "", "", "2"}));
    // Index 4 is the band of the store, so one QSO and one mark, DL, are counted there.
    EXPECT_EQ(engine.shown.txtQSO[4], "1");
    EXPECT_EQ(engine.shown.TxtDxccBand[4], "1");
    // The first store sets the hour count to 1, and sets both lastQsoTime and bandChangeTime to
    // the clock's local time.
    EXPECT_EQ(engine.station.hourQsoCount, 1);
    const QTime firstStore = clock.localNow().time();
    EXPECT_EQ(engine.station.lastQsoTime, firstStore);
    EXPECT_EQ(engine.station.bandChangeTime, firstStore);
    EXPECT_TRUE(engine.station.sameBand);

    // Further QSOs on the band keep the band-change time.
    clock.advance(90);
    // A second QSO, 90 seconds later, on the same band.
    enter("DL2XYZ", "058");
    EXPECT_TRUE(engine.cmbWwod_Click());
    EXPECT_EQ(engine.station.hourQsoCount, 2);
    EXPECT_EQ(engine.station.lastQsoTime, clock.localNow().time());
    // lastQsoTime moves to the new time, while bandChangeTime stays at the first store because the
    // band did not change.
    EXPECT_EQ(engine.station.bandChangeTime, firstStore);
}

// With no call, the click returns false and writes no row, yet fields 2 and 5 are emptied. The
// clock moves 60 seconds first, so an updated lastQsoTime would differ from the loaded one.
TEST_F(StoreTest, EmptyCallStoresAndCountsNothing) {
    const QTime loaded = engine.station.lastQsoTime;
    clock.advance(60);
    engine.row.txtWwod[2] = "057";
    engine.row.txtWwod[5] = "DL";
    EXPECT_FALSE(engine.cmbWwod_Click());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(engine.station.hourQsoCount, 0);
    EXPECT_EQ(engine.station.lastQsoTime, loaded);
    EXPECT_FALSE(engine.station.sameBand);
    EXPECT_TRUE(engine.row.txtWwod[2].isEmpty());
    EXPECT_TRUE(engine.row.txtWwod[5].isEmpty());
    // The total column, index 6, stays at 0.
    EXPECT_EQ(engine.shown.txtQSO[6], "0");
}

// A trigger makes every insert fail with the database's own text, which the message must carry.
TEST_F(StoreTest, FailedWriteIsReportedAndKeepsTheRow) {
    exec("dbcontest.mdb",
         "CREATE TRIGGER refuse BEFORE INSERT ON tbllog "
         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    enter("DL1ABC", "057");
    // The row as typed, to compare after the failed store.
    const auto typed = engine.row.txtWwod;
    EXPECT_FALSE(engine.cmbWwod_Click());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("disk is full"));
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_EQ(engine.row.txtWwod, typed);
    EXPECT_EQ(engine.station.hourQsoCount, 0);
    EXPECT_FALSE(engine.station.sameBand);
}

// A log found damaged after the start takes no store: the message names the file instead of
// SQLite's "attempt to write a readonly database", and the row stays for the operator.
TEST_F(StoreTest, StoreOnALogFoundDamagedNamesTheFile) {
    const QString path = QDir(dir()).filePath("dbcontest.mdb");
    // refuseWrites marks the log as damaged and returns the message the engine must show word for
    // word.
    const QString refused = db::refuseWrites(path, "Page 7: never used");
    enter("DL1ABC", "057");
    const auto typed = engine.row.txtWwod;
    EXPECT_FALSE(engine.cmbWwod_Click());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, refused);
    EXPECT_TRUE(refused.startsWith("Файл " + QDir::toNativeSeparators(path) +
                                   " поврежден, он не будет изменен"))
        << refused.toStdString();
    EXPECT_EQ(engine.row.txtWwod, typed);
    // No row reached the log.
    EXPECT_EQ(rows(), 0);
}

// A log that cannot be read or written says so once, with the file and the database's text,
// and a failed count leaves the sent serial as it was instead of restarting it at 001.
TEST_F(StoreTest, UnopenableLogIsReportedOnceAndNeverCountsAsEmpty) {
    // Connections are closed so the file can be moved. Removing the -wal and -shm files leaves
    // nothing of the old log behind, and a folder then takes the log's name.
    db::closeAll(dir());
    QDir(dir()).rename("dbcontest.mdb", "moved.mdb");
    QFile::remove(dir() + "/dbcontest.mdb-wal");
    QFile::remove(dir() + "/dbcontest.mdb-shm");
    ASSERT_TRUE(QDir(dir()).mkdir("dbcontest.mdb"));  // a folder where the file should be
    // Opening tables on the folder fails, but the engine is still built on them.
    korvan::EngineTables broken(dir());
    ASSERT_FALSE(broken.isOpen());
    KorvanEngine korvan{broken.log(),
                        broken.prefixes(),
                        broken.regions(),
                        broken.bandMap(),
                        broken.catalogue(),
                        dialogs,
                        clock};
    // Drops whatever the construction reported, so the counts below start from qsonr.
    dialogs.clear();

    // A failed count must leave the sent serial "042" in place.
    korvan.row.sentSecond() = "042";
    korvan.qsonr();
    EXPECT_EQ(korvan.row.sentSecond(), "042");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const auto shown = dialogs.messages()[0];
    EXPECT_EQ(shown.title, "Ошибка !!!");
    // The text starts with the file name and a colon, and some database text must follow it.
    EXPECT_TRUE(shown.text.startsWith("dbcontest.mdb: ")) << shown.text.toStdString();
    EXPECT_GT(shown.text.size(), QString("dbcontest.mdb: ").size());

    // The same failure on the next keys and the totals is not shown again.
    korvan.row.call() = "DL1ABC";
    // A key release on the whole call and a totals count both meet the same failure without a new
    // message.
    korvan.txtWwod_KeyUp(0, 'C');
    korvan.MultBsum();
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // A store the operator asked for is always answered, and keeps the entry row.
    korvan.row.exchange() = "057";
    // The store fails, and its message repeats the first text.
    EXPECT_FALSE(korvan.cmbWwod_Click());
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].text, shown.text);
    EXPECT_EQ(korvan.row.call(), "DL1ABC");
    EXPECT_EQ(korvan.station.hourQsoCount, 0);
}

// The rule state starts with the code of the catalogue's first row, or empty without one.
TEST_F(StoreTest, StartCodeIsTheCataloguesFirst) {
    // "6" is the code of the fixture catalogue's first row.
    EXPECT_EQ(engine.rules.contestCode, "6");
    exec("dbrezultat.mdb", "DELETE FROM tblNazwanie WHERE code = 6");
    // With code 6 deleted, the expected start code is that of the first remaining row by id.
    const QString next =
        column("dbrezultat.mdb", "SELECT code FROM tblNazwanie ORDER BY id").value(0);
    ASSERT_FALSE(next.isEmpty());
    // An engine built now reads the changed catalogue.
    KorvanEngine second{tables.log(),
                        tables.prefixes(),
                        tables.regions(),
                        tables.bandMap(),
                        tables.catalogue(),
                        dialogs,
                        clock};
    EXPECT_EQ(second.rules.contestCode, next);
    // With an empty catalogue the start code is empty, and no message is shown.
    exec("dbrezultat.mdb", "DELETE FROM tblNazwanie");
    KorvanEngine third{tables.log(),
                       tables.prefixes(),
                       tables.regions(),
                       tables.bandMap(),
                       tables.catalogue(),
                       dialogs,
                       clock};
    EXPECT_EQ(third.rules.contestCode, "");
    EXPECT_TRUE(dialogs.messages().empty());
}

// Under code 126 the cases expect a blank before the last three characters of "1234", "12345" and
// "123", where "123" gets a leading blank. "12A34" gets its blank before the last two. "AB12",
// "12" and "5" stay as typed, and code 127 leaves "1234" alone.
TEST_F(StoreTest, ExchangeRulesOfCodes126And136) {
    const struct {
        const char* code;
        const char* exchange;
        const char* rstr2;
        const char* rsts2;
    } cases[] = {
        {"126", "1234", "1 234", "x"},
        {"126", "12345", "12 345", "x"},
        {"126", "12A34", "12A 34", "x"},
        {"126", "123", " 123", "x"},
        {"126", "AB12", "AB12", "x"},
        {"126", "12", "12", "x"},  // too short to split
        {"126", "5", "5", "x"},
        {"127", "1234", "1234", "x"},
        {"136", "001 AB12CD", "001 AB12CD", "00n"},  // the bare serial, whatever field 4 shows
    };
    // Counts the successful stores. The next row's serial is this count plus 1, padded to three
    // digits, so the ninth case, after eight stores, expects "009".
    int stored = 0;
    for (const auto& c : cases) {
        engine.rules.contestCode = c.code;
        engine.rules.exchangeType = 7;  // field 4 holds serial, blank and fixed part
        enter("DL1ABC", c.exchange);
        // Field 4 gets "x" after typing, so rsts2 shows whether it comes from field 4. It does for
        // every case except code 136.
        engine.row.txtWwod[4] = "x";
        const QString serial = QString::number(stored + 1).rightJustified(3, '0');
        ASSERT_TRUE(engine.cmbWwod_Click());
        ++stored;
        const auto row = lastRow();
        EXPECT_EQ(row.at("rstr2"), QString::fromUtf8(c.rstr2)) << c.code << " " << c.exchange;
        EXPECT_EQ(row.at("rsts2"), c.rsts2 == QString("00n") ? serial : QString(c.rsts2)) << c.code;
    }
}

TEST_F(StoreTest, RemovesTheWorkedCallsSpotsOfTheBand) {
    // A null mesto is stored as an empty text.
    const auto spot = [&](const char* call, const char* mesto) {
        exec("dbrezultat.mdb",
             "INSERT INTO tbldx (ccall, mesto, bband) VALUES (?, coalesce(?, ''), 'CW')",
             {call, mesto});
    };
    spot("DL1ABC", "2102500");
    spot("DL1ABC", "1402500");
    spot("DL1ABC", "");
    spot("DL2XYZ", "2103000");
    engine.station.bandIndex = 4;  // 21 MHz

    enter("DL1ABC", "057");
    engine.cmbWwod_Click();  // the band map is not shown: nothing goes
    EXPECT_EQ(column("dbrezultat.mdb", "SELECT count(*) FROM tbldx").value(0), "4");

    // With the band map shown, the store on 21 removes DL1ABC's spot that matches that band. Its
    // two other spots and DL2XYZ's spot stay.
    engine.station.bandMapShown = true;
    enter("DL1ABC", "057");
    engine.cmbWwod_Click();
    EXPECT_EQ(column("dbrezultat.mdb", "SELECT ccall || ' ' || mesto FROM tbldx ORDER BY id"),
              (QStringList{"DL1ABC 1402500", "DL1ABC ", "DL2XYZ 2103000"}));
}

// A repeat is still stored, giving a second row, and the store turns the marker off.
TEST_F(StoreTest, RepeatIsStoredAndTheMarkerEndsWithIt) {
    logQsos({logged("DL1ABC")});
    enter("DL1ABC", "057");
    ASSERT_TRUE(engine.shown.repeatShown);
    EXPECT_TRUE(engine.cmbWwod_Click());
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(engine.shown.repeatShown);
}

// F5XX's points are not a number, and band 50 has no column of its own.
TEST_F(StoreTest, PerBandTotals) {
    Logged quenta = logged("UA3AA");
    quenta.mult = "UA";
    quenta.point = "1";
    quenta.ps2 = "cqww";
    Logged dl = logged("DL1ABC");
    dl.mult = "DL";
    dl.ps = "14";
    dl.point = "3";
    Logged k = logged("K1AB");
    k.point = "2";
    Logged noCall = logged("");  // counted only by its mark and its points
    noCall.mult = "X";
    noCall.point = "5";
    Logged f = logged("F5XX", "21");
    f.point = "abc";
    Logged offGrid = logged("G4ABC", "50");
    offGrid.mult = "G";
    offGrid.point = "7";

    const auto totals = [&] {
        // The three rows of totals are QSOs or points per band, marks per band, and the ps values
        // counted per band.
        return std::array<QStringList, 3>{
            QStringList(engine.shown.txtQSO.begin(), engine.shown.txtQSO.end()),
            QStringList(engine.shown.TxtDxccBand.begin(), engine.shown.TxtDxccBand.end()),
            QStringList(engine.shown.TxtZoneBand.begin(), engine.shown.TxtZoneBand.end())};
    };

    engine.MultBsum();
    // Seven columns; index 6 holds the total over the bands.
    const QStringList zeros{"0", "0", "0", "0", "0", "0", "0"};
    EXPECT_EQ(totals(), (std::array<QStringList, 3>{zeros, zeros, zeros}));

    // Column 3, the default band, counts 3 QSOs: UA3AA, DL1ABC and K1AB, but not the row without a
    // call. Column 4 counts F5XX, and the total is 4, since G4ABC on 50 is counted nowhere. The
    // marks UA, DL and X make 3 in column 3, and only DL1ABC's ps gives 1.
    logQsos({quenta, dl, k, noCall, f, offGrid});
    engine.MultBsum();
    EXPECT_EQ(totals(),
              (std::array<QStringList, 3>{QStringList{"0", "0", "0", "3", "1", "0", "4"},
                                          QStringList{"0", "0", "0", "3", "0", "0", "3"},
                                          QStringList{"0", "0", "0", "1", "0", "0", "1"}}));

    // Points instead of QSOs; the multiplier columns keep the last count.
    engine.rules.pointsSum = 1;
    // Points in column 3 are 1 + 3 + 2 + 5 = 11. F5XX's "abc" counts 0 in column 4, so the total
    // is 11.
    engine.MultBsum();
    EXPECT_EQ(totals(),
              (std::array<QStringList, 3>{QStringList{"0", "0", "0", "11", "0", "0", "11"},
                                          QStringList{"0", "0", "0", "3", "0", "0", "3"},
                                          QStringList{"0", "0", "0", "1", "0", "0", "1"}}));

    // After the VHF preset the HF rows drop out.
    engine.rules.bandTexts = {"1,8", "3,5", "7", "144", "432", "1296"};
    engine.rules.pointsSum = 0;
    // None of the logged bands 14, 21 or 50 is in the preset, so the total is 0.
    engine.MultBsum();
    EXPECT_EQ(engine.shown.txtQSO[6], "0");
}

}  // namespace
