/*
 * Checks how CwKeyer keys Morse text on a serial port. RTS stays up for the whole message and DTR
 * goes up for each element. The recording ports write every open, line change and wait into a
 * timeline, and each test compares that timeline in full. Tests build a keyer on the fixture's
 * context, or on one with their own ports and dialogs, call send, and check its Result, the
 * timeline, the speed-bar reads and the messages shown. An action posted with duringTheMessage
 * before send runs inside the keyer's waits, which is how a second send, or deleting the keyer
 * during a message, is staged.
 */
#include <QCoreApplication>
#include <functional>
#include <optional>
#include <vector>

#include "ProgramFolder.h"
#include "morse/CwKeyer.h"

namespace {

// Error text the recording ports give when an open fails. It appears after "failed: " in the
// timeline and, with "2 " in front, in the korvan style's message.
const QString busy = QStringLiteral("Permission error while locking the device");

// Lets a test act as the operator does while a message ends: the action runs in the keyer's
// input passes, like a key that was pressed during the message.
void duringTheMessage(std::function<void()> action) {
    // Qt::QueuedConnection only posts the call to the application's event queue. The action
    // therefore runs when the keyer next processes events during a wait, not here.
    QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

// Dialogs that note what the port looked like when the message appeared.
class PortAtMessage final : public Dialogs {
public:
    explicit PortAtMessage(RecordingSerialPorts& ports) : m_ports(ports) {}
    // Answers Ok to every message and copies the port timeline at that moment. A test can then
    // tell which port steps came before the message and which came after it.
    Answer showMessage(QWidget*, const QString& text, const QString& title, Buttons) override {
        shown.push_back(title + QStringLiteral(": ") + text);
        timelineAtMessage = m_ports.timeline();
        return Answer::Ok;
    }
    QString input(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }

    QStringList shown;
    QStringList timelineAtMessage;

private:
    RecordingSerialPorts& m_ports;
};

}  // namespace

class CwKeyerTest : public ProgramFolderTest {};

TEST_F(CwKeyerTest, KeysTheElementsAndEndsTheMessageAsTheProgramDoes) {
    struct Case {
        const char* name;
        CwKeyer::Style style;
        const char* text;
        double dotLength;
        std::optional<double> speedBar;  // the bar's dot length read at the end
        QStringList timeline;
    };
    // The timelines show the timing: a dot length of 150000 gives 60ms dots, 75000 gives 30ms and
    // 3000 gives 1.2ms, and a dash is three dots (180ms at 150000). The closing silence before RTS
    // drops is four dots in the morvane style (240ms) and two in the korvan style (120ms at the
    // bar's 150000). It is measured with the speed bar's value when a bar is set, and with the
    // message's dot length otherwise.
    const std::vector<Case> cases = {
        {"E T at the start speed",
         CwKeyer::morvane(),
         "E T",
         150000,
         std::nullopt,
         {"open COM1 9600,N,8,1", "RTS on", "DTR on", "wait 60ms", "DTR off", "wait 60ms",  // E
          "wait 120ms",                                    // its gap
          "wait 120ms", "wait 120ms",                      // the blank
          "DTR on", "wait 180ms", "DTR off", "wait 60ms",  // T; its gap is not keyed
          "wait 240ms", "RTS off", "close COM1"}},
        {"an empty macro still switches RTS",
         CwKeyer::morvane(),
         "",
         150000,
         std::nullopt,
         {"open COM1 9600,N,8,1", "RTS on", "wait 240ms", "RTS off", "close COM1"}},
        {"the closing silence follows the speed bar",
         CwKeyer::morvane(),
         "e",
         3000,
         150000,
         {"open COM1 9600,N,8,1", "RTS on", "DTR on", "wait 1.2ms", "DTR off", "wait 1.2ms",
          "wait 240ms", "RTS off", "close COM1"}},
        {"Korvan: a speed factor for the message, two dots, RTS off first",
         CwKeyer::korvan(),
         "T",
         75000,
         150000,
         {"open COM1 9600,N,8,1", "RTS on", "DTR on", "wait 90ms", "DTR off", "wait 30ms",
          "wait 120ms", "RTS off", "close COM1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's ports, so each case starts from an empty timeline.
        serialPorts.clear();
        CwKeyer keyer(ctx, nullptr, c.style);
        // When a bar is set it must be read exactly once per send, and never when no bar is set.
        int barReads = 0;
        if (c.speedBar)
            keyer.setSpeedBar([&] {
                ++barReads;
                return *c.speedBar;
            });
        EXPECT_EQ(keyer.send(QStringLiteral("COM1"), QString::fromUtf8(c.text), c.dotLength),
                  CwKeyer::Result::Sent);
        EXPECT_EQ(serialPorts.timeline(), c.timeline);
        EXPECT_EQ(barReads, c.speedBar ? 1 : 0);
        EXPECT_FALSE(keyer.isSending());
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CwKeyerTest, PortErrorLeavesBothLinesLowAndClosedBeforeTheMessage) {
    struct Case {
        const char* name;
        std::function<void(RecordingSerialPorts&)> fault;
        QStringList timeline;
    };
    const std::vector<Case> cases = {
        {"port busy",
         [](RecordingSerialPorts& p) { p.failOpening(QStringLiteral("COM1")); },
         {"open COM1 failed: " + busy}},
        {"PTT fails",
         [](RecordingSerialPorts& p) { p.failLineChange(1); },
         {"open COM1 9600,N,8,1", "RTS on failed: Input/output error", "DTR off", "RTS off",
          "close COM1"}},
        {"key line fails while DTR is up",
         [](RecordingSerialPorts& p) { p.failLineChange(3); },
         {"open COM1 9600,N,8,1", "RTS on", "DTR on", "wait 60ms",
          "DTR off failed: Input/output error", "DTR off", "RTS off", "close COM1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own delay and ports, so the fault set on them cannot reach the
        // fixture's ports or the next case.
        RecordingDelay waits;
        RecordingSerialPorts ports(&waits);
        // failLineChange(n) fails the n-th line change. 1 is RTS on; 3 is DTR off after the first
        // dot (RTS on, DTR on, DTR off). In every case the keyer still drops DTR and RTS and
        // closes the port.
        c.fault(ports);
        PortAtMessage probe(ports);
        AppContext context{dir(), clock, probe, layout, waits, forms, ports, reportPrinter};
        CwKeyer keyer(context, nullptr);

        EXPECT_EQ(keyer.send(QStringLiteral("COM1"), QStringLiteral("E T"), 150000),
                  CwKeyer::Result::Failed);
        EXPECT_EQ(probe.timelineAtMessage, c.timeline);  // all of it before the message
        EXPECT_EQ(ports.timeline(), c.timeline);         // and nothing after it
        // The same single message is shown whatever failed: the open, the PTT line or the key
        // line.
        EXPECT_EQ(probe.shown, QStringList{QStringLiteral("Ошибка !!!: Порт занят")});
        EXPECT_FALSE(ports.isOpen(QStringLiteral("COM1")));

        // The keyer is free again: the next message goes out on another port.
        EXPECT_EQ(keyer.send(QStringLiteral("COM2"), QStringLiteral("E"), 150000),
                  CwKeyer::Result::Sent);
        EXPECT_TRUE(ports.timeline().contains(QStringLiteral("open COM2 9600,N,8,1")));
        EXPECT_EQ(probe.shown.size(), 1);
    }
}

TEST_F(CwKeyerTest, KorvanReportsTheEngineErrorAndGoesBackToTheSpeedBar) {
    serialPorts.failOpening(QStringLiteral("COM3"));
    CwKeyer keyer(ctx, nullptr, CwKeyer::korvan());
    int barReads = 0;
    keyer.setSpeedBar([&] {
        ++barReads;
        return 150000.0;
    });
    // The send fails at the open, yet the bar is still read once, so the speed returns to the
    // bar's value after a failed message too.
    EXPECT_EQ(keyer.send(QStringLiteral("COM3"), QStringLiteral("TEST"), 75000),
              CwKeyer::Result::Failed);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // The korvan style puts "2 " before the port's own error text, where the morvane style shows
    // one fixed message whatever failed.
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("2 ") + busy);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Ошибка !!!"));
    EXPECT_EQ(barReads, 1);
}

TEST_F(CwKeyerTest, SendDuringTheEndOfAMessageFollowsItBeforeRtsDrops) {
    struct Case {
        const char* name;
        const char* secondPort;
        QStringList afterFirst;
    };
    const QStringList first = {"open COM1 9600,N,8,1",
                               "RTS on",
                               "DTR on",
                               "wait 60ms",
                               "DTR off",
                               "wait 60ms",
                               "wait 240ms"};
    const std::vector<Case> cases = {
        {"same port: RTS stays on, one open and one close",
         "COM1",
         {"RTS on", "DTR on", "wait 180ms", "DTR off", "wait 60ms", "wait 240ms", "RTS off",
          "close COM1"}},
        {"the operator chose another port meanwhile",
         "COM2",
         {"RTS off", "close COM1", "open COM2 9600,N,8,1", "RTS on", "DTR on", "wait 180ms",
          "DTR off", "wait 60ms", "wait 240ms", "RTS off", "close COM2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serialPorts.clear();
        CwKeyer keyer(ctx, nullptr);
        std::optional<CwKeyer::Result> second;
        // Posted before send, this second send runs inside the first one's waits. It finds the
        // keyer busy and is queued instead of keyed at once.
        duringTheMessage([&] {
            second = keyer.send(QString::fromLatin1(c.secondPort), QStringLiteral("T"), 150000);
        });
        EXPECT_EQ(keyer.send(QStringLiteral("COM1"), QStringLiteral("E"), 150000),
                  CwKeyer::Result::Sent);
        EXPECT_EQ(second, CwKeyer::Result::Queued);
        // The queued message follows the first one's closing silence. On the same port RTS goes on
        // again and the port stays open, so there is one open and one close. On another port, the
        // first port is released and closed before the second one opens.
        EXPECT_EQ(serialPorts.timeline(), first + c.afterFirst);
    }
}

TEST_F(CwKeyerTest, WindowClosedDuringTheEndOfAMessageLeavesNothingKeyed) {
    auto* keyer = new CwKeyer(ctx, nullptr);
    // The keyer is deleted while its own send is still waiting. That send must still bring both
    // lines down, close the port and report Sent.
    duringTheMessage([&] { delete keyer; });
    EXPECT_EQ(keyer->send(QStringLiteral("COM1"), QStringLiteral("E"), 150000),
              CwKeyer::Result::Sent);
    EXPECT_EQ(serialPorts.timeline(),
              QStringList({"open COM1 9600,N,8,1", "RTS on", "DTR on", "wait 60ms", "DTR off",
                           "wait 60ms", "wait 240ms", "RTS off", "close COM1"}));
    EXPECT_FALSE(serialPorts.isOpen(QStringLiteral("COM1")));
}
