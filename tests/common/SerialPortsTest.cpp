#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <vector>

#include "serial/QtSerialPorts.h"
#include "serial/RecordingSerialPorts.h"

using namespace std::chrono_literals;

namespace {

// The master side of a pseudo-terminal; its slave stands in for a serial device.
class PseudoTerminal {
public:
    PseudoTerminal() {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd >= 0 && (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PseudoTerminal() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0; }
    QString device() const { return QString::fromLocal8Bit(ptsname(m_fd)); }

    void write(const QByteArray& bytes) {
        ASSERT_EQ(::write(m_fd, bytes.data(), bytes.size()), bytes.size());
    }

    // What the device side wrote, up to `count` bytes (gives up after a while rather than hang).
    QByteArray read(int count) {
        QByteArray out;
        while (out.size() < count) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0)
                break;
            char buf[64];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, n);
        }
        return out;
    }

private:
    int m_fd = -1;
};

}  // namespace

TEST(SerialPorts, ComNameResolvesToTheProgramFolderLinkElseTheSerialDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = QDir(dir.path()).filePath(QStringLiteral("adapter"));
    QFile(device).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(device, QDir(dir.path()).filePath(QStringLiteral("COM3"))));
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("unplugged"));
    ASSERT_TRUE(QFile::link(missing, QDir(dir.path()).filePath(QStringLiteral("COM4"))));

    struct Case {
        const char* name;
        QString path;
    };
    const std::vector<Case> cases = {
        {"COM1", QStringLiteral("/dev/ttyS0")},
        {"COM2", QStringLiteral("/dev/ttyS1")},
        {"COM3", QFileInfo(device).canonicalFilePath()},
        // A link to a missing device stays that port: never key another one instead.
        {"COM4", QDir(dir.path()).filePath(QStringLiteral("COM4"))},
        {"COM0", {}},
        {"com1", {}},
        {"LPT1", {}},
        {"COM", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(comPortPath(dir.path(), QString::fromLatin1(c.name)), c.path);
    }
}

TEST(SerialPorts, RealPortOpensAPseudoTerminalThroughTheProgramFolderLink) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(pty.device(), QDir(dir.path()).filePath(QStringLiteral("COM2"))));
    QtSerialPorts ports(dir.path());

    // A pseudo-terminal has no modem lines: the drop after opening is refused and harmless.
    SerialOpening opening = ports.open(QStringLiteral("COM2"), {4800, SerialParity::None, 8, 2});
    ASSERT_TRUE(opening.line) << opening.status.text.toStdString();
    SerialLine& line = *opening.line;
    EXPECT_EQ(line.portName(), QStringLiteral("COM2"));

    // Binary bytes pass unchanged both ways.
    const QByteArray block("\x00\x00\x00\x8C\x0E", 5);
    EXPECT_TRUE(line.write(block).ok());
    EXPECT_EQ(pty.read(block.size()), block);
    pty.write(QByteArray("\x01\x8C\x00", 3));
    QByteArray reply;
    EXPECT_TRUE(line.read(reply, 1024, 5000ms).ok());
    EXPECT_EQ(reply, QByteArray("\x01\x8C\x00", 3));

    // Held by this line, the port cannot be opened a second time.
    const SerialOpening second = ports.open(QStringLiteral("COM2"));
    EXPECT_FALSE(second.line);
    EXPECT_TRUE(second.status.failed);
    EXPECT_FALSE(second.status.text.isEmpty());

    // Keying needs a modem line: the failure comes back and the line is closed.
    const SerialStatus key = line.setDtr(true);
    EXPECT_TRUE(key.failed);
    EXPECT_EQ(key.code, QSerialPort::UnsupportedOperationError);
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(line.write("x").failed);

    // Closed, the port is free again.
    EXPECT_TRUE(ports.open(QStringLiteral("COM2")).line);
}

TEST(SerialPorts, MissingDeviceFailsToOpenWithTheEnginesText) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(QDir(dir.path()).filePath(QStringLiteral("gone")),
                            QDir(dir.path()).filePath(QStringLiteral("COM1"))));
    const SerialOpening opening = QtSerialPorts(dir.path()).open(QStringLiteral("COM1"));
    EXPECT_FALSE(opening.line);
    EXPECT_EQ(opening.status.code, QSerialPort::DeviceNotFoundError);
    EXPECT_FALSE(opening.status.text.isEmpty());
}

TEST(SerialPorts, FailingLineDropsWhatMayBeUpAndCloses) {
    RecordingSerialPorts ports;
    {
        SerialOpening opening = ports.open(QStringLiteral("COM1"));
        ASSERT_TRUE(opening.line);
        SerialLine& line = *opening.line;
        EXPECT_TRUE(line.setRts(true).ok());
        EXPECT_TRUE(line.setDtr(true).ok());
        ports.failWriting();
        EXPECT_TRUE(line.write(QByteArray("\x8C", 1)).failed);
        EXPECT_FALSE(line.isOpen());
        EXPECT_TRUE(line.setDtr(true).failed);  // a closed line touches nothing
    }
    {
        // A line given up while keyed (its owner went away) is dropped too; a line already
        // low is just closed.
        SerialOpening opening = ports.open(QStringLiteral("COM2"));
        EXPECT_TRUE(opening.line->setDtr(true).ok());
        EXPECT_TRUE(opening.line->setRts(true).ok());
        EXPECT_TRUE(opening.line->setRts(false).ok());
    }
    EXPECT_EQ(ports.timeline(),
              QStringList({"open COM1 9600,N,8,1", "RTS on", "DTR on",
                           "write 8C failed: Input/output error", "DTR off", "RTS off",
                           "close COM1", "open COM2 9600,N,8,1", "DTR on", "RTS on", "RTS off",
                           "DTR off", "close COM2"}));
}
