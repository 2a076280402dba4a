// Programs that store into one dbcontest.mdb at the same time: Korvan's and Quenta's stores in
// child processes standing for the other programs, stores getting in between the writes of a
// program that writes without a pause, a store waiting out another program's long write while
// the operator types on, and a wait the operator gives up.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include "CONTEST.h"
#include "ChildProcess.h"
#include "ChooseContest.h"
#include "EngineTables.h"
#include "FileWaiting.h"
#include "ProgramFolder.h"
#include "SqliteContestTotals.h"
#include "SqliteQsoStore.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/FileWait.h"
#include "db/Schema.h"
#include "multicontest/EntryRow.h"
#include "ui/FileWaitDialog.h"

using quenta::CONTEST;
using quenta::EntryRow;

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");

const char* kDirVariable = "STORE_CHILD_DIR";
const char* kRoleVariable = "STORE_CHILD_ROLE";  // "korvan", "quenta" or "holder"
const char* kNameVariable = "STORE_CHILD_NAME";  // the calls it stores begin with it
const char* kCountVariable = "STORE_CHILD_COUNT";

constexpr int kHoldSeconds = 8;
// Generous: the children share a loaded machine with other tests.
constexpr int kChildMs = 15 * 60 * 1000;

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Stores with the program's own store path: Korvan's contest log, or Quenta's store with its
// kept totals.
std::function<bool(const QString& call, QString* error)> storePath(const QString& dir,
                                                                   const QString& role) {
    if (role == QLatin1String("korvan")) {
        auto tables = std::make_shared<korvan::EngineTables>(dir);
        return [tables](const QString& call, QString* error) {
            korvan::ContestQso qso;
            qso.ccall = call;
            qso.ddate = QStringLiteral("13.07.24");
            qso.ttime = QStringLiteral("12:30");
            qso.bband = QStringLiteral("14");
            qso.rstr = qso.rsts = QStringLiteral("599");
            qso.rsts2 = QStringLiteral("001");
            qso.ps1 = QStringLiteral("CW");
            return tables->log().insert(qso, error);
        };
    }
    struct Quenta {
        QString error;
        QSqlDatabase contest;
        std::unique_ptr<quenta::SqliteContestTotals> totals;
        std::unique_ptr<korvan::StatementCache> sql;
        std::unique_ptr<quenta::SqliteQsoStore> store;
    };
    auto q = std::make_shared<Quenta>();
    q->contest = db::open(dir, kContest, &q->error);
    q->totals = std::make_unique<quenta::SqliteContestTotals>(q->contest, kContest, q->error);
    QString ignored;
    q->totals->keepTotals(&ignored);
    q->sql = std::make_unique<korvan::StatementCache>(q->contest, kContest, q->error);
    q->store = std::make_unique<quenta::SqliteQsoStore>(*q->sql);
    return [q](const QString& call, QString* error) {
        quenta::StoredQso qso;
        qso.ccall = call;
        qso.ddate = QStringLiteral("13.07.24");
        qso.ttime = QStringLiteral("12:30");
        qso.bband = QStringLiteral("7");
        qso.rsts = qso.rstr = qso.rsts1 = QStringLiteral("599");
        qso.rstr2 = QStringLiteral("16");
        qso.mult = QStringLiteral("DL");
        qso.point = QStringLiteral("1");
        qso.ps2 = QStringLiteral("cqww");
        qso.ps1 = QStringLiteral("CW");
        return q->store->insert(qso, error);
    };
}

// Another program that stores one QSO after another without a pause, each in a write
// transaction of its own that lasts a while, the next begun a moment after the last one ended,
// until told to stop. A program waiting for the file gets in only in those moments: one that
// tries again every few milliseconds does; one that sleeps longer the longer it waits (SQLite's
// own busy handler, 100 ms at a time after the first few tries) rarely does within its timeout.
constexpr std::chrono::milliseconds kLoopHold{100};
constexpr std::chrono::microseconds kLoopGap{500};
// A store that waits gets in within this many writes of such a program: a few, mostly; the rest
// is for a loaded machine.
constexpr int kMostWritesPerStore = 30;

