// The CAT link end to end: the real serial port on one side of a pseudo-terminal pair made by
// socat, reached through the COM2 link of the program folder, and a simulated FT-1000MP on the
// other side.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>

#include "Ft1000Cat.h"
#include "ProgramFolder.h"
#include "serial/QtSerialPorts.h"

namespace {

using namespace std::chrono_literals;

// The radio: reads five-byte blocks and answers a status request with `reply` (none: silent).
class SimulatedRadio {
public:
    // The device is opened without becoming a controlling terminal and without blocking. The
    // reader thread starts only if it opened, which ready() reports.
    SimulatedRadio(const QString& device, QByteArray reply) : m_reply(std::move(reply)) {
        m_fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd >= 0)
            m_thread = std::thread([this] { run(); });
    }
    // The stop flag is checked between polls of at most 10 ms, so the join returns soon.
    ~SimulatedRadio() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ready() const { return m_fd >= 0; }

    // Returns a copy taken under the lock, since the reader thread appends to the list.
    QStringList blocks() {
        std::lock_guard lock(m_mutex);
        return m_blocks;
    }
    // Waits up to two seconds for `n` blocks.
    QStringList awaitBlocks(int n) {
        QElapsedTimer t;
        t.start();
        // Checks every 5 ms. On timeout the caller gets whatever arrived so far.
        while (blocks().size() < n && t.elapsed() < 2000)
            QThread::msleep(5);
        return blocks();
    }

private:
    // Bytes are gathered across reads and cut into five-byte blocks, and a partial tail waits for
    // the next read. Each block is recorded before any answer is written.
    void run() {
        QByteArray pending;
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN))
                continue;
            char buffer[64];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            pending.append(buffer, n);
            while (pending.size() >= 5) {
                const QByteArray block = pending.left(5);
                pending.remove(0, 5);
                {
                    std::lock_guard lock(m_mutex);
                    m_blocks << QString::fromLatin1(block.toHex(' ').toUpper());
                }
                // Only a block ending in 10, the last byte of the status request, gets the reply.
                // An empty reply keeps the radio silent.
                if (block.at(4) == 0x10 && !m_reply.isEmpty()) {
                    [[maybe_unused]] const ssize_t written =
                        ::write(m_fd, m_reply.constData(), size_t(m_reply.size()));
                }
            }
        }
    }

    QByteArray m_reply;
    int m_fd = -1;
    // Written by the test's thread and read by the reader thread.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Guards m_blocks.
    std::mutex m_mutex;
    QStringList m_blocks;
};

class CatOverPtyTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        // Without socat the test is skipped rather than failed.
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            GTEST_SKIP() << "socat is not installed";
        // socat joins two raw pseudo-terminals with echo off. One is linked as COM2 in the folder,
        // where the link looks for its port, and the other as "radio" for the simulated radio.
        m_socat.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + m_dir.filePath("COM2"),
                              QStringLiteral("pty,raw,echo=0,link=") + m_dir.filePath("radio")});
        QElapsedTimer t;
        t.start();
        // Waits up to three seconds for both links to appear.
        while (!(QFile::exists(m_dir.filePath("COM2")) && QFile::exists(m_dir.filePath("radio"))) &&
               t.elapsed() < 3000)
            QThread::msleep(10);
        ASSERT_TRUE(QFile::exists(m_dir.filePath("radio"))) << "socat made no pseudo-terminals";
    }
    void TearDown() override {
        // Stops socat only if it is still running, giving it two seconds to end.
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(2000);
        }
    }

    // Whether another program could take the port now: the link holds it only per transfer.
    bool portFree() {
        // Opens the same path the link uses, while the link holds no session.
        QSerialPort probe(comPortPath(dir(), QStringLiteral("COM2")));
        const bool opened = probe.open(QIODevice::ReadWrite);
        probe.close();
        return opened;
    }

    QProcess m_socat;
    QtSerialPorts ports{dir()};
    // The frame always counts as shown, so every call talks to the pseudo-terminal.
    Ft1000Cat cat{ports, dialogs, nullptr, [] { return true; }};
};

TEST_F(CatOverPtyTest, BlocksReachTheRadioOneSessionEach) {
    SimulatedRadio radio(m_dir.filePath("radio"), {});
    ASSERT_TRUE(radio.ready());
    cat.CWSSBm(3, "CW");
    EXPECT_EQ(radio.awaitBlocks(3),
              (QStringList{"00 10 40 01 0A", "00 00 00 02 0C", "01 00 00 02 8C"}));
    // After the three sessions the port can be opened again.
    EXPECT_TRUE(portFree());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CatOverPtyTest, TheRadioAnswersWithItsFrequency) {
    SimulatedRadio radio(m_dir.filePath("radio"),
                         QByteArray::fromHex("00015668400000000000000000000000"));
    ASSERT_TRUE(radio.ready());
    QElapsedTimer t;
    t.start();
    cat.FT1000CATin();
    // This is well under the silent wait, which the next test shows lasts at least 800 ms, so the
    // read ends once the reply is in.
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_EQ(cat.readFrequency, "1402500");
    EXPECT_EQ(radio.blocks(), QStringList{"00 00 00 02 10"});
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(portFree());
}

TEST_F(CatOverPtyTest, ASilentRadioEndsTheWaitInAboutASecond) {
    SimulatedRadio radio(m_dir.filePath("radio"), {});
    ASSERT_TRUE(radio.ready());
    cat.readFrequency = "1402500";
    QElapsedTimer t;
    t.start();
    cat.FT1000CATin();
    const qint64 waited = t.elapsed();
    // The wait is bounded on both sides: at least 800 ms and at most 2500 ms.
    EXPECT_GE(waited, 800);
    EXPECT_LE(waited, 2500);
    EXPECT_EQ(cat.readFrequency, "");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "FT 1000 MP не отвечает.");
    // The radio still got the status request; only the answer was missing.
    EXPECT_EQ(radio.blocks(), QStringList{"00 00 00 02 10"});
}

}  // namespace
