// Quenta's band stays the operator's choice when a frame or list of the main window closes while
// it holds the focus: Qt would hand the focus on to the next widget, a band button, and a band
// button that gets the focus chooses its band.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CONTEST.h"
#include "ChooseContest.h"
#include "ContestItems.h"
#include "MultiplierFrame.h"
#include "ProgramFolder.h"
#include "QtcFrame.h"
#include "QuentaEngine.h"
#include "TotalsPanel.h"
#include "WindowTesting.h"
#include "multicontest/CwFrame.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");

class BandAfterFramesTest : public ProgramFolderTest {
protected:
    BandAfterFramesTest() {
        clock.setUtc(QDateTime(QDate(2024, 8, 10), QTime(14, 7, 30), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    }
    // WAE on 21 MHz, confirmed with Enter on its band button.
    CONTEST* openWaeOn21() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        chooseContest(w, "mnuwae_Click");
        w->totals->cmbband[4]->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(w->engine().station.bandText, "21");
        EXPECT_EQ(focused(), w->entry->txtcall);
        return w;
    }
    // A QSO as the operator stores it: the call, Enter, the received number, Enter.
    void storeQso(CONTEST* w, const QString& call, const QString& number) {
        retype(w->entry->txtcall, call + "\r");
        ASSERT_EQ(focused(), w->entry->txtrstr);
        typeFocused(number + "\r");
    }
    QStringList storedBands() {
        return column(kContest, "SELECT ccall || '|' || bband FROM tbllog ORDER BY id");
    }
    bool bandFocused(CONTEST* w) {
        for (QLineEdit* band : w->totals->cmbband)
            if (focused() == band)
                return true;
        return false;
    }
};

// A QTC block typed into the frame after F1, with the frame still open.
void typeQtcBlock(CONTEST* w, const QString& number, const QStringList& lines) {
    QTest::keyClick(focused(), Qt::Key_F1);
    ASSERT_TRUE(w->FRQTC->isVisible());
    ASSERT_EQ(focused(), w->FRQTC->txtqtcnr);
    typeFocused(number + "\r");
    for (const QString& line : lines)
        typeFocused(line + "\r");
}

struct Closing {
    const char* frame;
    // Gives a widget of the frame the focus, then closes the frame as the operator does.
    std::function<void(CONTEST*)> close;
    // Where the focus goes: the received exchange after a QTC block, else the call box.
    bool toExchange = false;
};

TEST_F(BandAfterFramesTest, AFrameClosingWithTheFocusLeavesTheBandAndTheNextQso) {
    const Closing closings[] = {
        {"QTC frame, OK( F8 )",
         [](CONTEST* w) {
             typeQtcBlock(w, "1/2", {"1201 K1AB 12", "1202 DL1ABC 045"});
             QTest::mouseClick(w->FRQTC->cmbqtc1, Qt::LeftButton);
         },
         true},
        {"QTC frame, Enter in the last line",
         [](CONTEST* w) {
             QStringList lines;
             for (int i = 0; i < 10; ++i)
                 lines << QStringLiteral("12%1 K1AB 12").arg(i, 2, 10, QLatin1Char('0'));
             typeQtcBlock(w, "2/10", lines);
         },
         true},
        {"CW frame, menu CW",
         [](CONTEST* w) {
             QTest::mouseClick(w->frCW->txtf4, Qt::LeftButton);
             ASSERT_EQ(focused(), w->frCW->txtf4);
             w->menus().MNUCW->trigger();
             ASSERT_TRUE(w->frCW->isHidden());
         }},
        {"multiplier window, menu",
         [](CONTEST* w) {
             w->menus().mnumzone->trigger();
             w->multwid->cmbwsego->setFocus(Qt::TabFocusReason);
             ASSERT_EQ(focused(), w->multwid->cmbwsego);
             w->menus().mnumzone->trigger();
             ASSERT_TRUE(w->multwid->isHidden());
         }},
        {"multiplier window, click on the frame",
         [](CONTEST* w) {
             w->menus().mnumzone->trigger();
             w->multwid->cmbwsego->setFocus(Qt::TabFocusReason);
             QTest::mouseClick(w->multwid, Qt::LeftButton, {}, QPoint(4, 4));
             ASSERT_TRUE(w->multwid->isHidden());
         }},
        {"worked-multiplier list, menu",
         [](CONTEST* w) {
             w->menus().mnumdxcc->trigger();
             QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
             ASSERT_EQ(focused(), w->List1);
             w->menus().mnumdxcc->trigger();
             ASSERT_TRUE(w->List1->isHidden());
         }},
    };
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.frame);
        closeOpenForms();
        exec(kContest, "DELETE FROM tbllog");
        dialogs.clear();
        CONTEST* w = openWaeOn21();
        QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
        typeFocused("DL1AA");
        c.close(w);
        EXPECT_EQ(w->engine().station.bandText, "21");
        EXPECT_EQ(w->totals->Label1->text(), "21 MHz");
        EXPECT_EQ(w->totals->cmbband[4]->palette().color(QPalette::Base), QColor(224, 224, 224));
        EXPECT_FALSE(bandFocused(w));
        EXPECT_EQ(focused(), c.toExchange ? w->entry->txtrstr : w->entry->txtcall);
        storeQso(w, "DL2BB", "7");
        EXPECT_EQ(storedBands(), QStringList{"DL2BB|21"});
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

// A whole WAE hour as the operator logs it: two QTC blocks, one with a short line, then two
// QSOs, all on the band confirmed at the start.
TEST_F(BandAfterFramesTest, WaeWithQtcBlocksAndQsosStaysOnItsBand) {
    CONTEST* w = openWaeOn21();
    QTest::mouseClick(w->entry->txtcall, Qt::LeftButton);
    typeFocused("OH2AA");
    typeQtcBlock(w, "1/2", {"1201 k1ab 12", "1202 DL1ABC 0451"});
    QTest::mouseClick(w->FRQTC->cmbqtc1, Qt::LeftButton);
    EXPECT_EQ(focused(), w->entry->txtrstr);
    EXPECT_TRUE(dialogs.messages().empty());

    retype(w->entry->txtcall, "SM5AA");
    typeQtcBlock(w, "2/1", {"1210 G4ABC 007"});
    QTest::keyClick(focused(), Qt::Key_Return);  // the empty line 1
    QTest::mouseClick(w->FRQTC->cmbqtc1, Qt::LeftButton);
    EXPECT_TRUE(w->FRQTC->isHidden());

    storeQso(w, "JA1ABC", "12");
    storeQso(w, "W1AW", "13");
    EXPECT_EQ(storedBands(), (QStringList{"JA1ABC|21", "W1AW|21"}));
    EXPECT_EQ(column(kContest,
                     "SELECT rstr1 || '|' || ccall || '|' || bband || '|' || ps2 || '|' || contr "
                     "FROM tbllogTemp ORDER BY id"),
              (QStringList{"1/2|OH2AA|21|1201 K1AB 12|", "1/2|OH2AA|21|1202 DL1ABC 04|51",
                           "2/1|SM5AA|21|1210 G4ABC 007|"}));
    EXPECT_EQ(w->engine().station.bandText, "21");
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