void storeWithoutPause(const QString& dir) {
    QString error;
    QSqlDatabase contest = db::open(dir, kContest, &error);
    ASSERT_TRUE(contest.isOpen()) << error.toStdString();
    say("ready");
    // "next": say "holding" at the next write, while it holds the file; "stop": stop.
    std::atomic<int> asked{0};
    std::atomic<bool> stop{false};
    std::thread told([&asked, &stop] {
        char line[16] = {};
        while (std::fgets(line, sizeof line, stdin) && std::strncmp(line, "stop", 4) != 0)
            if (std::strncmp(line, "next", 4) == 0)
                ++asked;
        stop = true;
    });
    QSqlQuery q(contest);
    int answered = 0;
    int failed = 0;
    QString firstError;
    while (!stop) {
        bool ok = q.exec("BEGIN IMMEDIATE") &&
                  q.exec("INSERT INTO tbllog (ccall, bband) VALUES ('LOOPER', '14')");
        if (ok && answered < asked) {
            ++answered;
            say("holding");
        }
        std::this_thread::sleep_for(kLoopHold);
        ok = ok && q.exec("COMMIT");
        if (!ok) {
            if (failed++ == 0)
                firstError = q.lastError().text();
            q.exec("ROLLBACK");
        }
        std::this_thread::sleep_for(kLoopGap);
    }
    told.join();
    EXPECT_EQ(failed, 0) << firstError.toStdString();
}

}  // namespace

// The child: another program. A holder takes the write lock of dbcontest.mdb and keeps it for a
// while; the others store their QSOs one after another, as fast as they can, once told to go.
// Without a FileWait, as headless code, each store waits at most the usual busy timeout.
TEST(StoreChild, Run) {
    const QString dir = childValue(kDirVariable);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    const QString role = childValue(kRoleVariable);
    if (role == QLatin1String("holder")) {
        QString error;
        QSqlDatabase contest = db::open(dir, kContest, &error);
        ASSERT_TRUE(contest.isOpen()) << error.toStdString();
        QSqlQuery q(contest);
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE")) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("INSERT INTO tbllog (ccall, bband) VALUES ('HOLDER', '14')"));
        say("holding");
        QThread::sleep(kHoldSeconds);
        ASSERT_TRUE(q.exec("COMMIT")) << q.lastError().text().toStdString();
        return;
    }
    if (role == QLatin1String("looper")) {
        storeWithoutPause(dir);
        return;
    }
    const auto store = storePath(dir, role);
    const QString name = childValue(kNameVariable);
    const int count = childValue(kCountVariable).toInt();
    say("ready");
    char go[16] = {};
    ASSERT_TRUE(std::fgets(go, sizeof go, stdin));
    int failed = 0;
    QString firstError;
    for (int i = 0; i < count; ++i) {
        QString error;
        if (!store(name + QString::number(i), &error) && failed++ == 0)
            firstError = error;
    }
    EXPECT_EQ(failed, 0) << firstError.toStdString();
}

namespace {

class ConcurrentStoresTest : public ProgramFolderTest {
protected:
    ConcurrentStoresTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    }

    std::unique_ptr<QProcess> startProgram(const QString& role, const QString& name = {},
                                           int count = 0) {
        QProcessEnvironment env;
        env.insert(kDirVariable, dir());
        env.insert(kRoleVariable, role);
        env.insert(kNameVariable, name);
        env.insert(kCountVariable, QString::number(count));
        auto child = startChild("StoreChild.Run", env);
        EXPECT_TRUE(child->waitForStarted(kChildMs));
        return child;
    }
    static void expectSucceeded(QProcess& child) {
        // It may have ended already while events were handled.
        if (child.state() != QProcess::NotRunning) {
            EXPECT_TRUE(child.waitForFinished(kChildMs));
        }
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString()
                                       << child.readAllStandardError().toStdString();
    }
    qint64 count(const QString& sql) { return column(kContest, sql).value(0).toLongLong(); }

    // Quenta's window on contest "cqww", 14 MHz, the focus in the call box.
    CONTEST* openOnContest() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        dialogs.textNext("16");
        chooseContest(w, "mnucqww_Click");
        press(Qt::Key_Return);
        return w;
    }
};

TEST_F(ConcurrentStoresTest, FourProgramsStoringAtOnceStoreEveryQso) {
    constexpr int kPrograms = 4;
    constexpr int kQsos = 2000;
    // The files and both programs' kept totals exist: the children only store.
    ASSERT_EQ(db::openAtStart(dir(), {kContest, db::files::kPrefixes, db::files::kRegions,
                                      db::files::kResults}),
              "");
    korvan::EngineTables korvanTables(dir());
    quenta::SqliteContestTotals quentaTotals(database(kContest), kContest);
    QString error;
    ASSERT_TRUE(quentaTotals.keepTotals(&error)) << error.toStdString();

    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < kPrograms; ++i)
        programs.push_back(
            startProgram(i % 2 ? "quenta" : "korvan", QStringLiteral("P%1K").arg(i), kQsos));
    for (auto& program : programs)
        ASSERT_TRUE(waitForLine(*program, "ready", kChildMs))
            << program->readAllStandardError().toStdString();
    for (auto& program : programs)
        program->write("go\n");
    for (auto& program : programs)
        expectSucceeded(*program);

    for (int i = 0; i < kPrograms; ++i)
        EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT ccall) FROM tbllog WHERE ccall "
                                       "LIKE 'P%1K%'")
                            .arg(i)),
                  kQsos)
            << "program " << i;
    EXPECT_EQ(count("SELECT count(*) FROM tbllog"), kPrograms * kQsos);
    // The kept totals followed every store.
    const auto kept = quentaTotals.contestQsos("cqww");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, count("SELECT count(*) FROM tbllog WHERE ps2 = 'cqww'"));
}

