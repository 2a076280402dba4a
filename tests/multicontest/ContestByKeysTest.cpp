// Whole contests typed into Quenta's main window as the operator types them: the contest chosen,
// the band confirmed, calls and exchanges typed, Enter storing each QSO; then what the log holds,
// the totals, the next serial, repeats and early QSOs, and the multiplier marks.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "CONTEST.h"
#include "CallPaths.h"
#include "ClockFrame.h"
#include "ContestLogGrid.h"
#include "ContestMenus.h"
#include "LogBreaks.h"
#include "MultiplierFrame.h"
#include "ProgramFolder.h"
#include "QtcFrame.h"
#include "QuentaEngine.h"
#include "ReportLines.h"
#include "ReportWriters.h"
#include "StatementTrace.h"
#include "TotalsPanel.h"
#include "TypedAnew.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;
using quenta::EntryRow;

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

    // The same station within the clock hour, on any band: too early, stored as a repeat is,
    // with no marks, points or bonus.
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
              "UA9ABC|13.07.24|12:59|7|599|599||00160N45O|003|55N37O|||0|0|"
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

// A paste into the call box is made what typing gives, and the key release looks it up.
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
    EXPECT_EQ(w->entry->txtrstr->text(), "");  // the zone class takes digits only
}

// A paste goes through the rule of the box's typed keys: the same characters, the same maximum,
// capitals, at the place it goes beside the box's own text.
TEST_F(ContestByKeysTest, PasteIsTakenAsTypedKeys) {
    CONTEST* w = open();
    choose(w, "mnucqww", "16");  // the exchange box takes the digits of a zone
    confirmBand();
    EntryRow* e = w->entry;
    const QString nul(QChar(0));
    const struct {
        QLineEdit* box;
        QString before;
        int cursor;
        QString pasted;
        QString want;
    } cases[] = {
        {e->txtcall, "", 0, "ua3 abc/p,xyz1234567", "UA3ABC/PXYZ123"},
        {e->txtcall, "UA3ABC", 3, "x'y" + nul + "z12345678", "UA3XYZ12345ABC"},
        {e->lblrstr, "", 0, "5x9'9\t", "599"},
        {e->lblrstr, "", 0, QString(20, u'7'), "777"},
        {e->txtrstr, "", 0, "o'b", ""},
        {e->txtrstr, "1", 1, " 4\n", "14"},
        {e->txtdate, "", 0, "13.07.24\"; DROP TABLE tbllog" + nul, "13.07.24"},
        {e->txtdate, "", 0, QString(10000, u'1'), QString(10, u'1')},
        {e->txtdate, "", 0, "13/07/2024", "13/07/2024"},
        {e->txttime, "", 0, "12:30:15 'x'", "12:30:15"},
        {e->txttime, "", 0, "1\n2:3" + nul + "0", "12:30"},
        {e->TXTNCALL, "", 0, "ua3xyz/p\t", "UA3XYZ/P"},
        {w->FRQTC->txtqtc[0], "", 0, "dl1abc 1230 599\r\n", "DL1ABC 1230 599"},
        {w->FRQTC->txtqtcnr, "", 0, "1/2" + nul + "a", "1/2a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.pasted.left(24).toStdString());
        c.box->setText(c.before);
        c.box->setCursorPosition(c.cursor);
        QApplication::clipboard()->setText(c.pasted);
        c.box->paste();
        EXPECT_EQ(c.box->text(), c.want);
    }
}

// The own callsign takes a callsign, the sent report and exchange what the received ones take,
// the QTC lines and header boxes what their columns hold: typed or pasted alike.
TEST_F(ContestByKeysTest, OwnCallSentAndQtcBoxesAreBounded) {
    CONTEST* w = open();
    choose(w, "mnucqww", "16");  // the exchange boxes take the digits of a zone
    confirmBand();
    EntryRow* e = w->entry;
    const QString nul(QChar(0));
    const QString huge(10000, u'7');
    const struct {
        QLineEdit* box;
        bool pasted;
        QString text;
        QString want;
    } cases[] = {
        {e->TXTNCALL, false, "ua3 abc/p-x", "UA3ABC/PX"},
        {e->TXTNCALL, false, "ua3abcdefghijklmnop", "UA3ABCDEFGHIJK"},
        {e->TXTNCALL, true, "' OR '1'='1", "OR11"},
        {e->TXTNCALL, true, "r3" + nul + "a\t\r\n" + huge, "R3A77777777777"},
        {e->lblrsts, false, "5x9'9", "599"},
        {e->lblrsts, true, "' O", ""},
        {e->lblrsts, true, huge, "777"},
        {e->txtrsts, false, "1a6", "16"},
        {e->txtrsts, true, "16\t\r\n' or", "16"},
        {e->txtrsts, true, huge, QString(14, u'7')},
        {w->FRQTC->txtqtc[0], false, QString(30, u'q'), QString(24, u'Q')},
        {w->FRQTC->txtqtc[9], true, "1230 dl1abc 5\r\n" + huge, "1230 DL1ABC 577777777777"},
        {w->FRQTC->txtqtcnr, true, "12/10\t" + huge, "12/10777777777"},
        {w->FRQTC->txtqtccall, true, "dl1abc/p " + huge, "dl1abc/p 77777"},
        {w->FRQTC->txtqtctime, false, "12:30:15", "12:30"},
        {w->FRQTC->txtqtcband, true, "1,8 MHz", "1,8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + (c.pasted ? " pasted " : " typed ") +
                     c.text.left(20).toStdString());
        c.box->clear();
        if (c.pasted) {
            QApplication::clipboard()->setText(c.text);
            c.box->paste();
        } else {
            type(c.box, c.text);
        }
        EXPECT_EQ(c.box->text(), c.want);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// Keys typed over the selection of a full box replace it: the own callsign typed anew is the one
// stored.
TEST_F(ContestByKeysTest, KeysTypedOverTheSelectionOfAFullBoxReplaceIt) {
    CONTEST* w = open();
    choose(w, "mnucqww", "16");
    confirmBand();
    const struct {
        QLineEdit* box;
        QString full;
        QString typed;
        QString want;
    } cases[] = {
        {w->entry->TXTNCALL, "UA3ABCDEFGHIJK", "ok1tst", "OK1TST"},
        {w->entry->txtcall, "UA3ABCDEFGHIJK", "dl1abc", "DL1ABC"},
        {w->entry->txtrstr, QString(14, u'1'), "15", "15"},
        {w->entry->txtrsts, QString(14, u'1'), "15", "15"},
        {w->entry->txtdate, "13.07.24", "14.07.24", "14.07.24"},
        {w->entry->txttime, "12:30:15", "12:31", "12:31"},
        {w->FRQTC->txtqtctime, "12:30", "1415", "1415"},
        {w->FRQTC->txtqtcnr, QString(14, u'7'), "12/10", "12/10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        c.box->setText(c.full);
        selectAllByKeys(c.box);
        type(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.want);
    }
    w->entry->TXTNCALL->setFocus();
    typeFocused("\r");
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"OK1TST"});
    EXPECT_EQ(focused(), w->entry->txtcall);
    EXPECT_TRUE(dialogs.messages().empty());
}

// Whatever is pasted, the stored row and its Cabrillo line carry only what the boxes take.
TEST_F(ContestByKeysTest, PastedTextReachesNeitherTheLogNorTheCabrilloLine) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    w->menus().mnuawto->trigger();  // the date and time are the operator's
    const QString nul(QChar(0));
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QApplication::clipboard()->setText(text);
        box->paste();
        QTest::keyRelease(box, Qt::Key_Control);
    };
    paste(e->txtcall, "dl1abc\"" + nul);
    typeFocused("\r");
    ASSERT_EQ(focused(), e->txtdate);
    paste(e->txtdate, "13.07.24'" + nul + "\r\n" + QString(10000, u'x'));
    typeFocused("\r");
    paste(e->txttime, "12:30:15'; DROP TABLE tbllog;--" + nul);
    typeFocused("\r");
    ASSERT_EQ(focused(), e->txtrstr);
    paste(e->lblrstr, "5'7" + nul + "9");
    paste(e->txtrstr, "1\"5");
    typeFocused("\r");
    EXPECT_EQ(stored(), QStringList{"DL1ABC|13.07.24|12:30|14|599|599|579|15|599|16|DL|15|1||"
                                    "GERMANY|ABC|cqww|CW||"});

    const QString path = m_dir.filePath("UA3ABC");
    reports::ReportHeading heading;
    heading.call = QStringLiteral("UA3ABC");
    ASSERT_FALSE(reports::writeCabrillo(database(kContest), path, heading, "1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QStringList qsos;
    for (const QByteArray& line : lines)
        if (line.startsWith("QSO:"))
            qsos << QString::fromLatin1(line);
    EXPECT_EQ(qsos, QStringList{"QSO: 14000 CW 2024-07-13 1230 UA3ABC        599 16     DL1ABC  "
                                "      579 15     \r"});
    EXPECT_TRUE(dialogs.messages().empty());
}

// A report box takes what its contest puts there, typed over the selection or pasted: an RST's
// three digits, but in "raem" and "lzo" the sent serial whole, four digits from QSO 1000 on and
// five from 10000 (their received serial goes into the exchange box). The Cabrillo line shows
// the stored reports whole; the fixed-column line keeps its four-column report fields, where a
// three-digit report reads back as stored.
TEST_F(ContestByKeysTest, ReportBoxesTakeAnRstOrTheWholeSerial) {
    const struct {
        const char* item;
        QString answer;  // to the contest's question
        const char* key;
        int logged;  // QSOs of the contest in the log before
        QString shownSent;
        QString sent;  // typed over the whole sent report, then pasted into it emptied
        QString wantSent;
        QString received;  // likewise over the received report
        QString wantReceived;
        QString exchange;
    } cases[] = {
        {"mnucqww", "16", "cqww", 0, "599", "57999999999999", "579", "55999", "559", "14"},
        {"mnuraem", "55N37O", "raem", 999, "1000", "1000", "1000", "1234", "123", "160N45O"},
        {"mnulzo", "", "lzo", 9999, "10000", "10000", "10000", "1234", "123", "1001"},
    };
    const auto typeOver = [](QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        typeFocused(text);
    };
    const auto pasteAnew = [](QLineEdit* box, const QString& text) {
        box->setFocus();
        box->clear();
        QApplication::clipboard()->setText(text);
        box->paste();
    };
    const auto lines = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        exec(kContest, "DELETE FROM tbllog");
        exec(kContest,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO tbllog (ccall, ps2, bband, ddate, ttime, rsts1, rstr2) "
             "SELECT 'DL' || i || 'X', ?, '14', '13.07.24', '10:00', '599', '014' FROM n "
             "WHERE i <= ?",
             {c.logged, QString::fromLatin1(c.key), c.logged});
        CONTEST* w = open();
        EntryRow* e = w->entry;
        choose(w, c.item, c.answer);
        confirmBand();
        EXPECT_EQ(e->lblrsts->text(), c.shownSent);
        typeOver(e->lblrsts, c.sent);
        EXPECT_EQ(e->lblrsts->text(), c.wantSent) << "typed";
        pasteAnew(e->lblrsts, c.sent);
        EXPECT_EQ(e->lblrsts->text(), c.wantSent) << "pasted";
        QTest::mouseClick(e->txtcall, Qt::LeftButton);
        typeFocused("ua3xyz\r");
        pasteAnew(e->lblrstr, c.received);
        EXPECT_EQ(e->lblrstr->text(), c.wantReceived) << "pasted";
        typeOver(e->lblrstr, c.received);
        EXPECT_EQ(e->lblrstr->text(), c.wantReceived) << "typed";
        QTest::mouseClick(e->txtrstr, Qt::LeftButton);
        typeFocused(c.exchange + "\r");
        EXPECT_EQ(column(kContest,
                         "SELECT rsts1 || '|' || rstr1 FROM tbllog WHERE ccall = "
                         "'UA3XYZ'"),
                  QStringList{c.wantSent + u'|' + c.wantReceived});

        reports::ReportHeading heading;
        heading.call = QStringLiteral("UA3ABC");
        const QString cabrillo = m_dir.filePath("UA3ABC");
        ASSERT_FALSE(reports::writeCabrillo(database(kContest), cabrillo, heading, "1"));
        const QString fixed = m_dir.filePath("UA3ABC.LOG");
        ASSERT_FALSE(reports::writeFixedColumnLog(database(kContest), fixed, ""));
        const QStringList qsos = lines(cabrillo).filter(QRegularExpression(" UA3XYZ "));
        ASSERT_EQ(qsos.size(), 1);
        const QStringList fields = qsos[0].split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 10);
        EXPECT_EQ(fields[6], c.wantSent);
        EXPECT_EQ(fields[9], c.wantReceived);
        const QStringList log = lines(fixed).filter(QRegularExpression("UA3XYZ"));
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].mid(34, 4), reports::padCut(c.wantSent, 4));
        EXPECT_EQ(log[0].mid(51, 4), reports::padCut(c.wantReceived, 4));
        if (c.wantSent.size() <= 3) {
            const auto read = reports::parseFixedColumnLine(log[0]);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->rsts1, c.wantSent);
            EXPECT_EQ(read->rstr1, c.wantReceived);
        }
        EXPECT_TRUE(dialogs.messages().empty());
        closeOpenForms();
        dialogs.clear();
    }
}

