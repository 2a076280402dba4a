#include "serial/RecordingSerialPorts.h"

#include <QSerialPort>

#include "ui/Delay.h"

namespace {

QString waitText(std::chrono::nanoseconds wait) {
    return QStringLiteral("wait %1ms").arg(QString::number(double(wait.count()) / 1e6, 'g', 12));
}

QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

}  // namespace

void RecordingSerialPorts::State::record(const QString& event) {
    events.emplace_back(delay ? delay->waits.size() : 0, event);
}

RecordingSerialPorts::RecordingSerialPorts(RecordingDelay* delay) {
    m_state->delay = delay;
}

SerialOpening RecordingSerialPorts::open(const QString& name, const SerialSettings& settings) {
    const auto failure = m_state->openFailures.find(name);
    if (failure != m_state->openFailures.end()) {
        m_state->record(QStringLiteral("open %1 failed: %2").arg(name, failure->second));
        return {nullptr, SerialStatus::failure(QSerialPort::PermissionError, failure->second)};
    }
    m_state->record(QStringLiteral("open %1 %2").arg(name, settings.text()));
    m_state->open[name] = true;
    return {std::make_unique<RecordingSerialLine>(name, m_state), SerialStatus::done()};
}

QStringList RecordingSerialPorts::timeline() const {
    QStringList out;
    size_t wait = 0;
    const auto waitsUpTo = [&](size_t end) {
        if (!m_state->delay)
            return;
        end = std::min(end, m_state->delay->waits.size());
        for (; wait < end; ++wait)
            out << waitText(m_state->delay->waits[wait]);
    };
    for (const auto& [waitsBefore, event] : m_state->events) {
        waitsUpTo(waitsBefore);
        out << event;
    }
    waitsUpTo(m_state->delay ? m_state->delay->waits.size() : 0);
    return out;
}

void RecordingSerialPorts::clear() {
    m_state->events.clear();
    if (m_state->delay)
        m_state->delay->waits.clear();
}

void RecordingSerialPorts::failOpening(const QString& name, const QString& error) {
    m_state->openFailures[name] = error;
}

void RecordingSerialPorts::failWriting(const QString& error) {
    m_state->writeFailure = error;
}

void RecordingSerialPorts::failLineChange(int n, const QString& error) {
    m_state->lineChangesToFailure = n;
    m_state->lineFailure = error;
}

bool RecordingSerialPorts::isOpen(const QString& name) const {
    const auto it = m_state->open.find(name);
    return it != m_state->open.end() && it->second;
}

RecordingSerialLine::RecordingSerialLine(const QString& name,
                                         std::shared_ptr<RecordingSerialPorts::State> state)
    : SerialLine(name), m_state(std::move(state)) {}

SerialStatus RecordingSerialLine::changeLine(const char* line, bool on) {
    const QString event = QStringLiteral("%1 %2").arg(
        QLatin1String(line), on ? QStringLiteral("on") : QStringLiteral("off"));
    if (m_state->lineChangesToFailure > 0 && --m_state->lineChangesToFailure == 0) {
        m_state->record(event + QStringLiteral(" failed: ") + m_state->lineFailure);
        return SerialStatus::failure(QSerialPort::ResourceError, m_state->lineFailure);
    }
    m_state->record(event);
    return SerialStatus::done();
}

SerialStatus RecordingSerialLine::changeDtr(bool on) {
    return changeLine("DTR", on);
}

SerialStatus RecordingSerialLine::changeRts(bool on) {
    return changeLine("RTS", on);
}

SerialStatus RecordingSerialLine::writeBytes(const QByteArray& bytes) {
    if (!m_state->writeFailure.isEmpty()) {
        m_state->record(
            QStringLiteral("write %1 failed: %2").arg(hex(bytes), m_state->writeFailure));
        return SerialStatus::failure(QSerialPort::WriteError, m_state->writeFailure);
    }
    m_state->record(QStringLiteral("write ") + hex(bytes));
    return SerialStatus::done();
}

SerialStatus RecordingSerialLine::readBytes(QByteArray& data, qsizetype maxBytes,
                                            std::chrono::milliseconds) {
    if (m_state->replies.empty())
        return SerialStatus::done();
    QByteArray& next = m_state->replies.front();
    data = next.left(maxBytes);
    next.remove(0, data.size());
    if (next.isEmpty())
        m_state->replies.pop_front();
    if (!data.isEmpty())
        m_state->record(QStringLiteral("read ") + hex(data));
    return SerialStatus::done();
}

void RecordingSerialLine::release() {
    m_state->record(QStringLiteral("close ") + portName());
    m_state->open[portName()] = false;
}