// Stores that wait for a file another program keeps writing to without a pause get in between
// its writes, one after another, each within a few of its writes, however long they would
// otherwise wait.
TEST_F(ConcurrentStoresTest, StoresGetInBetweenTheWritesOfAProgramThatWritesWithoutPause) {
    // The operator waits on and on; the deadline only ends a test that would hang.
    class PatientWait : public db::FileWait {
    public:
        PatientWait() { db::setFileWait(this); }
        ~PatientWait() override { db::setFileWait(nullptr); }
        bool keepWaiting(const QStringList&) override { return !m_deadline.hasExpired(); }

    private:
        QDeadlineTimer m_deadline{kChildMs};
    } wait;
    korvan::EngineTables tables(dir());
    auto other = startProgram("looper");
    ASSERT_TRUE(waitForLine(*other, "ready", kChildMs))
        << other->readAllStandardError().toStdString();

    const QStringList calls = {"DL1ABC", "DL2ABC", "DL3ABC", "DL4ABC",
                               "DL5ABC", "DL6ABC", "DL7ABC", "DL8ABC"};
    for (const QString& call : calls) {
        // Each store begins while the other program holds the file.
        other->write("next\n");
        ASSERT_TRUE(waitForLine(*other, "holding", kChildMs))
            << other->readAllStandardError().toStdString();
        korvan::ContestQso qso;
        qso.ccall = call;
        qso.bband = QStringLiteral("14");
        QString error;
        EXPECT_TRUE(tables.log().insert(qso, &error)) << error.toStdString();
    }
    other->write("stop\n");
    expectSucceeded(*other);
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog WHERE ccall <> 'LOOPER' ORDER BY id"),
              calls);
    EXPECT_GT(count("SELECT count(*) FROM tbllog WHERE ccall = 'LOOPER'"), 1);
    // Each store's time, counted in the other program's writes between it and the store before
    // (the write it began in among them): a load that slows both programs leaves the count as it
    // is. A program that tried again only every 100 ms would let dozens or hundreds go by.
    int writes = 0;
    for (const QString& call : column(kContest, "SELECT ccall FROM tbllog ORDER BY id")) {
        if (call == u"LOOPER") {
            ++writes;
            continue;
        }
        EXPECT_LE(writes, kMostWritesPerStore) << call.toStdString();
        writes = 0;
    }
}

TEST_F(ConcurrentStoresTest, StoreWaitsOutAnotherProgramsLongWrite) {
    FileWaitDialog wait;
    wait.install();
    korvan::EngineTables tables(dir());
    auto holder = startProgram("holder");
    ASSERT_TRUE(waitForLine(*holder, "holding", kChildMs))
        << holder->readAllStandardError().toStdString();

    korvan::ContestQso qso;
    qso.ccall = QStringLiteral("DL1ABC");
    qso.bband = QStringLiteral("14");
    QString error;
    EXPECT_TRUE(tables.log().insert(qso, &error)) << error.toStdString();
    // The operator was shown which file the store waited for, and the dialog goes by itself.
    QDialog* shown = waitDialog();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->findChild<QLabel*>("lblWait")->text(),
              FileWaitDialog::text({dir() + "/" + kContest}));
    EXPECT_TRUE(shown->findChild<QLabel*>("lblWait")->text().contains("dbcontest.mdb"));
    EXPECT_TRUE(waitDialogCloses());
    expectSucceeded(*holder);
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog ORDER BY id"),
              (QStringList{"HOLDER", "DL1ABC"}));
}

