/*
 * Tests the log window's CW keying frame: its default macros, how the menu and mode choice show or
 * hide it, and that function keys, the F12 typing box, the speed bar and the port buttons drive
 * the recorded serial-port timeline. Each test opens the window through the fixture, often
 * switches to CW with Enter, then clears `serialPorts` before a key so the timeline holds only
 * that key's events. `keyed` turns such a timeline back into dots, dashes and gaps. The expected
 * dot lengths come from the speed bar formula `(101 - value) x 3000 x 0.4 µs`.
 */
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "dxcc1.h"
#include "frmlog.h"

namespace {

const QString kContest = QStringLiteral("dbcontest.mdb");
// Reason the simulated port gives when an open is made to fail; the keying path reports it as
// "open COM3 failed: " followed by this text.
const QString kBusy = QStringLiteral("Permission error while locking the device");

double waitMs(const QString& event) {
    // Drops the five characters of "wait " and the two of "ms": "wait 1.2ms" has size 10, so
    // mid(5, 3) gives "1.2".
    return event.mid(5, event.size() - 7).toDouble();  // "wait 60ms"
}

// What a timeline keyed, written as Morse: "." and "-" for the DTR pulses, a blank for each
// wait of two dots between them (one ends a character, two more make a word gap).
QString keyed(const QStringList& timeline, double dotMs) {
    QString out;
    bool keyDown = false;
    for (const QString& event : timeline) {
        if (event == QLatin1String("DTR on")) {
            keyDown = true;
        } else if (event.startsWith(QLatin1String("wait "))) {
            // The wait in dot units. At dotMs 60, "wait 180ms" gives 3 and becomes '-', while
            // "wait 60ms" gives 1 and becomes '.'.
            const double dots = waitMs(event) / dotMs;
            if (keyDown)
                out += dots > 2 ? u'-' : u'.';
            else if (qAbs(dots - 2) < 0.01)
                out += u' ';
            // Any wait lifts the key, so only the first wait after "DTR on" counts as the pulse; a
            // one-dot silence adds nothing, since only a wait of two dots adds a blank.
            keyDown = false;
        }
    }
    return out;
}

class CwFrameTest : public ProgramFolderTest {
protected:
    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        return w;
    }

    // Mode CW chosen with Enter, which shows the frame.
    void chooseCwWithEnter(frmlog* w) {
        // Clicking the combo opens the mode list, and Enter on its first entry picks CW.
        QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
        w->frames().FMod->CmbMod1[0]->setFocus();
        press(Qt::Key_Return);
        ASSERT_TRUE(w->frames().FRCW->isVisible());
        ASSERT_EQ(focused(), w->entry().txtcall);
    }

    void chooseModeByClick(frmlog* w, int index) {
        QTest::mouseClick(w->entry().CMBMOD, Qt::LeftButton);
        // Index 0 of `CmbMod1` is CW and index 1 is SSB, as the steps below use them.
        QTest::mouseClick(w->frames().FMod->CmbMod1[index], Qt::LeftButton);
    }

    // What one key sent.
    QStringList sendKey(Qt::Key key) {
        // Clearing first keeps earlier keys' events out of the returned timeline.
        serialPorts.clear();
        press(key);
        return serialPorts.timeline();
    }

    QStringList sendF1(frmlog* w, const QString& text) {
        w->frames().FRCW->txtf1->setText(text);
        return sendKey(Qt::Key_F1);
    }
};

TEST_F(CwFrameTest, FrameStartsWithItsMacrosAndTheMenuShowsItOnlyInCw) {
    // Seeds the own callsign so the second macro box starts with it.
    exec(kContest, "UPDATE tbltit SET ccall = ?", {"QX4VL"});
    frmlog* w = open();
    const std::pair<QLineEdit*, const char*> macros[] = {
        {w->frames().FRCW->txtf1, "cq cq de"},
        {w->frames().FRCW->txtf2, "QX4VL"},
        {w->frames().FRCW->txtf3, "PSE K"},
        {w->frames().FRCW->TXTF7, "my qth moscow"},
        {w->frames().FRCW->TXTF8, "my name is Velmo"},
        {w->frames().FRCW->TXTF9, "vy73 best dx gb"},
        {w->frames().FRCW->TXTF11, "корресп."},
    };
    for (const auto& [box, text] : macros)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString();
    // The speed bar runs from 1 to 100 and starts at 50; COM1 is the starting port.
    EXPECT_EQ(w->frames().FRCW->HScroll2->minimum(), 1);
    EXPECT_EQ(w->frames().FRCW->HScroll2->maximum(), 100);
    EXPECT_EQ(w->frames().FRCW->HScroll2->value(), 50);
    EXPECT_TRUE(w->frames().FRCW->Option1->isChecked());
    EXPECT_EQ(w->frames().FRCW->Option4->text(), "Com4");
    EXPECT_TRUE(w->menus().MNUCW->isEnabled());

    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    // The steps share one window, so each expectation depends on the ones before it. In CW the
    // menu toggles the frame; a switch to SSB leaves it shown, and from then on the menu only
    // hides it.
    const Step steps[] = {
        {"menu in SSB", [&] { w->menus().MNUCW->trigger(); }, false},
        {"CW chosen by click", [&] { chooseModeByClick(w, 0); }, false},
        {"menu in CW", [&] { w->menus().MNUCW->trigger(); }, true},
        {"menu again", [&] { w->menus().MNUCW->trigger(); }, false},
        {"menu once more", [&] { w->menus().MNUCW->trigger(); }, true},
        {"SSB chosen by click", [&] { chooseModeByClick(w, 1); }, true},
        {"menu outside CW hides", [&] { w->menus().MNUCW->trigger(); }, false},
        {"and does not show", [&] { w->menus().MNUCW->trigger(); }, false},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w->frames().FRCW->isVisible(), s.shown) << s.name;
    }

    // `txtf2` is the own callsign: an edit there is the own station's.
    w->frames().FRCW->txtf2->setFocus();
    w->frames().FRCW->txtf2->selectAll();
    // Typing in the macro box mirrors into the own-call box, the edit flows back the other way,
    // and the result is stored in `tbltit`.
    typeFocused("RA3A");
    EXPECT_EQ(w->entry().txtNcall->text(), "RA3A");
    w->entry().txtNcall->setFocus();
    typeFocused("B");
    EXPECT_EQ(w->frames().FRCW->txtf2->text(), "RA3AB");
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"RA3AB"});
}

