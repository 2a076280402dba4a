// Korvan's band stays the operator's choice when a frame or list of the main window closes while
// it holds the focus: Qt would hand the focus on to the next widget, and a band button that gets
// the focus chooses its band and tunes the radio.
#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ConditionsPanel.h"
#include "CwMemoryFrame.h"
#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "RadioFrame.h"
#include "WindowTesting.h"

namespace {

// The contest log file that every case empties and reads.
const QString kContest = QStringLiteral("dbcontest.mdb");

class KorvanBandAfterFramesTest : public ProgramFolderTest {
protected:
    // The own call has six characters, so no own-call message comes up. The single catalogue row,
    // code 76, is what the contest-list case expects after clicking the first entry.
    KorvanBandAfterFramesTest() {
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(12, 30, 15), Qt::UTC));
        exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
        exec("dbrezultat.mdb", "DELETE FROM tblNazwanie");
        exec("dbrezultat.mdb", "INSERT INTO tblNazwanie (Nazwanie, code) VALUES (?, ?)",
             {QStringLiteral("IARU Field Day"), 76});
    }
    // 21 MHz chosen with Tab and confirmed with Enter.
    KorvanNew* openOn21() {
        // Timer1 is stopped so the clock does not tick during the case.
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        // Tab focus on button 4 chooses 21 MHz, and Enter confirms it and moves on to the call
        // box.
        w->entry().cmbBand[4]->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        EXPECT_EQ(w->entry().LblBand->text(), "21 MHz");
        EXPECT_EQ(focused(), w->entry().txtWwod[0]);
        return w;
    }
};

// One way of closing a frame. frame names the case in the trace.
struct Closing {
    const char* frame;
    // Gives a widget of the frame the focus, then closes the frame as the operator does.
    std::function<void(KorvanNew*)> close;
};

// Clicks near the widget's top-left corner, inside it.
void clickInto(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
}

TEST_F(KorvanBandAfterFramesTest, AFrameClosingWithTheFocusLeavesTheBandAndTheNextQso) {
    const Closing closings[] = {
        {"conditions panel, its close button",
         [](KorvanNew* w) {
             w->menus().mnuUslo->trigger();
             clickInto(w->conditions->txtXX[0]);
             ASSERT_EQ(focused(), w->conditions->txtXX[0]);
             QTest::mouseClick(w->conditions->cmbWyh_0, Qt::LeftButton);
             ASSERT_TRUE(w->conditions->isHidden());
         }},
        {"band map, the radio frame's close button",
         [](KorvanNew* w) {
             w->menus().mnuCat->trigger();
             clickInto(w->frCAT->DBGrid2->viewport());
             ASSERT_EQ(focused(), w->frCAT->DBGrid2);
             QTest::mouseClick(w->frCAT->cmbWyh_1, Qt::LeftButton);
             ASSERT_TRUE(w->frCAT->isHidden());
         }},
        {"band map, menu FT1000MP",
         [](KorvanNew* w) {
             w->menus().mnuCat->trigger();
             clickInto(w->frCAT->DBGrid2->viewport());
             ASSERT_EQ(focused(), w->frCAT->DBGrid2);
             // A second trigger of the same menu item hides the frame it showed.
             w->menus().mnuCat->trigger();
             ASSERT_TRUE(w->frCAT->isHidden());
         }},
        {"CW frame, menu CW",
         [](KorvanNew* w) {
             clickInto(w->frCW->txtCWtext[0]);
             ASSERT_EQ(focused(), w->frCW->txtCWtext[0]);
             w->menus().mnucw->trigger();
             ASSERT_TRUE(w->frCW->isHidden());
         }},
        {"contest list, a contest clicked",
         [](KorvanNew* w) {
             // Clicking label 17 opens the contest list.
             w->LblWwod_Click(17);
             const QModelIndex first = w->DBList2->model()->index(0, 0);
             QTest::mouseClick(w->DBList2->viewport(), Qt::LeftButton, {},
                               w->DBList2->visualRect(first).center());
             ASSERT_TRUE(w->DBList2->isHidden());
             ASSERT_EQ(w->entry().txtWwod1_32->text(), "76");
         }},
    };
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.frame);
        // Each case starts from a fresh window, an empty log and no messages, so no case sees
        // another's state.
        closeOpenForms();
        exec(kContest, "DELETE FROM tbllog");
        dialogs.clear();
        KorvanNew* w = openOn21();
        c.close(w);
        EXPECT_EQ(w->entry().LblBand->text(), "21 MHz");
        // This colour marks the chosen band button. Button 4 must still carry it after the frame
        // has closed.
        EXPECT_EQ(w->entry().cmbBand[4]->palette().color(QPalette::Base), QColor(192, 255, 255));
        EXPECT_EQ(focused(), w->entry().txtWwod[0]);
        w->entry().txtWwod[0]->setFocus();
        // A whole QSO typed after the close must be stored on band 21.
        typeFocused("DL1ABC\r5\r");
        EXPECT_EQ(column(kContest, "SELECT ccall || '|' || bband FROM tbllog"),
                  QStringList{"DL1ABC|21"});
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

}  // namespace
