// Korvan's service menu on the contest log: recalculation, clearing and transfer to the
// station log, driven through the window with scripted answers.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "TotalsFrame.h"
#include "WindowTesting.h"

namespace {

using Answer = Dialogs::Answer;

// Every test starts with the clock at 12:30:15 UTC and two QSOs in the contest log: DL1AA on 14
// MHz in CW and G4XX on 21 MHz in SSB.
class LogTransferTest : public ProgramFolderTest {
protected:
    LogTransferTest() {
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(12, 30, 15), Qt::UTC));
        exec("dbcontest.mdb",
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rsts2, contr, "
             "prf, ps1, mult, point) VALUES "
             "('DL1AA', '10.03.24', '12:00', '14', '599', '599', '579', '001', 'GERMANY', 'ABC', "
             "'CW', 'DL', '3'), "
             "('G4XX', '10.03.24', '12:05', '21', '59', '59', '57', '002', 'ENGLAND', 'ABC', "
             "'SSB', 'G', '3')");
    }

    // The scripted messages are cleared after the window opens, so the checks see only those
    // raised by the menu action.
    KorvanNew* open() {
        KorvanNew* w = forms.show<KorvanNew>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->Timer1->stop();
        dialogs.clear();
        return w;
    }
    // Creates the station log file, which the transfer needs; without it the transfer stops with
    // an error.
    void makeStationLog() { database("dbiaru.mdb"); }
    // The tail columns are joined without separators, so they show as one string after the last
    // '|'. The expected rows show it empty.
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

// The rows as transferred: call, date, time, band, both reports, country, prefix and mode. Nothing
// else from the contest row, such as mult or point, comes through.
const QStringList kTransferred = {
    "DL1AA|10.03.24|12:00|14|599|599|GERMANY|ABC|CW|",
    "G4XX|10.03.24|12:05|21|59|59|ENGLAND|ABC|SSB|",
};

// Answering No to the transfer and then No to the clearing leaves both logs as they were. The next
// serial stays "003" after the two stored QSOs.
TEST_F(LogTransferTest, NoAndNoChangeNothing) {
    makeStationLog();
    KorvanNew* w = open();
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::No);
    w->mnuvur->trigger();
    EXPECT_EQ(titles(), (QStringList{"Сохранение данных", "Удаление данных"}));
    EXPECT_EQ(dialogs.messages()[0].text, "Перенести данные в Журнал ?");
    EXPECT_EQ(dialogs.messages()[1].text, "Очистить Базу соревнований ?");
    EXPECT_EQ(dialogs.messages()[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(stationLog().isEmpty());
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
    EXPECT_EQ(w->txtWwod[4]->text(), "003");
}

// Each round answers Yes to the transfer and No to the clearing, so each round appends both QSOs
// again.
TEST_F(LogTransferTest, TransferTwiceWithoutClearingAppendsTwiceThenClearingEmpties) {
    makeStationLog();
    KorvanNew* w = open();
    for (int i = 0; i < 2; ++i) {
        dialogs.answerNext(Answer::Yes);
        dialogs.answerNext(Answer::No);
        w->mnuvur->trigger();
    }
    EXPECT_EQ(stationLog(), kTransferred + kTransferred);
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
    EXPECT_EQ(w->totals->txtQSO[6]->text(), "2");

    // Clearing empties only the contest log. The serial goes back to "001" and the totals to 0,
    // while the station log keeps its four rows.
    dialogs.answerNext(Answer::Yes);
    w->mnuDel->trigger();
    EXPECT_TRUE(contestCalls().isEmpty());
    EXPECT_EQ(w->txtWwod[4]->text(), "001");
    EXPECT_EQ(w->totals->txtQSO[6]->text(), "0");
    EXPECT_EQ(w->totals->TxtDxccBand[6]->text(), "0");
    EXPECT_EQ(stationLog().size(), 4);
}

// The second Yes is never used, because the error box about the missing file comes where the
// clearing question would. The file is not created and the contest log is untouched.
TEST_F(LogTransferTest, AMissingStationLogStopsBeforeTheClearingQuestion) {
    KorvanNew* w = open();
    const QString path = m_dir.filePath("dbiaru.mdb");
    ASSERT_FALSE(QFile::exists(path));
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);  // would clear, were it asked
    w->mnuvur->trigger();
    EXPECT_EQ(titles(), (QStringList{"Сохранение данных", "Ошибка !!!"}));
    EXPECT_TRUE(dialogs.messages()[1].text.contains("dbiaru.mdb"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
}

// mnuruch ticks the menu item and stops the clock. Recalculation through mnuper unticks it, starts
// the clock again and asks nothing. It takes mode and band from the last QSO, G4XX on 21 MHz in
// SSB, which highlights band button 4.
TEST_F(LogTransferTest, RecalculationEndsWithTheClockRunning) {
    KorvanNew* w = open();
    w->mnuruch->trigger();
    ASSERT_TRUE(w->mnuruch->isChecked());
    ASSERT_FALSE(w->Timer1->isActive());
    w->mnuper->trigger();
    EXPECT_FALSE(w->mnuruch->isChecked());
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(contestCalls(), (QStringList{"DL1AA", "G4XX"}));
    // The last QSO's band is current and highlighted; its mode is on the mode button.
    EXPECT_EQ(w->cmbMod->text(), "SSB");
    EXPECT_EQ(w->LblBand->text(), "21 MHz");
    EXPECT_EQ(w->cmbBand[4]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_NE(w->cmbBand[3]->palette().color(QPalette::Base), QColor(192, 255, 255));
}

}  // namespace