TEST_F(CwFrameTest, FunctionKeysSendTheirMacroOnlyWhileTheFrameIsShown) {
    frmlog* w = open();
    // Before CW is chosen the frame is hidden, so F1 keys nothing.
    EXPECT_TRUE(sendKey(Qt::Key_F1).isEmpty());

    chooseCwWithEnter(w);
    // The start macro as the operator sends it first.
    const QStringList first = sendKey(Qt::Key_F1);
    // The first message uses the start dot length of 60 ms. A word gap shows as three blanks
    // because each two-dot wait adds one.
    EXPECT_EQ(keyed(first, 60), "-.-. --.-   -.-. --.-   -.. .");
    // Each message opens the port at 9600,N,8,1 and ends by dropping RTS and closing it.
    EXPECT_EQ(first.first(), "open COM1 9600,N,8,1");
    EXPECT_EQ(first.mid(first.size() - 2), (QStringList{"RTS off", "close COM1"}));
    EXPECT_EQ(w->frames().FRCW->txtf1->text(), "cq cq de");  // a macro stays for the next time

    const std::pair<Qt::Key, QLineEdit*> keys[] = {
        {Qt::Key_F1, w->frames().FRCW->txtf1},   {Qt::Key_F2, w->frames().FRCW->txtf2},
        {Qt::Key_F3, w->frames().FRCW->txtf3},   {Qt::Key_F7, w->frames().FRCW->TXTF7},
        {Qt::Key_F8, w->frames().FRCW->TXTF8},   {Qt::Key_F9, w->frames().FRCW->TXTF9},
        {Qt::Key_F11, w->frames().FRCW->TXTF11},
    };
    const char* letters[] = {"e", "t", "i", "m", "s", "o", "ч"};
    // Each letter's expected code, ending with the four-element code for the last Cyrillic letter.
    const char* sent[] = {".", "-", "..", "--", "...", "---", "---."};
    for (int i = 0; i < 7; ++i)
        keys[i].second->setText(QString::fromUtf8(letters[i]));
    // From here on the dot length is the speed bar's at 50, read at the end of a message.
    w->entry().txtqth->setFocus();  // the call box would give `TXTF11` its text
    // 61.2 ms is (101 - 50) x 3000 x 0.0004 = 51 x 1.2.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(keyed(sendKey(keys[i].first), 61.2), sent[i]) << letters[i];
    // Keys with no macro box send nothing.
    for (Qt::Key other : {Qt::Key_F10, Qt::Key_A})
        EXPECT_TRUE(sendKey(other).isEmpty());

    w->menus().MNUCW->trigger();
    ASSERT_TRUE(w->frames().FRCW->isHidden());
    // Once the menu hides the frame, F1 keys nothing and raises no dialog.
    EXPECT_TRUE(sendF1(w, "e").isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CwFrameTest, F12OpensTheBoxThatSendsEachTypedCharacter) {
    frmlog* w = open();
    // Outside CW, F12 leaves the typing box hidden.
    press(Qt::Key_F12);
    EXPECT_TRUE(w->frames().FRCW->TXklaw->isHidden());

    chooseCwWithEnter(w);
    press(Qt::Key_F12);
    EXPECT_TRUE(w->frames().FRCW->TXklaw->isVisible());
    EXPECT_EQ(focused(), w->frames().FRCW->TXklaw);
    const std::pair<const char*, const char*> typed[] = {{"e", "."}, {"ц", "-.-."}, {" ", " "}};
    double dotMs = 60;  // then the speed bar's 50, read at the end of each message
    for (const auto& [character, sent] : typed) {
        serialPorts.clear();
        typeFocused(QString::fromUtf8(character));
        EXPECT_EQ(keyed(serialPorts.timeline(), dotMs), QString::fromUtf8(sent)) << character;
        // The first character is keyed at the start length; after it ends, the bar is read and
        // 61.2 ms applies.
        dotMs = 61.2;
    }
    EXPECT_EQ(w->frames().FRCW->TXklaw->text(), "eц ");

    // A second F12 hides the box, empties it and gives the focus back to the call box.
    press(Qt::Key_F12);
    EXPECT_TRUE(w->frames().FRCW->TXklaw->isHidden());
    EXPECT_TRUE(w->frames().FRCW->TXklaw->text().isEmpty());
    EXPECT_EQ(focused(), w->entry().txtcall);
}

TEST_F(CwFrameTest, SpeedBarSetsTheDotLength) {
    struct Case {
        const char* name;
        std::optional<QAbstractSlider::SliderAction> action;
        int value;
        double dotMs;  // (101 - value) x 3000 loop iterations of 0.4 µs
    };
    const Case cases[] = {
        {"untouched: the start dot length", std::nullopt, 50, 60},
        {"right end", QAbstractSlider::SliderToMaximum, 100, 1.2},
        {"one step left", QAbstractSlider::SliderSingleStepSub, 99, 2.4},
        {"left end", QAbstractSlider::SliderToMinimum, 1, 120},
        {"a page right", QAbstractSlider::SliderPageStepAdd, 11, 108},
    };
    frmlog* w = open();
    chooseCwWithEnter(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases act on one bar in order: from 100 a single step left gives 99 (2 x 1.2 = 2.4
        // ms), and from 1 a page right gives 11 (90 x 1.2 = 108 ms).
        if (c.action)
            w->frames().FRCW->HScroll2->triggerAction(*c.action);
        ASSERT_EQ(w->frames().FRCW->HScroll2->value(), c.value);
        const QStringList timeline = sendF1(w, "e");
        // A one-dot message gives nine events; index 3 is the dot's wait and index 6 the closing
        // silence.
        ASSERT_EQ(timeline.size(), 9);
        EXPECT_DOUBLE_EQ(waitMs(timeline[3]), c.dotMs);  // the dot
        // The closing silence, four dots, is timed by the bar as it stands at the end.
        EXPECT_DOUBLE_EQ(waitMs(timeline[6]), 4 * (101 - c.value) * 3000 * 0.0004);
    }
}

TEST_F(CwFrameTest, KeyingPortIsTheChosenOptionAndABusyPortKeysNothing) {
    frmlog* w = open();
    chooseCwWithEnter(w);
    // Picking a port button returns the focus to the call box and moves keying to COM3.
    QTest::mouseClick(w->frames().FRCW->Option3, Qt::LeftButton);
    EXPECT_TRUE(w->frames().FRCW->Option3->isChecked());
    EXPECT_EQ(focused(), w->entry().txtcall);
    EXPECT_EQ(sendF1(w, "e").first(), "open COM3 9600,N,8,1");

    // Back from another window: the port is still the one the buttons show.
    w->entry().txtNcall->setText("RA3A");
    w->menus().mnudxcc->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forms.find<dxcc1>()));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The window's own text ending in the call shows that its activation handler ran, and the port
    // choice survived it.
    ASSERT_TRUE(child(w, "txtput")->text().endsWith("RA3A"));  // the activation ran
    w->entry().txtcall->setFocus();
    EXPECT_EQ(sendF1(w, "e").first(), "open COM3 9600,N,8,1");

    serialPorts.failOpening(QStringLiteral("COM3"));
    // A failed open yields only that failed entry, one message box, and no port left open.
    EXPECT_EQ(sendF1(w, "e"), QStringList{"open COM3 failed: " + kBusy});
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Порт занят");
    EXPECT_EQ(messages[0].title, "Ошибка !!!");
    EXPECT_FALSE(serialPorts.isOpen(QStringLiteral("COM3")));

    QTest::mouseClick(w->frames().FRCW->Option2, Qt::LeftButton);
    // Switching to COM2 keys normally and closes that port, with no further message.
    EXPECT_EQ(keyed(sendF1(w, "e"), 60), ".");
    EXPECT_TRUE(serialPorts.timeline().contains("close COM2"));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// The operator's box takes the focus from the window; the key travelling up from the call box
// to the window afterwards is still the one key.
TEST_F(CwFrameTest, ABusyPortShowsOneMessagePerKey) {
    frmlog* w = open();
    chooseCwWithEnter(w);
    dialogs.showBoxes(true);
    serialPorts.failOpening(QStringLiteral("COM1"));
    w->frames().FRCW->txtf1->setText("e");
    // The key goes to the call box and propagates up to the window, yet it produces only one
    // message.
    QTest::keyClick(w->entry().txtcall, Qt::Key_F1);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    // The focus must be back in the call box so the second key travels the same path.
    ASSERT_EQ(w->focusWidget(), w->entry().txtcall);
    QTest::keyClick(w->entry().txtcall, Qt::Key_F1);
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

}  // namespace
