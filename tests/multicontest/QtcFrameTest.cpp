// The WAE QTC frame of Quenta's main window: F1 opens it in the WAE contest only, its lines
// go to the QTC table of the contest log.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CONTEST.h"
#include "ChooseContest.h"
#include "ContestItems.h"
#include "ProgramFolder.h"
#include "QtcFrame.h"
#include "QuentaEngine.h"
#include "WindowTesting.h"
#include "multicontest/CwFrame.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;
using quenta::QtcFrame;

namespace {

// The contest log file queried by qtcRows and by the tests' own column calls.
const QString kContest = QStringLiteral("dbcontest.mdb");

class QtcFrameTest : public ProgramFolderTest {
protected:
    // Sets the clock so the frame's time box reads "14:07", as checked after F1.
    QtcFrameTest() { clock.setUtc(QDateTime(QDate(2024, 8, 10), QTime(14, 7, 30), Qt::UTC)); }
    // Shows the main window as the active one and stops Timer1, so the timer fires no tick while a
    // test types.
    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        return w;
    }
    // One string per tbllogTemp row in id order. rstr, rsts and ps are concatenated with no bar
    // between them, so the last part is empty when all three are empty.
    QStringList qtcRows() {
        return column(kContest,
                      "SELECT rstr1 || '|' || ccall || '|' || ttime || '|' || bband || '|' || "
                      "ddate || '|' || ps2 || '|' || contr || '|' || rstr || rsts || ps "
                      "FROM tbllogTemp ORDER BY id");
    }
};

TEST_F(QtcFrameTest, LinesAreStoredSplitAfterFourteenCharactersUpToTheFirstEmptyLine) {
    CONTEST* w = open();
    chooseContest(w, "mnuwae_Click");
    QLineEdit* call = w->entry->txtcall;
    call->setFocus();
    // F1 copies this call into txtqtccall.
    type(call, "DL1AA");
    QTest::keyClick(focused(), Qt::Key_F1);
    ASSERT_TRUE(w->FRQTC->isVisible());
    QtcFrame* f = w->FRQTC;
    // F1 puts the focus first on the QTC number box.
    ASSERT_EQ(focused(), f->txtqtcnr);
    EXPECT_EQ(f->txtqtccall->text(), "DL1AA");
    EXPECT_EQ(f->txtqtctime->text(), "14:07");
    // The band box is copied from station.bandText. The non-empty check keeps the equality below
    // from passing on two empty texts.
    const QString band = w->engine().station.bandText;
    EXPECT_FALSE(band.isEmpty());
    EXPECT_EQ(f->txtqtcband->text(), band);

    // Enter after the number moves the focus to the first QTC line.
    typeFocused("12/10\r");
    ASSERT_EQ(focused(), f->txtqtc[0]);
    // Exactly 14 characters, then 16; typed lower case comes out in capitals.
    typeFocused("1201 dl2bb 123\r");
    // Stored as ps2 "1202 OK1ABC 04" and contr "5": the first 14 characters and the rest, in
    // capitals.
    typeFocused("1202 ok1abc 045\r");
    ASSERT_EQ(focused(), f->txtqtc[2]);
    // Line 2 left empty ends the block: line 3 is lost.
    f->txtqtc[3]->setText("1203 G0AAA 001");
    // F8 keys its CW memory, also in the frame.
    serialPorts.clear();
    // serialPorts was cleared just before, so any timeline entry comes from this F8. The frame
    // stays open.
    QTest::keyClick(focused(), Qt::Key_F8);
    EXPECT_FALSE(serialPorts.timeline().isEmpty());
    EXPECT_TRUE(f->isVisible());
    // The stored ddate is taken from the entry line's date box, so it is set before storing.
    w->entry->txtdate->setText("10.08.24");

    // Clicking cmbqtc1 stores the lines. Each row repeats the frame's number, call, time and band,
    // and the entry date.
    QTest::mouseClick(f->cmbqtc1, Qt::LeftButton);
    EXPECT_EQ(qtcRows(),
              (QStringList{"12/10|DL1AA|14:07|" + band + "|10.08.24|1201 DL2BB 123||",
                           "12/10|DL1AA|14:07|" + band + "|10.08.24|1202 OK1ABC 04|5|"}));
    // QTC lines go to tbllogTemp only.
    EXPECT_TRUE(column(kContest, "SELECT ccall FROM tbllog").isEmpty());
    EXPECT_TRUE(f->isHidden());
    for (QLineEdit* box : f->txtqtc)
        EXPECT_TRUE(box->text().isEmpty());
    for (QLineEdit* box : {f->txtqtcnr, f->txtqtccall, f->txtqtctime, f->txtqtcband})
        EXPECT_TRUE(box->text().isEmpty());
    // After storing, the frame is emptied and hidden, and the focus moves to the entry line's
    // exchange box.
    EXPECT_EQ(focused(), w->entry->txtrstr);

    // Opened again with line 0 empty: storing writes nothing and closes the frame.
    QTest::keyClick(focused(), Qt::Key_F1);
    // Here F1 is pressed with the focus in txtrstr, not the call box, and still opens the frame.
    ASSERT_TRUE(f->isVisible());
    f->txtqtc[1]->setText("1204 UA1AAA 011");
    QTest::mouseClick(f->cmbqtc1, Qt::LeftButton);
    // Still the two earlier rows, and no dialog is raised.
    EXPECT_EQ(qtcRows().size(), 2);
    EXPECT_TRUE(f->isHidden());
    EXPECT_TRUE(dialogs.calls().empty());
}

