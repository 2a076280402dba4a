/*
 * Tests the program's SQLite layer through QtSql. It covers the SQL functions and collations the
 * program adds, and how files are created, upgraded, or refused unchanged when foreign or damaged.
 * It also covers how several connections, threads and processes share one file, and the row model
 * behind the grids. DatabaseTest adds two helpers to the fixture: ask runs a query and joins its
 * column with '|', and damagedLog makes a closed log with overwritten pages. Connections standing
 * in for another program get their own names and are removed once their handles are gone.
 * db::closeAll drops the program's connections, so the next use opens the file afresh.
 */
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ProgramFolder.h"
#include "db/BackgroundCheck.h"
#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");

std::string joined(const QStringList& values) {
    return values.join(QLatin1Char('|')).toStdString();
}

// Prepares sql, binds values by position and executes it; a failed prepare skips both binding and
// exec. On failure the driver's error text goes to error when one is given. The query object ends
// on return, so no statement stays active on the connection.
bool run(QSqlDatabase database, const QString& sql, const QVariantList& values = {},
         QString* error = nullptr) {
    QSqlQuery q(database);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    ok = ok && q.exec();
    if (!ok && error)
        *error = q.lastError().text();
    return ok;
}

// A connection made on another thread, as another program would hold one; it closes on that
// thread too.
template <class Work>
void onOwnConnection(const QString& dir, const QString& tag, Work work) {
    QString name;
    {
        QString error;
        // A tag gives a connection separate from the program's own. Its name is kept because
        // removeDatabase must run after the handle in this block is destroyed, or Qt reports the
        // connection as still in use.
        QSqlDatabase other = db::open(dir, kLog, &error, tag);
        name = other.connectionName();
        if (other.isOpen())
            work(other);
        else
            ADD_FAILURE() << error.toStdString();
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

class DatabaseTest : public ProgramFolderTest {
protected:
    // Joins the values of the column the fixture returns with '|', so a query that finds no rows
    // gives an empty string.
    std::string ask(const QString& sql, const QVariantList& values = {},
                    const QString& file = kLog) {
        return joined(column(file, sql, values));
    }
    QString path(const QString& file) const { return QDir(dir()).filePath(file); }

    // A log of a few thousand QSOs, closed, with pages in its middle overwritten as a failing
    // disk leaves them; its bytes.
    QByteArray damagedLog() {
        {
            // All 3000 rows go in one transaction, and the file grows past the 40 pages checked
            // below.
            db::Transaction tx(database(kLog));
            for (int i = 0; i < 3000; ++i)
                exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES (?, 'MOSCOW')",
                     {QString("UA%1").arg(i)});
            EXPECT_TRUE(tx.commit());
        }
        // Every connection is closed first, so the damage is made to the closed file and not under
        // a live connection.
        db::closeAll(dir());
        QFile f(path(kLog));
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_GT(f.size(), 40 * 4096);
        // Three 4096-byte pages from offset 20*4096 = 81920 are overwritten. The size check above
        // guarantees the file reaches past them (40*4096 = 163840 bytes). The fixed seed makes the
        // junk the same in every run.
        f.seek(20 * 4096);
        std::mt19937 random(11);
        QByteArray junk(3 * 4096, '\0');
        for (char& b : junk)
            b = static_cast<char>(random());
        f.write(junk);
        f.close();
        return bytes(kLog);
    }
    // Gives an empty array when the file cannot be opened.
    QByteArray bytes(const QString& file) const {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// ---------------------------------------------------------------- columns and SQL functions

TEST_F(DatabaseTest, UnsetTextColumnsHoldEmptyTextSoNotEmptyMeansFilled) {
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, ddate) VALUES (?, ?)", {"UA1A", "01.02.24"});
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES (?, ?)", {"UA3B", "Moscow"});

    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 WHERE QTH<>'' ORDER BY id"), "UA3B");
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 WHERE ddate<>'' ORDER BY id"), "UA1A");
    // A count of 0 shows that unset columns were stored as empty text, PRF included, though
    // neither insert names it.
    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1 WHERE QTH IS NULL OR ddate IS NULL OR PRF IS NULL"),
              "0");
    // Nor can a NULL be written later: "filled" never needs an IS NULL branch.
    QString error;
    EXPECT_FALSE(run(database(kLog), "UPDATE TBLLOG1 SET QTH=NULL", {}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(DatabaseTest, JdateReadsDayMonthYearWithTheCenturyWindow) {
    struct Case {
        const char* text;
        const char* want;  // "NULL" for no date
    };
    // Two-digit years 00 to 68 fall in 2000–2068 and 69 to 99 in 1969–1999, as 68 and 69 show.
    // Four-digit years are taken as written, and spaces around the text are ignored. Impossible
    // dates (day 32, 29 February 2001, month 13), a one-digit year and a time of day all give
    // NULL.
    const std::vector<Case> cases = {
        {"05.03.05", "2005-03-05"},
        {"01.01.30", "2030-01-01"},
        {"31.12.68", "2068-12-31"},
        {"01.01.69", "1969-01-01"},
        {"15.06.99", "1999-06-15"},
        {"01.01.00", "2000-01-01"},
        {"05.03.2024", "2024-03-05"},
        {"07.11.1987", "1987-11-07"},
        {" 05.03.05 ", "2005-03-05"},
        {"", "NULL"},
        {"abc", "NULL"},
        {"32.01.05", "NULL"},
        {"29.02.01", "NULL"},
        {"01.13.05", "NULL"},
        {"01.01.5", "NULL"},
        {"12:30:00", "NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // ifnull turns a NULL result into the text NULL, so every case compares as a string.
        EXPECT_EQ(ask("SELECT ifnull(jdate(?), 'NULL')", {QString::fromUtf8(c.text)}), c.want);
    }
    // A NULL argument gives NULL rather than an error.
    EXPECT_EQ(ask("SELECT ifnull(jdate(NULL), 'NULL')"), "NULL");
}

TEST_F(DatabaseTest, OrderByJdateSortsAcrossTheCentury) {
    // Inserted out of order; as texts "01.01.05" would sort before "31.12.99".
    for (const char* d : {"01.01.05", "31.12.99", "31.12.68", "15.06.29", "01.01.30", "01.01.69",
                          "28.02.2000", "junk"})
        exec(kLog, "INSERT INTO TBLLOG1 (ddate) VALUES (?)", {QString::fromLatin1(d)});
    // SQLite sorts NULL first, so "junk", which jdate cannot read, leads. The rest follow by date:
    // 1969, 1999, 2000, 2005, 2029, 2030, 2068, with id breaking ties.
    EXPECT_EQ(ask("SELECT ddate FROM TBLLOG1 ORDER BY jdate(ddate), id"),
              "junk|01.01.69|31.12.99|28.02.2000|01.01.05|15.06.29|01.01.30|31.12.68");
    // jdate("01.01.00") is 2000-01-01. The junk row drops out because a >= comparison with NULL is
    // never true.
    EXPECT_EQ(ask("SELECT ddate FROM TBLLOG1 WHERE jdate(ddate) >= jdate(?) ORDER BY jdate(ddate)",
                  {"01.01.00"}),
              "28.02.2000|01.01.05|15.06.29|01.01.30|31.12.68");
}

TEST_F(DatabaseTest, VbvalReadsTheLeadingNumber) {
    struct Case {
        QVariant value;
        const char* want;  // typeof:value
    };
    // The leading number decides: "12abc" gives 12, while text with no number and the empty text
    // give 0. The spaces around " -3 " are skipped. A whole number comes back as integer, a
    // fractional one as real, and NULL reads as 0.
    const std::vector<Case> cases = {
        {"12", "integer:12"},      {"1.5", "real:1.5"}, {"abc", "integer:0"},
        {"12abc", "integer:12"},   {"", "integer:0"},   {" -3 ", "integer:-3"},
        {QVariant(), "integer:0"}, {7, "integer:7"},    {2.5, "real:2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // The value is bound twice because the query has two placeholders: one for typeof, one for
        // the value itself.
        EXPECT_EQ(ask("SELECT typeof(vbval(?)) || ':' || vbval(?)", {c.value, c.value}), c.want);
    }
}

TEST_F(DatabaseTest, SumOfVbvalIsAnIntegerWhenAllPointsAreWhole) {
    for (const char* p : {"1", "2", "", "3x"})
        exec(kLog, "INSERT INTO TBLLOG1 (point) VALUES (?)", {QString::fromLatin1(p)});
    // The blank reads as 0 and "3x" as 3, so the sum is 1+2+0+3 = 6. It stays an integer because
    // every vbval result was one.
    EXPECT_EQ(ask("SELECT typeof(sum(vbval(point))) || ':' || sum(vbval(point)) FROM TBLLOG1"),
              "integer:6");
    exec(kLog, "INSERT INTO TBLLOG1 (point) VALUES (?)", {"0.5"});
    // One real term makes the sum real: 6 + 0.5 = 6.5.
    EXPECT_EQ(ask("SELECT sum(vbval(point)) FROM TBLLOG1"), "6.5");
}

TEST_F(DatabaseTest, RuCollationOrdersAndMatchesCyrillicIgnoringCase) {
    for (const char* w : {"Ёлка", "ель", "Жук", "абрикос", "Яблоко", "банан"})
        exec("dbname.mdb", "INSERT INTO tblgorod (gorod) VALUES (?)", {QString::fromUtf8(w)});
    // ru sorts without regard to case and puts Ё after Е and before Ж, so "Ёлка" follows "ель" and
    // precedes "Жук".
    EXPECT_EQ(ask("SELECT gorod FROM tblgorod ORDER BY gorod COLLATE ru", {}, "dbname.mdb"),
              "абрикос|банан|ель|Ёлка|Жук|Яблоко");

    struct Case {
        const char* typed;
        const char* want;
    };
    // Equality under ru ignores case, including for Ё. It does not match Е with Ё, and = never
    // matches a bare prefix such as "ябл".
    const std::vector<Case> cases = {
        {"ЁЛКА", "Ёлка"}, {"ёлка", "Ёлка"}, {"ЕЛЬ", "ель"},
        {"жУК", "Жук"},   {"елка", ""},  // Е and Ё are different letters
        {"ябл", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ask("SELECT gorod FROM tblgorod WHERE gorod = ? COLLATE ru",
                      {QString::fromUtf8(c.typed)}, "dbname.mdb"),
                  c.want);
    }
}

TEST_F(DatabaseTest, LatinTextComparesWithoutCase) {
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, bband) VALUES (?, ?)", {"UA1ABC", "20"});
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, bband) VALUES (?, ?)", {"ua1abc", "20"});
    // Both spellings match a mixed-case key, and count(DISTINCT) sees one call, so ccall compares
    // without case. In that comparison "ua1abd" is greater than both rows.
    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1 WHERE ccall = ? AND bband = ?", {"Ua1aBc", "20"}),
              "2");
    EXPECT_EQ(ask("SELECT count(DISTINCT ccall) FROM TBLLOG1"), "1");
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 WHERE ccall < ? ORDER BY id", {"ua1abd"}),
              "UA1ABC|ua1abc");
}

TEST_F(DatabaseTest, BeginsWithMatchesWildcardsTypedOnlyLiterally) {
    for (const char* c : {"R%1", "RA1", "R_1", "R\\1", "R1", "UR%"})
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {QString::fromLatin1(c)});
    struct Case {
        const char* typed;
        const char* want;
    };
    const std::vector<Case> cases = {
        {"R%", "R%1"},
        {"R_", "R_1"},
        {"R\\", "R\\1"},
        {"r_", "R_1"},
        {"R", "R%1|RA1|R_1|R\\1|R1"},
        {"%", ""},
        {"", "R%1|RA1|R_1|R\\1|R1|UR%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 WHERE ccall LIKE ? ESCAPE '\\' ORDER BY id",
                      {db::beginsWith(QString::fromLatin1(c.typed))}),
                  c.want);
    }
}

