// The log grid DBGrid2 of the station log window with a correction in it while its QSOs change:
// another program deleting or renumbering them, and the program's own commands that rewrite
// QSOs of the log (the revision, a merge into it, the QSL marks, the imports).
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <functional>

#include "Fdob.h"
#include "LogGridModel.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "QSLburo.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "frmExpo.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
const char* const kColumns = "ccall, bband, ddate, ttime, QTH, CONTR";
const char* const kDl1abc = "('DL1ABC', '14', '01.02.03', '12:00', 'HAMBURG', 'WRONG')";
const char* const kUa3abc = "('UA3ABC', '7', '01.02.03', '12:05', '', 'RUSSIAN')";

class StationLogGridEditTest : public ProgramFolderTest {
protected:
    StationLogGridEditTest() { clock.setUtc(QDateTime(QDate(2003, 2, 1), QTime(14, 5), Qt::UTC)); }

    // The prefix rows the commands look up, and a log elsewhere that holds DL1ABC's card; its
    // path.
    QString otherLogWithACard() {
        exec(kPrefixes, "DELETE FROM tbldxcc");
        exec(kPrefixes,
             "INSERT INTO tbldxcc (prf, strana, PREF) VALUES ('DL', 'GERMANY', 'DL'), "
             "('UA', 'RUSSIAN', 'UA'), ('G', 'ENGLAND', 'G')");
        QDir(dir()).mkpath("other");
        const QString other = QDir(dir()).filePath("other/dbiaru.mdb");
        QSqlQuery q(db::openPath(other));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO TBLLOG1 (%1, QSLP) VALUES ('DL1ABC', '14', "
                                          "'01.02.03', '12:00', '', 'GERMANY', '05.03')")
                               .arg(kColumns)));
        return other;
    }
    // The two QSOs, numbered from 1.
    void fillLog() {
        exec(kLog, "DELETE FROM TBLLOG1");
        exec(kLog, QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES %2, %3")
                       .arg(kColumns, kDl1abc, kUa3abc));
    }
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        w->Timer1_Timer();
        EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"DL1ABC", "UA3ABC"}));
        return w;
    }
    QStringList logRows() {
        return column(kLog,
                      "SELECT ccall || '|' || QTH || '|' || CONTR || '|' || QSLP FROM TBLLOG1 "
                      "ORDER BY id");
    }
    // The QSOs of `call` with the fields the commands below write.
    QStringList qsosOf(const QString& call) {
        return column(kLog,
                      "SELECT ccall || '|' || ttime || '|' || QTH || '|' || CONTR || '|' || QSLP "
                      "|| '|' || QSLO || '|' || QSLVIA FROM TBLLOG1 WHERE ccall = ? ORDER BY id",
                      {call});
    }
    // The log window brought to the front again, as the operator clicks it.
    frmlog* backToLog() {
        frmlog* w = forms.show<frmlog>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The QTH of `call`'s QSO typed into the log grid, and the grid left as the window closes.
    void correctQth(const QString& call, const QString& qth) {
        frmlog* w = backToLog();
        const int row = static_cast<int>(gridColumn(w->DBGrid2, "ccall").indexOf(call));
        ASSERT_GE(row, 0) << call.toStdString() << " is not in the grid";
        typeIntoCell(w->DBGrid2, row, "QTH", qth);
        press(Qt::Key_Return);
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
    }
};

// A correction made on a QSO that another program deleted, or whose number it handed to another
// QSO by writing the log anew, reaches no QSO: the message names the QSO corrected, nothing is
// written, and the grid shows the log as it is now.
TEST_F(StationLogGridEditTest, CorrectionOfAQsoDeletedOrRenumberedMeanwhileIsRefused) {
    struct Case {
        const char* meanwhile;
        QStringList writes;  // by another program, after the cell was typed
        QStringList log;
    };
    const Case cases[] = {
        {"deleted", {"DELETE FROM TBLLOG1 WHERE ccall = 'DL1ABC'"}, {"UA3ABC||RUSSIAN|"}},
        {"renumbered",
         {"DELETE FROM TBLLOG1",
          QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES %2, %3").arg(kColumns, kUa3abc, kDl1abc)},
         {"UA3ABC||RUSSIAN|", "DL1ABC|HAMBURG|WRONG|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        fillLog();
        frmlog* w = open();
        typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
        press(Qt::Key_Return);
        for (const QString& write : c.writes)
            exec(kLog, write);
        dialogs.clear();

        w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 0));
        settle();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
        EXPECT_EQ(dialogs.messages()[0].text,
                  "QSO DL1ABC 14 01.02.03 12:00: запись изменена или удалена после того, как "
                  "была показана. Исправление не сохранено.");
        EXPECT_EQ(logRows(), c.log);
        QStringList calls;
        for (const QString& row : c.log)
            calls << row.section('|', 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gridColumn(w->DBGrid2, "ccall") == calls; }));
        EXPECT_FALSE(w->gridModel()->hasPendingEdits());
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(logRows(), c.log);
    }
}

