// Which objects each program's open builds on the contest log: every program only its own,
// whether the file is new or was left by the earlier version, where every program built every
// index; the build's progress in parts; and every index Quenta keeps sought by one of its
// questions.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSqlDriver>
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

// The log's NOCASE collation (every text column of `tbllog` uses it), counting its comparisons.
int countedNoCase(void* count, int n1, const void* s1, int n2, const void* s2) {
    ++*static_cast<qint64*>(count);
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    for (int i = 0; i < std::min(n1, n2); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return lower(a[i]) - lower(b[i]);
    }
    return n1 - n2;
}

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
    bool openAs(Opener opener, const ForeseenProgress& progress = {}) {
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
    void removeFile() {
        db::closeAll(dir());
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(QDir(dir()).filePath(kFile + QLatin1String(suffix)));
    }
    // The settings of the connection that a build may change for a while.
    QStringList settings() {
        QStringList values;
        for (const char* pragma : {"secure_delete", "temp_store", "cache_size"})
            values << pragma + (u'=' + column(kFile, QStringLiteral("PRAGMA ") + pragma).value(0));
        return values;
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
        removeFile();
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
        ASSERT_TRUE(openAs(c.opener, {heard}));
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
        ASSERT_TRUE(openAs(c.opener, {heard}));
        EXPECT_TRUE(steps.empty());
    }
}

// On a file the earlier version left, the drop of the indexes no logger uses any more is the
// first part of the one progress, a step per index, heard before anything is built; the indexes
// are gone, and the connection's settings are as they were (secure_delete, turned off for the
// drop, whatever it was before).
TEST_F(LogObjectsTest, DropOfUnusedIndexesIsTheFirstPartOfTheProgress) {
    const struct {
        Opener opener;
        int parts;
        QStringList dropped;
        int secureDelete;
    } cases[] = {
        {Opener::Korvan, 1, kEarlierNames, 1},
        {Opener::Quenta, 6, kEarlierNames + QStringList{"quenta_tbllog_key_marked"}, 2},
        {Opener::Quenta, 6, kEarlierNames + QStringList{"quenta_tbllog_key_marked"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.opener) * 10 + c.secureDelete);
        removeFile();
        fill(40);
        earlierFile();
        exec(kFile, QStringLiteral("PRAGMA secure_delete = %1").arg(c.secureDelete));
        const QStringList before = settings();
        const QStringList indexesBefore = logIndexes();
        std::vector<std::pair<qint64, qint64>> steps;
        std::vector<QStringList> indexesAtStep;
        const auto heard = [&](qint64 done, qint64 total) {
            steps.emplace_back(done, total);
            indexesAtStep.push_back(logIndexes());
        };
        ASSERT_TRUE(openAs(c.opener, {heard}));

        const qint64 n = c.dropped.size();
        const qint64 total = c.parts == 1 ? n : c.parts * 1000;
        ASSERT_GT(steps.size(), std::size_t(n));
        for (qint64 i = 0; i <= n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(steps[i], std::make_pair(c.parts == 1 ? i : i * 1000 / n, total));
            // One index fewer at each step, and nothing built yet.
            qint64 left = 0;
            for (const QString& name : indexesAtStep[i]) {
                EXPECT_TRUE(indexesBefore.contains(name)) << name.toStdString();
                left += c.dropped.contains(name) ? 1 : 0;
            }
            EXPECT_EQ(left, n - i);
        }
        EXPECT_EQ(steps.back(), std::make_pair(total, total));
        for (const QString& name : c.dropped)
            EXPECT_FALSE(logIndexes().contains(name)) << name.toStdString();
        EXPECT_EQ(settings(), before);
    }
}

// While an index is built over a large log the dialog hears of it all along: SQLite sorts the
// rows in runs with reports between them, where a sort of the whole log in memory is one step of
// seconds that nothing interrupts. Measured in the comparisons of the log's texts, not in time:
// no stretch between two reports holds half of the comparisons of an index's build.
TEST_F(LogObjectsTest, IndexBuildsOnALargeLogReportBetweenRunsOfTheirSort) {
    // Wide enough rows that every index's sort takes several runs of a MiB.
    constexpr int kRows = int(korvan::OpenBuild::kFollowedRows) + 10000;
    const QString wide(100, u'x');
    const struct {
        Opener opener;
        int indexParts;  // the parts before the counts
    } cases[] = {{Opener::Quenta, 6}, {Opener::Korvan, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.opener));
        removeFile();
        QSqlDatabase d = database(kFile);
        d.transaction();
        QSqlQuery q(d);
        q.prepare(
            "INSERT INTO tbllog (ccall, bband, ps2, mult, ps, rstr, rstr1, ttime, point) "
            "VALUES (?, ?, ?, ?, ?, '599', ?, '12:00', '1')");
        for (int i = 0; i < kRows; ++i) {
            q.addBindValue(QStringLiteral("K%1A").arg(i * 7919 % kRows) + wide);
            q.addBindValue(QString::number(i % 3 * 7) + wide);
            q.addBindValue(QStringLiteral("key%1").arg(i % 5) + wide);
            q.addBindValue(QStringLiteral("M%1").arg(i % 100));
            q.addBindValue(QString::number(i % 40));
            q.addBindValue(QString::number(i % 9));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        d.commit();
        qint64 comparisons = 0;
        sqlite3* handle = *static_cast<sqlite3* const*>(d.driver()->handle().data());
        ASSERT_EQ(
            sqlite3_create_collation(handle, "NOCASE", SQLITE_UTF8, &comparisons, countedNoCase),
            SQLITE_OK);
        // The reports, each with the comparisons made so far.
        std::vector<std::pair<qint64, qint64>> reports;
        const auto heard = [&](qint64 done, qint64) { reports.emplace_back(done, comparisons); };
        ASSERT_TRUE(openAs(c.opener, {heard}));
        auto from = reports.begin();
        for (int part = 0; part < c.indexParts; ++part) {
            SCOPED_TRACE(part);
            // From the part's first report to its last, where the next part begins.
            const auto to = std::find_if(
                from, reports.end(), [&](const auto& r) { return r.first == (part + 1) * 1000; });
            ASSERT_NE(to, reports.end());
            ASSERT_EQ(from->first, part * 1000);
            qint64 longest = 0;
            for (auto r = from + 1; r <= to; ++r)
                longest = std::max(longest, r->second - (r - 1)->second);
            EXPECT_LT(longest, (to->second - from->second) / 2)
                << longest << " of " << to->second - from->second << " in " << to - from + 1
                << " reports";
            from = to;
        }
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
