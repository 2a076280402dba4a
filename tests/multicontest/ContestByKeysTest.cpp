// Whole contests typed into Quenta's main window as the operator types them: the contest chosen,
// the band confirmed, calls and exchanges typed, Enter storing each QSO; then what the log holds,
// the totals, the next serial, repeats and early QSOs, and the multiplier marks.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "CONTEST.h"
#include "ClockFrame.h"
#include "ContestMenus.h"
#include "EntryRow.h"
#include "ProgramFolder.h"
#include "QuentaEngine.h"
#include "TotalsPanel.h"
#include "WindowTesting.h"
#include "db/Database.h"

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");
const QString kFields = QStringLiteral(
    "ccall, ddate, ttime, bband, rsts, rstr, rstr1, rstr2, rsts1, rsts2, mult, ps, point, point2, "
    "contr, prf, ps2, ps1, mode, QTH");

class ContestByKeysTest : public ProgramFolderTest {
protected:
    ContestByKeysTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    }

    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        return w;
    }
    void choose(CONTEST* w, const char* item, const QString& answer) {
        dialogs.textNext(answer);
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String(item))
                a->trigger();
    }
    // The band button the item focused, confirmed with Enter.
    void confirmBand() { press(Qt::Key_Return); }
    void at(CONTEST* w, QTime utc) {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), utc, Qt::UTC));
        w->Timer1_Timer();
    }
    // Every field of the stored rows, one text per row, in table order.
    QStringList stored() {
        return column(kContest, "SELECT " + QString(kFields).replace(", ", " || '|' || ") +
                                    " FROM tbllog ORDER BY id");
    }
};