// The window's own commands that rewrite QSOs of the log store the correction still in the grid
// before they run, so that it is not refused as made on a QSO they changed.
TEST_F(StationLogGridEditTest, CommandsThatRewriteQsosStoreTheGridCorrectionFirst) {
    const QString other = otherLogWithACard();
    struct Case {
        const char* command;
        std::function<void(frmlog*)> run;
        QStringList log;
    };
    const Case cases[] = {
        {"revision",
         [this](frmlog* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->mnurewiz_Click();
         },
         {"DL1ABC|BERLIN|GERMANY|", "UA3ABC||RUSSIAN|"}},
        {"merge into the log",
         [&](frmlog*) {
             Fdob* merge = showActive<Fdob>();
             dialogs.textNext(other);
             QTest::mouseClick(merge->Command1, Qt::LeftButton);
             dialogs.textNext(QDir(dir()).filePath(kLog));
             QTest::mouseClick(merge->Command2, Qt::LeftButton);
             QTest::mouseClick(merge->Command3, Qt::LeftButton);
             EXPECT_EQ(merge->Text3->text(), "0");
             closeNow(merge);
         },
         {"DL1ABC|BERLIN|WRONG|05.03", "UA3ABC||RUSSIAN|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fillLog();
        frmlog* w = open();
        typeIntoCell(w->DBGrid2, 0, "QTH", "berlin");
        dialogs.clear();
        c.run(w);
        EXPECT_EQ(logRows(), c.log);
        closeNow(w);
        EXPECT_FALSE(forms.find<frmlog>());
        EXPECT_EQ(logRows(), c.log);
        for (const auto& m : dialogs.messages())
            EXPECT_NE(m.title, "Ошибка !!!") << m.text.toStdString();
    }
}

// After each command of the program that writes QSOs of the log, the log grid shows what the
// command wrote, and the operator's next correction of such a QSO is stored without a word:
// commands that rewrite shown QSOs, and those that add QSOs the grid then shows.
TEST_F(StationLogGridEditTest, CorrectionAfterTheProgramsOwnCommandIsStored) {
    const QString other = otherLogWithACard();
    const QString adif = QDir(dir()).filePath("g3ccc.adi");
    {
        QFile f(adif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "ADIF\r\n<call:5>G3CCC <qso_date:8:d>20030201 <time_on:4>1210 <band:3>20M "
            "<eor>\r\n");
    }
    const QString g3ccc =
        "INSERT INTO TBLLOG1 (ccall, bband, ddate, ttime) VALUES ('G3CCC', '14', '01.02.03', "
        "'12:10')";
    struct Case {
        const char* command;
        QString before;  // the log before the windows open
        std::function<void(frmlog*)> run;
        QString call;  // the QSO the command wrote, then corrected
        QStringList qsos;
    };
    const Case cases[] = {
        {"revision",
         "UPDATE TBLLOG1 SET CONTR = 'WRONG'",
         [this](frmlog* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->mnurewiz_Click();
         },
         "UA3ABC",
         {"UA3ABC|12:05|TULA|RUSSIAN|||"}},
        {"merge into the log",
         {},
         [&](frmlog*) {
             Fdob* merge = showActive<Fdob>();
             dialogs.textNext(other);
             QTest::mouseClick(merge->Command1, Qt::LeftButton);
             dialogs.textNext(QDir(dir()).filePath(kLog));
             QTest::mouseClick(merge->Command2, Qt::LeftButton);
             QTest::mouseClick(merge->Command3, Qt::LeftButton);
             closeNow(merge);
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|05.03||"}},
        {"date and time repair",
         "UPDATE TBLLOG1 SET ttime = '1200' WHERE ccall = 'DL1ABC'",
         [this](frmlog*) {
             Fdob* merge = showActive<Fdob>();
             merge->Command5->click();
             closeNow(merge);
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|||"}},
        {"QSL marks of the bureau",
         "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.02.03')",
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             QTest::mouseClick(bureau->cmbqslotpr, Qt::LeftButton);
             closeNow(bureau);
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG||02.03|"}},
        {"correction in the bureau's grid",
         {},
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             typeIntoCell(bureau->DBGrid1, 0, "qslvia", "EA5XX");
             press(Qt::Key_Return);
             bureau->DBGrid1->setCurrentIndex(bureau->DBGrid1->model()->index(1, 0));
             settle();
             closeNow(bureau);
             settle();
         },
         "DL1ABC",
         {"DL1ABC|12:00|TULA|WRONG|||EA5XX"}},
        {"QSO added in the bureau",
         {},
         [this](frmlog*) {
             QSLburo* bureau = showActive<QSLburo>();
             type(bureau->txtcall1[0], "g3ccc");
             type(bureau->txtcall1[2], "12:10");
             QTest::mouseClick(bureau->cmbadd, Qt::LeftButton);
             closeNow(bureau);
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
        {"ADIF import",
         {},
         [&](frmlog* w) {
             w->menus().mnuadex->trigger();
             frmExpo* import = forms.find<frmExpo>();
             ASSERT_NE(import, nullptr);
             dialogs.textNext(adif);
             QTest::mouseClick(import->cmbExpo, Qt::LeftButton);
             closeNow(import);
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
        {"load of the parallel log",
         {},
         [&](frmlog* w) {
             exec("dblog.mdb", "DELETE FROM TBLLOG1");
             exec("dblog.mdb", g3ccc);
             dialogs.answerNext(Dialogs::Answer::Yes);
             dialogs.answerNext(Dialogs::Answer::No);
             w->menus().mnuzaglog->trigger();
         },
         "G3CCC",
         {"G3CCC|12:10|TULA||||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fillLog();
        exec(kLog, "DELETE FROM tbllogTEMP");
        if (!c.before.isEmpty())
            exec(kLog, c.before);
        frmlog* w = open();
        c.run(w);
        dialogs.clear();

        correctQth(c.call, "tula");
        EXPECT_EQ(qsosOf(c.call), c.qsos);
        EXPECT_TRUE(dialogs.calls().empty());
        for (const auto& m : dialogs.calls())
            ADD_FAILURE() << m.text.toStdString();
    }
}

// What another program writes into a QSO shown in the grid is known to no command of this one:
// also right after the program's own command has made the grid read its rows again, a
// correction of that QSO is refused and the other program's change stays.
TEST_F(StationLogGridEditTest, CorrectionAfterAnotherProgramsChangeIsStillRefused) {
    fillLog();
    exec(kLog, "INSERT INTO tbllogTEMP (ccall, bband, ddate) VALUES ('DL1ABC', '14', '01.02.03')");
    open();
    QSLburo* bureau = showActive<QSLburo>();
    QTest::mouseClick(bureau->cmbqslotpr, Qt::LeftButton);
    closeNow(bureau);
    {
        QString error;
        QSqlDatabase another = db::open(dir(), kLog, &error, QStringLiteral("another program"));
        ASSERT_TRUE(another.isOpen()) << error.toStdString();
        QSqlQuery q(another);
        ASSERT_TRUE(q.exec("UPDATE TBLLOG1 SET QSLP = '05.03' WHERE ccall = 'DL1ABC'"));
    }
    dialogs.clear();

    frmlog* w = backToLog();
    typeIntoCell(w->DBGrid2, 0, "QTH", "tula");
    press(Qt::Key_Return);
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 0));
    settle();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "QSO DL1ABC 14 01.02.03 12:00: запись изменена или удалена после того, как "
              "была показана. Исправление не сохранено.");
    EXPECT_EQ(qsosOf("DL1ABC"), QStringList{"DL1ABC|12:00|HAMBURG|WRONG|05.03|02.03|"});
}

}  // namespace
