#pragma once

#include "morse/CwKeyer.h"

#include <QObject>
#include <QString>

class frmlog;
class QLineEdit;

// The CW keyer frame `FRCW` of the station log window: the seven macro boxes sent by their
// function keys, keyboard sending from `TXklaw`, the speed bar, the port option buttons and the
// menu item `MNUCW`. The macro box `txtf2` shows and edits the own callsign.
class CwFrame : public QObject {
public:
    explicit CwFrame(frmlog& window);

    void MNUCW_Click();
    // The speed bar's value becomes the dot length.
    void HScroll2_Scroll();
    void Option_Click(int port);  // 1..4
    void TXklaw_KeyPress(int& KeyAscii);
    // The window's key release: F1, F2, F3, F7, F8, F9 and F11 send their macro while the frame
    // is shown.
    void Form_KeyUp(int KeyCode);
    // Sends the text to send.
    void morse();

private:
    // The port that keys: the selected option button (activating the window keeps it).
    QString port() const { return QStringLiteral("COM%1").arg(m_port); }

    frmlog& m_window;
    CwKeyer m_keyer;
    int m_port = 1;
    int m_dotLength;
    QString m_textToSend;
};
