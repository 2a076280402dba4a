#pragma once

#include <QGroupBox>
#include <QString>

#include "morse/CwKeyer.h"

struct AppContext;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The CW keyer frame `FRCW` of the station log window: the seven macro boxes sent by their
// function keys, keyboard sending from `TXklaw`, the speed bar and the port option buttons.
// The macro box `txtf2` shows and edits the own callsign.
class CwFrame : public QGroupBox {
    Q_OBJECT
public:
    CwFrame(AppContext& ctx, QWidget* parent);

    // Shows the frame when it is hidden and the mode is CW (`txtf2` gets the own callsign),
    // else hides it.
    void MNUCW_Click(const QString& modeText, const QString& ownCall);
    // The speed bar's value becomes the dot length.
    void HScroll2_Scroll();
    void Option_Click(int port);  // 1..4
    void TXklaw_KeyPress(int& KeyAscii);
    // The window's key release: F1, F2, F3, F7, F8, F9 and F11 send their macro and F12 shows or
    // empties and hides the typing box, while the frame is shown.
    void Form_KeyUp(int KeyCode);
    // Sends the text to send.
    void morse();
    // The own callsign as the own-station row holds it.
    void setOwnCall(const QString& call);

    QLineEdit* txtf1 = nullptr;
    QLineEdit* txtf2 = nullptr;
    QLineEdit* txtf3 = nullptr;
    QLineEdit* TXTF7 = nullptr;
    QLineEdit* TXTF8 = nullptr;
    QLineEdit* TXTF9 = nullptr;
    QLineEdit* TXTF11 = nullptr;
    QLineEdit* TXklaw = nullptr;
    QScrollBar* HScroll2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;

signals:
    // The own callsign was edited in `txtf2`.
    void ownCallEdited(const QString& call);
    // The operator goes back to the call box.
    void callBoxWanted();

private:
    void build();
    // The port that keys: the selected option button (activating the window keeps it).
    QString port() const { return QStringLiteral("COM%1").arg(m_port); }

    CwKeyer m_keyer;
    int m_port = 1;
    int m_dotLength;
    QString m_textToSend;
};
