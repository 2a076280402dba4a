// Korvan's service menu on the contest log: recalculation, clearing and transfer to the
// station log, driven through the window with scripted answers.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <csignal>

#include "ChildProcess.h"
#include "KorvanNew.h"
#include "LogTransfer.h"
#include "ProgramFolder.h"
#include "TotalsFrame.h"
#include "TransferColumns.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "otchet.h"

namespace {

using Answer = Dialogs::Answer;

// Every test starts with the clock fixed and two QSOs in the contest log. The helpers read the
// logs back as plain strings, so expectations compare whole rows.
class LogTransferTest : public ProgramFolderTest {
protected:
    LogTransferTest() {
        // A fixed UTC clock gives every run the same date and time, whatever the machine's clock
        // says.
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(12, 30, 15), Qt::UTC));
        // Two QSOs with serials 001 and 002, on bands 14 and 21, in modes CW and SSB. rstr1,
        // rsts2, mult and point are filled here, yet none of them shows up in kTransferred.
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rsts2, contr, "
             "prf, ps1, mult, point) VALUES "
             "('DL1AA', '10.03.24', '12:00', '14', '599', '599', '579', '001', 'GERMANY', 'ABC', "
             "'CW', 'DL', '3'), "
             "('G4XX', '10.03.24', '12:05', '21', '59', '59', '57', '002', 'ENGLAND', 'ABC', "
             "'SSB', 'G', '3')");
    }

    // Clearing the dialog record after the window opens leaves only the dialogs raised by the
    // test's own actions.
    KorvanNew* open() {
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        dialogs.clear();
        return w;
    }
    // Opening dbiaru.mdb through database() is what makes the station log file exist. Without this
    // call the transfer finds no station log, as the missing-log test shows.
    void makeStationLog() { database("dbiaru.mdb"); }
    // Gives one string per station log row in id order. In SQLite a NULL column makes the whole
    // concatenation NULL, so each joined column must hold at least an empty string for its row to
    // read back as text.
    QStringList stationLog() {
        return column("dbiaru.mdb",
                      "SELECT ccall || '|' || ddate || '|' || ttime || '|' || bband || '|' || rstr "
                      "|| '|' || rsts || '|' || CONTR || '|' || PRF || '|' || ps1 || '|' || mult "
                      "|| point || ps || PS2 || QTH || NNAME || QSLVIA || QSLP || QSLO || CONT "
                      "FROM TBLLOG1 ORDER BY id");
    }
    QStringList contestCalls() {
        return column("dbcontest.mdb", "SELECT ccall FROM tbllog ORDER BY id");
    }
    QStringList titles() {
        QStringList out;
        for (const auto& m : dialogs.messages())
            out << m.title;
        return out;
    }
};

// Rows as stationLog() joins them. Each ends right after the mode: mult is 'DL' or 'G' in the
// contest log, but it and every later column read back empty. The transfer therefore carries call,
// date, time, band, both reports, country, prefix and mode only.
const QStringList kTransferred = {
    "DL1AA|10.03.24|12:00|14|599|599|GERMANY|ABC|CW|",
    "G4XX|10.03.24|12:05|21|59|59|ENGLAND|ABC|SSB|",
};
// A QSO stored after the first transfer.
const char* const kInsertThird =
    "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, contr, prf, ps1) VALUES "
    "('UA9AA', '10.03.24', '12:10', '14', '599', '599', 'RUSSIAN', 'ABC', 'CW')";
const QString kThird = "UA9AA|10.03.24|12:10|14|599|599|RUSSIAN|ABC|CW|";

