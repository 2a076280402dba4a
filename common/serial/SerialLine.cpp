#include "serial/SerialLine.h"

#include <QSerialPort>

QString SerialSettings::text() const {
    static const char letters[] = {'N', 'E', 'O', 'M', 'S'};
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baud)
        .arg(QLatin1Char(letters[static_cast<int>(parity)]))
        .arg(dataBits)
        .arg(stopBits);
}

namespace {

SerialStatus notOpen() {
    return SerialStatus::failure(QSerialPort::NotOpenError, QStringLiteral("Device is not open"));
}

}  // namespace

SerialStatus SerialLine::setDtr(bool on) {
    if (!m_open)
        return notOpen();
    if (on)
        m_dtrMayBeUp = true;
    const SerialStatus status = checked(changeDtr(on));
    if (status.ok() && !on)
        m_dtrMayBeUp = false;
    return status;
}

SerialStatus SerialLine::setRts(bool on) {
    if (!m_open)
        return notOpen();
    if (on)
        m_rtsMayBeUp = true;
    const SerialStatus status = checked(changeRts(on));
    if (status.ok() && !on)
        m_rtsMayBeUp = false;
    return status;
}

SerialStatus SerialLine::write(const QByteArray& bytes) {
    if (!m_open)
        return notOpen();
    return checked(writeBytes(bytes));
}

SerialStatus SerialLine::read(QByteArray& data, qsizetype maxBytes,
                              std::chrono::milliseconds timeout) {
    data.clear();
    if (!m_open)
        return notOpen();
    return checked(readBytes(data, std::max<qsizetype>(maxBytes, 0), timeout));
}

void SerialLine::close() {
    if (!m_open)
        return;
    dropLines();
    m_open = false;
    release();
}

SerialStatus SerialLine::checked(const SerialStatus& status) {
    if (status.failed) {
        // A failed change leaves its line in doubt, so both are dropped.
        m_dtrMayBeUp = m_rtsMayBeUp = true;
        close();
    }
    return status;
}

void SerialLine::dropLines() {
    // Errors are ignored here: this is the last thing done with a line already in trouble.
    if (m_dtrMayBeUp && changeDtr(false).ok())
        m_dtrMayBeUp = false;
    if (m_rtsMayBeUp && changeRts(false).ok())
        m_rtsMayBeUp = false;
}