// ---------------------------------------------------------------- files

TEST_F(DatabaseTest, NewFileGetsItsShippedRowsOnce) {
    // Each of the two opens, with closeAll between them, must find exactly one shipped row.
    // Opening an existing file therefore does not add those rows again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ask("SELECT count(*) FROM TBLHELP WHERE CONTEST = ?", {"heLp"}, "dbhelp.mdb"),
                  "1");
        EXPECT_EQ(ask("SELECT count(*) FROM tbltit", {}, "dbcontest.mdb"), "1");
        db::closeAll(dir());
    }
    // A table emptied by the operator stays empty: rows ship only with a new table.
    exec("dbcontest.mdb", "DELETE FROM tbltit");
    db::closeAll(dir());
    EXPECT_EQ(ask("SELECT count(*) FROM tbltit", {}, "dbcontest.mdb"), "0");
}

TEST_F(DatabaseTest, OldFileGetsMissingColumnsAndTablesAndKeepsItsRows) {
    {
        // A raw QSQLITE connection, not db::open, writes a log with only three columns. It is
        // closed and removed under its own name before the program opens the file.
        QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "old-file");
        old.setDatabaseName(path(kLog));
        ASSERT_TRUE(old.open());
        ASSERT_TRUE(
            run(old, "CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, ccall TEXT, ddate TEXT)"));
        ASSERT_TRUE(
            run(old, "INSERT INTO TBLLOG1 (ccall, ddate) VALUES (?, ?)", {"UA1A", "01.01.99"}));
        old.close();
    }
    QSqlDatabase::removeDatabase("old-file");

    // Concatenating with a NULL would make the whole text NULL. "UA1A/01.01.99//" therefore shows
    // that the added QTH and PRF columns hold empty text for the row that was already there.
    EXPECT_EQ(ask("SELECT ccall || '/' || ddate || '/' || QTH || '/' || PRF FROM TBLLOG1"),
              "UA1A/01.01.99//");
    const QStringList present = column(kLog, "SELECT name FROM pragma_table_info('TBLLOG1')");
    // Every column the schema describes for the first table of the log's entry must now exist in
    // TBLLOG1, with names compared without case.
    for (const db::Column& c : db::findFile(kLog)->tables.front().columns)
        EXPECT_TRUE(present.contains(c.name, Qt::CaseInsensitive)) << c.name.toStdString();
    exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"UA3B"});
    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1 WHERE QTH<>''"), "0");
    // The table the old file lacked altogether is created as well, and starts empty.
    EXPECT_EQ(ask("SELECT count(*) FROM tbllogTEMP"), "0");
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseFailsWithATextAndStaysUnchanged) {
    // A page-sized block of bytes from a fixed seed, identical in every run.
    QByteArray junk(4096, '\0');
    std::mt19937 random(7);
    for (char& b : junk)
        b = static_cast<char>(random());
    {
        QFile f(path(kLog));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    // The second attempt must fail the same way, which shows the first attempt neither repaired
    // nor replaced the file.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString error;
        QSqlDatabase d = db::open(dir(), kLog, &error);
        EXPECT_FALSE(d.isOpen());
        EXPECT_FALSE(error.isEmpty());
    }
    QFile f(path(kLog));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST_F(DatabaseTest, ForeignFileIsRefusedAndUnchangedWhateverLiesBesideIt) {
    // A real WAL file, as an unclean end of another log leaves it.
    QByteArray wal;
    {
        QTemporaryDir other;
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "wal-maker");
        raw.setDatabaseName(QDir(other.path()).filePath(kLog));
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // WAL mode with automatic checkpoints off keeps the committed insert in the -wal file
        // instead of copying it into the main file.
        ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(q.exec("PRAGMA wal_autocheckpoint=0"));
        ASSERT_TRUE(q.exec("CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, ccall TEXT)"));
        ASSERT_TRUE(q.exec("INSERT INTO TBLLOG1 (ccall) VALUES ('UA1A')"));
        // The -wal is read while the connection is still open, because SQLite checkpoints and
        // deletes it when the last connection closes cleanly.
        QFile f(raw.databaseName() + "-wal");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        wal = f.readAll();
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("wal-maker");
    ASSERT_FALSE(wal.isEmpty());

    // The first bytes of an Access database, then its pages.
    QByteArray foreign("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    foreign += QByteArray(480, '\x5a');
    struct Case {
        const char* name;
        bool wal;
        bool shm;
    };
    for (const Case c : {Case{"alone", false, false}, Case{"with a -wal", true, false},
                         Case{"with -wal and -shm", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with the program's connections closed and all three files removed, so
        // only what the case writes lies in the folder.
        db::closeAll(dir());
        for (const QString& name : {kLog, kLog + "-wal", kLog + "-shm"})
            QFile::remove(path(name));
        auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(kLog, foreign);
        if (c.wal)
            write(kLog + "-wal", wal);
        if (c.shm)
            write(kLog + "-shm", QByteArray(32768, '\0'));
        QString error;
        // Opening must fail with an error that names the file in the platform's native path form.
        EXPECT_FALSE(db::open(dir(), kLog, &error).isOpen());
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path(kLog)))) << error.toStdString();
        // The connection's own error says the same, for windows that show it later.
        EXPECT_EQ(
            db::errorText(
                QSqlDatabase::database(db::open(dir(), kLog).connectionName(), false).lastError()),
            error);
        // With the program's connections closed, the file must still hold the foreign bytes. A
        // -wal must exist exactly when the case wrote one, so a -wal beside the file is neither
        // replayed away nor created.
        db::closeAll(dir());
        QFile f(path(kLog));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), foreign);
        EXPECT_EQ(QFileInfo::exists(path(kLog + "-wal")), c.wal);
    }

    // An empty file is a new one.
    db::closeAll(dir());
    for (const QString& name : {kLog, kLog + "-wal", kLog + "-shm"})
        QFile::remove(path(name));
    QFile(path(kLog)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(database(kLog).isOpen());
}