// Short lines are stored whole with an empty rest, not refused by the table's empty-text rule.
TEST_F(QtcFrameTest, LinesOfAnyLengthAreStored) {
    // The text typed into one line, with the ps2 and contr it should be stored as.
    const struct {
        QString line;
        QString ps2;
        QString contr;
    } cases[] = {
        {"1", "1", ""},
        {"1201 K1AB 123", "1201 K1AB 123", ""},
        {"1201 K1AB 1234", "1201 K1AB 1234", ""},
        {"1201 K1AB 12345", "1201 K1AB 1234", "5"},
    };
    CONTEST* w = open();
    chooseContest(w, "mnuwae_Click");
    w->entry->txtcall->setFocus();
    QTest::keyClick(focused(), Qt::Key_F1);
    ASSERT_TRUE(w->FRQTC->isVisible());
    typeFocused("7/4\r");
    QStringList expected;
    for (const auto& c : cases) {
        typeFocused(c.line + "\r");
        // The call box was empty at F1, so each row's ccall is empty.
        expected << "7/4|" + c.ps2 + "|" + c.contr;
    }
    QTest::mouseClick(w->FRQTC->cmbqtc1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(w->FRQTC->isHidden());
    // The empty ccall and the non-empty ddate select this frame's rows.
    EXPECT_EQ(column(kContest,
                     "SELECT rstr1 || '|' || ps2 || '|' || contr FROM tbllogTemp "
                     "WHERE ccall = '' AND ddate <> '' ORDER BY id"),
              expected);
}

TEST_F(QtcFrameTest, F1OpensTheFrameOnlyInWaeAndWithoutAModifier) {
    CONTEST* w = open();
    // In cqww, F1 leaves the frame hidden.
    chooseContest(w, "mnucqww_Click");
    QLineEdit* call = w->entry->txtcall;
    call->setFocus();
    QTest::keyClick(call, Qt::Key_F1);
    EXPECT_TRUE(w->FRQTC->isHidden());

    chooseContest(w, "mnuwae_Click");
    call->setFocus();
    const Qt::KeyboardModifiers modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                               Qt::AltModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier};
    // In wae, F1 with Shift, Ctrl, Alt or Ctrl+Shift also leaves it hidden; only plain F1 opens
    // it.
    for (Qt::KeyboardModifiers mods : modifiers) {
        QTest::keyClick(call, Qt::Key_F1, mods);
        EXPECT_TRUE(w->FRQTC->isHidden()) << int(mods);
    }
    QTest::keyClick(call, Qt::Key_F1);
    EXPECT_TRUE(w->FRQTC->isVisible());
    // None of these F1 presses sent anything to the serial ports.
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
}

}  // namespace
