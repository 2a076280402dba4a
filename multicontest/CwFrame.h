#pragma once

#include <QGroupBox>
#include <QVector>

#include "CwMemoryKeys.h"
#include "morse/CwKeyer.h"

struct AppContext;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace quenta {

// The CW frame `frCW` of Quenta's main window: the rows of the function keys F2 to F9 with
// their macros and speed factors, the speed bar, the zero substitute and the keying port.
// The window hands it the function keys; the keyer keys DTR and holds RTS on the chosen port
// while a message goes, and the window waits for it.
class CwFrame : public QGroupBox {
public:
    CwFrame(AppContext& ctx, QWidget* parent);

    // The texts of the window that F3, F5 and F6 send.
    struct EntryTexts {
        QString ownCall;     // F3
        QString call;        // F6
        QString rstSent;     // F5, the report
        QString numberSent;  // F5, the number
    };
    // A factor step or a memory sent at its factor (for that message only); other keys are
    // not the frame's.
    void memoryKey(const quenta::FunctionKey& key, const EntryTexts& entry);
    void HScroll1_Change();
    void lblNul_Click();
    void Option1_Click(int index);

    // Iterations of the old wait loop; a factor may leave a fraction for one message.
    double dotLength() const { return m_dotLength; }
    QString zeroSubstitute() const { return m_zero; }
    QString portName() const { return QStringLiteral("COM%1").arg(m_port); }

    QVector<QLabel*> Label25;  // "F2" .. "F9"
    QLineEdit* lbltest = nullptr;
    QLabel* LblPoz = nullptr;
    QLineEdit* txtf4 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLineEdit* txtf7 = nullptr;
    QLineEdit* txtf8 = nullptr;
    QLineEdit* txtf9 = nullptr;
    QVector<QLabel*> TXTSCOR;
    QLabel* Label13 = nullptr;
    QLabel* lblNul = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QVector<QRadioButton*> Option1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QString memoryText(int memory, const EntryTexts& entry) const;

    CwKeyer m_keyer;
    double m_dotLength = 0;
    QString m_zero;
    int m_port = 1;
};

}  // namespace quenta