TEST_F(DatabaseTest, DamagedLogIsRefusedBeforeAnyWrite) {
    const QByteArray damaged = damagedLog();

    QString error;
    // Without a SmallCheckedSize guard the log is checked at open, so the damage is found here
    // rather than later in the background.
    EXPECT_FALSE(db::open(dir(), kLog, &error).isOpen());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path(kLog))) && error.contains("поврежден"))
        << error.toStdString();
    // The check's finding follows the file's name, without SQLite's heading of the schema.
    EXPECT_TRUE(error.startsWith("Файл " + QDir::toNativeSeparators(path(kLog)) +
                                 " поврежден, он не будет изменен: "))
        << error.toStdString();
    EXPECT_FALSE(error.contains("***")) << error.toStdString();
    // "изменен: " is 9 characters, so indexOf plus 9 is where the finding begins. The error must
    // be longer than that, so some finding follows the prefix.
    EXPECT_GT(error.size(), error.indexOf("изменен: ") + 9);
    db::closeAll(dir());
    EXPECT_EQ(bytes(kLog), damaged);
}

// A large log is not checked at the start (half a second for a million QSOs), but right after
// it, on a connection of its own in the background.
TEST_F(DatabaseTest, LargeLogDamagedWhileClosedIsFoundAfterTheStartAndWrittenNoMore) {
    // While this guard lives, the test expects both the log and dbname.mdb, which gets 500 names
    // below, to be left unchecked at the start.
    SmallCheckedSize large;
    const QByteArray damaged = damagedLog();
    for (int i = 0; i < 500; ++i)
        exec("dbname.mdb", "INSERT INTO tblNAME (nname) VALUES (?)", {QString("N%1").arg(i)});
    db::closeAll(dir());

    QStringList unchecked;
    // openAtStart reports no problem and lists the skipped files by full path in the order given.
    // Nothing is refused yet, because the damage is still unknown.
    EXPECT_EQ(db::openAtStart(dir(), {kLog, "dbname.mdb"}, &unchecked), "");
    EXPECT_EQ(unchecked, QStringList({path(kLog), path("dbname.mdb")}));
    EXPECT_TRUE(db::writesRefused(path(kLog)).isEmpty());

    // The check reports through this callback, which here shows the text as a message so the test
    // can count messages.
    db::BackgroundCheck check([this](const QString& message) {
        dialogs.message(nullptr, message, "Ошибка", Dialogs::Buttons::Ok);
    });
    QSignalSpy finished(&check, &db::BackgroundCheck::finished);
    check.start(unchecked);
    // finished is awaited for up to 60 seconds. The count that follows shows the damaged log gave
    // one message and dbname.mdb gave none.
    ASSERT_TRUE(finished.wait(60000));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const QString message = dialogs.messages().front().text;
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path(kLog))) &&
                message.contains("поврежден"))
        << message.toStdString();

    // No further write: on the program's connection, on one opened later, by any path.
    // The write's error text is that message, not SQLite's "attempt to write a readonly
    // database".
    for (const QString& tag : {QString(), QStringLiteral("later")}) {
        // Both the program's own connection (no tag) and one opened afterwards refuse the insert.
        // QSqlQuery's error stays SQLite's read-only text, while db::errorText gives the check's
        // message instead.
        QString error;
        QSqlQuery q(db::open(dir(), kLog, &error, tag));
        EXPECT_FALSE(q.exec("INSERT INTO TBLLOG1 (ccall) VALUES ('LOST')"));
        EXPECT_TRUE(q.lastError().text().contains("readonly"));
        EXPECT_EQ(db::errorText(q), message);
    }
    {
        db::Transaction tx(db::open(dir(), kLog));
        QSqlQuery q(db::open(dir(), kLog));
        // The refusal may come at begin, at the delete or at commit. Whichever error text, the
        // query's or the transaction's, applies must be the message.
        EXPECT_FALSE(tx.active() && q.exec("DELETE FROM TBLLOG1") && tx.commit());
        EXPECT_EQ(tx.active() ? db::errorText(q) : tx.errorText(), message);
    }
    QDir(dir()).mkpath("sub");
    // A path through a subfolder and .. names the same file and must be refused the same way.
    // mkpath makes the subfolder exist, so that path is a real one.
    EXPECT_EQ(db::writesRefused(path("sub/../dbiaru.mdb")), message);
    // The refusal is kept per file: dbname.mdb, checked in the same run, still takes writes.
    EXPECT_TRUE(run(database("dbname.mdb"), "INSERT INTO tblNAME (nname) VALUES ('Иван')"));

    // Reported once.
    check.start(unchecked);
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    db::closeAll(dir());
    EXPECT_EQ(bytes(kLog), damaged);
}