TEST_F(ContestByKeysTest, CqwwByKeys) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    ASSERT_EQ(focused(), e->txtcall);

    typeFocused("dl1abc");
    EXPECT_EQ(e->txtcall->text(), "DL1ABC");
    EXPECT_EQ(e->txtrstr->text(), "14");  // the CQ zone, expected from the station
    EXPECT_EQ(e->txtmult->text(), "DL");
    EXPECT_EQ(e->txtmult2->text(), "14");
    EXPECT_EQ(e->txtpoint->text(), "1");
    EXPECT_EQ(w->Frame4->txtstran5->text(), "GERMANY");
    EXPECT_FALSE(e->txtrepit->isVisible());
    typeFocused("\r");
    EXPECT_EQ(focused(), e->txtrstr);
    typeFocused("\r");

    EXPECT_EQ(stored(), QStringList{"DL1ABC|13.07.24|12:30|14|599|599|599|14|599|16|DL|14|1||"
                                    "GERMANY|ABC|cqww|CW||"});
    EXPECT_EQ(focused(), e->txtcall);
    for (QLineEdit* box : {e->txtcall, e->txtrstr, e->txtmult, e->txtmult2, e->txtpoint})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(w->Frame4->txtstran5->text(), "");
    EXPECT_EQ(e->txtrsts->text(), "16");
    EXPECT_EQ(e->TXTRSTS2->text(), "1");
    EXPECT_EQ(w->totals->qsoband[3]->text(), "1");
    EXPECT_EQ(w->totals->multband[3]->text(), "1");
    EXPECT_EQ(w->totals->multband1[3]->text(), "1");

    // A zone typed over the expected one; a station of another continent scores 3.
    at(w, QTime(12, 41, 5));
    typeFocused("ja1xyz\r\b\b25\r");
    // A station of the own country scores nothing, and its zone is already worked.
    typeFocused("ua3xyz");
    EXPECT_EQ(e->txtpoint->text(), "0");
    EXPECT_EQ(e->txtmult->text(), "UA");
    typeFocused("\r\b\b14\r");
    EXPECT_EQ(stored().mid(1),
              (QStringList{"JA1XYZ|13.07.24|12:41|14|599|599|599|25|599|16|JA|25|3||JAPAN|ABC|"
                           "cqww|CW||",
                           "UA3XYZ|13.07.24|12:41|14|599|599|599|14|599|16|UA||0||RUSSIAN|ABC|"
                           "cqww|CW||"}));
    EXPECT_EQ(w->totals->qsoband[3]->text(), "3");
    EXPECT_EQ(w->totals->multband[3]->text(), "3");
    EXPECT_EQ(w->totals->multband1[3]->text(), "2");
    EXPECT_EQ(e->TXTRSTS2->text(), "3");

    // The same station again on the band, in SSB: a repeat, stored with its mode and no score.
    QTest::mouseClick(e->cmbmod, Qt::LeftButton);
    typeFocused("DL1AB");
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_EQ(listEntries(w->DBList1), QStringList{"DL1ABC"});
    typeFocused("C");
    EXPECT_TRUE(e->txtrepit->isVisible());
    EXPECT_EQ(e->txtrepit->text(), "Повтор");
    EXPECT_EQ(e->txtmult->text(), "");
    EXPECT_EQ(w->DBGrid3->model()->rowCount(), 1);
    EXPECT_EQ(w->DBGrid3->model()->index(0, 0).data().toString(), "DL1ABC");
    typeFocused("\r\r");
    EXPECT_EQ(stored().last(),
              "DL1ABC|13.07.24|12:41|14|59|59|59|14|59|16|||0|0|GERMANY|ABC|"
              "cqww|SSB||");
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_EQ(w->totals->qsoband[3]->text(), "4");
    EXPECT_EQ(w->totals->multband[3]->text(), "3");

    // On 21 MHz the station and its marks are new again.
    w->totals->cmbband[4]->setFocus(Qt::TabFocusReason);
    confirmBand();
    typeFocused("dl1abc");
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_EQ(e->txtmult->text(), "DL");
    EXPECT_EQ(e->txtmult2->text(), "14");
    typeFocused("\r\r");
    EXPECT_EQ(stored().size(), 5);
    EXPECT_EQ(w->totals->qsoband[4]->text(), "1");
    EXPECT_EQ(w->totals->qsotot->text(), "5");
    EXPECT_EQ(w->totals->multtot->text(), "4");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ContestByKeysTest, RaemByKeys) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnuraem", "55N37O");
    confirmBand();
    ASSERT_EQ(focused(), e->txtcall);
    EXPECT_TRUE(w->DBGrid1->isVisible());

    // Coordinates typed without the leading zeros of the serial number.
    typeFocused("ua9abc\r160N45O\r");
    typeFocused("r1abc\r170N45O\r");
    EXPECT_EQ(stored(),
              (QStringList{"UA9ABC|13.07.24|12:30|3,5|599|599||00160N45O|001|55N37O|||13||"
                           "RUSSIAN|ABC|raem|CW||",
                           "R1ABC|13.07.24|12:30|3,5|599|599||00170N45O|002|55N37O|||23|100|"
                           "RUSSIAN|ABC|raem|CW||"}));

    // The same station within the clock hour, on any band: too early, stored with no points.
    at(w, QTime(12, 59, 40));
    w->totals->cmbband[2]->setFocus(Qt::TabFocusReason);
    confirmBand();
    typeFocused("ua9abc");
    EXPECT_TRUE(e->txtrepit->isVisible());
    EXPECT_EQ(e->txtrepit->text(), "Рано");
    EXPECT_EQ(e->txtpoint->text(), "0");
    ASSERT_EQ(w->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->model()->index(0, 1).data().toString(), "12:30");
    typeFocused("\r160N45O\r");
    EXPECT_EQ(stored().last(),
              "UA9ABC|13.07.24|12:59|7|599|599||00160N45O|003|55N37O|||0||"
              "RUSSIAN|ABC|raem|CW||");
    EXPECT_FALSE(e->txtrepit->isVisible());

    // The next hour it counts again; a longer call worked this hour is another station.
    at(w, QTime(13, 0, 10));
    typeFocused("ua9ab");
    EXPECT_FALSE(e->txtrepit->isVisible());
    typeFocused("c\r160N45O\r");
    EXPECT_EQ(stored().last(),
              "UA9ABC|13.07.24|13:00|7|599|599||00160N45O|004|55N37O|||13||"
              "RUSSIAN|ABC|raem|CW||");
    EXPECT_EQ(w->totals->qsotot->text(), "4");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A paste is made what typing gives; other boxes keep what was pasted.
