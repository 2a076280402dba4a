// Korvan's CW memories: the exchange of F5, the speed factors and the keying of a memory on
// the recorded CW port, driven by the window's function keys.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "CwMemories.h"
#include "CwMemoryFrame.h"
#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "morse/MorseTable.h"

namespace {

const QString kBusy = QStringLiteral("Permission error while locking the device");

TEST(CwMemories, ExchangeOfF5) {
    const struct {
        const char* first;
        const char* second;
        const char* zero;
        const char* sent;
    } cases[] = {
        {"599", "001", "o", "5NNoo1"}, {"599", "001", "0", "5NN001"}, {"599", "001", "t", "5NNtt1"},
        {"579", "010", "t", "579t1t"}, {"509", "012", "o", "5o9o12"}, {"59", "", "o", "59"},
        {"001", "MO", "t", "tt1MO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cwmemory::exchangeText(c.first, c.second, c.zero), QString::fromUtf8(c.sent))
            << c.first << " " << c.second;
}

TEST(CwMemories, FactorStepsAndScaledDotLength) {
    EXPECT_EQ(cwmemory::raisedFactor("0,5"), "0,75");
    EXPECT_EQ(cwmemory::raisedFactor("1"), "1,25");
    EXPECT_EQ(cwmemory::raisedFactor("40"), "40,25");
    EXPECT_EQ(cwmemory::loweredFactor("0,75"), "0,5");
    EXPECT_EQ(cwmemory::loweredFactor("0,25"), "1");
    EXPECT_EQ(cwmemory::loweredFactor("0"), "0");
    EXPECT_EQ(cwmemory::scaledDotLength(150000, "0,5"), 75000);
    EXPECT_EQ(cwmemory::scaledDotLength(3, "0,5"), 2);  // 1,5 to the even 2
    EXPECT_EQ(cwmemory::scaledDotLength(5, "0,5"), 2);  // 2,5 to the even 2
    // Beyond 32 bits.
    EXPECT_EQ(cwmemory::scaledDotLength(300000, "20000"), 6000000000LL);
}

// What a timeline keyed, as "." and "-" for the DTR pulses and a blank for each two-dot wait
// between them (the end of a character; a word gap gives two more).
QString keyed(const QStringList& timeline, double dotMs) {
    QString out;
    bool keyDown = false;
    for (const QString& event : timeline) {
        if (event == u"DTR on") {
            keyDown = true;
        } else if (event.startsWith(u"wait ")) {
            const double dots = event.mid(5, event.size() - 7).toDouble() / dotMs;
            if (keyDown)
                out += dots > 2 ? u'-' : u'.';
            else if (qAbs(dots - 2) < 0.01)
                out += u' ';
            keyDown = false;
        }
    }
    return out.trimmed();
}

// The same for a text, from the Morse table.
QString morseOf(const QString& text) {
    QStringList chars;
    for (QChar c : text) {
        QString p = morse::pattern(c.unicode());
        p.replace(u'1', u'.').replace(u'3', u'-').replace(u'0', QString());
        chars << p;
    }
    return chars.join(u' ');
}

class CwKeysTest : public ProgramFolderTest {
protected:
    KorvanNew* open() {
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        serialPorts.clear();
        return w;
    }
    QStringList key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        serialPorts.clear();
        QTest::keyClick(focused(), k, mods);
        return serialPorts.timeline();
    }
    QStringList factors(KorvanNew* w) {
        QStringList out;
        for (QLabel* l : w->frCW->TXTSCOR)
            out << l->text();
        return out;
    }
};

TEST_F(CwKeysTest, F2SendsTestAtHalfTheDotLength) {
    KorvanNew* w = open();
    ASSERT_EQ(w->frCW->dotLength(), 150000);
    const QStringList t = key(Qt::Key_F2);
    // Dot 75000 iterations (30 ms); the closing wait at the speed bar's 150000 (2 x 60 ms).
    QStringList want{"open COM1 9600,N,8,1", "RTS on"};
    const auto pulse = [&](int dots) {
        want << "DTR on" << QStringLiteral("wait %1ms").arg(30 * dots) << "DTR off"
             << "wait 30ms";
    };
    pulse(3);
    want << "wait 60ms";
    pulse(1);
    want << "wait 60ms";
    pulse(1), pulse(1), pulse(1);
    want << "wait 60ms";
    pulse(3);
    want << "wait 120ms"
         << "RTS off"
         << "close COM1";
    EXPECT_EQ(t, want);
    EXPECT_EQ(w->frCW->dotLength(), 150000);
    EXPECT_EQ(w->frCW->TXTSCOR[0]->text(), "0,5");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CwKeysTest, CtrlRaisesShiftLowersOtherModifiersDoNothing) {
    KorvanNew* w = open();
    QStringList sent;
    for (const char* want : {"0,75", "1", "1,25"}) {
        sent += key(Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(w->frCW->TXTSCOR[0]->text(), want);
    }
    for (const char* want : {"0,5", "0,25", "1"}) {
        sent += key(Qt::Key_F4, Qt::ShiftModifier);
        EXPECT_EQ(w->frCW->TXTSCOR[2]->text(), want);
    }
    const QStringList before = factors(w);
    sent += key(Qt::Key_F2, Qt::AltModifier);
    sent += key(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    sent += key(Qt::Key_F3, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(factors(w), before);
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
}

TEST_F(CwKeysTest, F5SendsTheExchangeWithTheZeroSubstituteAndF6TheCall) {
    KorvanNew* w = open();
    w->entry().txtWwod[3]->setText("599");
    w->entry().txtWwod[4]->setText("001");
    // F5's factor 1: a dot of 150000 iterations, 60 ms.
    EXPECT_EQ(keyed(key(Qt::Key_F5), 60), morseOf("5NNoo1"));
    w->frCW->lblNul_Click();
    EXPECT_EQ(w->frCW->lblNul->text(), "Ноль = Ноль");
    EXPECT_EQ(keyed(key(Qt::Key_F5), 60), morseOf("5NN001"));
    w->frCW->lblNul_Click();
    w->entry().txtWwod[3]->setText("579");
    w->entry().txtWwod[4]->setText("010");
    EXPECT_EQ(keyed(key(Qt::Key_F5), 60), morseOf("579t1t"));
    w->frCW->lblNul_Click();
    EXPECT_EQ(w->frCW->lblNul->text(), "Ноль = O");

    w->entry().txtWwod[0]->setFocus();
    type(w->entry().txtWwod[0], "DL1AA");
    // F6 at its factor 0,75: a dot of 112500 iterations, 45 ms.
    EXPECT_EQ(keyed(key(Qt::Key_F6), 45), morseOf("DL1AA"));
    // The chosen port keys the next message; "=" has no pattern and goes as a blank.
    w->frCW->Option2[2]->click();
    w->frCW->txtCWtext[7]->setText("?=?");
    const QStringList t = key(Qt::Key_F9);
    EXPECT_EQ(t.first(), "open COM3 9600,N,8,1");
    EXPECT_EQ(keyed(t, 45), "..--..   ..--..");
}

TEST_F(CwKeysTest, BusyPortIsReportedAndTheNextKeyStartsFromTheSpeedBar) {
    KorvanNew* w = open();
    serialPorts.failOpening("COM1", kBusy);
    key(Qt::Key_F2);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "2 " + kBusy);
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_FALSE(serialPorts.isOpen("COM1"));
    EXPECT_EQ(w->frCW->dotLength(), 150000);

    // The speed bar at 100: a dot of 3000 iterations at factor 1 (F3).
    w->frCW->HScroll1->setValue(100);
    w->frCW->Option2[1]->click();
    w->frCW->txtCWtext[1]->setText("E");
    EXPECT_EQ(key(Qt::Key_F3),
              (QStringList{"open COM2 9600,N,8,1", "RTS on", "DTR on", "wait 1.2ms", "DTR off",
                           "wait 1.2ms", "wait 2.4ms", "RTS off", "close COM2"}));
}

// The operator's box takes the focus from the window; the key then travelling up from the
// focused box to the window is still the one key press.
TEST_F(CwKeysTest, AKeyerOrRadioErrorShowsOncePerKeyPress) {
    KorvanNew* w = open();
    dialogs.showBoxes(true);
    QLineEdit* call = w->entry().txtWwod[0];
    ASSERT_EQ(focused(), call);

    // F1 with the radio frame shown and the CAT port busy: one message for its one read.
    w->menus().mnuCat->trigger();
    call->setText("DL1AA");
    serialPorts.failOpening("COM2", kBusy);
    QTest::keyClick(call, Qt::Key_F1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "2 " + kBusy);

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(focused(), call);
    serialPorts.failOpening("COM1", kBusy);
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    // The next key goes where the window keeps its focus, its box not yet active again.
    ASSERT_EQ(w->focusWidget(), call);
    QTest::keyClick(call, Qt::Key_F4);
    EXPECT_EQ(dialogs.messages().size(), 3u);
}

TEST_F(CwKeysTest, TheMenuHidesAndShowsTheFrameAndTheKeysStillSend) {
    KorvanNew* w = open();
    w->menus().mnucw->trigger();
    EXPECT_FALSE(w->frCW->isVisible());
    EXPECT_FALSE(key(Qt::Key_F4).isEmpty());
    w->menus().mnucw->trigger();
    EXPECT_TRUE(w->frCW->isVisible());
}

}  // namespace