// The first No declines the transfer and the second declines the clearing. Both questions are
// still asked, and nothing changes in either log.
TEST_F(LogTransferTest, NoAndNoChangeNothing) {
    makeStationLog();
    KorvanNew* w = open();
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::No);
    w->menus().mnuvur->trigger();
    EXPECT_EQ(titles(), (QStringList{"Сохранение данных", "Удаление данных"}));
    EXPECT_EQ(dialogs.messages()[0].text, "Перенести данные в Журнал ?");
    EXPECT_EQ(dialogs.messages()[1].text, "Очистить Базу соревнований ?");
    EXPECT_EQ(dialogs.messages()[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(stationLog().isEmpty());
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
    // txtWwod[4] shows the next serial: two QSOs are stored, so it reads 003.
    EXPECT_EQ(w->entry().txtWwod[4]->text(), "003");
}

// The second transfer sees DL1AA and G4XX already in the station log and appends only UA9AA.
// Clearing then empties the contest log and resets the serial and totals, while the station log
// keeps all three rows.
TEST_F(LogTransferTest, TransferTwiceWithoutClearingAddsOnlyTheNewQsosThenClearingEmpties) {
    makeStationLog();
    KorvanNew* w = open();
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::No);
    w->menus().mnuvur->trigger();
    EXPECT_EQ(stationLog(), kTransferred);

    exec("dbcontest.mdb", kInsertThird);
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::No);
    w->menus().mnuvur->trigger();
    EXPECT_EQ(stationLog(), kTransferred + QStringList{kThird});
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX", "UA9AA"}));
    EXPECT_EQ(w->totals->txtQSO[6]->text(), "3");

    dialogs.answerNext(Answer::Yes);
    // Clearing from its own menu asks one question, which the single queued Yes answers.
    w->menus().mnuDel->trigger();
    EXPECT_TRUE(contestCalls().isEmpty());
    EXPECT_EQ(w->entry().txtWwod[4]->text(), "001");
    EXPECT_EQ(w->totals->txtQSO[6]->text(), "0");
    EXPECT_EQ(w->totals->TxtDxccBand[6]->text(), "0");
    EXPECT_EQ(stationLog().size(), 3);
}

// No station log is created here, so the transfer stops with an error that names the file. It
// creates no file and never asks the clearing question, even though a second Yes is queued.
TEST_F(LogTransferTest, AMissingStationLogStopsBeforeTheClearingQuestion) {
    KorvanNew* w = open();
    const QString path = m_dir.filePath("dbiaru.mdb");
    ASSERT_FALSE(QFile::exists(path));
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);  // would clear, were it asked
    w->menus().mnuvur->trigger();
    EXPECT_EQ(titles(), (QStringList{"Сохранение данных", "Ошибка !!!"}));
    EXPECT_TRUE(dialogs.messages()[1].text.contains("dbiaru.mdb"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
}

// A report covers the whole contest log, and a clearing ends that log: the next report over the
// file asks, though this run wrote it. Without a clearing the file is still the report's own.
TEST_F(LogTransferTest, AReportOfAClearedLogAsksBeforeItIsReplaced) {
    makeStationLog();
    // The report's file is named after this call and written into the test folder, as the cabrillo
    // path shows.
    exec("dbcontest.mdb", "UPDATE tbltit SET ccall = 'UA3ABC'");
    // command points to a member of KorvanMenus, so one loop drives both menu actions. asks is
    // true exactly when the case clears the log: Yes to the clearing menu, or Yes to the clearing
    // question after the transfer. That question is asked even when the transfer was declined.
    const struct {
        const char* name;
        QAction* KorvanMenus::*command;
        std::vector<Answer> answers;
        bool asks;
    } cases[] = {
        {"Очистить базу, Yes", &KorvanMenus::mnuDel, {Answer::Yes}, true},
        {"Очистить базу, No", &KorvanMenus::mnuDel, {Answer::No}, false},
        {"В журнал, Yes, Yes", &KorvanMenus::mnuvur, {Answer::Yes, Answer::Yes}, true},
        {"В журнал, Yes, No", &KorvanMenus::mnuvur, {Answer::Yes, Answer::No}, false},
        {"В журнал, No, Yes", &KorvanMenus::mnuvur, {Answer::No, Answer::Yes}, true},
    };
    KorvanNew* w = open();
    const QString cabrillo = m_dir.filePath("UA3ABC");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file lets each round's first report write without a question.
        QFile::remove(cabrillo);
        // Keeps at least one QSO in the contest log, even after an earlier round cleared it.
        exec("dbcontest.mdb", kInsertThird);
        w->menus().mnuOtch->trigger();
        otchet* report = forms.find<otchet>();
        ASSERT_TRUE(report);
        // Points the report at the test folder, where the cabrillo path looks for it.
        report->txtput->setText(dir());
        dialogs.clear();
        report->Ccabrila_Click();
        // The first report of each round writes a fresh file, so it must raise no dialog.
        ASSERT_TRUE(dialogs.messages().empty());

        for (const Answer answer : c.answers)
            dialogs.answerNext(answer);
        (w->menus().*c.command)->trigger();
        // OH2B is logged after the command, so a report that rewrites the file must contain it. In
        // the asking cases, the No answer must leave the file byte for byte as it was.
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, ps1) "
             "VALUES ('OH2B', '10.03.24', '12:20', '7', 'CW')");
        const QByteArray before = fileBytes(cabrillo);
        dialogs.clear();
        if (c.asks)
            dialogs.answerNext(Answer::No);
        report->Ccabrila_Click();
        if (c.asks) {
            EXPECT_EQ(titles(), QStringList{"Сохранение данных"});
            EXPECT_EQ(fileBytes(cabrillo), before);
        } else {
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_TRUE(fileBytes(cabrillo).contains("OH2B"));
        }
    }
}

