// The log grid DBGrid2 of the station log window with a correction in it while its QSOs change:
// another program deleting or renumbering them, and the window's own commands that rewrite
// QSOs of the log (the revision, a merge into it).
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "Fdob.h"
#include "LogGridModel.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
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
    exec(kPrefixes, "DELETE FROM tbldxcc");
    exec(kPrefixes,
         "INSERT INTO tbldxcc (prf, strana, PREF) VALUES ('DL', 'GERMANY', 'DL'), "
         "('UA', 'RUSSIAN', 'UA')");
    // A log elsewhere that holds DL1ABC's card.
    QDir(dir()).mkpath("other");
    const QString other = QDir(dir()).filePath("other/dbiaru.mdb");
    {
        QSqlQuery q(db::openPath(other));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO TBLLOG1 (%1, QSLP) VALUES ('DL1ABC', '14', "
                                          "'01.02.03', '12:00', '', 'GERMANY', '05.03')")
                               .arg(kColumns)));
    }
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

}  // namespace
