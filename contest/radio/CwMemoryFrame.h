#pragma once

#include <QGroupBox>
#include <QVector>

#include "morse/CwKeyer.h"

struct AppContext;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The CW frame `frCW` of Korvan's main window: the macro boxes `txtCWtext` 0..7 sent by F2 to
// F9 with their speed factors `TXTSCOR`, the speed bar, the zero substitute and the keying
// port. The window keeps boxes 1, 3 and 4 filled and hands its function keys to
// Form_KeyDown; the keyer keys DTR and holds RTS on the chosen port while a message goes.
class CwMemoryFrame : public QGroupBox {
    Q_OBJECT
public:
    CwMemoryFrame(AppContext& ctx, QWidget* parent);

    // Sets box `index` unless it already holds the text.
    void setMemory(int index, const QString& text);

    // F2..F9 with the shift state (1 Shift, 2 Ctrl, 4 Alt): Ctrl raises and Shift lowers the
    // key's factor, no modifier sends its memory (F5 the exchange built from the entry row's
    // sent fields). False for every other key.
    bool Form_KeyDown(int keyCode, int shift, const QString& sentFirst, const QString& sentSecond);
    void HScroll1_Change();
    void lblNul_Click();
    void Option2_Click(int index);
    // Shows the frame when hidden, hides it when shown.
    void mnucw_Click();

    qint64 dotLength() const { return m_dotLength; }
    QString zeroSubstitute() const { return m_zero; }
    QString portName() const { return QStringLiteral("COM%1").arg(m_port); }

    QVector<QLineEdit*> txtCWtext;
    QVector<QLabel*> TXTSCOR;
    QLabel* Label13 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* lblNul = nullptr;
    QVector<QRadioButton*> Option2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void morse(const QString& text, qint64 dotLength);

    CwKeyer m_keyer;
    qint64 m_dotLength;
    QString m_zero;
    int m_port = 1;
};
