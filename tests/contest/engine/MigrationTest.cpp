// A log whose kept totals, calls list and indexes have an older shape gets them rebuilt when the
// engine opens it; a log whose key columns allow NULL is counted from the log instead.
#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>

#include "EngineFixture.h"
#include "db/Database.h"
#include "text/DateText.h"

namespace {

using korvan::ContestLog;
using korvan::LogScope;
using korvan::SqliteContestLog;

class MigrationTest : public EngineTest {
protected:
    // Another program's connection to the same file, whose statements must all work.
    void other(const QStringList& statements) {
        QString error;
        QSqlDatabase d = db::open(dir(), "dbcontest.mdb", &error, "other program");
        ASSERT_TRUE(d.isOpen()) << error.toStdString();
        for (const QString& sql : statements) {
            QSqlQuery q(d);
            ASSERT_TRUE(q.exec(sql))
                << sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
    }
    QString shapeOf(const QString& name) {
        return column("dbcontest.mdb", "SELECT ifnull(sql, '') FROM sqlite_master WHERE name = ?",
                      {name})
            .value(0, "missing");
    }
    // Bands 14, 21 and 7: QSOs, marks, second marks, points; then the QSOs with a call.
    std::string totals(ContestLog& log) {
        const auto all = log.totalsOnBands({"14", "21", "7"}, true);
        if (!all)
            return "unreadable";
        QStringList out;
        for (const ContestLog::BandTotals& t : *all)
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(t.qsos)
                       .arg(t.mults)
                       .arg(t.seconds)
                       .arg(t.points ? QString::number(*t.points) : QStringLiteral("none"));
        out << QString::number(log.countWithCall().value_or(-1));
        return out.join(" | ").toStdString();
    }
};

// The objects as an earlier version of the engine made them: rowid tables with indexes of
// their own, a calls list with counts, the worked-list and date indexes over every QSO, and
// triggers that write the old columns. Their contents are stale on purpose.
const QStringList kOlderShape = {
    "DROP TRIGGER tbllog_totals_insert",
    "DROP TRIGGER tbllog_totals_delete",
    "DROP TRIGGER tbllog_totals_update",
    "DROP TABLE tbllog_band_totals",
    "DROP TABLE tbllog_calls",
    "DROP INDEX idx_tbllog_band_ps",
    "CREATE TABLE tbllog_band_totals (id INTEGER PRIMARY KEY, bband TEXT COLLATE NOCASE, "
    "entries INTEGER NOT NULL DEFAULT 0, qsos INTEGER NOT NULL DEFAULT 0, "
    "mults INTEGER NOT NULL DEFAULT 0, seconds INTEGER NOT NULL DEFAULT 0, "
    "points INTEGER NOT NULL DEFAULT 0, odd_points INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX idx_tbllog_band_totals ON tbllog_band_totals (bband)",
    "INSERT INTO tbllog_band_totals (bband, entries, qsos) VALUES ('14', 9, 9)",
    "CREATE TABLE tbllog_calls (id INTEGER PRIMARY KEY, ccall TEXT COLLATE NOCASE, "
    "bband TEXT COLLATE NOCASE, rstr TEXT COLLATE NOCASE, qsos INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX idx_tbllog_calls_call ON tbllog_calls (ccall, bband, rstr)",
    "CREATE INDEX idx_tbllog_calls_band ON tbllog_calls (bband, ccall)",
    "INSERT INTO tbllog_calls (ccall, bband, rstr, qsos) VALUES ('GONE1A', '14', '599', 1)",
    "CREATE INDEX idx_tbllog_band_ps ON tbllog (bband, ps)",
    "DROP INDEX idx_tbllog_ps_date",
    "CREATE INDEX idx_tbllog_ps_date ON tbllog (ps, jdate(ddate))",
    "CREATE TRIGGER tbllog_totals_insert AFTER INSERT ON tbllog BEGIN "
    "UPDATE tbllog_calls SET qsos = qsos + 1 WHERE ccall IS NEW.ccall; END",
    "CREATE TRIGGER tbllog_totals_delete AFTER DELETE ON tbllog BEGIN "
    "UPDATE tbllog_calls SET qsos = qsos - 1 WHERE ccall IS OLD.ccall; END",
    "CREATE TRIGGER tbllog_totals_update AFTER UPDATE OF ccall ON tbllog BEGIN "
    "UPDATE tbllog_calls SET qsos = qsos + 1 WHERE ccall IS NEW.ccall; END",
};

TEST_F(MigrationTest, OlderShapeIsRebuiltOnOpenAndKeptFromThenOn) {
    LoggedQso dl = logged("DL1ABC");
    dl.mult = "DL";
    dl.point = "3";
    LoggedQso k = logged("K1AB", "21");
    k.ps = "5";
    logQsos({dl, k, logged("")});
    other(kOlderShape);
    other({"INSERT INTO tbllog (ccall, bband, rstr, ps) VALUES ('UA3AA', '7', '599', '16')"});

    korvan::EngineTables reopened(dir());
    ContestLog& log = reopened.log();
    ASSERT_TRUE(static_cast<SqliteContestLog&>(log).totalsKept());
    EXPECT_TRUE(shapeOf("tbllog_band_totals").contains("WITHOUT ROWID"));
    EXPECT_TRUE(shapeOf("tbllog_calls").contains("WITHOUT ROWID"));
    EXPECT_TRUE(shapeOf("idx_tbllog_band_ps").contains("WHERE ps > ''"));
    EXPECT_TRUE(shapeOf("idx_tbllog_ps_date").contains("WHERE ps > ''"));
    EXPECT_EQ(shapeOf("idx_tbllog_calls_call"), "missing");
    EXPECT_EQ(shapeOf("idx_tbllog_calls_band"), "missing");
    EXPECT_EQ(shapeOf("idx_tbllog_band_totals"), "missing");
    EXPECT_EQ(totals(log), "1 1 0 3 | 1 0 1 0 | 1 0 1 0 | 3");
    EXPECT_EQ(log.callsBeginningWith("", {}, 10), (QStringList{"", "DL1ABC", "K1AB", "UA3AA"}));
    EXPECT_EQ(log.secondMarksBeginningWith("1", "7", 10), QStringList{"16"});

    // The new triggers keep them whoever writes, and the engine's file opens without a rebuild.
    other({"INSERT INTO tbllog (ccall, bband, rstr, point) VALUES ('UA3AA', '14', '599', '2')",
           "DELETE FROM tbllog WHERE ccall = 'K1AB'",
           "UPDATE tbllog SET ccall = 'DL1ABD' WHERE ccall = 'DL1ABC'"});
    EXPECT_EQ(totals(log), "2 1 0 5 | 0 0 0 none | 1 0 1 0 | 3");
    EXPECT_EQ(log.callsBeginningWith("", {}, 10), (QStringList{"", "DL1ABD", "UA3AA"}));
    EXPECT_EQ(log.callsBeginningWith("UA", LogScope{"14", "599"}, 10), QStringList{"UA3AA"});
    korvan::EngineTables again(dir());
    EXPECT_TRUE(static_cast<SqliteContestLog&>(again.log()).totalsKept());
    EXPECT_EQ(totals(again.log()), totals(log));
}

// The shape just before this one: a calls list keyed on the call first with a (band, call)
// index beside it, and the date index over every QSO. The calls list is stale on purpose.
TEST_F(MigrationTest, CallsKeyedOnTheCallAreRekeyedOnTheBand) {
    LoggedQso k = logged("K1AB", "21");
    k.ps = "5";
    logQsos({logged("DL1ABC"), k});
    other({"DROP TABLE tbllog_calls", "DROP INDEX idx_tbllog_ps_date",
           "CREATE TABLE tbllog_calls (ccall TEXT NOT NULL COLLATE NOCASE, "
           "bband TEXT NOT NULL COLLATE NOCASE, rstr TEXT NOT NULL COLLATE NOCASE, "
           "PRIMARY KEY (ccall, bband, rstr)) WITHOUT ROWID",
           "CREATE INDEX idx_tbllog_calls_band ON tbllog_calls (bband, ccall)",
           "INSERT INTO tbllog_calls VALUES ('GONE1A', '14', '599')",
           "CREATE INDEX idx_tbllog_ps_date ON tbllog (ps, jdate(ddate))"});

    korvan::EngineTables reopened(dir());
    ContestLog& log = reopened.log();
    ASSERT_TRUE(static_cast<SqliteContestLog&>(log).totalsKept());
    EXPECT_TRUE(shapeOf("tbllog_calls").contains("PRIMARY KEY (bband, ccall, rstr)"));
    EXPECT_EQ(shapeOf("idx_tbllog_calls_band"), "missing");
    EXPECT_TRUE(shapeOf("idx_tbllog_ps_date").contains("WHERE ps > ''"));
    EXPECT_EQ(log.callsBeginningWith("", LogScope{"14", std::nullopt}, 10), QStringList{"DL1ABC"});
    EXPECT_EQ(log.callsBeginningWith("", {}, 10), (QStringList{"DL1ABC", "K1AB"}));
    // The date test, also for an empty mark, which the index of marked QSOs does not hold.
    const auto after = [](int day) {
        ContestLog::MarkScope scope;
        scope.after = QDate(2024, 3, day);
        return scope;
    };
    EXPECT_TRUE(log.markWorked(ContestLog::Mark::Ps, "5", after(9)));
    EXPECT_FALSE(log.markWorked(ContestLog::Mark::Ps, "5", after(10)));
    EXPECT_TRUE(log.markWorked(ContestLog::Mark::Ps, "", after(9)));
    EXPECT_FALSE(log.markWorked(ContestLog::Mark::Ps, "", after(10)));
}

// jdate() as it read "dd.mm.yy" before its window was 1969-2068: the years 30-68 as 1930-1968.
void jdateOfTheOldWindow(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    std::optional<QDate> date = datetext::parseDate(text);
    if (!date) {
        sqlite3_result_null(ctx);
        return;
    }
    if (text.size() == 8 && date->year() >= 2030)
        date = date->addYears(-100);
    const QByteArray iso = date->toString(Qt::ISODate).toUtf8();
    sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

// A log whose date index the old jdate() built has it built again when the engine opens it,
// once: the date test, which seeks that index, then finds the QSOs of the years 30-68 in this
// century, the index agrees with the log and such a QSO can be deleted.
TEST_F(MigrationTest, DateIndexOfTheOldTwoDigitYearWindowIsBuiltAgainOnce) {
    const auto qso = [](const char* call, const char* ps, const char* date) {
        LoggedQso q = logged(call);
        q.ps = ps;
        q.ddate = date;
        return q;
    };
    logQsos({qso("DL1ABC", "5", "01.01.30"), qso("K1AB", "5", "31.12.68"),
             qso("UA3AA", "16", "01.01.69"), qso("OH2B", "5", "10.03.24")});
    {
        QString error;
        QSqlDatabase old = db::open(dir(), "dbcontest.mdb", &error, "older program");
        ASSERT_TRUE(old.isOpen()) << error.toStdString();
        sqlite3* handle = *static_cast<sqlite3* const*>(old.driver()->handle().data());
        ASSERT_EQ(
            sqlite3_create_function_v2(handle, "jdate", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, jdateOfTheOldWindow, nullptr, nullptr, nullptr),
            SQLITE_OK);
        for (const char* sql : {"DROP INDEX idx_tbllog_ps_date",
                                "CREATE INDEX idx_tbllog_ps_date ON tbllog (ps, jdate(ddate)) "
                                "WHERE ps > ''"}) {
            QSqlQuery q(old);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
    }
    const QString seek =
        "SELECT count(*) FROM tbllog WHERE ps = '5' AND ps > '' AND jdate(ddate) > '2029-12-31'";
    ASSERT_EQ(column("dbcontest.mdb", seek), QStringList{"0"});  // the old index misses both

    korvan::EngineTables reopened(dir());
    ContestLog& log = reopened.log();
    EXPECT_TRUE(static_cast<SqliteContestLog&>(log).totalsKept());
    EXPECT_TRUE(shapeOf("idx_tbllog_ps_date").contains("jdate 1969-2068"));
    EXPECT_EQ(column("dbcontest.mdb", seek), QStringList{"2"});
    const auto after = [](int year, int month, int day) {
        ContestLog::MarkScope scope;
        scope.after = QDate(year, month, day);
        return scope;
    };
    const struct {
        const char* mark;
        ContestLog::MarkScope scope;
        bool worked;
    } cases[] = {
        {"5", after(2029, 12, 31), true},  {"5", after(2068, 12, 30), true},
        {"5", after(2068, 12, 31), false}, {"16", after(1968, 12, 31), true},
        {"16", after(1969, 1, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(log.markWorked(ContestLog::Mark::Ps, c.mark, c.scope), c.worked)
            << c.mark << " after " << c.scope.after->toString(Qt::ISODate).toStdString();
    EXPECT_EQ(column("dbcontest.mdb", "PRAGMA integrity_check"), QStringList{"ok"});
    exec("dbcontest.mdb", "DELETE FROM tbllog WHERE ccall IN ('DL1ABC', 'K1AB')");
    EXPECT_FALSE(log.markWorked(ContestLog::Mark::Ps, "5", after(2029, 12, 31)));

    // Built once: the next open changes no schema.
    const QStringList schema = column("dbcontest.mdb", "PRAGMA schema_version");
    korvan::EngineTables again(dir());
    EXPECT_TRUE(static_cast<SqliteContestLog&>(again.log()).totalsKept());
    EXPECT_EQ(column("dbcontest.mdb", "PRAGMA schema_version"), schema);
}

// Only QSOs with a mark are in the worked list's index; its queries still seek it.
TEST_F(MigrationTest, WorkedListSeeksThePartialIndex) {
    for (const char* sql :
         {"SELECT ps FROM tbllog WHERE bband = ? AND ps > '' AND ps LIKE ? ESCAPE '\\' "
          "ORDER BY ps LIMIT ?",
          "SELECT ps FROM tbllog WHERE bband = ? AND ps > '' AND rstr1 = ? ORDER BY ps LIMIT ?"}) {
        QSqlQuery q = runQuery("dbcontest.mdb", QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                               {"14", "2%", 100});
        QStringList used;
        while (q.next())
            used << q.value(3).toString();
        EXPECT_TRUE(used.join(' ').contains("idx_tbllog_band_ps")) << used.join(' ').toStdString();
    }
}

// A log whose key columns allow NULL (a file this suite did not make) keeps nothing and is
// counted from the log, NULL rows included.
TEST_F(MigrationTest, NullableKeysAreCountedFromTheLog) {
    logQsos({logged("DL1ABC"), logged("K1AB", "21")});
    other({"DROP TRIGGER tbllog_totals_insert", "DROP TRIGGER tbllog_totals_delete",
           "DROP TRIGGER tbllog_totals_update", "CREATE TABLE loose AS SELECT * FROM tbllog",
           "DROP TABLE tbllog", "ALTER TABLE loose RENAME TO tbllog",
           "INSERT INTO tbllog (ccall, bband, rstr) VALUES ('UA3AA', '14', NULL)",
           "INSERT INTO tbllog (ccall, bband, rstr) VALUES ('UA9AA', NULL, '599')"});

    korvan::EngineTables reopened(dir());
    ContestLog& log = reopened.log();
    EXPECT_FALSE(static_cast<SqliteContestLog&>(log).totalsKept());
    EXPECT_EQ(totals(log), "2 0 0 0 | 1 0 0 0 | 0 0 0 none | 4");
    EXPECT_EQ(log.callsBeginningWith("U", {}, 10), (QStringList{"UA3AA", "UA9AA"}));
    EXPECT_EQ(log.callsBeginningWith("", LogScope{"14", std::nullopt}, 10),
              (QStringList{"DL1ABC", "UA3AA"}));
}

}  // namespace
