#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>

#include "serial/SerialLine.h"

class Dialogs;
class QWidget;

// The CAT link to the FT-1000MP on its own serial port (COM2 unless chosen otherwise). Every
// transfer opens the port with 4800 baud, 8 data bits, no parity, 2 stop bits and no
// handshake, writes and closes it again. The link works only while `isOn` says so (the radio
// frame is shown); otherwise blocks are still built but nothing is sent or shown.
class Ft1000Cat {
public:
    static constexpr std::chrono::milliseconds kReplyWindow{1000};
    static constexpr std::chrono::milliseconds kReplySilence{50};

    Ft1000Cat(SerialPorts& ports, Dialogs& dialogs, QWidget* dialogParent,
              std::function<bool()> isOn);

    static SerialSettings lineSettings() { return {4800, SerialParity::None, 8, 2}; }

    // Option button `index` (0..3) chooses COM1..COM4; the next transfer uses it.
    void Option3_Click(int index);
    QString portName() const { return QStringLiteral("COM%1").arg(m_port); }

    // Writes the pending block. Asked for while a status read has the port, the block is
    // written right after the read instead.
    void FT1000CAT();
    // Asks the radio for its status and sets the read frequency from the reply (emptied
    // first). The reply is collected for up to about a second, until 16 bytes have come or
    // the line has been silent for 50 ms after the first byte; window events other than input
    // run meanwhile. A reply that carries no frequency is reported as no answer.
    void FT1000CATin();
    // The default frequency, the mode and the filter of the band (0..5) for the mode caption
    // ("CW" or "SSB"), as three transfers; any other caption sends nothing. A transfer that
    // fails is shown and ends the preset: the blocks after it are not sent.
    void CWSSBm(int bandIndex, const QString& modeCaption);

    // Five bytes, written as they stand.
    QByteArray pendingBlock;
    // Decimal digits in units of 10 Hz, or empty.
    QString readFrequency;

private:
    // Opens the port; a failure is shown and gives null.
    std::unique_ptr<SerialLine> openLine();
    // FT1000CAT; false when the port failed (the message was shown).
    bool transfer();
    bool write(const QByteArray& block);
    void showError(const SerialStatus& status);

    SerialPorts& m_ports;
    Dialogs& m_dialogs;
    QWidget* m_parent;
    std::function<bool()> m_isOn;
    int m_port = 2;
    bool m_reading = false;
    std::deque<QByteArray> m_afterRead;
};
