/*
 * Checks the log merge window Fdob and what stands behind it: picking a source and a destination
 * station log, appending the source's missing QSOs, completing QSL fields both ways, keeping
 * per-call and per-country counts, and leaving both files untouched when a pick is refused or the
 * merge fails. Some cases start this same test binary again as a child: OtherProgram runs
 * OtherProgram.ReadsTheLog to open a log the way another program would, and the kill test runs
 * MergeChild.KilledBetweenTheTwoFiles, which dies at its first write to the source. FdobTest
 * drives the window by queuing file-dialog answers and clicking its buttons, then reads the logs
 * back with plain SQL. The file ends with the date and time repair and the whole-log ADIF export.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cstdio>
#include <iostream>
#include <string>

#include "ChildProcess.h"
#include "DateTimeRepair.h"
#include "Fdob.h"
#include "KillAtWrite.h"
#include "LogCounts.h"
#include "LogMerge.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
// The refusal each unusable pick in RefusesPathsThatAreNoStationLogs expects.
const QString kWrongFile = QStringLiteral("Неверно выбран файл ( dbiaru.mdb )");
// Environment variables by which the parent tells the child which log to read and whether to hold
// it open.
const char* kOtherLogVariable = "OTHER_PROGRAM_LOG";
const char* kOtherHoldsVariable = "OTHER_PROGRAM_HOLDS";
// Prefix of the child's output line that carries the calls.
const QByteArray kCallsLine = "calls:";

// Another program on a log: it opens it as the programs do, reads its calls and closes it;
// with `holds` it keeps the log open until release().
class OtherProgram {
public:
    // Starts this test binary as the child ReadsTheLog, with the log path and the holding flag in
    // its environment.
    explicit OtherProgram(const QString& path, bool holds = false) {
        QProcessEnvironment env;
        env.insert(kOtherLogVariable, path);
        if (holds)
            env.insert(kOtherHoldsVariable, QStringLiteral("1"));
        m_child = startChild("OtherProgram.ReadsTheLog", env);
        // For a holder, the loop below gathers output until the child's open line arrives, waiting
        // up to 30 s for each chunk; if a wait fails, the constructor returns without the log
        // being held.
        EXPECT_TRUE(m_child->waitForStarted());
        // Holding: back once the child has the log open.
        while (holds && !m_output.contains("\nopen\n") && m_child->waitForReadyRead(30000))
            m_output += m_child->readAllStandardOutput();
        // Without holding, the child reads, prints and exits at once, so the constructor waits for
        // it and calls() is ready on return.
        if (!holds)
            finish();
    }
    ~OtherProgram() { release(); }
    void release() {
        // Children that already finished, including holders released before, are left alone, so
        // the destructor may follow release().
        if (m_child->state() == QProcess::NotRunning)
            return;
        // The newline ends the child's getline wait; closing the channel gives it end of input as
        // well.
        m_child->write("\n");
        m_child->closeWriteChannel();
        finish();
    }
    // The calls of the log in table order, as the other program read them.
    QString calls() const {
        // The child prints the calls line after a newline, so it starts a line of its own even
        // after other output; without that line, calls() gives <nothing read>.
        for (const QByteArray& line : m_output.split('\n'))
            if (line.startsWith(kCallsLine))
                return QString::fromUtf8(line.mid(kCallsLine.size()));
        return QStringLiteral("<nothing read>");
    }

private:
    void finish() {
        // Waits up to 30 s and requires exit code 0, showing the child's output when it is not.
        EXPECT_TRUE(m_child->waitForFinished(30000));
        m_output += m_child->readAllStandardOutput();
        EXPECT_EQ(m_child->exitCode(), 0) << m_output.toStdString();
    }
    std::unique_ptr<QProcess> m_child;
    QByteArray m_output;
};

// A QSO as its 14 merged fields: ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME,
// QSLVIA, QSLP, QSLO, CONTR, PRF.
QVariantList qso(const QString& call, const QString& band = QStringLiteral("14"),
                 const QString& qslp = {}, const QString& qslo = {}, const QString& via = {}) {
    // Null QStrings become empty texts, so the bound values are '' rather than NULL; qso("DL1XYZ",
    // "7", "+", "05.06", "DL0QSL") fills bband 7, QSLP +, QSLO 05.06 and QSLVIA DL0QSL.
    return {call,
            "01.06.02",
            "12:34",
            band,
            "599",
            "579",
            "CW",
            "Москва",
            "Иван",
            via.isNull() ? QStringLiteral("") : via,
            qslp.isNull() ? QStringLiteral("") : qslp,
            qslo.isNull() ? QStringLiteral("") : qslo,
            "RUSSIAN",
            "VL"};
}

}  // namespace

// The child of OtherProgram.
TEST(OtherProgram, ReadsTheLog) {
    // Empty unless started by OtherProgram; when the suite reaches this test directly, it skips.
    const QString path = childValue(kOtherLogVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    {
        QString error;
        QSqlDatabase log = db::openPath(path, &error);
        ASSERT_TRUE(log.isOpen()) << error.toStdString();
        QSqlQuery q(log);
        // group_concat over a subquery ordered by id gives the calls in table order, joined by
        // blanks, e.g. FIRST AFTER.
        ASSERT_TRUE(
            q.exec("SELECT group_concat(ccall, ' ') FROM "
                   "(SELECT ccall FROM TBLLOG1 ORDER BY id)"));
        ASSERT_TRUE(q.next());
        std::printf("\n%s%s\n", kCallsLine.constData(), q.value(0).toString().toUtf8().constData());
        if (!childValue(kOtherHoldsVariable).isEmpty()) {
            // Tells the parent the log is open, flushed so the parent's read sees it, then waits
            // for the release line on stdin.
            std::printf("\nopen\n");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
        }
    }
    // Runs after the block has dropped the query and the database handle, so every connection can
    // be closed.
    db::closeAll();
}

// The child of the kill between the merge's two files: SQLite commits a transaction over two
// WAL files one file after the other, the destination (the connection's own file) first.
TEST(MergeChild, KilledBetweenTheTwoFiles) {
    const QString source = childValue("MERGE_CHILD_SOURCE");
    const QString destination = childValue("MERGE_CHILD_DESTINATION");
    if (source.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    // Both files made station logs before the watch: from then on only the merge writes.
    ASSERT_TRUE(db::openPath(source).isOpen());
    ASSERT_TRUE(db::openPath(destination).isOpen());
    // Armed on the source's WAL: as the note above says, the destination commits first, so the
    // kill lands between the two commits.
    killAtFirstWriteTo(source + "-wal");
    LogMerge merge;
    QString error;
    merge.run(source, destination, {}, &error);
    // Reached only if the process lived through the merge; the parent expects a crash exit
    // instead.
    ADD_FAILURE() << "the merge ended without writing its source: " << error.toStdString();
}

namespace {

class FdobTest : public ProgramFolderTest {
protected:
    // A station log file in its own folder under the program folder.
    QString logIn(const QString& folder) {
        // Folder a gives <program folder>/a/dbiaru.mdb; the name keeps the log's own case, since a
        // name in other case is refused.
        QDir(dir()).mkpath(folder);
        return QDir(dir()).filePath(folder + QStringLiteral("/dbiaru.mdb"));
    }

    // Prepares and binds values by position, failing the test on either error; the returned query
    // stands before its first row.
    static QSqlQuery run(const QString& path, const QString& sql, const QVariantList& values = {}) {
        QString error;
        QSqlQuery q(db::openPath(path, &error));
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << error.toStdString();
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q;
    }

    // The fourteen values go in the column order that qso() builds.
    static void add(const QString& path, const QVariantList& fields) {
        run(path,
            "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME, "
            "QSLVIA, QSLP, QSLO, CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            fields);
    }

    // Every row of a log, its fields joined by "|", in table order.
    static QStringList rows(const QString& path,
                            const QString& fields = QStringLiteral(
                                "ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME, QSLVIA, "
                                "QSLP, QSLO, CONTR, PRF")) {
        // NULLs appear as <null>, so a test can tell them from empty texts.
        QSqlQuery q = run(path, QStringLiteral("SELECT %1 FROM TBLLOG1 ORDER BY id").arg(fields));
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count(); ++c)
                values << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
            out << values.join('|');
        }
        return out;
    }

    static QString joined(const QVariantList& fields) {
        QStringList texts;
        for (const QVariant& v : fields)
            texts << v.toString();
        return texts.join('|');
    }

    Fdob* open() { return showActive<Fdob>(); }

    // Queues the path as the file dialog's answer before clicking; an empty path stands for a
    // cancelled dialog.
    void pick(QPushButton* button, const QString& path) {
        dialogs.textNext(path);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clears the dialog record after the two picks so a test sees only what the merge itself
    // showed.
    Fdob* merge(const QString& source, const QString& destination) {
        Fdob* w = open();
        pick(w->Command1, source);
        pick(w->Command2, destination);
        dialogs.clear();
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        return w;
    }

    // The tests show the first as the source's QSOs and the second as those appended; three source
    // QSOs with one missing give 3, 1, 0.
    static QStringList counters(Fdob* w) {
        return {w->Text4->text(), w->Text3->text(), w->Text5->text()};
    }

    static QStringList lines(const QString& path, const QString& sql) {
        QSqlQuery q = run(path, sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // The counts a log keeps, per callsign and per country, and the same counted from its QSOs.
    static QStringList keptCounts(const QString& path) {
        return lines(path,
                     "SELECT CONTR || '|' || ccall || '|' || qsos || '|' || qsls "
                     "FROM log_call_counts ORDER BY CONTR, ccall") +
               lines(path,
                     "SELECT CONTR || '|' || calls || '|' || qslcalls "
                     "FROM log_country_counts WHERE calls > 0 ORDER BY CONTR");
    }
    // A QSLP other than '' counts as a QSL, summed per call and counted as distinct calls per
    // country; a country with UA1AA confirmed and UA3BB not gives 2 calls and 1 QSL call.
    static QStringList countedCounts(const QString& path) {
        return lines(path,
                     "SELECT CONTR || '|' || ccall || '|' || count(*) || '|' || sum(QSLP <> '') "
                     "FROM TBLLOG1 GROUP BY CONTR, ccall ORDER BY CONTR, ccall") +
               lines(path,
                     "SELECT CONTR || '|' || count(DISTINCT ccall) || '|' || "
                     "count(DISTINCT CASE WHEN QSLP <> '' THEN ccall END) "
                     "FROM TBLLOG1 GROUP BY CONTR ORDER BY CONTR");
    }
    // Empty when the file cannot be opened.
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FdobTest, AppendsTheMissingQsoWithItsFourteenFields) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    add(source, qso("UA1AA"));
    QVariantList missing = qso("DL1XYZ", "7", "+", "05.06", "DL0QSL");
    add(source, missing);
    add(source, qso("JA1AA"));
    run(source,
        "UPDATE TBLLOG1 SET mult = 'M', point = '3', ps = 'P', PS2 = 'Q', CONT = 'EU' "
        "WHERE ccall = 'DL1XYZ'");
    // Present in the destination: a QSO differing only outside the four key fields counts.
    QVariantList other = qso("UA1AA");
    // Index 2 is ttime and index 5 rstr.
    other[2] = "23:59";
    other[5] = "339";
    add(destination, other);
    add(destination, qso("JA1AA"));

    Fdob* w = merge(source, destination);

    // Three source QSOs, one of them appended.
    EXPECT_EQ(counters(w), QStringList({"3", "1", "0"}));
    EXPECT_TRUE(dialogs.calls().empty());
    const QStringList after = rows(destination);
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after.at(2), joined(missing));
    // The five columns outside the fourteen are not carried over: each destination row gives an
    // empty text for them.
    EXPECT_EQ(rows(destination, "mult || point || ps || PS2 || CONT"), QStringList({"", "", ""}));
    EXPECT_EQ(w->txtbas1[0]->text(), QStringLiteral("JA1AA"));
}

TEST_F(FdobTest, CompletesQslFieldsBothWaysAndKeepsFieldsFilledOnBothSides) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    add(source, qso("UA1AA", "14", "+", "", "VIA-A"));
    // Lower-case ua1aa still matches UA1AA.
    add(destination, qso("ua1aa", "14", "", "12.05", "VIA-B"));

    merge(source, destination);

    // Each side gets the field only the other had, QSLP + and QSLO 12.05, while QSLVIA, filled on
    // both, stays as it was on each.
    EXPECT_EQ(rows(source, "QSLP, QSLO, QSLVIA"), QStringList({"+|12.05|VIA-A"}));
    EXPECT_EQ(rows(destination, "QSLP, QSLO, QSLVIA"), QStringList({"+|12.05|VIA-B"}));
}

TEST_F(FdobTest, RefusesPathsThatAreNoStationLogs) {
    const QString log = logIn("a");
    add(log, qso("UA1AA"));
    QDir(dir()).mkpath("c");
    const QString upperCase = QDir(dir()).filePath("c/DBIARU.MDB");

    struct Case {
        const char* what;
        QString source;
        QString destination;
    };
    // No source and no destination, a source alone, and a destination named DBIARU.MDB each give
    // one refusal and leave the counters at 0.
    const Case cases[] = {
        {"nothing picked", {}, {}},
        {"no destination", log, {}},
        {"name in other case", log, upperCase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        Fdob* w = open();
        if (!c.source.isEmpty())
            pick(w->Command1, c.source);
        if (!c.destination.isEmpty())
            pick(w->Command2, c.destination);
        dialogs.clear();
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages().front().text, kWrongFile);
        EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("XA _ XA"));
        EXPECT_EQ(counters(w), QStringList({"0", "0", "0"}));
        // Closed so the next case opens a fresh window without the earlier picks.
        closeOpenForms();
    }
    EXPECT_EQ(rows(upperCase).size(), 0);
}

TEST_F(FdobTest, ForeignSourceWithNullsAndMixedCaseIsAppendedOnceAndItsTriggersStayIdle) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    {
        // A log made by another program: no NOT NULL, no NOCASE, and a trigger of its own.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        raw.setDatabaseName(source);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // ua9xx with NULLs and UA9XX with empty texts differ only in case and in NULL against '',
        // so the merge appends them as one QSO.
        for (const char* sql : {
                 "CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, ccall TEXT, ddate TEXT, "
                 "ttime TEXT, bband TEXT, rsts TEXT, rstr TEXT, mult TEXT, point TEXT, ps TEXT, "
                 "ps1 TEXT, "
                 "PS2 TEXT, QTH TEXT, NNAME TEXT, QSLVIA TEXT, QSLP TEXT, QSLO TEXT, CONTR TEXT, "
                 "CONT TEXT, PRF TEXT)",
                 "CREATE TABLE spy (what TEXT)",
                 "CREATE TRIGGER watch AFTER UPDATE ON TBLLOG1 BEGIN "
                 "INSERT INTO spy VALUES ('update'); END",
                 "INSERT INTO TBLLOG1 (ccall, ddate, bband, rsts) "
                 "VALUES ('ua9xx', '02.02.02', NULL, NULL)",
                 "INSERT INTO TBLLOG1 (ccall, ddate, bband, rsts) "
                 "VALUES ('UA9XX', '02.02.02', '', '')",
                 "INSERT INTO TBLLOG1 (ccall, ddate, bband, rsts, QSLP) VALUES "
                 "('JA1AA', '01.06.02', '14', '599', NULL)",
             })
            ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        q.finish();
        raw.close();
    }
    // Removed after the block, once raw and q no longer hold the connection.
    QSqlDatabase::removeDatabase("foreign");
    add(destination, qso("JA1AA", "14", "+"));

    Fdob* w = merge(source, destination);

    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(counters(w), QStringList({"3", "1", "0"}));
    // The first of the pair is appended as spelled, its NULL bband and rsts stored as empty texts.
    EXPECT_EQ(rows(destination, "ccall, ddate, bband, rsts"),
              QStringList({"JA1AA|01.06.02|14|599", "ua9xx|02.02.02||"}));
    // The QSL mark reached the source, and the source's trigger did not run.
    EXPECT_EQ(rows(source, "ifnull(QSLP, '<null>')").last(), QStringLiteral("+"));
    QSqlQuery spy = run(source, "SELECT count(*) FROM spy");
    ASSERT_TRUE(spy.next());
    EXPECT_EQ(spy.value(0).toInt(), 0);
}

// The merge's connection runs no trigger, the count triggers of the logs neither.
TEST_F(FdobTest, MergeKeepsTheCountsOfBothLogsAsARecountGivesThem) {
    // The program's own log in the program folder is the destination here.
    const QString own = QDir(dir()).filePath(kLog);
    const QString source = logIn("a");
    const auto addIn = [](const QString& path, const QString& call, const QString& country,
                          const QString& qslp) {
        QVariantList fields = qso(call, "14", qslp);
        fields[12] = country;
        add(path, fields);
    };
    addIn(own, "UA1AA", "RUSSIAN", "");
    addIn(own, "DL1XYZ", "GERMANY", "+");
    addIn(source, "UA1AA", "RUSSIAN", "+");  // its QSL reaches the program's log
    addIn(source, "DL1XYZ", "GERMANY", "");  // the program's QSL reaches the source
    addIn(source, "UA3BB", "RUSSIAN", "");   // new in a known country
    addIn(source, "F5AB", "FRANCE", "Y");    // new in a new country
    QString error;
    // Counts are set up on both logs before the merge, so the merge has to keep them as it writes.
    ASSERT_TRUE(LogCounts::ensure(database(kLog), &error)) << error.toStdString();
    ASSERT_TRUE(LogCounts::ensure(db::openPath(source), &error)) << error.toStdString();
    LogCounts entryLine(database(kLog));
    ASSERT_EQ(entryLine.of("RUSSIAN")->calls, 1);

    Fdob* w = merge(source, own);
    ASSERT_TRUE(dialogs.calls().empty());
    // Four source QSOs, with UA3BB and F5AB appended.
    ASSERT_EQ(counters(w), QStringList({"4", "2", "0"}));

    for (const QString& log : {own, source}) {
        SCOPED_TRACE(log.toStdString());
        EXPECT_EQ(keptCounts(log).join(' ').toStdString(),
                  countedCounts(log).join(' ').toStdString());
    }
    // After the four call lines come the country lines: RUSSIAN has UA1AA and UA3BB, one with the
    // QSL from the source, and FRANCE arrives with its Y mark.
    EXPECT_EQ(keptCounts(own).mid(4).join(' ').toStdString(), "FRANCE|1|1 GERMANY|1|1 RUSSIAN|2|1");
    const auto russian = entryLine.of("RUSSIAN");
    ASSERT_TRUE(russian);
    EXPECT_EQ(russian->calls, 2);
    EXPECT_EQ(russian->qslCalls, 1);
    // The program's + for DL1XYZ reached the source's GERMANY counts.
    EXPECT_EQ(LogCounts(db::openPath(source)).of("GERMANY")->qslCalls, 1);
}

TEST_F(FdobTest, PickingALogWritesNothingToItUntilTheMergeRuns) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    // Both made by plain SQLite with its default rollback journal, so a write by the pick would
    // change the bytes or leave a -journal, -wal or -shm file beside them.
    for (const QString& path : {source, destination}) {
        // Made by another program: a rollback journal and only some of the columns.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "elsewhere");
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(
            q.exec("CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, ccall TEXT, "
                   "ddate TEXT, bband TEXT, rsts TEXT, QSLP TEXT)"));
        ASSERT_TRUE(q.exec(path == source ? "INSERT INTO TBLLOG1 (ccall) VALUES ('UA1AA')"
                                          : "INSERT INTO TBLLOG1 (ccall) VALUES ('DL1XYZ')"));
        q.finish();
        raw.close();
        // Dropping the last handle first lets removeDatabase close the connection with none still
        // in use.
        raw = QSqlDatabase();
        QSqlDatabase::removeDatabase("elsewhere");
    }
    const QByteArray sourceBefore = bytes(source);
    const QByteArray destinationBefore = bytes(destination);

    Fdob* w = open();
    pick(w->Command1, source);
    pick(w->Command2, destination);
    // Two dialog calls, the two file dialogs, and no message.
    EXPECT_TRUE(dialogs.calls().size() == 2u && dialogs.messages().empty());
    EXPECT_EQ(bytes(source), sourceBefore);
    EXPECT_EQ(bytes(destination), destinationBefore);
    for (const QString& path : {source, destination})
        for (const char* beside : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(QFileInfo::exists(path + beside)) << beside;

    dialogs.clear();
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().empty());
    // The merge still works on these partial tables, appending UA1AA after DL1XYZ.
    EXPECT_EQ(rows(destination, "ccall"), QStringList({"DL1XYZ", "UA1AA"}));
}

TEST_F(FdobTest, MergeKilledBetweenItsTwoFilesIsCompletedByRunningItAgain) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    add(source, qso("UA1AA", "14", "+"));      // its QSL reaches the destination
    add(source, qso("DL1XYZ", "14", "", ""));  // the destination's QSL reaches it
    add(source, qso("F5AB"));                  // appended
    add(destination, qso("UA1AA"));
    add(destination, qso("DL1XYZ", "14", "Y"));
    QString error;
    // Counts exist on both logs before the child runs, so the rerun below has them to keep.
    for (const QString& log : {source, destination})
        ASSERT_TRUE(LogCounts::ensure(db::openPath(log), &error)) << error.toStdString();
    // This process closes its connections so the child alone has the files.
    db::closeAll(dir());

    QProcessEnvironment env;
    env.insert("MERGE_CHILD_SOURCE", source);
    env.insert("MERGE_CHILD_DESTINATION", destination);
    auto child = startChild("MergeChild.KilledBetweenTheTwoFiles", env);
    ASSERT_TRUE(child->waitForFinished(30000));
    // A crash exit rather than a normal one: the kill came during the merge.
    ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << child->readAll().toStdString();
    // The destination's commit came, the source's did not.
    EXPECT_EQ(rows(destination, "ccall, QSLP"), QStringList({"UA1AA|+", "DL1XYZ|Y", "F5AB|"}));
    EXPECT_EQ(rows(source, "ccall, QSLP"), QStringList({"UA1AA|+", "DL1XYZ|", "F5AB|"}));

    Fdob* w = merge(source, destination);
    EXPECT_TRUE(dialogs.calls().empty());
    // Three source QSOs and none appended: F5AB came with the destination's commit.
    EXPECT_EQ(counters(w), QStringList({"3", "0", "0"}));
    EXPECT_EQ(rows(destination, "ccall, QSLP"), QStringList({"UA1AA|+", "DL1XYZ|Y", "F5AB|"}));
    // The rerun brings DL1XYZ's Y to the source, the part the kill cut off.
    EXPECT_EQ(rows(source, "ccall, QSLP"), QStringList({"UA1AA|+", "DL1XYZ|Y", "F5AB|"}));
    for (const QString& log : {source, destination}) {
        SCOPED_TRACE(log.toStdString());
        EXPECT_EQ(keptCounts(log).join(' ').toStdString(),
                  countedCounts(log).join(' ').toStdString());
    }
}

TEST_F(FdobTest, SameFileTwiceChangesNothing) {
    const QString log = logIn("a");
    add(log, qso("UA1AA", "14", "+"));
    add(log, qso("UA1AA", "7"));
    const QStringList before = rows(log);

    Fdob* w = merge(log, log);

    EXPECT_TRUE(dialogs.calls().empty());
    // Both QSOs are found in the log itself, so nothing is appended or changed.
    EXPECT_EQ(counters(w), QStringList({"2", "0", "0"}));
    EXPECT_EQ(rows(log), before);
}

TEST_F(FdobTest, ErrorLeavesBothFilesAsTheyWere) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    {
        // A destination that refuses one of the calls part-way through the run.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "strict");
        raw.setDatabaseName(destination);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // The CHECK fails only for BAD, the last source QSO, after UA1AA's QSL exchange and NEW1's
        // append were already made in the same run.
        ASSERT_TRUE(q.exec(
            "CREATE TABLE TBLLOG1 (id INTEGER PRIMARY KEY, ccall TEXT CHECK (ccall <> 'BAD'), "
            "ddate TEXT, ttime TEXT, bband TEXT, rsts TEXT, rstr TEXT, mult TEXT, point TEXT, "
            "ps TEXT, ps1 TEXT, PS2 TEXT, QTH TEXT, NNAME TEXT, QSLVIA TEXT, QSLP TEXT, QSLO TEXT, "
            "CONTR TEXT, CONT TEXT, PRF TEXT)"));
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase("strict");
    add(source, qso("UA1AA", "14", "+"));
    add(source, qso("NEW1"));
    add(source, qso("BAD"));
    add(destination, qso("UA1AA", "14", "", "12.05"));
    const QStringList sourceBefore = rows(source);
    const QStringList destinationBefore = rows(destination);

    Fdob* w = merge(source, destination);

    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The message carries SQLite's own text for the failed constraint.
    EXPECT_TRUE(dialogs.messages().front().text.contains("CHECK constraint failed"))
        << dialogs.messages().front().text.toStdString();
    // Neither the QSL exchange nor the append survived: both logs equal their rows from before.
    EXPECT_EQ(rows(source), sourceBefore);
    EXPECT_EQ(rows(destination), destinationBefore);
    EXPECT_EQ(counters(w), QStringList({"3", "0", "3"}));
}

TEST_F(FdobTest, CancelledOrFailedPickLeavesTheChosenLog) {
    const QString source = logIn("a");
    const QString destination = logIn("b");
    add(source, qso("UA1AA"));
    QDir(dir()).mkpath("junk");
    const QString junk = QDir(dir()).filePath("junk/dbiaru.mdb");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of x: a file of the right name that is no database.
        f.write(QByteArray(4096, 'x'));
    }

    Fdob* w = open();
    pick(w->Command1, source);
    pick(w->Command2, destination);
    dialogs.clear();
    // An empty answer acts as a cancelled dialog: no message and no change to the chosen source.
    pick(w->Command1, QString());  // cancelled
    EXPECT_TRUE(dialogs.messages().empty());
    pick(w->Command2, junk);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The failed open is reported, and Text2 keeps the earlier destination.
    EXPECT_EQ(dialogs.messages().front().title, QStringLiteral("Ошибка !!!"));
    EXPECT_FALSE(dialogs.messages().front().text.isEmpty());
    EXPECT_EQ(w->Text1->text(), source);
    EXPECT_EQ(w->Text2->text(), destination);

    dialogs.clear();
    // The merge uses the two logs chosen before the cancel and the failed pick.
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(rows(destination, "ccall"), QStringList({"UA1AA"}));
}

// Closing any descriptor of a file drops all of a process's locks on it: another program would
// then take the log for closed and remove its -wal with the QSOs stored afterwards.
TEST_F(FdobTest, PickingTheProgramsOwnLogKeepsTheProgramsHoldOnIt) {
    const QString own = QDir(dir()).filePath(kLog);
    QDir(dir()).mkpath("sub");
    // alias is a symbolic link to the program folder, giving a third spelling of the same file.
    ASSERT_TRUE(QFile::link(dir(), QDir(dir()).filePath("alias")));
    const QString spellings[] = {own, QDir(dir()).filePath("sub/../dbiaru.mdb"),
                                 QDir(dir()).filePath("alias/dbiaru.mdb")};
    for (const QString& picked : spellings) {
        SCOPED_TRACE(picked.toStdString());
        // The log holds FIRST alone at the start of each spelling.
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES ('FIRST')");
        Fdob* w = open();
        pick(w->Command1, picked);
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(w->Text1->text(), picked);

        // Another program opens, reads and closes the log; the -wal still being there afterwards
        // shows this process kept its hold through the pick.
        EXPECT_EQ(OtherProgram(own).calls(), QStringLiteral("FIRST"));
        EXPECT_TRUE(QFileInfo::exists(own + "-wal"));
        exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES ('AFTER')");
        // The later QSO is visible to the next reader, so it was not lost with a removed -wal.
        EXPECT_EQ(OtherProgram(own).calls(), QStringLiteral("FIRST AFTER"));
        closeOpenForms();
        // All connections of the program folder close, so each spelling starts without the earlier
        // hold.
        db::closeAll(dir());
    }
}

TEST_F(FdobTest, MergeIntoTheProgramsOwnLogWhileAnotherProgramHoldsIt) {
    const QString own = QDir(dir()).filePath(kLog);
    const QString source = logIn("a");
    add(source, qso("DL1AA"));
    add(source, qso("DL2BB"));
    exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES ('OWN')");
    // The holder keeps the log open in its child until release().
    OtherProgram holder(own, true);
    EXPECT_EQ(holder.calls(), QStringLiteral("OWN"));

    Fdob* w = merge(source, own);
    EXPECT_TRUE(dialogs.calls().empty());
    // Two source QSOs, both appended.
    EXPECT_EQ(counters(w), QStringList({"2", "2", "0"}));

    holder.release();
    // After the holder lets go, this process still has the log open, so its -wal stays.
    EXPECT_TRUE(QFileInfo::exists(own + "-wal"));
    exec(kLog, "INSERT INTO TBLLOG1 (ccall) VALUES ('AFTER')");
    // The holder's close removed nothing: OWN, both merged calls and AFTER are read in order.
    EXPECT_EQ(OtherProgram(own).calls(), QStringLiteral("OWN DL1AA DL2BB AFTER"));
}

TEST_F(FdobTest, FrameDroppedOnTheWindowIsCentredThere) {
    Fdob* w = open();
    // Dropped at (300, 200), the frame's top left goes back by half its size, so its centre lies
    // on the drop point.
    w->Form_DragDrop(300, 200);
    EXPECT_EQ(w->Frame2->x(), 300 - w->Frame2->width() / 2);
    EXPECT_EQ(w->Frame2->y(), 200 - w->Frame2->height() / 2);
}

TEST(DateTimeRepairTest, ForeignFormsBecomeTheLogsOwn) {
    struct Case {
        const char* text;
        const char* date;
        const char* time;
    };
    // Month names are taken only capitalised, so 05-jun-02 stays as it was, and four-digit years
    // shrink to two, 12-Dec-1999 giving 12.12.99. Times get a colon before their last two digits,
    // 930 becoming 9:30; texts that fit neither form, such as 12 or an empty one, come back
    // unchanged.
    const Case cases[] = {
        {"05-Jun-02", "05.06.02", "05-Jun-02"},
        {"05.06.02", "05.06.02", "05.06.02"},
        {"12-Dec-1999", "12.12.99", "12-Dec-1999"},
        {"05-jun-02", "05-jun-02", "05-jun-02"},
        {"930", "930", "9:30"},
        {"0930", "0930", "09:30"},
        {"9:30", "9:30", "9:30"},
        {"09:30", "09:30", "09:30"},
        {"", "", ""},
        {"12", "12", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(datetimerepair::date(QString::fromUtf8(c.text)), QString::fromUtf8(c.date));
        EXPECT_EQ(datetimerepair::time(QString::fromUtf8(c.text)), QString::fromUtf8(c.time));
    }
}

TEST_F(FdobTest, HiddenRepairRewritesTheProgramsLog) {
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, ddate, ttime) VALUES ('A1', '05-Jun-02', '930')");
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, ddate, ttime) VALUES ('A2', '05.06.02', '0930')");
    exec(kLog, "INSERT INTO TBLLOG1 (ccall, ddate, ttime) VALUES ('A3', '01-Feb-03', '09:30')");

    Fdob* w = open();
    // The repair button is hidden, so the test calls its handler directly.
    EXPECT_TRUE(w->Command5->isHidden());
    w->Command5_Click();

    EXPECT_TRUE(dialogs.calls().empty());
    // Each row now holds the log's own forms, rewritten in place without a message.
    EXPECT_EQ(column(kLog, "SELECT ddate || ' ' || ttime FROM TBLLOG1 ORDER BY id"),
              QStringList({"05.06.02 9:30", "05.06.02 09:30", "01.02.03 09:30"}));
}

}  // namespace

// The hidden whole-log export: blocks of 500 QSOs in LOG_ADIF0, LOG_ADIF1, ...; reports and
// modes are normalised in the files only.
TEST_F(FdobTest, WholeLogAdifExportWritesBlocksOf500AndLeavesTheLog) {
    const QString log = QDir(dir()).filePath(kLog);
    const QString first = QDir(dir()).filePath("LOG_ADIF0");
    const QString second = QDir(dir()).filePath("LOG_ADIF1");
    // -1 when the file is missing, which tells it apart from a file with no records.
    const auto records = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("<eor>")) : -1;
    };

    Fdob* w = open();
    w->cmbAdif_Click();  // an empty log: no file
    EXPECT_FALSE(QFile::exists(first));

    // A recursive CTE inserts DL1 to DL500, exactly one block.
    run(log,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1) "
        "SELECT 'DL' || i, '01.06.02', '12:00', '14', '599001', '599', '' FROM n");
    w->cmbAdif_Click();
    EXPECT_EQ(records(first), 500);
    // 500 QSOs fill LOG_ADIF0 exactly and start no second file.
    EXPECT_FALSE(QFile::exists(second));

    // The 501st QSO starts LOG_ADIF1 with a single record.
    add(log, qso("LAST"));
    w->cmbAdif_Click();
    EXPECT_EQ(records(first), 500);
    EXPECT_EQ(records(second), 1);
    EXPECT_TRUE(dialogs.messages().empty());
    // The contest report "599001" and the empty mode are rewritten in the file, not in the log.
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // 599001 goes out as 599 and the empty mode as CW.
    EXPECT_TRUE(f.readAll().contains("<rst_sent:3>599 <rst_rcvd:3>599 <mode:2>CW"));
    EXPECT_EQ(rows(log, "rsts || '|' || ps1").first(), "599001|");

    // A shorter log: the block the earlier export wrote beyond it goes.
    run(log, "DELETE FROM TBLLOG1 WHERE ccall = 'LAST'");
    w->cmbAdif_Click();
    EXPECT_EQ(records(first), 500);
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_TRUE(dialogs.messages().empty());
}
