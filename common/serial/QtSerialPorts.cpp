#include "serial/QtSerialPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>

QString comPortPath(const QString& programDir, const QString& name) {
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]{0,2})$"));
    const QRegularExpressionMatch m = comName.match(name);
    if (!m.hasMatch())
        return {};
    const QFileInfo link(QDir(programDir).filePath(name));
    if (link.isSymLink() || link.exists()) {
        const QString device = link.canonicalFilePath();
        return device.isEmpty() ? link.absoluteFilePath() : device;
    }
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
}

namespace {

QSerialPort::Parity qtParity(SerialParity p) {
    switch (p) {
        case SerialParity::Even:
            return QSerialPort::EvenParity;
        case SerialParity::Odd:
            return QSerialPort::OddParity;
        case SerialParity::Mark:
            return QSerialPort::MarkParity;
        case SerialParity::Space:
            return QSerialPort::SpaceParity;
        case SerialParity::None:
            break;
    }
    return QSerialPort::NoParity;
}

// The engine's error, taken off the port so the next operation starts clean.
SerialStatus takeError(QSerialPort& port) {
    const QSerialPort::SerialPortError code = port.error();
    const SerialStatus status = SerialStatus::failure(
        code == QSerialPort::NoError ? QSerialPort::UnknownError : code, port.errorString());
    port.clearError();
    return status;
}

class QtSerialLine final : public SerialLine {
public:
    QtSerialLine(const QString& name, int baud) : SerialLine(name), m_baud(std::max(baud, 1)) {}
    ~QtSerialLine() override { closeOnDestruction(); }

    QSerialPort port;

    SerialStatus changeDtr(bool on) override {
        return port.setDataTerminalReady(on) ? SerialStatus::done() : takeError(port);
    }
    SerialStatus changeRts(bool on) override {
        return port.setRequestToSend(on) ? SerialStatus::done() : takeError(port);
    }

    SerialStatus writeBytes(const QByteArray& bytes) override {
        if (bytes.isEmpty())
            return SerialStatus::done();
        if (port.write(bytes) != bytes.size() ||
            !port.waitForBytesWritten(writeTimeout(bytes.size())))
            return takeError(port);
        return SerialStatus::done();
    }

    SerialStatus readBytes(QByteArray& data, qsizetype maxBytes,
                           std::chrono::milliseconds timeout) override {
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(int(timeout.count()))) {
            if (port.error() != QSerialPort::TimeoutError)
                return takeError(port);
            port.clearError();
            return SerialStatus::done();
        }
        data = port.read(maxBytes);
        return SerialStatus::done();
    }

    void release() override {
        if (port.bytesToWrite() > 0)
            port.waitForBytesWritten(writeTimeout(port.bytesToWrite()));
        port.close();
    }

private:
    // Twice the time the bytes take on the wire (12 bits a byte at most), and a second more.
    int writeTimeout(qint64 bytes) const {
        return int(std::min<qint64>(bytes * 12 * 2000 / m_baud + 1000, 600000));
    }

    int m_baud;
};

}  // namespace

SerialOpening QtSerialPorts::open(const QString& name, const SerialSettings& settings) {
    const QString path = comPortPath(m_programDir, name);
    if (path.isEmpty())
        return {nullptr, SerialStatus::failure(QSerialPort::DeviceNotFoundError,
                                               QStringLiteral("No such port: %1").arg(name))};

    auto line = std::make_unique<QtSerialLine>(name, settings.baud);
    QSerialPort& port = line->port;
    port.setPortName(path);
    if (!port.open(QIODevice::ReadWrite)) {
        SerialStatus status = takeError(port);
        return {nullptr, status};
    }
    const bool set =
        port.setBaudRate(settings.baud) &&
        port.setDataBits(QSerialPort::DataBits(settings.dataBits)) &&
        port.setParity(qtParity(settings.parity)) &&
        port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port.setFlowControl(QSerialPort::NoFlowControl);
    if (!set) {
        SerialStatus status = takeError(port);
        line->close();
        return {nullptr, status};
    }
    // Opening a tty raises DTR and RTS; a transmitter on them would key at once. A device
    // without modem lines (a pseudo-terminal) refuses the change and has nothing to key.
    for (const bool rts : {false, true}) {
        const SerialStatus status = rts ? line->changeRts(false) : line->changeDtr(false);
        if (status.failed && status.code != QSerialPort::UnsupportedOperationError) {
            line->close();
            return {nullptr, status};
        }
    }
    return {std::move(line), SerialStatus::done()};
}
