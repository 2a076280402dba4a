#include <QSqlError>

#include "LogCounts.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/Schema.h"

namespace {

const QString kLog = db::files::kStationLog;

}  // namespace

class LogCountsTest : public ProgramFolderTest {
protected:
    // A log written by an older program: every column may hold NULL.
    void oldLogWithNulls() {
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "old-log");
            raw.setDatabaseName(QDir(dir()).filePath(kLog));
            ASSERT_TRUE(raw.open());
            QStringList columns;
            for (const QString& c : db::stationQsoColumns())
                columns << c + " TEXT";
            QSqlQuery q(raw);
            ASSERT_TRUE(q.exec("CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, " +
                               columns.join(", ") + ")"));
            ASSERT_TRUE(
                q.exec("INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES "
                       "('DL1ABC', 'GERMANY', NULL), ('dl1abc', 'GERMANY', 'Y'), "
                       "('DL2X', 'GERMANY', NULL), (NULL, 'GERMANY', NULL), "
                       "('UA3A', NULL, NULL)"))
                << q.lastError().text().toStdString();
            raw.close();
        }
        QSqlDatabase::removeDatabase("old-log");
    }

    LogCounts::Counts counts(const QString& country) {
        LogCounts c(database(kLog));
        const auto result = c.of(country);
        EXPECT_TRUE(result) << c.lastError().toStdString();
        return result.value_or(LogCounts::Counts{-1, -1});
    }
};

TEST_F(LogCountsTest, OldLogWithNullsBuildsItsCountsAndKeepsThemUpToDate) {
    oldLogWithNulls();
    QString error;
    ASSERT_TRUE(LogCounts::ensure(database(kLog), &error)) << error.toStdString();
    auto germany = counts("GERMANY");
    EXPECT_EQ(germany.calls, 3);  // DL1ABC, DL2X and the QSO with no call
    EXPECT_EQ(germany.qslCalls, 1);
    EXPECT_EQ(counts("").calls, 1);

    // NULLs written afterwards are counted as '' too, and taken out again.
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL3Y', 'GERMANY', NULL)");
    exec(kLog, "UPDATE TBLLOG1 SET QSLP = NULL WHERE ccall = 'dl1abc'");
    germany = counts("GERMANY");
    EXPECT_EQ(germany.calls, 4);
    EXPECT_EQ(germany.qslCalls, 0);
    exec(kLog, "DELETE FROM TBLLOG1 WHERE CONTR IS NULL");
    EXPECT_EQ(counts("").calls, 0);
}

TEST_F(LogCountsTest, WithoutTheCountTablesTheLogItselfIsCounted) {
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES "
         "('DL1ABC', 'GERMANY', ''), ('DL1ABC', 'GERMANY', 'Y'), ('DL2X', 'GERMANY', '')");
    // No ensure(): the tables were never built, as when building them failed.
    for (int key = 0; key < 2; ++key) {
        const auto germany = counts("GERMANY");
        EXPECT_EQ(germany.calls, 2);
        EXPECT_EQ(germany.qslCalls, 1);
    }
}

// The log window's first open of a log without the count tables shows how far their build is,
// and closes the dialog when they are built; the next open builds nothing.
TEST_F(LogCountsTest, TheWindowShowsTheFirstBuild) {
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL1ABC', 'GERMANY', 'Y'), "
         "('DL2X', 'GERMANY', '')");
    ProgressShownAtOnce atOnce;
    ShownProgressDialogs dialogsShown;
    openLogWindow(forms);
    EXPECT_EQ(dialogsShown.shown(),
              QStringList{LogCounts::kProgressTitle + ": " + LogCounts::kProgressLabel});
    EXPECT_FALSE(progressDialogVisible());
    EXPECT_EQ(counts("GERMANY").qslCalls, 1);

    closeOpenForms();
    dialogsShown.clear();
    openLogWindow(forms);
    EXPECT_TRUE(dialogsShown.shown().isEmpty());
}

// An older build's merge wrote QSOs and QSL marks without counting them: its counts are
// rebuilt the first time this build opens the log.
TEST_F(LogCountsTest, CountsKeptByAnOlderBuildAreRebuiltFromTheLog) {
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL1ABC', 'GERMANY', '')");
    QString error;
    ASSERT_TRUE(LogCounts::ensure(database(kLog), &error)) << error.toStdString();
    for (const QString& name : column(kLog,
                                      "SELECT name FROM sqlite_master WHERE type = "
                                      "'trigger' AND name LIKE 'log_counts%'"))
        exec(kLog, "DROP TRIGGER " + name);
    for (const char* name :
         {"log_counts_insert_v2", "log_counts_delete_v2", "log_counts_update_v2"})
        exec(kLog,
             QString("CREATE TRIGGER %1 AFTER DELETE ON TBLLOG1 BEGIN SELECT 1; END").arg(name));
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL2X', 'GERMANY', 'Y')");
    ASSERT_EQ(counts("GERMANY").calls, 1);

    ASSERT_TRUE(LogCounts::ensure(database(kLog), &error)) << error.toStdString();
    auto germany = counts("GERMANY");
    EXPECT_EQ(germany.calls, 2);
    EXPECT_EQ(germany.qslCalls, 1);
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL3Y', 'GERMANY', '')");
    EXPECT_EQ(counts("GERMANY").calls, 3);
    EXPECT_EQ(column(kLog, "SELECT name FROM sqlite_master WHERE name LIKE '%v2'"), QStringList());
}
