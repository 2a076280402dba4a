// Quenta's serial number and per-band totals on a contest log shared with Korvan: what qsonr and
// inform show per contest, and the counts Quenta keeps against what the log itself counts,
// whoever writes it.
#include <QSqlError>
#include <QSqlQuery>

#include "Printing.h"
#include "ProgramFolder.h"
#include "SqliteContestLog.h"
#include "SqliteContestTotals.h"
#include "db/Database.h"

namespace {

using quenta::ContestSettings;
using quenta::SqliteContestTotals;

const QString kFile = QStringLiteral("dbcontest.mdb");

// ccall, bband, ps2, mult, ps, point, point2, rstr2, ps1
using Row = std::array<const char*, 9>;

// Several contests, Korvan's rows (no key), a '"' call, repeats (points "0", no marks, "CW" or
// "SSB") after an older "DUPE" row, empty and odd points, one key written in two cases, and
// bands in another case or on no band button.
const std::vector<Row> kFixture = {
    {"UA9A", "14", "", "UA9", "16", "5", "", "", ""},
    {"OK1AA", "14", "cqww", "", "", "0", "", "", "DUPE"},
    {"DL1AA", "14", "cqww", "DL", "14", "3", "", "", ""},
    {"ua1aa", "14", "cqww", "ua", "16", "3", "", "", ""},
    {"UA1BB", "14", "cqww", "UA", "", "1", "", "", ""},
    {"DL1AA", "14", "cqww", "", "", "0", "", "", "CW"},
    {"DL1AA", "7", "cqww", "DL", "14", "3", "", "", ""},
    {"\"", "7", "cqww", "", "", "", "", "", ""},
    {"W1AW", "SAT", "cqww", "K", "05", "2", "", "", ""},
    {"VE1A", "50", "cqww", "VE", "", "1", "", "", ""},
    {"RA3A", "7", "", "UA", "", "2", "", "777", ""},
    {"ES1A", "3,5", "es", "ES", "", "1", "", "", ""},
    {"ES2B", "3,5", "ES", "es", "", "1", "", "", ""},
    {"RA1A", "14", "chemp", "", "", "2", "1", "", ""},
    {"RA2A", "14", "chemp", "", "", "1.5", "", "", ""},
    {"RA3A", "7", "chemp", "", "", "", "", "", ""},
    {"RA4A", "7", "chemp", "", "", "0", "", "", "SSB"},
    {"LZ1A", "3,5", "lzo", "", "", "2", "", "123456", ""},
    {"LZ2B", "3,5", "lzo", "", "", "2", "", "987654", ""},
    {"SP1A", "3,5", "bal", "", "", "2", "", "", ""},
    {"SP2A", "7", "bal", "", "", "3", "", "", ""},
    {"SP3A", "50", "bal", "", "", "4", "", "", ""},
    {"UA1Z", "14", "", "", "", "1", "", "888", ""},
};

const QString kInsert = QStringLiteral(
    "INSERT INTO tbllog (ccall, bband, ps2, mult, ps, point, point2, rstr2, ps1) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

QVariantList valuesOf(const Row& row) {
    QVariantList values;
    for (const char* v : row)
        values << QString::fromUtf8(v);
    return values;
}

ContestSettings contest(const char* key, bool fixed = false, const char* part = "") {
    ContestSettings s;
    s.key = QString::fromUtf8(key);
    s.fixedExchange = fixed;
    s.fixedExchangePart = QString::fromUtf8(part);
    return s;
}

QString shown(const std::optional<QString>& box) {
    return box ? *box : QStringLiteral("-");
}

// qsonr's boxes: TXTRSTS2 txtrsts lblrsts lblrstr ("-" for a box left alone).
QString sentOf(const ContestSettings& s, quenta::ContestTotalsLog& log) {
    const quenta::SentExchange sent = quenta::qsonr(s, log);
    return QStringList{sent.TXTRSTS2, sent.txtrsts, shown(sent.lblrsts), shown(sent.lblrstr)}.join(
        u' ');
}

// inform's rows, each band by band and then its total.
QString totalsOf(const ContestSettings& s, quenta::ContestTotalsLog& log) {
    const quenta::BandTotals t = quenta::inform(s, log);
    const auto row = [](const auto& bands, const QString& total) {
        return QStringList(bands.begin(), bands.end()).join(u' ') + QStringLiteral(" = ") + total;
    };
    return row(t.qsoband, t.qsotot) + QStringLiteral(" | ") + row(t.multband, t.multtot) +
           QStringLiteral(" | ") + row(t.multband1, t.multtot1);
}

class ContestTotalsTest : public ProgramFolderTest {
protected:
    // Another program's connection to the same file.
    QSqlDatabase other() {
        QString error;
        QSqlDatabase d = db::open(dir(), kFile, &error, QStringLiteral("other program"));
        EXPECT_TRUE(d.isOpen()) << error.toStdString();
        return d;
    }
    void run(QSqlDatabase d, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(d);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void fill(QSqlDatabase d) {
        for (const Row& row : kFixture)
            run(d, kInsert, valuesOf(row));
    }
    // A reader as the window has it: with the kept counts, or counting the log.
    std::unique_ptr<SqliteContestTotals> totals(bool kept) {
        auto log = std::make_unique<SqliteContestTotals>(database(kFile), kFile);
        QString error;
        if (kept) {
            EXPECT_TRUE(log->keepTotals(&error)) << error.toStdString();
        }
        return log;
    }
    // What qsonr and inform show for each key of the fixture.
    QStringList shownForAllKeys(quenta::ContestTotalsLog& log) {
        QStringList out;
        for (const char* key : {"cqww", "es", "chemp", "lzo", "bal", "raem", "", "hi hi"}) {
            const ContestSettings s = contest(key);
            out << QStringLiteral("%1: %2 / %3").arg(s.key, sentOf(s, log), totalsOf(s, log));
        }
        return out;
    }
    // The kept tables, row by row; a key, band or mark keeps the case of whichever row came first.
    QStringList keptRows() {
        QStringList out;
        for (const char* sql :
             {"SELECT lower(ps2) || '/' || lower(bband) || ': ' || entries || ' ' || qsos || ' ' "
              "|| mults || ' ' "
              "|| seconds || "
              "' ' || points || ' ' || odd_points || ' ' || bonus || ' ' || odd_bonus "
              "FROM quenta_totals ORDER BY 1",
              "SELECT lower(ps2) || '/' || lower(bband) || '/' || kind || '/' || lower(mark) || "
              "': ' || n "
              "FROM quenta_marks ORDER BY 1"})
            out += column(kFile, QString::fromLatin1(sql));
        return out;
    }
    QStringList objectsNamed(const char* pattern) {
        return column(kFile,
                      "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master "
                      "WHERE name LIKE ? ESCAPE '\\' ORDER BY name",
                      {QString::fromLatin1(pattern)});
    }
};

TEST_F(ContestTotalsTest, ShowsTheNumberAndTotalsOfEachContestFromKeptCountsAndFromTheLog) {
    fill(database(kFile));
    struct Case {
        ContestSettings settings;
        const char* sent;
        const char* totals;  // QSOs | first marks or points | second marks or bonus points
    };
    // Bands: 1,8 3,5 7 14 21 28 sat. A QSO on a band without a button raises the number only.
    const Case cases[] = {
        {contest("cqww"), "8 009 - -", "0 0 1 5 0 0 1 = 7 | 0 0 1 2 0 0 1 = 4 | 0 0 1 2 0 0 1 = 4"},
        {contest("cqww", true, "14"), "8 14 - -",
         "0 0 1 5 0 0 1 = 7 | 0 0 1 2 0 0 1 = 4 | 0 0 1 2 0 0 1 = 4"},
        {contest("ES"), "2 003 - -", "0 2 0 0 0 0 0 = 2 | 0 1 0 0 0 0 0 = 1 | 0 0 0 0 0 0 0 = 0"},
        // Points and bonus points summed, "1.5" cut to a whole sum.
        {contest("chemp"), "4 005 1 ", "0 0 2 2 0 0 0 = 4 | 0 0 0 3 0 0 0 = 3 | 0 0 0 1 0 0 0 = 1"},
        // The last received exchange of the contest, not of the table; the total is its points.
        {contest("lzo"), "2 987 003 -",
         "0 2 0 0 0 0 0 = 2 | 0 0 0 0 0 0 0 = 4 | 0 0 0 0 0 0 0 = 0"},
        {contest("bal"), "3 004 - -", "0 1 1 0 0 0 0 = 2 | 0 0 0 0 0 0 0 = 9 | 0 0 0 0 0 0 0 = 0"},
        {contest("raem", false, "55N37O"), "0 55N37O 001 ",
         "0 0 0 0 0 0 0 = 0 | 0 0 0 0 0 0 0 = 0 | 0 0 0 0 0 0 0 = 0"},
        // The window's own comparisons are exact: "CHEMP" is no "chemp", but finds its rows.
        {contest("CHEMP"), "4 005 - -",
         "0 0 2 2 0 0 0 = 4 | 0 0 0 0 0 0 0 = 0 | 0 0 0 0 0 0 0 = 0"},
    };
    for (bool kept : {true, false}) {
        const auto log = totals(kept);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.settings.key.toStdString() + (kept ? " kept" : " counted"));
            EXPECT_EQ(sentOf(c.settings, *log), QString::fromUtf8(c.sent));
            EXPECT_EQ(totalsOf(c.settings, *log), QString::fromUtf8(c.totals));
        }
        EXPECT_EQ(log->takeError(), QString());
    }
}

TEST_F(ContestTotalsTest, NumbersWithThreeDigitsUntilTheThousandthQso) {
    const auto log = totals(true);
    // The first QSO of "lzo" passes on "000".
    EXPECT_EQ(sentOf(contest("lzo"), *log), "0 000 001 -");
    const std::pair<int, const char*> cases[] = {
        {0, "001"}, {9, "010"}, {99, "100"}, {999, "1000"}};
    QSqlDatabase d = database(kFile);
    int stored = 0;
    for (const auto& [count, number] : cases) {
        d.transaction();
        for (; stored < count; ++stored)
            run(d, kInsert,
                {"K1A", "14", "cqww", "", "", "1", "", QString::number(stored), "DUPE"});
        d.commit();
        EXPECT_EQ(quenta::qsonr(contest("cqww"), *log).txtrsts, QString::fromLatin1(number));
    }

    // A log that cannot be read shows the numbers of an empty one and tells why.
    SqliteContestTotals closed(QSqlDatabase(), kFile, QStringLiteral("нет файла"));
    EXPECT_EQ(sentOf(contest("lzo"), closed), "0 000 001 -");
    EXPECT_EQ(totalsOf(contest("bal"), closed),
              "0 0 0 0 0 0 0 = 0 | 0 0 0 0 0 0 0 = 0 | 0 0 0 0 0 0 0 = 0");
    EXPECT_EQ(closed.takeError(), "dbcontest.mdb: нет файла");
}

TEST_F(ContestTotalsTest, KeptCountsFollowEveryWriteOfAnyProgram) {
    fill(database(kFile));
    const auto kept = totals(true);
    const auto counted = totals(false);
    QSqlDatabase writer = other();
    const std::vector<std::pair<const char*, QVariantList>> writes = {
        {"INSERT INTO tbllog (ccall, bband, ps2, mult, ps, point) "
         "VALUES ('JA1A', '14', 'cqww', 'JA', '25', '3')",
         {}},
        // The only row of a mark on its band goes; a row with marks leaves for another band.
        {"DELETE FROM tbllog WHERE ccall = 'DL1AA' AND bband = '7'", {}},
        {"UPDATE tbllog SET bband = '21' WHERE ccall = 'DL1AA' AND mult = 'DL'", {}},
        // A mark another row shares leaves for another contest; a mark changes; a mark changes
        // case only.
        {"UPDATE tbllog SET ps2 = 'ES' WHERE ccall = 'ua1aa'", {}},
        {"UPDATE tbllog SET mult = 'OK', ps = '15' WHERE ccall = 'UA1BB'", {}},
        {"UPDATE tbllog SET mult = 'k' WHERE ccall = 'W1AW'", {}},
        // A QSO becomes a '"' row; points become odd, then whole again.
        {"UPDATE tbllog SET ccall = '\"' WHERE ccall = 'JA1A'", {}},
        {"UPDATE tbllog SET point = '0.5', point2 = '2.25' WHERE ccall = 'RA1A'", {}},
        {"UPDATE tbllog SET point = '4' WHERE ccall = 'RA2A'", {}},
        {"UPDATE tbllog SET ps2 = upper(ps2)", {}},
        {"DELETE FROM tbllog WHERE ps2 = ''", {}},
        {"DELETE FROM tbllog WHERE ps2 = 'bal'", {}},
    };
    for (const auto& [sql, values] : writes) {
        SCOPED_TRACE(sql);
        run(writer, QString::fromUtf8(sql), values);
        EXPECT_EQ(shownForAllKeys(*kept), shownForAllKeys(*counted));
        const QStringList before = keptRows();
        QString error;
        ASSERT_TRUE(kept->recountTotals(&error)) << error.toStdString();
        EXPECT_EQ(keptRows(), before);
    }
    EXPECT_EQ(kept->takeError(), QString());
}

TEST_F(ContestTotalsTest, RebuildsKeptObjectsThatAreMissingOrOfAnotherShape) {
    fill(database(kFile));
    ASSERT_TRUE(totals(true)->totalsKept());
    const QStringList objects = objectsNamed("quenta\\_%");
    ASSERT_EQ(objects.size(), 11);
    const std::vector<std::vector<const char*>> damages = {
        {"DROP TRIGGER quenta_tbllog_update"},
        {"DROP TRIGGER quenta_tbllog_insert", "DROP TABLE quenta_marks"},
        {"DROP INDEX quenta_tbllog_key_order",
         "CREATE INDEX quenta_tbllog_key_order ON tbllog (ps2)"},
        {"DROP TABLE quenta_totals", "CREATE TABLE quenta_totals (ps2, bband, qsos)"},
        {"CREATE INDEX quenta_tbllog_older ON tbllog (ps2, bband, id)"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.front());
        QSqlDatabase writer = other();
        for (const char* sql : damage)
            run(writer, QString::fromUtf8(sql));
        // Written while the triggers may be gone or broken.
        QSqlQuery(writer).exec(
            "INSERT INTO tbllog (ccall, bband, ps2, mult, ps, point, point2) "
            "VALUES ('JA1A', '14', 'cqww', 'JA', '25', '3', '1')");
        const auto rebuilt = totals(true);
        EXPECT_TRUE(rebuilt->totalsKept());
        EXPECT_EQ(objectsNamed("quenta\\_%"), objects);
        EXPECT_EQ(shownForAllKeys(*rebuilt), shownForAllKeys(*totals(false)));
    }
}

TEST_F(ContestTotalsTest, LeavesKorvansKeptTotalsAsTheyAreAndCountingEveryRow) {
    QString error;
    korvan::SqliteContestLog korvanLog(database(kFile), kFile);
    ASSERT_TRUE(korvanLog.keepTotals(&error)) << error.toStdString();
    const auto korvanSchema = [&] {
        return column(kFile,
                      "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_master "
                      "WHERE name NOT LIKE 'quenta\\_%' ESCAPE '\\' ORDER BY name");
    };
    const auto korvanTotals = [&] {
        return column(kFile,
                      "SELECT bband || ': ' || entries || ' ' || qsos || ' ' || mults || ' ' || "
                      "seconds || ' ' || points || ' ' || odd_points FROM tbllog_band_totals "
                      "ORDER BY 1") +
               column(kFile, "SELECT count(*) FROM tbllog_calls");
    };
    fill(other());
    const QStringList schema = korvanSchema();

    // Built, written by both, then rebuilt after a damage.
    ASSERT_TRUE(totals(true)->totalsKept());
    run(other(), "UPDATE tbllog SET bband = '21', ps2 = 'ES' WHERE ccall = 'DL1AA'");
    run(other(), "DELETE FROM tbllog WHERE ps2 = 'bal'");
    run(other(), "DROP TRIGGER quenta_tbllog_delete");
    ASSERT_TRUE(totals(true)->totalsKept());
    run(other(), "DELETE FROM tbllog WHERE ps2 = 'lzo'");

    EXPECT_EQ(korvanSchema(), schema);
    const QStringList counts = korvanTotals();
    ASSERT_TRUE(korvanLog.recountTotals()) << korvanLog.takeError().toStdString();
    EXPECT_EQ(korvanTotals(), counts);
    EXPECT_EQ(korvanLog.countWithCall(),
              column(kFile, "SELECT count(*) FROM tbllog WHERE ccall <> ''").value(0).toInt());
    ASSERT_TRUE(korvanLog.keepTotals(&error)) << error.toStdString();
    EXPECT_EQ(korvanSchema(), schema);
}

}  // namespace