// The store of a QSO too early for the championship's hour drops the hour mark that the points
// set at Enter, and the report counts no multiplier for it.
TEST_F(ContestByKeysTest, ChempTooEarlyIsNoMultiplier) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    for (QAction* a : w->menus().contests)
        if (a->objectName() == QLatin1String("mnuchemp"))
            a->trigger();
    confirmBand();
    typeFocused("ua3ab\r35\r");
    at(w, QTime(12, 50, 0));
    typeFocused("ua3ab");
    EXPECT_EQ(e->txtrepit->text(), "Рано");
    EXPECT_TRUE(e->txtrepit->isVisible());
    typeFocused("\r47\r");
    EXPECT_EQ(column(kContest,
                     "SELECT ttime || '|' || rstr1 || '|' || mult || '|' || ps || '|' "
                     "|| point || '|' || point2 FROM tbllog ORDER BY id"),
              (QStringList{"12:30|3|100|1|11|10", "12:50|4|||0|0"}));
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
}

// "В журнал" answered Yes to the clearing: a repeat shown before is gone with the log it was a
// repeat in, and Enter stores a first QSO with its marks and points.
TEST_F(ContestByKeysTest, TransferEndsTheRepeatShown) {
    exec("dbiaru.mdb", "DELETE FROM TBLLOG1");
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl1abc\r\r");
    typeFocused("dl1abc\r");
    ASSERT_TRUE(e->txtrepit->isVisible());
    ASSERT_EQ(e->txtrepit->text(), "Повтор");
    dialogs.answerNext(Dialogs::Answer::Yes);
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->menus().cmbvur->trigger();
    EXPECT_EQ(column("dbiaru.mdb", "SELECT ccall FROM TBLLOG1"), QStringList{"DL1ABC"});
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_FALSE(w->engine().row.txtrepitShown);
    EXPECT_EQ(e->txtmult->text(), "DL");
    EXPECT_EQ(e->txtpoint->text(), "1");
    EXPECT_EQ(listEntries(w->DBList1), QStringList());
    e->txtrstr->setFocus();
    typeFocused("\r");
    EXPECT_EQ(stored(), QStringList{"DL1ABC|13.07.24|12:30|14|599|599|599|14|599|16|DL|14|1|0|"
                                    "GERMANY|ABC|cqww|CW||"});
}