// The operator types the next call while the store waits for the file: keys typed before the
// wait shows, during it, and just after it (the wait ending mid-call) reach the call box once the
// QSO is stored, in the order they were typed.
TEST_F(ConcurrentStoresTest, KeysTypedWhileTheStoreWaitsReachTheCallBoxAfterIt) {
    struct Case {
        const char* call;
        const char* beforeTheWait;
        const char* duringTheWait;
        const char* afterTheWait;
    };
    const Case cases[] = {
        {"dl1abc", "ok1xyz", "", ""},
        {"dl2abc", "", "ok2", "xyz"},
    };
    FileWaitDialog wait;
    wait.install();
    CONTEST* w = openOnContest();
    EntryRow* e = w->entry;
    QStringList stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        e->txtcall->selectAll();
        typeFocused(QString::fromLatin1(c.call) + "\r");
        ASSERT_EQ(focused(), e->txtrstr);

        HeldWriteLock otherProgram(dir(), kContest);
        postKeys(w, c.beforeTheWait);
        QWidget* focusedInside = nullptr;
        QDeadlineTimer deadline(kChildMs);
        whileWaiting([&] {
            if (!waitDialog() && !deadline.hasExpired())
                return false;
            EXPECT_TRUE(waitDialog()) << "the wait was not shown";
            // The wait takes no focus from the entry line.
            focusedInside = focused();
            sendKeys(w, c.duringTheWait);
            otherProgram.release();
            return true;
        });
        typeFocused("\r");
        EXPECT_EQ(focusedInside, e->txtrstr);
        sendKeys(w, c.afterTheWait);
        ASSERT_TRUE(waitDialogCloses());
        EXPECT_TRUE(dialogs.messages().empty());
        stored << QString::fromLatin1(c.call).toUpper();
        EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog ORDER BY id"), stored);
        EXPECT_EQ(focused(), e->txtcall);
        EXPECT_EQ(e->txtcall->text(), QString::fromLatin1(c.beforeTheWait).toUpper() +
                                          QString(c.duringTheWait).toUpper() +
                                          QString(c.afterTheWait).toUpper());
    }
}

// A CW memory key typed during the wait is keyed after it, handling the events that come
// meanwhile: keys typed while it is keyed come after the keys typed during the wait.
TEST_F(ConcurrentStoresTest, KeysTypedWhileAHeldMemoryIsKeyedComeAfterTheHeldKeys) {
    FileWaitDialog wait;
    wait.install();
    CONTEST* w = openOnContest();
    EntryRow* e = w->entry;
    typeFocused("dl9abc\r");
    ASSERT_EQ(focused(), e->txtrstr);

    // The operator types on while the memory is keyed: the keys arrive as events.
    class TypedWhileKeyed : public QObject {
    public:
        explicit TypedWhileKeyed(CONTEST* w) : m_window(w) { qApp->installEventFilter(this); }

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (!m_typed && event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 && db::runningAfterFileWait()) {
                m_typed = true;
                postKeys(m_window, "xyz");
            }
            return false;
        }

    private:
        CONTEST* m_window;
        bool m_typed = false;
    } typedWhileKeyed(w);

    HeldWriteLock otherProgram(dir(), kContest);
    QDeadlineTimer deadline(kChildMs);
    whileWaiting([&] {
        if (!waitDialog() && !deadline.hasExpired())
            return false;
        EXPECT_TRUE(waitDialog()) << "the wait was not shown";
        sendKey(w, Qt::Key_F2);
        sendKeys(w, "ok1");
        otherProgram.release();
        return true;
    });
    serialPorts.clear();
    typeFocused("\r");
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog"), QStringList{"DL9ABC"});
    EXPECT_TRUE(serialPorts.timeline().contains("RTS on"));
    EXPECT_EQ(focused(), e->txtcall);
    EXPECT_EQ(e->txtcall->text(), "OK1XYZ");
}

TEST_F(ConcurrentStoresTest, CancelledWaitFailsTheStoreAndKeepsTheEntryLine) {
    FileWaitDialog wait;
    wait.install();
    CONTEST* w = openOnContest();
    EntryRow* e = w->entry;
    typeFocused("dl1abc\r");
    ASSERT_EQ(focused(), e->txtrstr);

    auto otherProgram = std::make_unique<HeldWriteLock>(dir(), kContest);
    QString shownText;
    QString enteredInside;
    QDeadlineTimer deadline(kChildMs);
    whileWaiting([&] {
        QDialog* d = waitDialog();
        if (!d) {
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "the wait was not shown";
                otherProgram->release();
                return true;
            }
            return false;
        }
        shownText = d->findChild<QLabel*>("lblWait")->text();
        // An Enter for the entry line is held while the store waits; giving the wait up lets it
        // go with the store.
        QTest::keyClick(e->txtrstr, Qt::Key_Return);
        enteredInside = e->txtcall->text();
        QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return true;
    });
    typeFocused("\r");

    EXPECT_TRUE(shownText.contains("dbcontest.mdb")) << shownText.toStdString();
    EXPECT_EQ(enteredInside, "DL1ABC");
    EXPECT_EQ(count("SELECT count(*) FROM tbllog"), 0);
    EXPECT_TRUE(waitDialogCloses());
    // The operator chose it: no box, and the entry line stays for another Enter.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(count("SELECT count(*) FROM tbllog"), 0);
    EXPECT_EQ(e->txtcall->text(), "DL1ABC");
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));

    // Once the file is free the same line stores, once.
    otherProgram.reset();
    dialogs.clear();
    e->txtrstr->setFocus();
    typeFocused("\r");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbllog"), QStringList{"DL1ABC"});
    EXPECT_EQ(e->txtcall->text(), "");
}

}  // namespace