// A reader without write access leaves an empty -wal even when it closes cleanly; checking a
// large log for it at every start would cost half a second.
TEST_F(DatabaseTest, OnlyAWalWithContentMakesALargeFileCountAsLeftOpen) {
    SmallCheckedSize large;
    struct Case {
        const char* what;
        const char* sql;  // run on a connection of another program that then closes; "" none
        bool readOnly;
        bool checkedAtOpen;
    };
    // Only the third case leaves content in the -wal. The reader opens read-only and writes
    // nothing, while the writer's CREATE TABLE stays in the -wal because checkpointing on close is
    // turned off.
    const Case cases[] = {
        {"closed", "", false, false},
        {"read by a reader without write access", "SELECT count(*) FROM sqlite_master", true,
         false},
        {"left with its -wal full", "CREATE TABLE other (a)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : {kLog, kLog + "-wal", kLog + "-shm"})
            QFile::remove(path(name));
        // A fresh damaged log for every case, so each case can show whether the damage was found
        // at open.
        damagedLog();
        if (*c.sql) {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "other program");
            raw.setDatabaseName(path(kLog));
            if (c.readOnly)
                raw.setConnectOptions("QSQLITE_OPEN_READONLY");
            ASSERT_TRUE(raw.open());
            // Closed without copying its WAL into the file, as a program that was killed.
            sqlite3_db_config(*static_cast<sqlite3**>(raw.driver()->handle().data()),
                              SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, int(!c.readOnly), nullptr);
            ASSERT_TRUE(run(raw, c.sql));
            raw.close();
            // The handle is released before removeDatabase, so Qt finds the connection unused.
            raw = QSqlDatabase();
            QSqlDatabase::removeDatabase("other program");
            // A -wal exists after either kind of close, but only the writer's has content.
            EXPECT_EQ(QFileInfo(path(kLog + "-wal")).size() > 0, c.checkedAtOpen);
            ASSERT_TRUE(QFileInfo::exists(path(kLog + "-wal")));
        }
        // The damage is found at the open only when the check runs there.
        QString error;
        EXPECT_EQ(db::open(dir(), kLog, &error).isOpen(), !c.checkedAtOpen) << error.toStdString();
        db::closeAll(dir());
    }
}

// ---------------------------------------------------------------- programs sharing a file

// The child: a program starting on the folder it is given.
TEST(StartingProgram, OpensEveryFile) {
    // The parent passes the folder through the environment. An ordinary run of the suite has no
    // such value, so the test skips.
    const QString dir = childValue("START_CHILD_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    QStringList names;
    for (const db::DatabaseFile& file : db::schema())
        names << file.fileName;
    // Every file the schema lists is opened in one call, as at program start, and any problem text
    // fails the child.
    const QString problems = db::openAtStart(dir, names);
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
}

TEST_F(DatabaseTest, SixProgramsStartingTogetherOnAnEmptyFolderAllOpenEveryFile) {
    // Twenty rounds of six children, each round on a fresh empty folder, so the files are created
    // while several processes race to create them.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir folder;
        QProcessEnvironment env;
        env.insert("START_CHILD_DIR", folder.path());
        std::vector<std::unique_ptr<QProcess>> programs;
        for (int i = 0; i < 6; ++i)
            programs.push_back(startChild("StartingProgram.OpensEveryFile", env));
        for (auto& p : programs) {
            ASSERT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0)
                << "round " << round << ": " << p->readAllStandardOutput().toStdString();
        }
    }
}

TEST_F(DatabaseTest, TwoConnectionsWriteInTurns) {
    QSqlDatabase first = database(kLog);
    QString error;
    QSqlDatabase second = db::open(dir(), kLog, &error, "second program");
    ASSERT_TRUE(second.isOpen()) << error.toStdString();
    // Different connection names show the tag gave a second connection to the same file, not the
    // program's own one again.
    ASSERT_NE(first.connectionName(), second.connectionName());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run(first, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"A"}, &error))
            << error.toStdString();
        EXPECT_TRUE(run(second, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"B"}, &error))
            << error.toStdString();
    }
    QSqlQuery q(second);
    ASSERT_TRUE(
        q.exec("SELECT group_concat(ccall, '') FROM (SELECT ccall FROM TBLLOG1 ORDER BY id)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ABABAB");
}

