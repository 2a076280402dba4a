// Which objects each program's open builds on the contest log: every program only its own,
// whether the file is new or was left by the earlier version, where every program built every
// index; the build's progress in parts; and every index Quenta keeps sought by one of its
// questions.
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "KeptCounts.h"
#include "ProgramFolder.h"
#include "SqliteChempHourLog.h"
#include "SqliteContestLog.h"
#include "SqliteContestTotals.h"
#include "SqliteWorkedBeforeLog.h"
#include "SqliteWorkedMultipliersLog.h"
#include "db/Database.h"

namespace {

const QString kFile = QStringLiteral("dbcontest.mdb");

const QStringList kKorvans = {"idx_tbllog_band_ps",     "idx_tbllog_bband",
                              "idx_tbllog_ccall_bband", "idx_tbllog_mult_bband",
                              "idx_tbllog_ps_bband",    "idx_tbllog_ps_date"};
const QStringList kQuentas = {"quenta_tbllog_band_calls",  "quenta_tbllog_calls",
                              "quenta_tbllog_first_marks", "quenta_tbllog_key_order",
                              "quenta_tbllog_received",    "quenta_tbllog_second_marks"};
// The indexes every program built on the log for Quenta's questions before each logger built
// its own, as they were made, and the index of the contest's last second mark Quenta kept.
const QStringList kEarlierQuentas = {
    "CREATE INDEX quenta_tbllog_key_marked ON tbllog (ps2, id) WHERE ps > ''",
    "CREATE INDEX \"idx_tbllog_ps2_bband\" ON \"tbllog\" (\"ps2\", \"bband\")",
    "CREATE INDEX \"idx_tbllog_ps2_rstr1_ttime\" ON \"tbllog\" (\"ps2\", \"rstr1\", \"ttime\")",
    "CREATE INDEX \"idx_tbllog_ps2_bband_ccall_ttime_rstr\" ON \"tbllog\" (\"ps2\", \"bband\", "
    "\"ccall\", \"ttime\", \"rstr\")",
    "CREATE INDEX \"idx_tbllog_ps2_ccall_ttime_rstr\" ON \"tbllog\" (\"ps2\", \"ccall\", "
    "\"ttime\", \"rstr\")",
    "CREATE INDEX \"idx_tbllog_ps2_ps_bband\" ON \"tbllog\" (\"ps2\", \"ps\", \"bband\")",
    "CREATE INDEX \"idx_tbllog_ps2_mult_bband\" ON \"tbllog\" (\"ps2\", \"mult\", \"bband\")",
};
const QStringList kEarlierNames = {"idx_tbllog_ps2_bband",
                                   "idx_tbllog_ps2_bband_ccall_ttime_rstr",
                                   "idx_tbllog_ps2_ccall_ttime_rstr",
                                   "idx_tbllog_ps2_mult_bband",
                                   "idx_tbllog_ps2_ps_bband",
                                   "idx_tbllog_ps2_rstr1_ttime"};

enum class Opener { Morvane, Korvan, Quenta };

class LogObjectsTest : public ProgramFolderTest {
protected:
    void fill(int rows) {
        QSqlDatabase d = database(kFile);
        d.transaction();
        QSqlQuery q(d);
        q.prepare(
            "INSERT INTO tbllog (ccall, bband, ps2, mult, ps, rstr, rstr1, ttime, point) "
            "VALUES (?, ?, ?, ?, ?, '599', ?, '12:00', '1')");
        const char* keys[] = {"cqww", "chemp", ""};
        const char* bands[] = {"7", "14", "21"};
        for (int i = 0; i < rows; ++i) {
            q.addBindValue(QStringLiteral("K%1A").arg(i));
            q.addBindValue(bands[i % 3]);
            q.addBindValue(keys[i % 3 == 0 ? 0 : i % 5 == 0 ? 1 : 2]);
            q.addBindValue(i % 7 == 0 ? QStringLiteral("M%1").arg(i) : QString(""));
            q.addBindValue(i % 11 == 0 ? QStringLiteral("%1").arg(i % 40) : QString(""));
            q.addBindValue(QString::number(i % 5 + 1));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        d.commit();
    }
    bool openAs(Opener opener, const WorkProgress& progress = {}) {
        QString error;
        bool built = true;
        if (opener == Opener::Korvan) {
            korvan::SqliteContestLog log(database(kFile), kFile);
            built = log.keepTotals(&error, progress);
        } else if (opener == Opener::Quenta) {
            quenta::SqliteContestTotals totals(database(kFile), kFile);
            built = totals.keepTotals(&error, progress);
        }
        EXPECT_TRUE(built) << error.toStdString();
        return built;
    }
    // The file as the earlier version left it after both loggers opened it.
    void earlierFile() {
        openAs(Opener::Korvan);
        openAs(Opener::Quenta);
        for (const QString& name : kQuentas)
            if (name != "quenta_tbllog_key_order")
                exec(kFile, "DROP INDEX " + name);
        for (const QString& sql : kEarlierQuentas)
            exec(kFile, sql);
    }
    QStringList logIndexes() {
        return column(kFile,
                      "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tbllog' "
                      "ORDER BY name");
    }
    QStringList tables() {
        return column(kFile, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    }
};

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

TEST_F(LogObjectsTest, EachOpenBuildsOnlyItsOwnObjects) {
    const QStringList korvanTables = {"tbllog_band_totals", "tbllog_calls"};
    const QStringList quentaTables = {"quenta_marks", "quenta_totals"};
    const QStringList earlierKeys = {"quenta_tbllog_key_marked", "quenta_tbllog_key_order"};
    const struct {
        const char* name;
        bool earlier;
        Opener opener;
        QStringList indexes;
        QStringList ownTables;  // besides the file's own tables
    } cases[] = {
        {"new file, Morvane", false, Opener::Morvane, {}, {}},
        {"new file, Korvan", false, Opener::Korvan, kKorvans, korvanTables},
        {"new file, Quenta", false, Opener::Quenta, kQuentas, quentaTables},
        {"earlier file, Morvane", true, Opener::Morvane, kKorvans + kEarlierNames + earlierKeys,
         korvanTables + quentaTables},
        // The indexes no logger uses any more go; Quenta's own stay as they are until it opens.
        {"earlier file, Korvan", true, Opener::Korvan, kKorvans + earlierKeys,
         korvanTables + quentaTables},
        {"earlier file, Quenta", true, Opener::Quenta, kKorvans + kQuentas,
         korvanTables + quentaTables},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::closeAll(dir());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(QDir(dir()).filePath(kFile + QLatin1String(suffix)));
        const QStringList fileTables = tables();
        fill(40);
        if (c.earlier)
            earlierFile();
        openAs(c.opener);
        EXPECT_EQ(logIndexes(), sorted(c.indexes));
        EXPECT_EQ(tables(), sorted(fileTables + c.ownTables));
        EXPECT_EQ(column(kFile, "SELECT count(*) FROM tbllog"), QStringList{"40"});
    }
}

// The build of a logger's objects is one progress in parts, an index each and the counts of
// the log, from the first step on; a file that holds them builds nothing and reports nothing.
TEST_F(LogObjectsTest, BuildReportsEachPartOfOneProgress) {
    fill(30);
    const struct {
        Opener opener;
        int parts;
    } cases[] = {{Opener::Quenta, 7}, {Opener::Korvan, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.opener));
        std::vector<std::pair<qint64, qint64>> steps;
        const auto heard = [&](qint64 done, qint64 total) { steps.emplace_back(done, total); };
        ASSERT_TRUE(openAs(c.opener, heard));
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), std::make_pair(qint64(0), qint64(c.parts) * 1000));
        EXPECT_EQ(steps.back(), std::make_pair(qint64(c.parts) * 1000, qint64(c.parts) * 1000));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            EXPECT_LE(steps[i - 1].first, steps[i].first);
            EXPECT_EQ(steps[i].second, steps.front().second);
        }
        for (int part = 1; part < c.parts; ++part)
            EXPECT_NE(std::find(steps.begin(), steps.end(),
                                std::make_pair(qint64(part) * 1000, qint64(c.parts) * 1000)),
                      steps.end())
                << part;