// Checking mnuruch stops Timer1, which the asserts confirm. The recalculation behind mnuper must
// uncheck it and start the timer again, without any dialog and without touching the contest log.
TEST_F(LogTransferTest, RecalculationEndsWithTheClockRunning) {
    KorvanNew* w = open();
    w->menus().mnuruch->trigger();
    ASSERT_TRUE(w->menus().mnuruch->isChecked());
    ASSERT_FALSE(w->Timer1->isActive());
    w->menus().mnuper->trigger();
    EXPECT_FALSE(w->menus().mnuruch->isChecked());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
    // The last QSO's band is current and highlighted; its mode is on the mode button.
    EXPECT_EQ(w->entry().cmbMod->text(), "SSB");
    // G4XX, the last QSO, is on band 21 and in SSB. Its band is cmbBand[4] and DL1AA's 14 is
    // cmbBand[3], so only the former has the highlight colour.
    EXPECT_EQ(w->entry().LblBand->text(), "21 MHz");
    EXPECT_EQ(w->entry().cmbBand[4]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_NE(w->entry().cmbBand[3]->palette().color(QPalette::Base), QColor(192, 255, 255));
}

// Name of the environment variable that carries the test folder to the child process.
const char* kChildDir = "TRANSFER_CHILD_DIR";

// The child: a Korvan that has appended its contest log to the station log and dies before
// the clearing question is answered.
TEST(LogTransferChild, AppendThenDie) {
    // Run directly, the variable is empty and the test skips; only the parent sets it.
    const QString dir = childValue(kChildDir);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    QString error;
    QSqlDatabase contest = db::open(dir, db::files::kContest, &error);
    ASSERT_TRUE(contest.isOpen()) << error.toStdString();
    // Appends straight through appendToStationLog, with no window and no clearing question.
    error = korvan::appendToStationLog(contest, QDir(dir).filePath(db::files::kStationLog),
                                       korvan::transferColumns());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // SIGKILL ends the process at once, after the append and before any clearing, which the parent
    // sees as a crash exit.
    raise(SIGKILL);
}

TEST_F(LogTransferTest, TheRetryAfterAKillBeforeClearingDoublesNothing) {
    makeStationLog();
    // Closes this process's connections to the folder before the child writes to the same files.
    db::closeAll(dir());
    QProcessEnvironment env;
    env.insert(kChildDir, dir());
    auto child = startChild("LogTransferChild.AppendThenDie", env);
    // Waits up to 20000 ms. On an unexpected exit status, the child's standard error is printed
    // with the failure.
    ASSERT_TRUE(child->waitForFinished(20000));
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit)
        << child->readAllStandardError().toStdString();
    // The child's append is visible to the parent, and the contest log still holds both QSOs
    // because nothing cleared it.
    ASSERT_EQ(stationLog(), kTransferred);
    ASSERT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));

    // The restarted program logs on, then the operator transfers again and clears.
    exec("dbcontest.mdb", kInsertThird);
    KorvanNew* w = open();
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);
    // The retry appends only UA9AA, since both earlier QSOs are already in the station log. The
    // second Yes then clears the contest log.
    w->menus().mnuvur->trigger();
    EXPECT_EQ(stationLog(), kTransferred + QStringList{kThird});
    EXPECT_TRUE(contestCalls().isEmpty());
}