TEST_F(DatabaseTest, WriteWaitsForAnotherProgramsTransaction) {
    database(kLog);  // the file exists before both start
    std::promise<void> holding;
    std::promise<void> mayCommit;
    std::thread other([&] {
        onOwnConnection(dir(), "other program", [&](QSqlDatabase d) {
            db::Transaction tx(d);
            EXPECT_TRUE(run(d, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"OTHER"}));
            // holding tells the main thread the insert is in; mayCommit then lets this thread
            // continue.
            holding.set_value();
            mayCommit.get_future().wait();
            // Still holding while this program's write waits for the lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_TRUE(tx.commit());
        });
    });
    holding.get_future().wait();
    mayCommit.set_value();
    QString error;
    // This insert starts while the other connection's transaction still holds the write lock. It
    // must wait for that commit rather than fail as busy.
    EXPECT_TRUE(run(database(kLog), "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"MINE"}, &error))
        << error.toStdString();
    other.join();
    // OTHER before MINE shows the wait: this write landed after the other connection's commit.
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 ORDER BY id"), "OTHER|MINE");
}

TEST_F(DatabaseTest, OpeningAndReadingDoNotWaitForAnotherProgramsLongImport) {
    exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"OLD"});
    // closeAll makes the next ask open the file afresh while the import's transaction is open, so
    // the open is tested as well as the read.
    db::closeAll(dir());
    std::promise<void> importing;
    std::promise<void> mayFinish;
    std::thread other([&] {
        onOwnConnection(dir(), "importing program", [&](QSqlDatabase d) {
            db::Transaction tx(d);
            EXPECT_TRUE(run(d, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"NEW"}));
            importing.set_value();
            mayFinish.get_future().wait();
            EXPECT_TRUE(tx.commit());
        });
    });
    importing.get_future().wait();
    // The open and the read succeed at once and see only the committed row; the uncommitted NEW is
    // invisible.
    EXPECT_EQ(ask("SELECT group_concat(ccall) FROM TBLLOG1"), "OLD");
    mayFinish.set_value();
    other.join();
    EXPECT_EQ(ask("SELECT group_concat(ccall) FROM (SELECT ccall FROM TBLLOG1 ORDER BY id)"),
              "OLD,NEW");
}

TEST_F(DatabaseTest, TransactionThatReadsFirstStillWritesWhenAnotherProgramWroteMeanwhile) {
    QSqlDatabase mine = database(kLog);
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, point) VALUES (?, ?)", {"UA1A", "1"});
    db::Transaction tx(mine);
    ASSERT_TRUE(tx.active());
    EXPECT_EQ(ask("SELECT sum(vbval(point)) FROM TBLLOG1"), "1");

    // Another program appends a QSO while the recalculation runs.
    auto done = std::async(std::launch::async, [&] {
        onOwnConnection(dir(), "other program", [](QSqlDatabase d) {
            QString error;
            EXPECT_TRUE(
                run(d, "INSERT INTO TBLLOG1 (ccall, point) VALUES (?, ?)", {"UA3B", "1"}, &error))
                << error.toStdString();
        });
    });
    // Give it the chance to get in first; it must then wait for us, not we fail.
    done.wait_for(std::chrono::milliseconds(300));
    QString error;
    EXPECT_TRUE(run(mine, "UPDATE TBLLOG1 SET point=?", {"2"}, &error)) << error.toStdString();
    EXPECT_TRUE(tx.commit()) << tx.errorText().toStdString();
    done.get();
    // done.get() waited for the other insert, so a count of 2 shows neither write was lost.
    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1"), "2");
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    QSqlDatabase d = database(kLog);
    {
        db::Transaction tx(d);
        ASSERT_TRUE(tx.active());
        ASSERT_TRUE(run(d, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"LOST"}));
    }
    {
        db::Transaction tx(d);
        ASSERT_TRUE(run(d, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"KEPT"}));
        EXPECT_TRUE(tx.commit());
        EXPECT_FALSE(tx.active());
    }
    // Only KEPT remains: LOST was rolled back when its transaction ended without a commit.
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1"), "KEPT");
}

// ---------------------------------------------------------------- grid rows

class RowModelTest : public DatabaseTest {
protected:
    // The rows get ids 1, 2 and 3. Rows 1 and 3 hold the same call and band, so only their ids
    // tell them apart.
    void SetUp() override {
        for (const auto& [call, band] : {std::pair{"UA1A", "20"}, {"UA1B", "40"}, {"UA1A", "20"}})
            exec(kLog, "INSERT INTO TBLLOG1 (ccall, bband) VALUES (?, ?)", {call, band});
    }
    // Built with the fixture, before SetUp adds the rows, so each test's setQuery reads them. Its
    // columns are 0 ccall, 1 bband and 2 QTH.
    db::RowTableModel model{database(kLog), "TBLLOG1", {"ccall", "bband", "QTH"}};
    const int qth = 2;
};

TEST_F(RowModelTest, EditIsStoredByIdOnlyWhenTheRowIsLeft) {
    // Band 20 selects ids 1 and 3, so model row 1 is id 3.
    ASSERT_TRUE(model.setQuery("WHERE bband=? ORDER BY id", {"20"}));
    ASSERT_EQ(model.rowCount(), 2);
    GridView grid;
    grid.setRowModel(&model);
    grid.setCurrentIndex(model.index(1, qth));

    // The second of two identical rows: only its id tells it apart.
    ASSERT_TRUE(model.setData(model.index(1, qth), "Moscow", Qt::EditRole));
    EXPECT_EQ(model.value(1, "QTH"), "Moscow");
    // The edit is held in the model and is not yet in the table.
    EXPECT_EQ(ask("SELECT QTH FROM TBLLOG1 ORDER BY id"), "||");

    grid.setCurrentIndex(model.index(0, qth));
    // Stored once the event that moved the row is over.
    EXPECT_EQ(ask("SELECT QTH FROM TBLLOG1 ORDER BY id"), "||");
    QCoreApplication::sendPostedEvents();
    // The QTH lands on id 3, the third row by id, and not on the identical id 1.
    EXPECT_EQ(ask("SELECT QTH FROM TBLLOG1 ORDER BY id"), "||Moscow");

    ASSERT_TRUE(model.setData(model.index(0, qth), "Kiev", Qt::EditRole));
    // submitRow stores at once, without leaving the row.
    EXPECT_TRUE(model.submitRow(0));
    EXPECT_EQ(ask("SELECT QTH FROM TBLLOG1 ORDER BY id"), "Kiev||Moscow");
}

