// Quenta's CW memories: the exchange of F5, the speed factors and the keying of a memory on
// the recorded CW port, driven by the window's function keys.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "CONTEST.h"
#include "CwMemoryKeys.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "morse/MorseTable.h"
#include "multicontest/CwFrame.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;

namespace {

const QString kBusy = QStringLiteral("Permission error while locking the device");

TEST(QuentaCwMemories, ExchangeOfF5PutsABlankBetweenReportAndNumber) {
    const struct {
        const char* rst;
        const char* number;
        const char* zero;
        const char* sent;
    } cases[] = {
        {"579", "010", "o", "579 o1o"}, {"599", "010", "o", "5NNo1o"},
        {"599", "001", "0", "5NN001"},  {"509", "100", "t", "5t9 1tt"},
        {"59", "", "o", "59 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quenta::exchangeText(c.rst, c.number, c.zero), QString::fromUtf8(c.sent))
            << c.rst << " " << c.number;
}

// The element string a timeline keyed at a dot of `dotMs`: each pulse its length in dots, each
// two-dot pause "0"; the pause after a pulse and the closing silence are left out.
QString keyedElements(const QStringList& timeline, double dotMs) {
    QString out;
    bool keyDown = false;
    bool afterPulse = false;
    for (const QString& event : timeline) {
        if (event == u"DTR on") {
            keyDown = true;
        } else if (event == u"DTR off") {
            afterPulse = true;
        } else if (event.startsWith(u"wait ")) {
            const double dots = event.mid(5, event.size() - 7).toDouble() / dotMs;
            if (keyDown)
                out += QString::number(qRound(dots));
            else if (!afterPulse && qAbs(dots - 2) < 0.001)
                out += u'0';
            keyDown = afterPulse = false;
        }
    }
    return out;
}

// What keying a text sends: its element string without the final pause.
QString elementsOf(const QString& text) {
    return morse::elements(text).chopped(1);
}

class QuentaCwKeysTest : public ProgramFolderTest {
protected:
    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        serialPorts.clear();
        return w;
    }
    QStringList key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        serialPorts.clear();
        QTest::keyClick(focused(), k, mods);
        return serialPorts.timeline();
    }
};

TEST_F(QuentaCwKeysTest, F5SendsReportAndNumberOfTheEntryRow) {
    CONTEST* w = open();
    w->entry->lblrsts->setText("579");
    w->entry->txtrsts->setText("010");
    // F5's factor 1: a dot of 150000 iterations, 60 ms.
    EXPECT_EQ(keyedElements(key(Qt::Key_F5), 60), elementsOf("579 o1o"));
    w->entry->lblrsts->setText("599");
    const QStringList t = key(Qt::Key_F5);
    EXPECT_EQ(keyedElements(t, 60), elementsOf("5NNo1o"));
    // The closing silence of 4 dots, RTS still on until the port closes.
    EXPECT_EQ(t.mid(t.size() - 3), (QStringList{"wait 240ms", "RTS off", "close COM1"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(QuentaCwKeysTest, CtrlRaisesTheFactorForTheNextMessagesOnly) {
    CONTEST* w = open();
    QLabel* factor = w->frCW->TXTSCOR[0];
    QStringList sent;
    for (const char* want : {"0,75", "1", "1,25"}) {
        sent += key(Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(factor->text(), want);
    }
    sent += key(Qt::Key_F2, Qt::AltModifier);
    sent += key(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(factor->text(), "1,25");
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();

    // 1,25 x 150000 iterations: a dot of 75 ms; the closing silence at the speed bar's dot.
    const QStringList t = key(Qt::Key_F2);
    EXPECT_EQ(keyedElements(t, 75), elementsOf("TEST"));
    EXPECT_TRUE(t.contains("wait 240ms"));
    EXPECT_EQ(w->frCW->dotLength(), 150000);
    key(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(factor->text(), "1");
}

TEST_F(QuentaCwKeysTest, ABusyPortOrAFailingLineLeavesTheLinesLow) {
    CONTEST* w = open();
    serialPorts.failOpening("COM1", kBusy);
    EXPECT_FALSE(key(Qt::Key_F4).contains("RTS on"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Порт занят");
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !!!");
    EXPECT_FALSE(serialPorts.isOpen("COM1"));
    EXPECT_EQ(w->frCW->dotLength(), 150000);

    // A line that fails once keying began: DTR and RTS drop and the port closes before the
    // message.
    w->frCW->Option1[1]->click();
    serialPorts.failLineChange(2);
    const QStringList t = key(Qt::Key_F4);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_FALSE(serialPorts.isOpen("COM2"));
    EXPECT_EQ(t, (QStringList{"open COM2 9600,N,8,1", "RTS on", "DTR on failed: Input/output error",
                              "DTR off", "RTS off", "close COM2"}));

    // The next key keys again, from the speed bar's dot length.
    w->frCW->HScroll1->setValue(100);
    w->frCW->txtf4->setText("E");
    EXPECT_EQ(key(Qt::Key_F4),
              (QStringList{"open COM2 9600,N,8,1", "RTS on", "DTR on", "wait 0.9ms", "DTR off",
                           "wait 0.9ms", "wait 4.8ms", "RTS off", "close COM2"}));
}

// A real message box takes the focus from the window; the key travelling up from the focused
// box to the window is still the one key press.
TEST_F(QuentaCwKeysTest, AKeyerErrorShowsOncePerKeyPress) {
    CONTEST* w = open();
    dialogs.showBoxes(true);
    QLineEdit* call = w->entry->txtcall;
    ASSERT_EQ(focused(), call);
    serialPorts.failOpening("COM1", kBusy);
    QTest::keyClick(call, Qt::Key_F2);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    ASSERT_EQ(w->focusWidget(), call);
    QTest::keyClick(call, Qt::Key_F9);
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

}  // namespace
