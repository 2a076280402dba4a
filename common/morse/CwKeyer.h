#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <memory>

class QWidget;
class SerialLine;
struct AppContext;
struct SerialStatus;

// The software CW keyer: sends a text as Morse on a serial port, DTR keying the transmitter
// and RTS switching it to transmit for the whole message. The window hands it the port name
// ("COM1".."COM4"), the text and the dot length (iterations of the old wait loop, see
// morse::dotLengthForSpeed). Elements are timed through the context's Delay: a dot is 1 dot
// length on and 1 off, a dash 3 on and 1 off, a character ends after 3 of silence, words
// are 7 apart. The port is open only while a message is sent.
//
// Like the old keyer it blocks the window while it keys, and lets waiting input run at the
// end of a message with RTS still on; a send asked for then is queued and keyed right after
// it on the same open port, before RTS goes low.
//
// On any error of the port (busy, missing, a line or write that fails) the line drops DTR and
// RTS and closes before the error message is shown; what was queued is dropped.
class CwKeyer {
public:
    // What differs between the programs' keyers.
    struct Style {
        int endDots = 4;                 // silence after the last element, RTS still on
        int inputPasses = 500;           // times waiting input is let run at the end
        bool rtsOffBeforeInput = false;  // RTS drops before input runs, not after
        bool engineErrorText = false;  // the error number and text instead of "Порт занят"
        bool speedBarAfterError = false;  // the speed bar's dot length is read after an error too
    };
    static Style morvane() { return {}; }
    static Style korvan() { return {2, 1, true, true, true}; }
    static Style quenta() { return {4, 500, false, false, true}; }

    enum class Result { Sent, Queued, Failed };

    // Error messages are shown over dialogParent.
    CwKeyer(AppContext& ctx, QWidget* dialogParent, Style style = morvane());
    // A line still open (the window closed during a message's end) is dropped and closed.
    ~CwKeyer();
    CwKeyer(const CwKeyer&) = delete;
    CwKeyer& operator=(const CwKeyer&) = delete;

    // The dot length the speed bar gives now. The keyer reads it at the end of each message,
    // before the closing silence: the speed bar's rule of the program (and the place where a
    // per-message speed factor is undone). Without it the message's own dot length is used.
    void setSpeedBar(std::function<double()> dotLength) { m_speedBar = std::move(dotLength); }

    // Sent: keyed to the end (with whatever was queued meanwhile). Queued: a message is being
    // sent; this one follows it. Failed: the port failed; the message was shown.
    Result send(const QString& port, const QString& text, double dotLength);
    bool isSending() const { return m_sending; }

private:
    struct Message {
        QString port;
        QString text;
        double dotLength;
    };

    void wait(double dots, double dotLength);
    SerialStatus endLine();  // RTS off and close
    Result fail(const SerialStatus& status);

    AppContext& m_ctx;
    QWidget* m_parent;
    Style m_style;
    std::function<double()> m_speedBar;
    std::unique_ptr<SerialLine> m_line;
    std::deque<Message> m_queue;
    bool m_sending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