TEST_F(RowModelTest, BlankRowAddsARecordAndRemoveDeletesAtOnce) {
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    model.setAddRowEnabled(true);
    // Three stored rows plus the blank row for adding one.
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_TRUE(model.setData(model.index(3, 0), "RA3X", Qt::EditRole));
    EXPECT_EQ(model.rowCount(), 5);  // a fresh blank row follows
    // Typing into the blank row does not insert yet, so the table still has three rows.
    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1"), "3");
    ASSERT_TRUE(model.setData(model.index(3, 1), "80", Qt::EditRole));
    ASSERT_TRUE(model.submitRow(3));
    // The new row's id in the table is the one the model now holds for row 3, and its unset QTH is
    // empty text.
    EXPECT_EQ(ask("SELECT id || ':' || ccall || ':' || bband || ':' || QTH FROM TBLLOG1 WHERE "
                  "ccall=?",
                  {"RA3X"}),
              QString("%1:RA3X:80:").arg(model.rowId(3)).toStdString());

    ASSERT_TRUE(model.removeRows(0, 1));
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 ORDER BY id"), "UA1B|UA1A|RA3X");
    // After the first removal RA3X is model row 2, since the rows are now UA1B, UA1A, RA3X and the
    // blank row.
    ASSERT_TRUE(model.removeRows(2, 1));
    EXPECT_EQ(ask("SELECT ccall FROM TBLLOG1 ORDER BY id"), "UA1B|UA1A");
    // Two stored rows plus the blank row.
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(RowModelTest, FailedWriteReportsAndKeepsTheEdit) {
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    // The trigger aborts every UPDATE on TBLLOG1 with its own text, so storing an edit fails while
    // reads still work.
    exec(kLog,
         "CREATE TRIGGER locked BEFORE UPDATE ON TBLLOG1 "
         "BEGIN SELECT RAISE(ABORT, 'rows are locked'); END");
    QSignalSpy errors(&model, &db::RowTableModel::databaseError);

    ASSERT_TRUE(model.setData(model.index(0, qth), "Moscow", Qt::EditRole));
    EXPECT_FALSE(model.submitRow(0));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).at(0).toString().contains("rows are locked"));
    // Running the query again must not throw the edit away.
    EXPECT_FALSE(model.setQuery("ORDER BY id DESC"));
    // Because setQuery declined, the rows stay in ascending id order and row 0 still holds the
    // unsaved edit.
    EXPECT_EQ(model.value(0, "QTH"), "Moscow");
    EXPECT_EQ(model.rowCount(), 3);

    exec(kLog, "DROP TRIGGER locked");
    // With the trigger gone, the kept edit stores without being typed again.
    EXPECT_TRUE(model.submitRow(0));
    EXPECT_EQ(ask("SELECT QTH FROM TBLLOG1 ORDER BY id"), "Moscow||");

    // A table gone underneath fails the same way.
    ASSERT_TRUE(model.setData(model.index(1, qth), "Kiev", Qt::EditRole));
    exec(kLog, "ALTER TABLE TBLLOG1 RENAME TO moved");
    EXPECT_FALSE(model.submitAll());
    // The spy counts every databaseError since it was made, so this total includes the first
    // failure.
    EXPECT_EQ(errors.count(), 3);
    EXPECT_EQ(model.value(1, "QTH"), "Kiev");
}

TEST_F(RowModelTest, SameRowsAgainKeepTheViewChangedRowsAreShown) {
    ASSERT_TRUE(model.setQuery("WHERE ccall=? ORDER BY id", {"UA1A"}));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    struct Step {
        const char* write;  // by another connection before the query runs again; "" for none
        const char* call;
        int resets;
        QStringList qths;
    };
    // A query run again resets the model whenever anything it shows differs, even one QTH, whereas
    // refresh updates values in place. Identical rows leave the view alone, including no rows
    // found twice in a row.
    const Step steps[] = {
        {"", "UA1A", 0, {"", ""}},
        {"UPDATE TBLLOG1 SET QTH='TVER' WHERE id=3", "UA1A", 1, {"", "TVER"}},
        {"INSERT INTO TBLLOG1 (ccall) VALUES ('UA1A')", "UA1A", 1, {"", "TVER", ""}},
        {"", "UA1A", 0, {"", "TVER", ""}},
        {"", "UA9Z", 1, {}},
        {"", "UA9X", 0, {}},  // none before, none now
        {"DELETE FROM TBLLOG1 WHERE id=1", "UA1A", 1, {"TVER", ""}},
    };
    for (const Step& step : steps) {
        if (*step.write)
            exec(kLog, step.write);
        resets.clear();
        ASSERT_TRUE(model.setQuery("WHERE ccall=? ORDER BY id", {QString::fromLatin1(step.call)}));
        QStringList qths;
        for (int r = 0; r < model.rowCount(); ++r)
            qths << model.value(r, "QTH");
        EXPECT_EQ(qths, step.qths) << step.write << " " << step.call;
        EXPECT_EQ(resets.count(), step.resets) << step.write << " " << step.call;
    }
}

