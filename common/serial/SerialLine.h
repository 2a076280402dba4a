#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

// The outcome of an operation on a serial port: done, or the serial engine's error number and
// text (the numbers are QSerialPort::SerialPortError values).
struct SerialStatus {
    bool failed = false;
    int code = 0;
    QString text;

    bool ok() const { return !failed; }
    static SerialStatus done() { return {}; }
    static SerialStatus failure(int code, const QString& text) { return {true, code, text}; }
};

enum class SerialParity { None, Even, Odd, Mark, Space };

// Line settings as the old port control wrote them ("9600,N,8,1" is its default).
struct SerialSettings {
    int baud = 9600;
    SerialParity parity = SerialParity::None;
    int dataBits = 8;
    int stopBits = 1;

    QString text() const;  // "4800,N,8,2"
};

// An open serial port. DTR keys a transmitter and RTS switches it to transmit, so the line
// guards them: after any failed operation it drops DTR and RTS (as far as the device still
// lets it) and closes, and the failure comes back as a value. Closing drops a line that may
// still be up. Operations on a closed line fail without touching the device.
class SerialLine {
public:
    virtual ~SerialLine() = default;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    const QString& portName() const { return m_portName; }  // the old name: COM1..COM4
    bool isOpen() const { return m_open; }

    SerialStatus setDtr(bool on);
    SerialStatus setRts(bool on);
    // Returns once every byte has gone to the device; bytes pass unchanged (0x00 and 0x8C too).
    SerialStatus write(const QByteArray& bytes);
    // Takes what has arrived, at most maxBytes, waiting up to `timeout` for the first byte.
    // Nothing arriving is no error: `data` is then empty.
    SerialStatus read(QByteArray& data, qsizetype maxBytes, std::chrono::milliseconds timeout);
    void close();

protected:
    explicit SerialLine(QString portName) : m_portName(std::move(portName)) {}

    virtual SerialStatus changeDtr(bool on) = 0;
    virtual SerialStatus changeRts(bool on) = 0;
    virtual SerialStatus writeBytes(const QByteArray& bytes) = 0;
    virtual SerialStatus readBytes(QByteArray& data, qsizetype maxBytes,
                                   std::chrono::milliseconds timeout) = 0;
    // Lets pending bytes go out and closes the device.
    virtual void release() = 0;

    // For implementations whose destructor closes: the base destructor cannot.
    void closeOnDestruction() { close(); }

private:
    SerialStatus checked(const SerialStatus& status);
    void dropLines();

    QString m_portName;
    bool m_open = true;
    // A line whose last change did not succeed may be up: it is dropped on close.
    bool m_dtrMayBeUp = false;
    bool m_rtsMayBeUp = false;
};

struct SerialOpening {
    std::unique_ptr<SerialLine> line;  // null when the port could not be opened
    SerialStatus status;
};

// Opens ports by their old names. A line comes back with DTR and RTS low.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    virtual SerialOpening open(const QString& name, const SerialSettings& settings = {}) = 0;
};
