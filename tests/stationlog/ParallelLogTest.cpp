#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>
#include <csignal>

#include "ChildProcess.h"
#include "ParallelLog.h"
#include "ProgramFolder.h"
#include "db/Database.h"
#include "db/Schema.h"

namespace {

const QString kLog = db::files::kStationLog;
const QString kParallel = db::files::kParallelLog;

ParallelLog::Row qso(const QString& call) {
    return {{"ccall", call}, {"ddate", "14.12.24"}, {"ttime", "1200"}, {"bband", "14"},
            {"rsts", "59"},  {"rstr", "59"},        {"ps1", "SSB"},    {"QTH", QString()}};
}

const char* kDirVariable = "PARALLEL_CHILD_DIR";
const char* kStepVariable = "PARALLEL_CHILD_STEP";

}  // namespace

// The child: stores QSOs with the parallel log on and is killed at the step it was given, or
// from outside while it keeps storing.
TEST(ParallelLogChild, Store) {
    const QString dir = childValue(kDirVariable);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    const QString step = childValue(kStepVariable);
    QString error;
    QSqlDatabase log = db::open(dir, kLog, &error);
    ASSERT_TRUE(log.isOpen()) << error.toStdString();
    ParallelLog store(log, dir);
    store.setStepHook([&](ParallelLog::Step s) {
        if (QString::number(static_cast<int>(s)) == step)
            raise(SIGKILL);
    });
    if (step == QLatin1String("before"))
        raise(SIGKILL);
    for (int i = 0; i < 100000; ++i) {
        const auto row = qso(QStringLiteral("K%1").arg(i));
        QString copyError;
        ASSERT_TRUE(store.store(row, &row, &error, &copyError)) << error.toStdString();
        // Told after the first QSO, so that a kill on a loaded machine still comes while QSOs
        // are being stored, not before the first one.
        if (i == 0) {
            fputs("ready\n", stdout);
            fflush(stdout);
        }
    }
}

class ParallelLogTest : public ProgramFolderTest {
protected:
    // What the next start does: open the log and complete what a stopped program left.
    void restart() {
        db::closeAll(dir());
        QString error;
        ParallelLog store(database(kLog), dir());
        EXPECT_TRUE(store.complete(&error)) << error.toStdString();
        EXPECT_EQ(store.pendingRows(), 0);
    }

    QStringList calls(const QString& file) {
        return column(file, "SELECT ccall FROM TBLLOG1 WHERE ccall <> 'FILL' ORDER BY ccall");
    }

    int runChild(const QString& step, bool killFromOutside) {
        db::closeAll(dir());
        QProcessEnvironment env;
        env.insert(kDirVariable, dir());
        env.insert(kStepVariable, step);
        auto child = startChild("ParallelLogChild.Store", env);
        EXPECT_TRUE(child->waitForStarted());
        if (killFromOutside) {
            // The test program writes lines of its own first; only the child's word counts, and
            // a loaded machine may take long to start it.
            EXPECT_TRUE(waitForLine(*child, "ready"))
                << child->readAllStandardError().toStdString();
            QThread::usleep(QRandomGenerator::global()->bounded(20000));
            child->kill();
        }
        EXPECT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit)
            << child->readAllStandardError().toStdString();
        return child->exitCode();
    }
};

TEST_F(ParallelLogTest, KilledAtEveryStepLeavesTheQsoInBothLogsOrInNeither) {
    struct Case {
        const char* name;
        QString step;
        int pending;  // parallel rows waiting in the station log after the kill
        int stored;   // QSOs in both logs after the next start
    };
    const Case cases[] = {
        {"before the store", "before", 0, 0},
        {"after the station log", QString::number(int(ParallelLog::Step::Stored)), 1, 1},
        // The parallel log has the row and its key: the next start only removes it.
        {"after the parallel log", QString::number(int(ParallelLog::Step::Copied)), 1, 1},
        {"after the pending row went", QString::number(int(ParallelLog::Step::Completed)), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kParallel, "DELETE FROM TBLLOG1");
        runChild(c.step, false);
        EXPECT_EQ(ParallelLog(database(kLog), dir()).pendingRows(), c.pending);
        restart();
        EXPECT_EQ(calls(kLog).size(), c.stored);
        EXPECT_EQ(calls(kParallel), calls(kLog));
        // The operator's retry of a QSO that is not there stores it once.
        if (c.stored == 0) {
            QString error;
            const auto row = qso("K0");
            ParallelLog store(database(kLog), dir());
            ASSERT_TRUE(store.store(row, &row, &error, nullptr)) << error.toStdString();
            EXPECT_EQ(calls(kLog), QStringList{"K0"});
            EXPECT_EQ(calls(kParallel), QStringList{"K0"});
        }
    }
}

TEST_F(ParallelLogTest, KilledAtRandomNeverHalfStoresAQso) {
    int leftPending = 0;
    qsizetype stored = 0;
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        runChild("never", true);
        leftPending += ParallelLog(database(kLog), dir()).pendingRows() > 0;
        restart();
        ASSERT_EQ(calls(kParallel), calls(kLog)) << "kill " << kill;
        stored += calls(kLog).size();
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kParallel, "DELETE FROM TBLLOG1");
    }
    // The kills came while QSOs were being stored, many of them between the two files.
    EXPECT_GT(stored, 0);
    EXPECT_GT(leftPending, 0);
    RecordProperty("kills", kKills);
    RecordProperty("completedAtRestart", leftPending);
    printf("kills %d, QSOs stored %lld, copies completed at restart %d\n", kKills,
           static_cast<long long>(stored), leftPending);
}

TEST_F(ParallelLogTest, FullParallelLogStoresNothingAndTheRetryStoresOnce) {
    // A page limit on the parallel log's connection stands in for a full disk.
    QSqlDatabase parallel = database(kParallel);
    exec(kParallel, "PRAGMA max_page_count = " + column(kParallel, "PRAGMA page_count").value(0));
    for (int i = 0; i < 1000; ++i) {
        QSqlQuery fill(parallel);
        if (!fill.exec("INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('FILL', 'x')"))
            break;
    }
    QString error;
    const auto row = qso("DL1ABC");
    ParallelLog store(database(kLog), dir());
    EXPECT_FALSE(store.store(row, &row, &error, nullptr));
    EXPECT_TRUE(error.contains("full")) << error.toStdString();
    EXPECT_TRUE(calls(kLog).isEmpty());
    EXPECT_TRUE(calls(kParallel).isEmpty());
    EXPECT_EQ(store.pendingRows(), 0);

    exec(kParallel, "PRAGMA max_page_count = 1000000");
    ASSERT_TRUE(store.store(row, &row, &error, nullptr)) << error.toStdString();
    EXPECT_EQ(calls(kLog), QStringList{"DL1ABC"});
    EXPECT_EQ(calls(kParallel), QStringList{"DL1ABC"});
    EXPECT_EQ(store.pendingRows(), 0);
}

TEST_F(ParallelLogTest, NullTextsAreStoredAsEmptyAndRecordingOffWritesOnlyTheLog) {
    QString error;
    ParallelLog store(database(kLog), dir());
    ASSERT_TRUE(store.store(qso("UA1A"), nullptr, &error, nullptr)) << error.toStdString();
    EXPECT_EQ(calls(kLog), QStringList{"UA1A"});
    EXPECT_TRUE(calls(kParallel).isEmpty());
    EXPECT_EQ(column(kLog, "SELECT count(*) FROM TBLLOG1 WHERE QTH = ''"), QStringList{"1"});
}