// Reading the rows again shows what the table holds now, every value compared exactly (letter
// case, Cyrillic of the same length), and changes rows in place while the rows read are still
// the same rows in the same order: only rows added, deleted or handed another id reset the model.
// What the model stored itself, or held as an edit it dropped, is read again too.
TEST_F(RowModelTest, ReadAgainShowsWhatIsStoredInPlaceWhileTheRowsStay) {
    model.setRowName("QSO", {"ccall", "bband"});
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Makes a step that runs sql on the log outside the model, as a write made between two reads.
    const auto write = [this](const char* sql) { return [this, sql] { exec(kLog, sql); }; };
    struct Step {
        const char* name;
        std::function<void()> before;
        int resets;
        QStringList shown;  // "call|QTH" in the model's order
    };
    // A changed value, even only in letter case or in one Cyrillic letter, arrives without a
    // reset, as does a row appended after the last one. Resets come only when id 1 is deleted and
    // when ids 2 to 4 are handed out anew.
    const Step steps[] = {
        {"nothing", [] {}, 0, {"UA1A|", "UA1B|", "UA1A|"}},
        {"a QTH written",
         write("UPDATE TBLLOG1 SET QTH = 'TVER' WHERE id = 2"),
         0,
         {"UA1A|", "UA1B|TVER", "UA1A|"}},
        {"letter case only",
         write("UPDATE TBLLOG1 SET QTH = 'Tver' WHERE id = 2"),
         0,
         {"UA1A|", "UA1B|Tver", "UA1A|"}},
        {"Cyrillic",
         write("UPDATE TBLLOG1 SET QTH = 'ТВЕРЬ' WHERE id = 2"),
         0,
         {"UA1A|", "UA1B|ТВЕРЬ", "UA1A|"}},
        {"Cyrillic of the same length",
         write("UPDATE TBLLOG1 SET QTH = 'ТВЕРЪ' WHERE id = 2"),
         0,
         {"UA1A|", "UA1B|ТВЕРЪ", "UA1A|"}},
        {"a QSO added",
         write("INSERT INTO TBLLOG1 (ccall, bband) VALUES ('UA1C', '80')"),
         0,
         {"UA1A|", "UA1B|ТВЕРЪ", "UA1A|", "UA1C|"}},
        {"stored here, then put back elsewhere as it was read",
         [&] {
             ASSERT_TRUE(model.setData(model.index(0, qth), "OMSK", Qt::EditRole));
             ASSERT_TRUE(model.submitRow(0));
             // The model's own stored value is overwritten behind its back. refresh must show the
             // table's empty QTH, not the OMSK the model remembers writing.
             exec(kLog, "UPDATE TBLLOG1 SET QTH = '' WHERE id = 1");
         },
         0,
         {"UA1A|", "UA1B|ТВЕРЪ", "UA1A|", "UA1C|"}},
        {"an edit dropped",
         [&] {
             ASSERT_TRUE(model.setData(model.index(2, qth), "KAZAN", Qt::EditRole));
             // Dropping the edit leaves nothing pending, and the row shows the table's empty QTH.
             ASSERT_TRUE(model.dropEdits());
         },
         0,
         {"UA1A|", "UA1B|ТВЕРЪ", "UA1A|", "UA1C|"}},
        {"a QSO deleted before others, one of them written",
         [&] {
             exec(kLog, "DELETE FROM TBLLOG1 WHERE id = 1");
             exec(kLog, "UPDATE TBLLOG1 SET QTH = 'PSKOV' WHERE id = 3");
         },
         1,
         {"UA1B|ТВЕРЪ", "UA1A|PSKOV", "UA1C|"}},
        {"the log written anew, its ids handed to other QSOs",
         [&] {
             exec(kLog, "DELETE FROM TBLLOG1");
             exec(kLog,
                  "INSERT INTO TBLLOG1 (id, ccall, bband, QTH) VALUES (2, 'UA1B', '40', "
                  "'ТВЕРЪ'), (3, 'DL1ABC', '20', 'PSKOV'), (4, 'UA1C', '80', '')");
         },
         1,
         {"UA1B|ТВЕРЪ", "DL1ABC|PSKOV", "UA1C|"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        resets.clear();
        ASSERT_TRUE(model.refresh()) << model.lastError().toStdString();
        QStringList shown;
        for (int r = 0; r < model.loadedRows(); ++r)
            shown << model.value(r, "ccall") + '|' + model.value(r, "QTH");
        EXPECT_EQ(joined(shown), joined(step.shown));
        EXPECT_EQ(resets.count(), step.resets);
        EXPECT_FALSE(model.hasPendingEdits());
    }
}

// A write names the row as the grid read it: its id and the text of every value, compared
// exactly (an integer as its digits, a NULL as the empty text the grid shows, letter case
// counting). A row changed or deleted since the read, its id perhaps handed out again after the
// table was emptied, takes neither the correction nor the deletion: nothing is written, the
// message names the row, and the grid shows what the table holds.
TEST_F(RowModelTest, WritesOnlyTheRowAsItWasRead) {
    // As an older file may hold it: an integer column and a column that allows NULL.
    exec(kLog,
         "CREATE TABLE grid_rows (id INTEGER PRIMARY KEY, "
         "ccall TEXT NOT NULL DEFAULT '' COLLATE NOCASE, code INTEGER, QTH TEXT COLLATE NOCASE)");
    // NULL shows as "-" in this listing, so the snapshot tells a NULL QTH from an empty one.
    const QString rows =
        "SELECT id || '|' || ccall || '|' || ifnull(code, '-') || '|' || ifnull(QTH, '-') "
        "FROM grid_rows ORDER BY id";
    struct Case {
        const char* meanwhile;
        QStringList writes;     // by another program, between the read and the write
        QStringList corrected;  // the table after the correction of row 1's QTH
        QStringList deleted;    // the table after the deletion of row 1 instead
    };
    // A marker, not a table state: a case holding it expects the write refused and the table left
    // exactly as the writes between the read and the write made it.
    const QStringList refused = {"*"};  // the table as the writes left it
    // Every change between the read and the write refuses both the correction and the deletion,
    // even a letter-case change in a NOCASE column, so rows are compared exactly and not by SQL
    // equality. In the last case the emptied table gives the new row id 1 again. An INTEGER
    // PRIMARY KEY without AUTOINCREMENT takes one more than the largest id in use.
    const Case cases[] = {
        {"nothing", {}, {"1|UA1A|7|MOSCOW", "2|UA1B|9|"}, {"2|UA1B|9|"}},
        {"another column changed",
         {"UPDATE grid_rows SET code = 8 WHERE id = 1"},
         refused,
         refused},
        {"the same column changed",
         {"UPDATE grid_rows SET QTH = 'TVER' WHERE id = 1"},
         refused,
         refused},
        {"changed in letter case only",
         {"UPDATE grid_rows SET ccall = 'ua1a' WHERE id = 1"},
         refused,
         refused},
        {"deleted", {"DELETE FROM grid_rows WHERE id = 1"}, refused, refused},
        {"deleted, its id handed out again",
         {"DELETE FROM grid_rows", "INSERT INTO grid_rows (ccall, code) VALUES ('OK1XYZ', 14)"},
         refused,
         refused},
    };
    for (const Case& c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.meanwhile) + (deleting ? ", deletion" : ", correction"));
            exec(kLog, "DELETE FROM grid_rows");
            exec(kLog,
                 "INSERT INTO grid_rows (id, ccall, code, QTH) "
                 "VALUES (1, 'UA1A', 7, NULL), (2, 'UA1B', 9, '')");
            db::RowTableModel model(database(kLog), "grid_rows", {"ccall", "code", "QTH"});
            ASSERT_TRUE(model.setQuery("ORDER BY id"));
            // The NULL QTH of row 1 reads as empty text in the grid.
            ASSERT_EQ(model.value(0, "QTH"), "");
            QSignalSpy errors(&model, &db::RowTableModel::databaseError);
            if (!deleting) {
                // The correction is typed before the other program's writes, so it rests on the
                // row as first read.
                ASSERT_TRUE(model.setData(model.index(0, 2), "MOSCOW", Qt::EditRole));
            }
            for (const QString& write : c.writes)
                exec(kLog, write);
            // Snapshot after the other program's writes; a refused write must leave exactly this.
            const QStringList meanwhile = column(kLog, rows);

            const QStringList expected = deleting ? c.deleted : c.corrected;
            const bool done = expected != refused;
            EXPECT_EQ(deleting ? model.removeRows(0, 1) : model.submitRow(0), done);
            EXPECT_EQ(column(kLog, rows), done ? expected : meanwhile);
            if (done) {
                EXPECT_EQ(errors.count(), 0);
            } else {
                EXPECT_TRUE(model.lastErrorRefused());
                EXPECT_EQ(errors.count(), 1);
                // The message names the row by its call and code, then names which of the two
                // writes was not done.
                EXPECT_EQ(errors.value(0).value(0).toString(),
                          QStringLiteral("Строка UA1A 7: запись изменена или удалена после того, "
                                         "как была показана. %1")
                              .arg(deleting ? "Строки не удалены." : "Исправление не сохранено."));
            }
            // The grid shows what the table holds, and nothing is left to store.
            const auto shown = [&model] {
                QStringList out;
                for (int r = 0; r < model.loadedRows(); ++r)
                    out << QString::number(model.rowId(r)) + '|' + model.value(r, "ccall") + '|' +
                               model.value(r, "code") + '|' + model.value(r, "QTH");
                return out;
            };
            QStringList stored = column(kLog, rows);
            // The listing shows NULL as "-", but the grid shows empty text, so the dashes are
            // dropped before comparing.
            stored.replaceInStrings(QStringLiteral("|-"), QStringLiteral("|"));
            // qWaitFor processes events until the grid matches, because the grid may read the
            // table again only after the write call has returned.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == stored; }))
                << joined(shown()) << " / " << joined(stored);
            EXPECT_FALSE(model.hasPendingEdits());
        }
    }

    // A row written is named by what it holds now: its next corrections are written too, an
    // integer typed with a leading zero included.
    exec(kLog, "DELETE FROM grid_rows");
    exec(kLog, "INSERT INTO grid_rows (id, ccall, code) VALUES (1, 'UA1A', 7)");
    db::RowTableModel model(database(kLog), "grid_rows", {"ccall", "code", "QTH"});
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    // "08" in the integer column is stored as 8 through SQLite's integer affinity. The next
    // correction still succeeds because the row is now named by what it holds, 8, and not by the
    // text typed.
    for (const auto& [cell, text] : {std::pair{2, "MOSCOW"}, {1, "08"}, {2, "TVER"}}) {
        ASSERT_TRUE(model.setData(model.index(0, cell), text, Qt::EditRole));
        EXPECT_TRUE(model.submitRow(0)) << text << " " << model.lastError().toStdString();
    }
    EXPECT_EQ(model.value(0, "code"), "8");
    EXPECT_EQ(column(kLog, rows), QStringList{"1|UA1A|8|TVER"});
}

