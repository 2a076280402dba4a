// The per-band totals, the calls list and the indexes that the log keeps for the engine, against
// what the log's own queries count, whoever writes the log.
#include <QSqlError>
#include <random>

#include "EngineFixture.h"
#include "db/Database.h"

namespace {

using korvan::ContestLog;
using korvan::LogScope;

// The bands the totals and call lists are asked for, in the order kept() reads its results.
// Inserts also write "SAT" and "144", which no band line asks for but "with call" still counts.
const QStringList kBands{"1,8", "3,5", "7", "14", "21", "28", "sat", "50"};

class TotalsTest : public EngineTest {
protected:
    // Another program's connection to the same file.
    QSqlDatabase other() {
        // A second connection, opened under its own name, so writes made through it reach the
        // engine only through the file.
        QString error;
        QSqlDatabase d = db::open(dir(), "dbcontest.mdb", &error, "other program");
        EXPECT_TRUE(d.isOpen()) << error.toStdString();
        return d;
    }
    // Values bind by position. A failed prepare or exec ends only this helper, and gtest marks the
    // test failed.
    void run(QSqlDatabase d, const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(d);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Band by band: QSOs, marks, second marks and the point sum as the log's queries give them.
    QStringList countedFromTheLog() {
        QStringList out;
        for (const QString& band : kBands) {
            // Counts the rows on this band that meet the given condition.
            const auto n = [&](const char* where) {
                return column("dbcontest.mdb",
                              QStringLiteral("SELECT count(*) FROM tbllog WHERE %1 AND bband = ?")
                                  .arg(where),
                              {band})
                    .value(0);
            };
            QString points =
                column("dbcontest.mdb",
                       "SELECT ifnull(sum(vbval(replace(point, ',', '.'))), 'none') FROM tbllog "
                       "WHERE bband = ?",
                       {band})
                    .value(0);
            out << QStringLiteral("%1: %2 %3 %4 %5")
                       .arg(band, n("ccall <> ''"), n("mult <> ''"), n("ps <> ''"),
                            points.replace(u'.', u','));
        }
        // Rows with a non-empty call over the whole log, whatever their band.
        out << "with call: " +
                   column("dbcontest.mdb", "SELECT count(*) FROM tbllog WHERE ccall <> ''")
                       .value(0);
        return out;
    }
    // Builds the same lines from the log's kept totals. When the read fails, a single "unreadable"
    // line makes the comparison fail visibly, and a failed countWithCall shows as -1.
    QStringList kept() {
        QStringList out;
        const auto totals = tables.log().totalsOnBands(kBands, true);
        if (!totals)
            return {"unreadable"};
        for (qsizetype i = 0; i < kBands.size(); ++i) {
            const ContestLog::BandTotals& t = (*totals)[i];
            out << QStringLiteral("%1: %2 %3 %4 %5")
                       .arg(kBands[i])
                       .arg(t.qsos)
                       .arg(t.mults)
                       .arg(t.seconds)
                       .arg(t.points ? QString::number(*t.points).replace(u'.', u',')
                                     : QStringLiteral("none"));
        }
        out << "with call: " + QString::number(tables.log().countWithCall().value_or(-1));
        return out;
    }

    // The file as a program before the kept totals left it.
    void dropKeptTotals() {
        QSqlDatabase d = other();
        for (const char* name :
             {"tbllog_totals_insert", "tbllog_totals_delete", "tbllog_totals_update"})
            run(d, QStringLiteral("DROP TRIGGER %1").arg(name));
        run(d, "DROP TABLE tbllog_band_totals");
        run(d, "DROP TABLE tbllog_calls");
    }

    // The partial-call list of every band and of the whole log for a few beginnings. Calls
    // compare without regard to case, so which spelling of "DL1AB" and "dl1ab" the log's
    // DISTINCT shows is not defined: the lists are compared in upper case.
    QStringList listsFromTheLog() {
        QStringList out;
        for (const char* typed : {"", "D", "DL1", "k"}) {
            const QString like = QString::fromLatin1(typed) + '%';
            out << column("dbcontest.mdb",
                          "SELECT DISTINCT ccall FROM tbllog WHERE ccall LIKE ? ORDER BY ccall",
                          {like})
                       .join(',');
            for (const QString& band : kBands)
                out << band + ": " +
                           column("dbcontest.mdb",
                                  "SELECT DISTINCT ccall FROM tbllog WHERE ccall LIKE ? AND "
                                  "bband = ? AND rstr = '599' ORDER BY ccall",
                                  {like, band})
                               .join(',');
        }
        return out;
    }
    // An empty scope asks for the whole log. The limit of 1000 is above any row count these tests
    // reach, so no list is cut short.
    QStringList keptLists() {
        QStringList out;
        for (const char* typed : {"", "D", "DL1", "k"}) {
            out << tables.log().callsBeginningWith(typed, {}, 1000).join(',');
            for (const QString& band : kBands)
                out << band + ": " +
                           tables.log()
                               .callsBeginningWith(typed, LogScope{band, QStringLiteral("599")},
                                                   1000)
                               .join(',');
        }
        return out;
    }
};

// Random stores by the engine, inserts, edits and deletions by another program: the kept
// totals always equal the log's counts, and the recount gives the same.
TEST_F(TotalsTest, KeptTotalsFollowEveryWriter) {
    // Totals must already be kept before any write. The cast assumes the engine's log is a
    // SqliteContestLog.
    ASSERT_TRUE(static_cast<korvan::SqliteContestLog&>(tables.log()).totalsKept());
    // A fixed seed, so a failing step repeats on every run.
    std::mt19937 random(4122);
    const auto pick = [&](const QStringList& from) { return from[int(random() % from.size())]; };
    // The calls include a lowercase duplicate, an empty call and a double quote.
    const QStringList calls{"DL1AB", "DL1ABC", "dl1ab", "DL2X", "K1AB", "UA3AA", "", "\""};
    const QStringList marks{"", "", "DL", "14", "K"};
    const QStringList points{"1", "3", "", "1,5", "2.25", "abc", "-2"};
    const QStringList reports{"599", "599", "59"};
    QSqlDatabase d = other();

    for (int step = 1; step <= 300; ++step) {
        // Out of five, one draw is a store by the engine, two are inserts, one an update and one a
        // delete by the other program.
        switch (random() % 5) {
            case 0:
                engine.station.bandIndex = int(random() % 6);
                engine.rules.defaultReport = pick(reports);
                engine.row.call() = pick(calls);
                engine.row.exchange() = "057";
                engine.row.mark() = pick(marks);
                engine.row.secondMark() = pick(marks);
                engine.row.points() = pick(points);
                engine.shown.repeatShown = false;
                engine.cmbWwod_Click();
                break;
            case 1:
            case 2:
                // The band is drawn from kBands plus two values outside it, so rows the band lines
                // never ask for still change "with call".
                run(d,
                    "INSERT INTO tbllog (ccall, bband, rstr, mult, ps, point) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {pick(calls), pick(kBands + QStringList{"SAT", "144"}), pick(reports),
                     pick(marks), pick(marks), pick(points)});
                break;
            case 3:
                // On an empty table the subquery yields NULL, so the update and the delete below
                // match no row.
                run(d,
                    "UPDATE tbllog SET ccall = ?, bband = ?, mult = ?, ps = ?, point = ? "
                    "WHERE id = (SELECT id FROM tbllog ORDER BY random() LIMIT 1)",
                    {pick(calls), pick(kBands), pick(marks), pick(marks), pick(points)});
                break;
            case 4:
                run(d,
                    "DELETE FROM tbllog WHERE id = (SELECT id FROM tbllog ORDER BY random() LIMIT "
                    "1)");
                break;
        }
        // Every 30 steps, so ten comparisons in all. The call lists are compared in upper case
        // because DISTINCT may show either spelling of a call.
        if (step % 30 == 0) {
            ASSERT_EQ(kept().join('\n').toStdString(), countedFromTheLog().join('\n').toStdString())
                << "step " << step;
            ASSERT_EQ(keptLists().join('\n').toUpper().toStdString(),
                      listsFromTheLog().join('\n').toUpper().toStdString())
                << "step " << step;
        }
    }
    // More than 50 rows left means the comparisons ran on a log with real content.
    EXPECT_GT(column("dbcontest.mdb", "SELECT count(*) FROM tbllog").value(0).toInt(), 50);