// The station log already holds DL1AA with a name and QSL mark. Each case stores one contest QSO
// that differs from it in a single field, and only the identical one appends nothing.
TEST_F(LogTransferTest, OnlyAQsoEqualInCallDateTimeBandAndModeCountsAsTransferred) {
    // Morvane's copy of the first contest QSO, with what the operator added there.
    exec("dbiaru.mdb",
         "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, NNAME, QSLP) VALUES "
         "('DL1AA', '10.03.24', '12:00', '14', '599', '599', 'CW', 'HANS', 'Y')");
    // Empties the contest log so each case transfers exactly its one QSO.
    exec("dbcontest.mdb", "DELETE FROM tbllog");
    struct Case {
        const char* name;
        const char *call, *date, *time, *band, *mode;
        int appended;
    };
    const Case cases[] = {
        {"the same QSO", "DL1AA", "10.03.24", "12:00", "14", "CW", 0},
        {"another call", "DL1AB", "10.03.24", "12:00", "14", "CW", 1},
        {"another date", "DL1AA", "11.03.24", "12:00", "14", "CW", 1},
        {"another time", "DL1AA", "10.03.24", "12:01", "14", "CW", 1},
        {"another band", "DL1AA", "10.03.24", "12:00", "21", "CW", 1},
        {"another mode", "DL1AA", "10.03.24", "12:00", "14", "SSB", 1},
    };
    QSqlDatabase contest = database("dbcontest.mdb");
    const QString stationLogPath = m_dir.filePath("dbiaru.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, ps1) "
             "VALUES (?, ?, ?, ?, '599', '599', ?)",
             {c.call, c.date, c.time, c.band, c.mode});
        const int before = stationLog().size();
        EXPECT_EQ(korvan::appendToStationLog(contest, stationLogPath, korvan::transferColumns()),
                  "");
        EXPECT_EQ(stationLog().size() - before, c.appended);
        // Clears the contest log again, so the next case counts only its own QSO. The rows
        // appended to the station log stay there.
        exec("dbcontest.mdb", "DELETE FROM tbllog");
    }
    // Two equal QSOs of one contest are both new to the station log.
    for (int i = 0; i < 2; ++i)
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, ps1) "
             "VALUES ('RA3AA', '12.03.24', '08:00', '7', 'CW')");
    EXPECT_EQ(korvan::appendToStationLog(contest, stationLogPath, korvan::transferColumns()), "");
    EXPECT_EQ(column("dbiaru.mdb", "SELECT count(*) FROM TBLLOG1 WHERE ccall = 'RA3AA'"),
              QStringList{"2"});
}

// A transfer into a log of a million QSOs looks each contest QSO up through the station log's
// call and band index instead of reading the whole log once per QSO.
TEST_F(LogTransferTest, TheDuplicateCheckSearchesTheCallAndBandIndex) {
    // appendStatement refers to the station log under the schema name station, so the file is
    // attached before EXPLAIN QUERY PLAN can compile it.
    makeStationLog();
    QSqlDatabase contest = database("dbcontest.mdb");
    QSqlQuery q(contest);
    ASSERT_TRUE(q.prepare("ATTACH DATABASE ? AS station"));
    q.addBindValue(m_dir.filePath("dbiaru.mdb"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList plan;
    QSqlQuery explain(contest);
    ASSERT_TRUE(
        explain.exec("EXPLAIN QUERY PLAN " + korvan::appendStatement(korvan::transferColumns())))
        << explain.lastError().text().toStdString();
    while (explain.next())
        plan << explain.value("detail").toString();
    // SQLite refuses to detach a database while a statement on the connection is still active, so
    // the plan query is finished first.
    explain.finish();
    QSqlQuery(contest).exec("DETACH DATABASE station");
    // The plan must search the station table, aliased s, through idx_TBLLOG1_ccall_bband on both
    // call and band, as a covering index or not. A SCAN of s would mean the whole log is read for
    // each QSO.
    EXPECT_FALSE(plan.filter(QRegularExpression("^SEARCH s USING (COVERING )?INDEX "
                                                "idx_TBLLOG1_ccall_bband \\(ccall=\\? AND "
                                                "bband=\\?\\)"))
                     .isEmpty())
        << plan.join("\n").toStdString();
    EXPECT_TRUE(plan.filter(QRegularExpression("^SCAN s\\b")).isEmpty())
        << plan.join("\n").toStdString();
}

}  // namespace