        steps.clear();
        ASSERT_TRUE(openAs(c.opener, heard));
        EXPECT_TRUE(steps.empty());
    }
}

// No index of Quenta's is there for nothing: each is the one some question of Quenta seeks.
TEST_F(LogObjectsTest, EveryIndexOfQuentaIsSoughtByItsQuestions) {
    using B = quenta::SqliteWorkedBeforeLog;
    using M = quenta::SqliteWorkedMultipliersLog;
    using quenta::MarkField;
    fill(40);
    openAs(Opener::Quenta);
    const std::vector<std::pair<QString, QVariantList>> questions = {
        {B::callsStatement({"cqww", "K1", false, "14", std::nullopt}, 200).sql,
         B::callsStatement({"cqww", "K1", false, "14", std::nullopt}, 200).values},
        {B::callsStatement({"cqww", "K1", false, std::nullopt, std::nullopt}, 200).sql,
         B::callsStatement({"cqww", "K1", false, std::nullopt, std::nullopt}, 200).values},
        {B::markedStatement({MarkField::First, "cqww", "M7", "14", std::nullopt}).sql,
         B::markedStatement({MarkField::First, "cqww", "M7", "14", std::nullopt}).values},
        {B::markedStatement({MarkField::Second, "cqww", "5", "14", std::nullopt}).sql,
         B::markedStatement({MarkField::Second, "cqww", "5", "14", std::nullopt}).values},
        {M::secondMarksStatement({"cqww", "14", false, 120}).sql,
         M::secondMarksStatement({"cqww", "14", false, 120}).values},
        {M::firstMarksStatement({"cqww", "14"}).sql, M::firstMarksStatement({"cqww", "14"}).values},
        {quenta::SqliteChempHourLog::kQuery, {"chemp", "5", "13%"}},
        // The last received exchange and the last second mark after a store.
        {"SELECT rstr2 FROM tbllog WHERE ps2 = ? ORDER BY id DESC LIMIT 1", {"cqww"}},
        {"SELECT bband, ps FROM tbllog WHERE ps2 = ? AND ps > '' ORDER BY id DESC LIMIT 1",
         {"cqww"}},
    };
    QStringList sought;
    for (const auto& [sql, values] : questions) {
        QSqlQuery q = runQuery(kFile, "EXPLAIN QUERY PLAN " + sql, values);
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        EXPECT_FALSE(plan.join(' ').contains("SCAN")) << sql.toStdString();
        for (const QString& index : kQuentas)
            if (plan.join(' ').contains(" " + index + " ") && !sought.contains(index))
                sought << index;
    }
    EXPECT_EQ(sorted(sought), kQuentas);
}

}  // namespace