    // Adds 7 to every kept QSO count, so only recountTotals can make kept() match the log again.
    exec("dbcontest.mdb", "UPDATE tbllog_band_totals SET qsos = qsos + 7");
    ASSERT_TRUE(tables.log().recountTotals());
    EXPECT_EQ(kept().join('\n').toStdString(), countedFromTheLog().join('\n').toStdString());

    // After every row is gone, each band must read 0 0 0 none and every list must be empty.
    run(d, "DELETE FROM tbllog");
    EXPECT_EQ(kept().join('\n').toStdString(), countedFromTheLog().join('\n').toStdString());
    EXPECT_EQ(keptLists().join('\n').toUpper().toStdString(),
              listsFromTheLog().join('\n').toUpper().toStdString());
    EXPECT_TRUE(dialogs.messages().empty());
}

// A log written before the engine kept its totals gets them built when the engine opens it.
TEST_F(TotalsTest, BuiltFromAnOlderLogOnOpen) {
    // Three QSOs are logged with the totals kept. After the drop, UA3AA on band 7 is logged with
    // no trigger to count it, so only the build on open can include it.
    LoggedQso dl = logged("DL1ABC");
    dl.mult = "DL";
    dl.point = "3";
    LoggedQso k = logged("K1AB", "21");
    k.ps = "5";
    logQsos({dl, k, logged("")});
    dropKeptTotals();
    logQsos({logged("UA3AA", "7")});

    // Opening the same folder again builds the missing totals.
    korvan::EngineTables reopened(dir());
    ASSERT_TRUE(static_cast<korvan::SqliteContestLog&>(reopened.log()).totalsKept());
    const auto totals = reopened.log().totalsOnBands({"7", "14", "21"}, true);
    ASSERT_TRUE(totals);
    // Index 0 is band "7", 1 is "14" and 2 is "21", in the order passed above. The call list holds
    // the empty call while countWithCall leaves it out (3).
    EXPECT_EQ((*totals)[0].qsos, 1);
    EXPECT_EQ((*totals)[1].qsos, 1);
    EXPECT_EQ((*totals)[1].mults, 1);
    EXPECT_EQ((*totals)[1].points, 3.0);
    EXPECT_EQ((*totals)[2].seconds, 1);
    EXPECT_EQ(reopened.log().countWithCall(), 3);
    EXPECT_EQ(reopened.log().callsBeginningWith("", {}, 10),
              (QStringList{"", "DL1ABC", "K1AB", "UA3AA"}));
}

// The first build counts the log a step of rows at a time and says how far it is after each;
// the steps add up to the log's own counts, ids left by deleted rows included.
TEST_F(TotalsTest, FirstBuildCountsInStepsAndReportsThem) {
    const QStringList calls{"DL1AB", "dl1ab", "K1AB", "", "UA3AA", "DL2X", "K1AB"};
    const QStringList points{"1", "3", "", "1,5", "abc", "2", "-2"};
    std::vector<LoggedQso> qsos;
    // The bands cycle over "7", "14" and "21". Every fourth row gets a mark, every fifth a second
    // mark, and the points include unparsable and negative text.
    for (int i = 0; i < 23; ++i) {
        LoggedQso q = logged(calls[i % calls.size()], kBands[i % 3 + 2]);
        q.mult = i % 4 == 0 ? "DL" : "";
        q.ps = i % 5 == 0 ? "14" : "";
        q.point = points[i % points.size()];
        qsos.push_back(q);
    }
    logQsos(qsos);
    // 23 rows less three deleted ids leave 20, the total every report carries.
    exec("dbcontest.mdb", "DELETE FROM tbllog WHERE id IN (3, 4, 12)");
    dropKeptTotals();

    // A log opened on the bare connection, so nothing builds the totals before keepTotals is
    // called.
    korvan::SqliteContestLog log(database("dbcontest.mdb"));
    std::vector<std::pair<qint64, qint64>> steps;
    QString error;
    // A step of 6 rows reports 0 before the first step, then 6, 12 and 18, then 20 once the last
    // two rows are counted.
    ASSERT_TRUE(log.keepTotals(
        &error, {[&](qint64 done, qint64 total) { steps.emplace_back(done, total); }}, 6))
        << error.toStdString();
    const std::vector<std::pair<qint64, qint64>> expected{
        {0, 20}, {6, 20}, {12, 20}, {18, 20}, {20, 20}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(kept().join('\n').toStdString(), countedFromTheLog().join('\n').toStdString());
    EXPECT_EQ(keptLists().join('\n').toUpper().toStdString(),
              listsFromTheLog().join('\n').toUpper().toStdString());

    // Kept already: nothing to build, nothing to report.
    steps.clear();
    // With no step argument and the totals already kept, the callback never runs.
    ASSERT_TRUE(log.keepTotals(
        &error, {[&](qint64 done, qint64 total) { steps.emplace_back(done, total); }}));
    EXPECT_TRUE(steps.empty());
}

// The lookups of a key release seek an index instead of walking the log.
TEST_F(TotalsTest, KeyLookupsSeekTheirIndexes) {
    // Column 3 of each EXPLAIN QUERY PLAN row is its detail text. The rows are joined so one
    // string holds the whole plan.
    const auto details = [&](const QString& sql, const QVariantList& values) {
        QSqlQuery q = runQuery("dbcontest.mdb", "EXPLAIN QUERY PLAN " + sql, values);
        QStringList out;
        while (q.next())
            out << q.value(3).toString();
        return out.join(" | ");
    };
    const struct {
        const char* sql;
        QVariantList values;
        const char* index;
    } cases[] = {
        {"SELECT 1 FROM tbllog WHERE ps = ? AND ps > '' AND jdate(ddate) > ? LIMIT 1",
         {"2", "2024-03-10"},
         "USING INDEX idx_tbllog_ps_date (ps=? AND <expr>>?)"},
        {"SELECT DISTINCT ccall FROM tbllog_calls WHERE ccall LIKE ? ESCAPE '\\' AND bband = ? "
         "ORDER BY ccall LIMIT ?",
         {"DL%", "14", 100},
         "USING PRIMARY KEY (bband=? AND ccall>? AND ccall<?)"},
        {"SELECT DISTINCT ccall FROM tbllog WHERE ccall LIKE ? ESCAPE '\\' ORDER BY ccall "
         "LIMIT ?",
         {"DL%", 100},
         "USING COVERING INDEX idx_tbllog_ccall_bband (ccall>? AND ccall<?)"},
        {"SELECT ps FROM tbllog WHERE bband = ? AND ps > '' AND ps LIKE ? ESCAPE '\\' "
         "ORDER BY ps LIMIT ?",
         {"14", "2%", 100},
         "idx_tbllog_band_ps"},
    };
    // Each plan must name the expected index and have no SCAN step in it.
    for (const auto& c : cases) {
        const QString used = details(c.sql, c.values);
        EXPECT_TRUE(used.contains(c.index)) << c.sql << ": " << used.toStdString();
        EXPECT_FALSE(used.contains("SCAN")) << c.sql << ": " << used.toStdString();
    }
}

}  // namespace
