// The commands that end a contest in Quenta's main window: the transfer to the station log, the
// clearing of the contest log with the QTC records, driven through the menus with scripted
// answers.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "CONTEST.h"
#include "ContestItems.h"
#include "ProgramFolder.h"
#include "TotalsPanel.h"
#include "multicontest/EntryRow.h"
#include "otchet.h"

using quenta::CONTEST;

namespace {

using Answer = Dialogs::Answer;

const QString kContest = QStringLiteral("dbcontest.mdb");
const QString kStation = QStringLiteral("dbiaru.mdb");

class LogClosingTest : public ProgramFolderTest {
protected:
    LogClosingTest() {
        clock.setUtc(QDateTime(QDate(2024, 5, 4), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
        // Two RAEM QSOs, the second with a QTH as no store of Quenta's writes it, and a QSO of
        // another contest; two QTC records.
        exec(kContest,
             "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rsts2, contr, "
             "QTH, prf, ps1, ps2) VALUES "
             "('RA3AA', '04.05.24', '12:00', '3,5', '599', '599', '579', '001', 'RUSSIAN', '', "
             "'ABC', 'CW', 'raem'), "
             "('UA9AA', '04.05.24', '12:05', '3,5', '599', '599', '599', '002', 'RUSSIAN', "
             "'OMSK', 'ABC', 'CW', 'raem'), "
             "('DL1AA', '01.05.24', '08:00', '14', '59', '59', '57', '003', 'GERMANY', '', "
             "'ABC', 'SSB', 'cqww')");
        exec(kContest, "INSERT INTO tbllogTemp (ccall, ps) VALUES ('QTC1', 'a'), ('QTC2', 'b')");
    }

    // The window with RAEM chosen; a QSO logged since then leaves its totals behind the log.
    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        dialogs.textNext("55N37O");
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String("mnuraem"))
                a->trigger();
        EXPECT_EQ(w->entry->lblrsts->text(), "003");
        exec(kContest,
             "INSERT INTO tbllog (ccall, bband, ps1, ps2) "
             "VALUES ('RA1AA', '3,5', 'CW', 'raem')");
        w->entry->txtrepit->show();
        dialogs.clear();
        return w;
    }
    void makeStationLog() {
        // Morvane's QSL blank, whose table differs from the QTC table only in case.
        exec(kStation, "INSERT INTO tbllogTEMP (ccall) VALUES ('QSLBLANK')");
    }
    QStringList stationLog() {
        return column(kStation,
                      "SELECT ccall || '|' || ddate || '|' || ttime || '|' || bband || '|' || rstr "
                      "|| '|' || rsts || '|' || CONTR || '|' || QTH || '|' || PRF || '|' || ps1 "
                      "|| '|' || PS2 || NNAME || ps || point || mult FROM TBLLOG1 ORDER BY id");
    }
    QStringList contestCalls() { return column(kContest, "SELECT ccall FROM tbllog ORDER BY id"); }
    QStringList qtc() { return column(kContest, "SELECT ccall FROM tbllogTemp ORDER BY id"); }
    QStringList asked() {
        QStringList out;
        for (const auto& m : dialogs.messages())
            out << m.title + ": " + m.text;
        return out;
    }
};

const QStringList kTransferred = {
    "RA3AA|04.05.24|12:00|3,5|599|599|RUSSIAN||ABC|CW|",
    "UA9AA|04.05.24|12:05|3,5|599|599|RUSSIAN|OMSK|ABC|CW|",
    "DL1AA|01.05.24|08:00|14|59|59|GERMANY||ABC|SSB|",
    "RA1AA|||3,5||||||CW|",
};
const QStringList kContestCalls = {"RA3AA", "UA9AA", "DL1AA", "RA1AA"};
const QString kTransferQuestion = "Сохранение данных: Перенести данные в Журнал ?";
const QString kClearQuestion = "Удаление данных: Очистить Базу соревнований ?";

struct Answers {
    const char* name;
    Answer transfer, clear;
    bool appended, cleared;
};

void PrintTo(const Answers& answers, std::ostream* os) {
    *os << answers.name;
}

class TransferAnswersTest : public LogClosingTest, public ::testing::WithParamInterface<Answers> {};

// "В журнал" with both answers: the station log gets every QSO of every contest once, the
// contest log and the QTC records go only after Yes to the clearing, and the window recomputes
// its totals and sent exchange whatever the answers. A report written before is the report's
// own file until a clearing ends the log it covers.
TEST_P(TransferAnswersTest, TransferThenClearing) {
    const Answers& c = GetParam();
    makeStationLog();
    CONTEST* w = open();
    w->menus().cmbotchet->trigger();
    otchet* report = forms.find<otchet>();
    ASSERT_TRUE(report);
    report->txtput->setText(dir());
    report->Ccabrila_Click();
    ASSERT_TRUE(dialogs.messages().empty());
    dialogs.answerNext(c.transfer);
    dialogs.answerNext(c.clear);
    w->menus().cmbvur->trigger();
    EXPECT_EQ(asked(), (QStringList{kTransferQuestion, kClearQuestion}));
    for (const auto& m : dialogs.messages())
        EXPECT_EQ(m.buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(stationLog(), c.appended ? kTransferred : QStringList());
    EXPECT_EQ(contestCalls(), c.cleared ? QStringList() : kContestCalls);
    EXPECT_EQ(qtc(), c.cleared ? QStringList() : (QStringList{"QTC1", "QTC2"}));
    EXPECT_EQ(column(kStation, "SELECT ccall FROM tbllogTEMP"), QStringList{"QSLBLANK"});
    EXPECT_EQ(w->totals->qsoband[1]->text(), c.cleared ? "0" : "3");
    EXPECT_EQ(w->entry->lblrsts->text(), c.cleared ? "001" : "004");
    EXPECT_TRUE(w->entry->txtrepit->isHidden());

    exec(kContest,
         "INSERT INTO tbllog (ccall, bband, ps1, ps2) VALUES ('RA2AA', '3,5', 'CW', 'raem')");
    dialogs.clear();
    dialogs.answerNext(Answer::No);
    report->Ccabrila_Click();
    EXPECT_EQ(asked(), c.cleared ? QStringList{"Сохранение данных: Заменить файл " +
                                               QDir::toNativeSeparators(dir() + "/UA3ABC") + " ?"}
                                 : QStringList());
    EXPECT_EQ(fileBytes(dir() + "/UA3ABC").contains("RA2AA"), !c.cleared);
}

INSTANTIATE_TEST_SUITE_P(, TransferAnswersTest,
                         ::testing::Values(Answers{"YesYes", Answer::Yes, Answer::Yes, true, true},
                                           Answers{"YesNo", Answer::Yes, Answer::No, true, false},
                                           Answers{"NoYes", Answer::No, Answer::Yes, false, true},
                                           Answers{"NoNo", Answer::No, Answer::No, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A transfer repeated, after Yes/No or when Morvane holds the QSO already, adds nothing twice.
TEST_F(LogClosingTest, ARepeatedTransferAddsEachQsoOnce) {
    exec(kStation,
         "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, ps1, NNAME) "
         "VALUES ('DL1AA', '01.05.24', '08:00', '14', 'SSB', 'HANS')");
    CONTEST* w = open();
    for (int i = 0; i < 2; ++i) {
        dialogs.answerNext(Answer::Yes);
        dialogs.answerNext(Answer::No);
        w->menus().cmbvur->trigger();
    }
    EXPECT_EQ(column(kStation, "SELECT ccall || NNAME FROM TBLLOG1 ORDER BY id"),
              (QStringList{"DL1AAHANS", "RA3AA", "UA9AA", "RA1AA"}));
    EXPECT_EQ(contestCalls(), kContestCalls);
}

// Without the station log nothing is created, nothing cleared and no clearing asked.
TEST_F(LogClosingTest, AMissingStationLogStopsBeforeTheClearingQuestion) {
    CONTEST* w = open();
    ASSERT_FALSE(QFile::exists(m_dir.filePath(kStation)));
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);  // would clear, were it asked
    w->menus().cmbvur->trigger();
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, "Ошибка !!!");
    EXPECT_TRUE(messages[1].text.contains("dbiaru.mdb")) << messages[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath(kStation)));
    EXPECT_EQ(contestCalls(), kContestCalls);
    EXPECT_EQ(qtc(), (QStringList{"QTC1", "QTC2"}));
    EXPECT_FALSE(w->entry->txtrepit->isHidden());
}

// "Очистить базу" from the menu: No keeps the contest log and the QTC records, Yes empties both
// and leaves the window's totals as they were shown. A report written before stays the report's
// own file after No; after Yes the next report over it asks.
TEST_F(LogClosingTest, ClearingFromTheMenu) {
    CONTEST* w = open();
    w->menus().cmbotchet->trigger();
    otchet* report = forms.find<otchet>();
    ASSERT_TRUE(report);
    report->txtput->setText(dir());
    report->Ccabrila_Click();
    const QString cabrillo = dir() + "/UA3ABC";
    const QString kStoredLater =
        "INSERT INTO tbllog (ccall, bband, ps1, ps2) VALUES ('RA2AA', '3,5', 'CW', 'raem')";
    dialogs.clear();
    dialogs.answerNext(Answer::No);
    w->menus().mnudelet->trigger();
    EXPECT_EQ(asked(), QStringList{kClearQuestion});
    EXPECT_EQ(contestCalls(), kContestCalls);
    EXPECT_EQ(qtc(), (QStringList{"QTC1", "QTC2"}));
    exec(kContest, kStoredLater);
    dialogs.clear();
    report->Ccabrila_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    const QByteArray written = fileBytes(cabrillo);
    EXPECT_TRUE(written.contains("RA2AA"));

    dialogs.answerNext(Answer::Yes);
    w->menus().mnudelet->trigger();
    EXPECT_TRUE(contestCalls().isEmpty());
    EXPECT_TRUE(qtc().isEmpty());
    EXPECT_EQ(w->entry->lblrsts->text(), "003");
    EXPECT_EQ(w->totals->qsoband[1]->text(), "2");
    EXPECT_FALSE(QFile::exists(m_dir.filePath(kStation)));
    exec(kContest, kStoredLater);
    dialogs.clear();
    dialogs.answerNext(Answer::No);
    report->Ccabrila_Click();
    EXPECT_EQ(asked(), QStringList{"Сохранение данных: Заменить файл " +
                                   QDir::toNativeSeparators(cabrillo) + " ?"});
    EXPECT_EQ(fileBytes(cabrillo), written);
}

}  // namespace