// "В журнал" with each pair of answers decides the call left in the call box on the log they
// leave: a log that was kept still holds the first QSO, so the call stays a repeat and Enter
// stores it with no score.
TEST_F(ContestByKeysTest, TransferDecidesTheCallOnTheLogLeft) {
    using Answer = Dialogs::Answer;
    const struct {
        const char* name;
        Answer transfer, clear;
        const char* marker;  // shown after the transfer; empty: hidden
        QStringList after;   // ccall|mult|ps|point|point2 of the log after Enter Enter
    } cases[] = {
        {"No, No", Answer::No, Answer::No, "Повтор", {"DL1ABC|DL|14|1|", "DL1ABC|||0|0"}},
        {"Yes, No", Answer::Yes, Answer::No, "Повтор", {"DL1ABC|DL|14|1|", "DL1ABC|||0|0"}},
        {"Yes, Yes", Answer::Yes, Answer::Yes, "", {"DL1ABC|DL|14|1|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kContest, "DELETE FROM tbllog");
        exec("dbiaru.mdb", "DELETE FROM TBLLOG1");
        CONTEST* w = open();
        EntryRow* e = w->entry;
        choose(w, "mnucqww", "16");
        confirmBand();
        typeFocused("dl1abc\r\r");
        typeFocused("dl1abc");
        ASSERT_EQ(e->txtrepit->text(), "Повтор");
        dialogs.answerNext(c.transfer);
        dialogs.answerNext(c.clear);
        w->menus().cmbvur->trigger();
        EXPECT_EQ(dialogs.messages().size(), 2u);  // the two questions, no error
        EXPECT_EQ(e->txtrepit->isVisible() ? e->txtrepit->text() : QString(),
                  QString::fromUtf8(c.marker));
        EXPECT_EQ(focused(), e->txtcall);
        typeFocused("\r\r");
        EXPECT_EQ(column(kContest,
                         "SELECT ccall || '|' || mult || '|' || ps || '|' || point || '|' || "
                         "point2 FROM tbllog ORDER BY id"),
                  c.after);
        closeOpenForms();
        dialogs.clear();
    }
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

// Whatever changes under a call in the call box, the line shows and Enter stores what the same
// call typed anew after the change shows and stores: a band clicked or chosen with the arrows, a
// contest switched, the mode of a contest with repeats per mode, the earlier QSO corrected in the
// log grid, the log cleared, and a QSO another program stored, found when the call box gets the
// focus again.
TEST_F(ContestByKeysTest, ACallIsDecidedAgainWhenItsRulesOrTheLogChange) {
    const auto logRow = [this](const char* call, const char* key, const char* band) {
        exec(kContest,
             "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, ttime, ddate, mult, point, ps1) "
             "VALUES (?, ?, ?, '599', '599', '11:00', '13.07.24', 'CX', '1', 'CW')",
             {call, key, band});
    };
    const auto resetLog = [&] {
        exec(kContest, "DELETE FROM tbllog");
        logRow("CX5REX", "wae", "21");
        logRow("CX5RAA", "wae", "14");
        logRow("CX5RBB", "bal", "7");
        logRow("CX5REP", "wae", "14");
    };
    const auto item = [](CONTEST* w, const char* name) {
        for (QAction* a : w->menus().contests)
            if (a->objectName() == QLatin1String(name))
                a->trigger();
    };
    using Change = std::function<void(CONTEST*)>;
    const struct {
        const char* what;
        const char* item;
        int band;  // chosen and confirmed before the call is typed; -1: the one the item chose
        const char* call;
        const char* before;  // the marker the call is typed with
        Change change;
        const char* after;  // the marker once the change has decided the call
    } cases[] = {
        {"band clicked", "mnuwae", 4, "CX5REX", "Повтор",
         [](CONTEST* w) { QTest::mouseClick(w->totals->cmbband[5], Qt::LeftButton); }, "-"},
        {"band chosen with the arrows and confirmed", "mnuwae", 4, "CX5REX", "Повтор",
         [](CONTEST*) {
             press(Qt::Key_Up);  // to the band confirmed last, 21
             press(Qt::Key_Right);
             press(Qt::Key_Return);
         },
         "-"},
        {"contest switched", "mnuwae", -1, "CX5RAA", "Повтор",
         [&](CONTEST* w) { item(w, "mnubal"); }, "-"},
        {"mode switched, repeats per mode", "mnubal", -1, "CX5RBB", "Повтор",
         [](CONTEST* w) { QTest::mouseClick(w->entry->cmbmod, Qt::LeftButton); }, "-"},
        {"earlier QSO corrected in the log grid", "mnuwae", -1, "CX5REP", "Повтор",
         [](CONTEST* w) {
             typeIntoCell(w->DBGrid3, 0, "ccall", "cx5rex");
             QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
             settle();
         },
         "-"},
        {"log cleared", "mnuwae", 4, "CX5REX", "Повтор",
         [this](CONTEST* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->menus().mnudelet->trigger();
         },
         "-"},
        {"another program's store found on the call box's focus", "mnuwae", -1, "CX5RCC", "-",
         [&](CONTEST* w) {
             press(Qt::Key_Return);  // on to the exchange box
             logRow("CX5RCC", "wae", "14");
             QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
         },
         "Повтор"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the line shows after the change and the row Enter stores; `anew`: the call is
        // typed again after the change.
        const auto run = [&](bool anew) -> CallOutcome {
            resetLog();
            dialogs.clear();
            CONTEST* w = open();
            EntryRow* e = w->entry;
            item(w, c.item);
            if (c.band >= 0)
                w->totals->cmbband[c.band]->setFocus(Qt::TabFocusReason);
            confirmBand();
            typeFocused(QString::fromLatin1(c.call));
            const auto marker = [e] {
                return e->txtrepit->isVisible() ? e->txtrepit->text() : QStringLiteral("-");
            };
            EXPECT_EQ(marker(), QString::fromUtf8(c.before));
            c.change(w);
            if (focused() != e->txtcall)
                QTest::mouseClick(e->txtcall, Qt::LeftButton);
            if (anew) {
                e->txtcall->selectAll();
                typeFocused(QString::fromLatin1(c.call));
            }
            EXPECT_EQ(marker(), QString::fromUtf8(c.after));
            const QString line = QStringList{marker(),
                                             e->txtmult->text(),
                                             e->txtmult2->text(),
                                             e->txtpoint->text(),
                                             w->Frame4->txtstran5->text(),
                                             listEntries(w->DBList1).join(u','),
                                             gridColumn(w->DBGrid3, "ccall").join(u',') + u' ' +
                                                 gridColumn(w->DBGrid3, "bband").join(u',')}
                                     .join(u'/');
            typeFocused("\r5\r");
            const QString stored =
                lastContestQso({"ccall", "bband", "rstr", "mult", "ps", "point", "ps2"});
            expectNoErrorBox(dialogs);
            closeOpenForms();
            return {line.toStdString(), stored.toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(stored.substr(0, 6), c.call);
    }
}

// An exchange typed over the one the call's analysis expects stays when the call is decided
// again, and the marks and points follow it: the row Enter stores after the change is the row
// stored when the call and its exchange are typed anew after the change.
TEST_F(ContestByKeysTest, ATypedExchangeStaysWhenTheCallIsDecidedAgain) {
    const auto logRow = [this](const char* call, const char* band, const char* zone) {
        exec(kContest,
             "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, rstr2, ttime, ddate, mult, ps, "
             "point, ps1) VALUES (?, 'cqww', ?, '599', '599', ?, '11:00', '13.07.24', '', ?, "
             "'1', 'CW')",
             {call, band, zone, zone});
    };
    using Change = std::function<void(CONTEST*)>;
    const struct {
        const char* what;
        const char* logged;  // a QSO of DL1ABC on 14 logged first
        Change change;
        const char* stored;  // rstr2, mult, ps and point of the row stored
    } cases[] = {
        {"band clicked", "",
         [](CONTEST* w) { QTest::mouseClick(w->totals->cmbband[4], Qt::LeftButton); },
         "15|DL|15|1"},
        {"band chosen with the arrows from the call box", "",
         [](CONTEST* w) {
             QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
             press(Qt::Key_Up);
             press(Qt::Key_Right);
             press(Qt::Key_Return);
         },
         "15|DL|15|1"},
        {"mode switched", "",
         [](CONTEST* w) { QTest::mouseClick(w->entry->cmbmod, Qt::LeftButton); }, "15|DL|15|1"},
        {"the repeat's QSO corrected in the log grid", "DL1ABC",
         [](CONTEST* w) {
             typeIntoCell(w->DBGrid3, 0, "bband", "7");
             QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
             settle();
         },
         "15|DL|15|1"},
        {"log cleared", "DL1ABC",
         [this](CONTEST* w) {
             dialogs.answerNext(Dialogs::Answer::Yes);
             w->menus().mnudelet->trigger();
         },
         "15|DL|15|1"},
        {"another program's store found on the call box's focus", "",
         [&](CONTEST* w) {
             logRow("EA8AA", "14", "15");
             QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
         },
         "15|DL||1"},
        {"another program's store found when the window is active again", "",
         [&](CONTEST* w) {
             logRow("EA8AA", "14", "15");
             comeBackFrom(w);
         },
         "15|DL||1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `anew`: the call is typed again after the change, and its exchange after it.
        const auto run = [&](bool anew) -> CallOutcome {
            exec(kContest, "DELETE FROM tbllog");
            if (*c.logged)
                logRow(c.logged, "14", "14");
            dialogs.clear();
            CONTEST* w = open();
            EntryRow* e = w->entry;
            choose(w, "mnucqww", "16");
            confirmBand();
            typeFocused(anew ? "dl1abc" : "dl1abc\r\b\b15");
            c.change(w);
            if (anew) {
                QTest::mouseClick(e->txtcall, Qt::LeftButton);
                e->txtcall->selectAll();
                typeFocused("dl1abc\r\b\b15");
            }
            EXPECT_EQ(e->txtrstr->text(), "15");
            const QString line = QStringList{e->txtrstr->text(), e->txtmult->text(),
                                             e->txtmult2->text(), e->txtpoint->text()}
                                     .join(u'|');
            if (focused() != e->txtrstr)
                QTest::mouseClick(e->txtrstr, Qt::LeftButton);
            typeFocused("\r");
            const QString stored =
                lastContestQso({"ccall", "rstr2", "mult", "ps", "point", "bband", "ps1", "ps2"});
            expectNoErrorBox(dialogs);
            closeOpenForms();
            return {line.toStdString(), stored.toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(stored.substr(0, 7 + std::strlen(c.stored)), "DL1ABC|" + std::string(c.stored))
            << stored;
    }
}

// A contest chosen is a new question: the exchange typed for the contest before stops counting,
// and the call is decided under the new contest as when it is typed anew after the choice. The
// new contest's guess (the ITU zone of "iaru") shows, and Enter stores it; a contest without a
// guess shows an empty box, and Enter stores nothing.
TEST_F(ContestByKeysTest, AContestChosenTakesNoExchangeTypedForTheContestBefore) {
    const struct {
        const char* item;
        const char* answer;
        const char* shown;  // the exchange box after the choice
        const char* stored;
    } cases[] = {
        {"mnuiaru", "29", "28", "DL1ABC|28||28|3|iaru"},
        {"mnuwpx", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const auto run = [&](bool anew) -> CallOutcome {
            exec(kContest, "DELETE FROM tbllog");
            dialogs.clear();
            CONTEST* w = open();
            EntryRow* e = w->entry;
            choose(w, "mnucqww", "16");
            confirmBand();
            if (!anew) {
                typeFocused("dl1abc\r\b\b15");
                EXPECT_EQ(e->txtrstr->text(), "15");
            }
            choose(w, c.item, c.answer);
            if (anew) {
                QTest::mouseClick(e->txtcall, Qt::LeftButton);
                typeFocused("dl1abc");
            }
            EXPECT_EQ(e->txtrstr->text(), c.shown);
            const QString line =
                QStringList{e->txtrstr->text(), e->txtmult->text(), e->txtmult2->text(),
                            e->txtpoint->text(), e->txtrepit->isVisible() ? "ПОВТОР" : "-"}
                    .join(u'|');
            QTest::mouseClick(e->txtrstr, Qt::LeftButton);
            typeFocused("\r");
            const QString stored = lastContestQso({"ccall", "rstr2", "mult", "ps", "point", "ps2"});
            expectNoErrorBox(dialogs);
            closeOpenForms();
            return {line.toStdString(), stored.toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(stored, c.stored);
    }
}

// However another call gets into the call box (the box's menu, a drop), it is a new call at
// once: the exchange typed for the call before stops counting, the marker and the guessed zone
// are this call's, and a band click and Enter then store what typing the call stores.
TEST_F(ContestByKeysTest, ACallPutInWithoutKeysIsDecidedAsATypedOne) {
    for (const CallPath& path : callPaths("DL5ABC", "UA9XYZ")) {
        for (const bool logged : {false, true}) {
            SCOPED_TRACE(std::string(path.what) + (logged ? ", a repeat" : ""));
            // `anew`: the other call is typed over the first in place of the path.
            const auto run = [&](bool anew) -> CallOutcome {
                exec(kContest, "DELETE FROM tbllog");
                if (logged)
                    exec(kContest,
                         "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, rstr2, ttime, ddate, "
                         "mult, ps, point, ps1) VALUES (?, 'cqww', '14', '599', '599', '17', "
                         "'11:00', '13.07.24', 'UA9', '17', '3', 'CW')",
                         {path.after});
                dialogs.clear();
                CONTEST* w = open();
                EntryRow* e = w->entry;
                choose(w, "mnucqww", "16");
                confirmBand();
                path.putFirst(e->txtcall);
                typeFocused("\r\b\b15");
                QTest::mouseClick(e->txtcall, Qt::LeftButton);
                if (anew) {
                    e->txtcall->selectAll();
                    typeFocused(path.after);
                } else {
                    path.change(e->txtcall);
                }
                EXPECT_EQ(e->txtcall->text(), path.after);
                const QString shown =
                    QStringList{e->txtrepit->isVisible() ? e->txtrepit->text() : QString(u'-'),
                                e->txtrstr->text(), e->txtmult->text(), e->txtpoint->text()}
                        .join(u'|');
                // Decided again: the guess stands as the call's own.
                QTest::mouseClick(w->totals->cmbband[3], Qt::LeftButton);
                QTest::mouseClick(e->txtrstr, Qt::LeftButton);
                typeFocused("\r");
                const QString stored = lastContestQso({"ccall", "rstr2", "mult", "ps", "point"});
                expectNoErrorBox(dialogs);
                closeOpenForms();
                return {shown.toStdString(), stored.toStdString()};
            };
            const auto [shown, stored] = expectSameAsTypedAnew(run);
            if (path.after != u"UA9XYZ")
                continue;
            EXPECT_EQ(shown, logged ? "Повтор|17||3" : "-|17|UA9|3");
            EXPECT_EQ(stored, logged ? "UA9XYZ|17|||0" : "UA9XYZ|17|UA9|17|3");
        }
    }
}

// Back from another program that stored the call typed here, with the focus still in the
// exchange box: the window shows the repeat, the totals count the other QSO, and Enter stores a
// repeat.
TEST_F(ContestByKeysTest, AnotherProgramsStoreShowsWhenTheOperatorComesBack) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl9zz\r");
    ASSERT_EQ(focused(), e->txtrstr);
    EXPECT_EQ(e->txtpoint->text(), "1");
    exec(kContest,
         "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, rstr2, ttime, ddate, mult, ps, point, "
         "ps1) VALUES ('DL9ZZ', 'cqww', '14', '599', '599', '14', '12:00', '13.07.24', 'DL', '14', "
         "'1', 'CW')");
    comeBackFrom(w);
    EXPECT_EQ(focused(), e->txtrstr);
    EXPECT_TRUE(e->txtrepit->isVisible());
    EXPECT_EQ(e->txtrepit->text(), "Повтор");
    EXPECT_EQ(w->totals->qsoband[3]->text(), "1");
    typeFocused("\r");
    EXPECT_EQ(column(kContest,
                     "SELECT ccall || '|' || mult || '|' || ps || '|' || point FROM "
                     "tbllog ORDER BY id"),
              (QStringList{"DL9ZZ|DL|14|1", "DL9ZZ|||0"}));

    // A correction elsewhere that leaves the totals as they were: the call of those QSOs.
    typeFocused("dl9zz");
    ASSERT_TRUE(e->txtrepit->isVisible());
    execElsewhere(kContest, "UPDATE tbllog SET ccall = 'DL9ZY'");
    comeBackFrom(w);
    EXPECT_FALSE(e->txtrepit->isVisible());
    EXPECT_EQ(e->txtpoint->text(), "1");
    expectNoErrorBox(dialogs);
}

// Back through another window of the program (the DXCC window, the report window, the rules
// and results window) after another program stored the call typed here: the repeat shows, the
// totals count it, and Enter stores a repeat.
TEST_F(ContestByKeysTest, AnotherProgramsStoreShowsWhenTheOperatorComesBackThroughAWindow) {
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        settle();
        ASSERT_TRUE(window->isActiveWindow());
    };
    using quenta::ContestMenus;
    for (QAction* ContestMenus::*item :
         {&ContestMenus::mnudxcc, &ContestMenus::cmbotchet, &ContestMenus::mnupol}) {
        exec(kContest, "DELETE FROM tbllog");
        dialogs.clear();
        CONTEST* w = open();
        EntryRow* e = w->entry;
        SCOPED_TRACE((w->menus().*item)->text().toStdString());
        choose(w, "mnucqww", "16");
        confirmBand();
        typeFocused("dl9zz\r");
        ASSERT_EQ(focused(), e->txtrstr);
        execElsewhere(
            kContest,
            "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, rstr2, ttime, ddate, mult, "
            "ps, point, ps1) VALUES ('DL9ZZ', 'cqww', '14', '599', '599', '14', '12:00', "
            "'13.07.24', 'DL', '14', '1', 'CW')");
        (w->menus().*item)->trigger();
        QWidget* other = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && qobject_cast<Form*>(top))
                other = top;
        ASSERT_NE(other, nullptr);
        activate(other);
        activate(w);
        EXPECT_TRUE(e->txtrepit->isVisible());
        EXPECT_EQ(e->txtrepit->text(), "Повтор");
        EXPECT_EQ(w->totals->qsoband[3]->text(), "1");
        QTest::mouseClick(e->txtrstr, Qt::LeftButton);
        typeFocused("\r");
        EXPECT_EQ(column(kContest,
                         "SELECT ccall || '|' || mult || '|' || ps || '|' || point FROM tbllog "
                         "ORDER BY id"),
                  (QStringList{"DL9ZZ|DL|14|1", "DL9ZZ|||0"}));
        expectNoErrorBox(dialogs);
        closeOpenForms();
    }
}

// The log cleared by another program: back in the window, the multiplier window and the
// worked-multiplier list show nothing worked, as the totals and the marks do.
TEST_F(ContestByKeysTest, AnotherProgramsClearShowsInTheMultiplierWindowAndList) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl1abc\r\r");
    typeFocused("ja1abc\r\r");
    w->menus().mnumdxcc->trigger();
    const auto worked = [w] {
        QStringList zones;
        for (QLineEdit* box : w->multwid->txtMwid)
            if (box->palette().color(QPalette::Base) == QColor(0, 255, 0))
                zones << box->text();
        return zones;
    };
    const auto listed = [w] {
        QStringList marks;
        for (int i = 0; i < w->List1->count(); ++i)
            marks << w->List1->item(i)->text();
        return marks;
    };
    ASSERT_EQ(worked(), (QStringList{"14", "25"}));
    ASSERT_EQ(listed(), (QStringList{"DL", "JA"}));

    execElsewhere(kContest, "DELETE FROM tbllog");
    comeBackFrom(w);
    EXPECT_EQ(worked(), QStringList());
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(w->totals->qsoband[3]->text(), "0");
    typeFocused("dl1aa");
    EXPECT_EQ(e->txtmult->text(), "DL");
    EXPECT_EQ(e->txtmult2->text(), "14");
    expectNoErrorBox(dialogs);
}

// Active again while a cell of the log grid is being typed: the log is read once the cell's
// editor closes, so the exchange box's Enter stores the repeat another program made.
TEST_F(ContestByKeysTest, AReturnDuringACellEditIsCheckedWhenTheEditorCloses) {
    const auto logRow = [this](const char* band) {
        execElsewhere(kContest,
                      "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, rstr2, ttime, ddate, "
                      "mult, ps, point, ps1) VALUES ('DL9ZZ', 'cqww', ?, '599', '599', '14', "
                      "'12:00', '13.07.24', 'DL', '14', '1', 'CW')",
                      {band});
    };
    logRow("21");
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl9zz\r");
    ASSERT_FALSE(e->txtrepit->isVisible());
    ASSERT_EQ(gridColumn(w->DBGrid3, "bband"), QStringList{"21"});
    QLineEdit* editor = openCellEditor(w->DBGrid3, 0, "rstr2");
    ASSERT_NE(editor, nullptr);
    logRow("14");
    // The window is told it is active again while the cell editor stays open.
    w->activatedAgain();
    EXPECT_FALSE(e->txtrepit->isVisible());
    ASSERT_TRUE(w->DBGrid3->isEditing());
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(e->txtrepit->isVisible());
    QTest::mouseClick(e->txtrstr, Qt::LeftButton);
    typeFocused("\r");
    EXPECT_EQ(column(kContest,
                     "SELECT bband || '|' || mult || '|' || ps || '|' || point FROM "
                     "tbllog ORDER BY id"),
              (QStringList{"21|DL|14|1", "14|DL|14|1", "14|||0"}));
    expectNoErrorBox(dialogs);
}

// A log that cannot be read is told once by the checks the operator did not ask for (coming
// back to the window, keys in the call box, each key followed by a return as closing a box is),
// while other reads of the log may still work, and while another program changes the file
// elsewhere; Enter tells its own failure; once the failed reads worked again, or prepare again
// after the log's schema changed (a repair that no key has read yet), the next break is told
// once more. No key is lost after the box. With no failure remembered, no key reads the
// schema.
TEST_F(ContestByKeysTest, AnUnreadableLogIsToldOnceUntilItWasReadAgain) {
    for (const LogBreak& c : kLogBreaks) {
        SCOPED_TRACE(c.what);
        exec(kContest, "DELETE FROM tbllog");
        dialogs.clear();
        CONTEST* w = open();
        EntryRow* e = w->entry;
        choose(w, "mnucqww", "16");
        confirmBand();
        typeFocused("dl1abc\r\r");
        ASSERT_EQ(dialogs.messages().size(), 0u);
        const auto returnsAndKeys = [&] {
            for (int i = 0; i < 5; ++i)
                comeBackFrom(w);
            QTest::mouseClick(e->txtcall, Qt::LeftButton);
            typeFocused("ja1");
            typeFocused("\b\b\b");
            e->txtcall->clear();
            for (const QChar key : QString("ja1ab")) {
                typeFocused(QString(key));
                comeBackFrom(w);
            }
            EXPECT_EQ(e->txtcall->text(), "JA1AB");
            typeFocused("\b\b\b\b\b");
        };
        const auto expectNoSchemaRead = [&] {
            const StatementTrace trace(db::open(dir(), kContest));
            ASSERT_TRUE(trace.ok());
            returnsAndKeys();
            EXPECT_FALSE(trace.statements().isEmpty());
            EXPECT_EQ(trace.count("schema_version"), 0)
                << trace.statements().join('\n').toStdString();
        };
        expectNoSchemaRead();
        execElsewhere(kContest, c.broken);
        returnsAndKeys();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
        EXPECT_TRUE(dialogs.messages()[0].text.contains(c.said))
            << dialogs.messages()[0].text.toStdString();
        for (const LogChange& change : kUnrelatedChanges) {
            SCOPED_TRACE(change.what);
            for (const QString& sql : statementsOf(change, "quenta_totals"))
                execElsewhere(kContest, sql);
            returnsAndKeys();
            EXPECT_EQ(dialogs.messages().size(), 1u);
        }

        typeFocused("ua1abc\r\r");
        EXPECT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(e->txtcall->text(), "UA1ABC");

        execElsewhere(kContest, c.repaired);
        comeBackFrom(w);
        e->txtcall->selectAll();
        typeFocused("ua1abd");
        EXPECT_EQ(dialogs.messages().size(), 2u);
        expectNoSchemaRead();
        execElsewhere(kContest, c.broken);
        returnsAndKeys();
        EXPECT_EQ(dialogs.messages().size(), 3u);

        // The log back, and only returns to the window: the failed reads do not run again.
        execElsewhere(kContest, c.repaired);
        comeBackFrom(w);
        comeBackFrom(w);
        execElsewhere(kContest, c.broken);
        returnsAndKeys();
        EXPECT_EQ(dialogs.messages().size(), 4u);

        execElsewhere(kContest, c.repaired);
        closeOpenForms();
    }
}

// A sent exchange the operator typed over the prepared one is the one sent: preparing the next
// QSO again, when the call box takes the focus, leaves it until the QSO is stored.
TEST_F(ContestByKeysTest, ATypedSentExchangeStaysUntilTheQsoIsStored) {
    CONTEST* w = open();
    EntryRow* e = w->entry;
    choose(w, "mnucqww", "16");
    confirmBand();
    typeFocused("dl1abc");
    e->txtrsts->setFocus();
    e->txtrsts->selectAll();
    typeFocused("15");
    QTest::mouseClick(e->txtcall, Qt::LeftButton);
    EXPECT_EQ(e->txtrsts->text(), "15");
    typeFocused("\r\r");
    EXPECT_EQ(column(kContest, "SELECT rsts2 FROM tbllog"), QStringList{"15"});
    EXPECT_EQ(e->txtrsts->text(), "16");
}

}  // namespace