TEST_F(ContestByKeysTest, PastedCallIsNormalised) {
    CONTEST* w = open();
    choose(w, "mnucqww", "16");
    confirmBand();
    QApplication::clipboard()->setText(QStringLiteral("ua3 abc/p,xyz1234567"));
    w->entry->txtcall->paste();
    QTest::keyRelease(w->entry->txtcall, Qt::Key_Control);
    EXPECT_EQ(w->entry->txtcall->text(), "UA3ABC/PXYZ123");
    EXPECT_EQ(w->Frame4->txtstran5->text(), "RUSSIAN");

    QApplication::clipboard()->setText(QStringLiteral("o'b"));
    w->entry->txtcall->clear();
    w->entry->txtcall->paste();
    EXPECT_EQ(w->entry->txtcall->text(), "OB");
    w->entry->txtrstr->setFocus();
    w->entry->txtrstr->clear();
    w->entry->txtrstr->paste();
    EXPECT_EQ(w->entry->txtrstr->text(), "o'b");
}

// A log found damaged after the start takes no store: the message names the file instead of
// SQLite's "attempt to write a readonly database", and the line stays.
TEST_F(ContestByKeysTest, StoreOnALogFoundDamagedNamesTheFile) {
    CONTEST* w = open();
    choose(w, "mnucqww", "16");
    confirmBand();
    const QString refused = db::refuseWrites(QDir(dir()).filePath(kContest),
                                             "*** in database main ***\nPage 7: never used");
    EXPECT_EQ(refused, "Файл " + QDir::toNativeSeparators(QDir(dir()).filePath(kContest)) +
                           " поврежден, он не будет изменен: Page 7: never used");
    typeFocused("dl1abc\r\r");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_EQ(dialogs.messages()[0].text, refused);
    EXPECT_EQ(w->entry->txtcall->text(), "DL1ABC");
    EXPECT_EQ(stored(), QStringList());
}

// A store the file refuses keeps the whole line for another Enter.
TEST_F(ContestByKeysTest, StoreFailureKeepsTheLine) {
    exec(kContest,
         "CREATE TRIGGER refuse BEFORE INSERT ON tbllog WHEN NEW.ccall = 'DL1ABC' "
         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl1abc\r\r");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_TRUE(dialogs.messages()[0].text.contains("disk is full"));
    EXPECT_EQ(focused(), e->txtrstr);
    EXPECT_EQ(e->txtcall->text(), "DL1ABC");
    EXPECT_EQ(e->txtrstr->text(), "14");
    EXPECT_EQ(e->txtmult->text(), "DL");
    EXPECT_EQ(e->txtpoint->text(), "1");
    EXPECT_EQ(stored(), QStringList());
    EXPECT_EQ(w->totals->qsoband[3]->text(), "0");

    exec(kContest, "DROP TRIGGER refuse");
    typeFocused("\r");
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(w->totals->qsoband[3]->text(), "1");
    EXPECT_EQ(focused(), e->txtcall);
}

// A QSO stored while another window is active still prepares the next one: the call box gets no
// focus event then.
TEST_F(ContestByKeysTest, StoreInAnInactiveWindowPreparesTheNextQso) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl1abc\r");
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(w->isActiveWindow());
    w->cmbAdd_Click();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(e->TXTRSTS2->text(), "1");
    EXPECT_EQ(w->totals->qsoband[3]->text(), "1");
}

}  // namespace
