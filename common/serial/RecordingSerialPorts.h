#pragma once

#include <QStringList>
#include <deque>
#include <map>
#include <vector>

#include "serial/SerialLine.h"

class RecordingDelay;

// Ports for tests: nothing is opened; every open, line change, write, read and close is
// recorded as one line of text, in order:
//   "open COM1 9600,N,8,1"   "open COM1 failed: <error>"
//   "DTR on"  "RTS off"      "DTR on failed: <error>"
//   "write 8C 00"            "write 41 failed: <error>"
//   "read 41 42"             (a read that brought nothing is not recorded)
//   "close COM1"
// Given a RecordingDelay, the waits made through it appear in the same timeline as
// "wait 60ms"; clear() empties both (clear the delay's waits only through it).
class RecordingSerialPorts final : public SerialPorts {
public:
    explicit RecordingSerialPorts(RecordingDelay* delay = nullptr);

    SerialOpening open(const QString& name, const SerialSettings& settings = {}) override;

    QStringList timeline() const;
    void clear();

    // Opening the port fails, as it does when another program holds it.
    void failOpening(const QString& name, const QString& error = QStringLiteral(
                                              "Permission error while locking the device"));
    // Every write fails from now on.
    void failWriting(const QString& error = QStringLiteral("Input/output error"));
    // The n-th DTR or RTS change from now on (1 = the next) fails, as when an adapter is pulled.
    void failLineChange(int n, const QString& error = QStringLiteral("Input/output error"));
    // Bytes that the next read returns, one reply per read.
    void reply(const QByteArray& bytes) { m_state->replies.push_back(bytes); }

    // Whether a line of that port is open now.
    bool isOpen(const QString& name) const;

private:
    friend class RecordingSerialLine;
    struct State {
        RecordingDelay* delay = nullptr;
        std::vector<std::pair<size_t, QString>> events;  // waits recorded before it, event
        std::map<QString, QString> openFailures;
        QString writeFailure;
        int lineChangesToFailure = 0;  // 0: none
        QString lineFailure;
        std::deque<QByteArray> replies;
        std::map<QString, bool> open;

        void record(const QString& event);
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// A line of RecordingSerialPorts; it records into its ports' timeline and may outlive them.
class RecordingSerialLine final : public SerialLine {
public:
    RecordingSerialLine(const QString& name, std::shared_ptr<RecordingSerialPorts::State> state);
    ~RecordingSerialLine() override { closeOnDestruction(); }

protected:
    SerialStatus changeDtr(bool on) override;
    SerialStatus changeRts(bool on) override;
    SerialStatus writeBytes(const QByteArray& bytes) override;
    SerialStatus readBytes(QByteArray& data, qsizetype maxBytes,
                           std::chrono::milliseconds timeout) override;
    void release() override;

private:
    SerialStatus changeLine(const char* line, bool on);

    std::shared_ptr<RecordingSerialPorts::State> m_state;
};