class LargeRowModelTest : public RowModelTest {
protected:
    // Replaces RowModelTest's SetUp instead of extending it, so TBLLOG1 holds only the rows C0 to
    // C1999 and kRows counts all of them.
    void SetUp() override {
        QSqlDatabase d = database(kLog);
        db::Transaction tx(d);
        for (int i = 0; i < kRows; ++i)
            ASSERT_TRUE(run(d, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {QString("C%1").arg(i)}));
        ASSERT_TRUE(tx.commit());
    }
    static constexpr int kRows = 2000;
};

TEST_F(LargeRowModelTest, ReadsALargeResultInSteps) {
    ASSERT_TRUE(
        model.setQuery("WHERE ccall LIKE ? ESCAPE '\\' ORDER BY id", {db::beginsWith("C")}));
    // The first read stops short of all the rows; the rest come through fetchMore.
    EXPECT_LT(model.loadedRows(), kRows);
    EXPECT_GT(model.loadedRows(), 0);
    ASSERT_TRUE(model.canFetchMore({}));
    int steps = 0;
    // Capped at kRows steps, so a model that never stops offering more rows cannot loop forever.
    while (model.canFetchMore({}) && steps < kRows) {
        model.fetchMore({});
        ++steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_EQ(model.loadedRows(), kRows);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_EQ(model.value(0, "ccall"), "C0");
    EXPECT_EQ(model.value(kRows - 1, "ccall"), QString("C%1").arg(kRows - 1));
}

TEST_F(LargeRowModelTest, PartlyReadGridDoesNotBlockItsProgramsWrites) {
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    // The model still has rows to fetch, so its read of the log stays unfinished while the writes
    // below run.
    ASSERT_TRUE(model.canFetchMore({}));

    // Another program writes while the grid still has rows to read...
    QString error;
    QSqlDatabase other = db::open(dir(), kLog, &error, "other program");
    ASSERT_TRUE(run(other, "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"OTHER"}, &error))
        << error.toStdString();
    // ...then this program stores an edit and enters a QSO on the same file.
    ASSERT_TRUE(model.setData(model.index(0, 0), "EDITED", Qt::EditRole));
    EXPECT_TRUE(model.submitRow(0)) << model.lastError().toStdString();
    EXPECT_TRUE(run(database(kLog), "INSERT INTO TBLLOG1 (ccall) VALUES (?)", {"MINE"}, &error))
        << error.toStdString();

    EXPECT_EQ(ask("SELECT count(*) FROM TBLLOG1 WHERE ccall IN ('EDITED', 'OTHER', 'MINE')"), "3");
}

TEST_F(LargeRowModelTest, RowsAddedOrRemovedBeforeTheRestIsReadAreShownOnce) {
    ASSERT_TRUE(model.setQuery("ORDER BY id"));
    model.setAddRowEnabled(true);
    // The blank row comes right after the rows read so far.
    const int blank = model.loadedRows();
    ASSERT_TRUE(model.setData(model.index(blank, 0), "ADDED", Qt::EditRole));
    ASSERT_TRUE(model.submitRow(blank));
    ASSERT_TRUE(model.removeRows(1, 1));

    while (model.canFetchMore({}))
        model.fetchMore({});
    QStringList shown;
    for (int r = 0; r < model.loadedRows(); ++r)
        shown << model.value(r, "ccall");
    QStringList stored = column(kLog, "SELECT ccall FROM TBLLOG1");
    // Sorting both lists compares content regardless of where the model placed the added row.
    shown.sort();
    stored.sort();
    // 2000 − 1 removed + 1 added = 2000, so the added row is not listed twice and the removed one
    // does not come back.
    EXPECT_EQ(shown.size(), kRows);
    EXPECT_EQ(shown, stored);
}
