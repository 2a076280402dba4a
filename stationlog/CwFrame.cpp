#include "CwFrame.h"

#include "frmlog.h"
#include "morse/MorseTable.h"
#include "ui/KeyEvents.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

const QString kCwMode = QStringLiteral("CW");

}  // namespace

CwFrame::CwFrame(frmlog& window)
    : QObject(&window), m_window(window), m_keyer(window.context(), &window),
      m_dotLength(morse::startDotLength) {
    // The keyer reads the bar again at the end of every message.
    m_keyer.setSpeedBar([this] {
        HScroll2_Scroll();
        return double(m_dotLength);
    });
    // Any change of the bar sets the speed, not only dragging its thumb: the next message
    // goes at the speed the bar shows.
    connect(window.HScroll2, &QScrollBar::valueChanged, this, &CwFrame::HScroll2_Scroll);
    int n = 1;
    for (QRadioButton* option : {window.Option1, window.Option2, window.Option3, window.Option4}) {
        connect(option, &QRadioButton::clicked, this, [this, n] { Option_Click(n); });
        ++n;
    }
    KeyEvents::of(window.TXklaw)->onKeyPress([this](int& k) { TXklaw_KeyPress(k); });
    connect(window.MNUCW, &QAction::triggered, this, &CwFrame::MNUCW_Click);

    // `txtf2` and the own callsign box show the same field of the own-station row.
    connect(window.txtNcall, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_window.txtf2->text() != text)
            m_window.txtf2->setText(text);
    });
    connect(window.txtf2, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_window.txtNcall->setText(text);
        // Taken like an edit typed into the own callsign box: the tag follows, the row is stored.
        m_window.txtNcall_KeyUp(0, 0);
    });
}

void CwFrame::MNUCW_Click() {
    if (m_window.FRCW->isHidden() && m_window.CMBMOD->text() == kCwMode) {
        m_window.FRCW->show();
        m_window.txtf2->setText(m_window.txtNcall->text());
    } else {
        m_window.FRCW->hide();
    }
}

void CwFrame::HScroll2_Scroll() {
    m_dotLength = morse::dotLengthForSpeed(m_window.HScroll2->value());
}

void CwFrame::Option_Click(int port) {
    m_port = port;
    m_window.txtcall->setFocus();
}

void CwFrame::TXklaw_KeyPress(int& KeyAscii) {
    // The character is sent and stays in the box.
    m_textToSend = QString(KeyEvents::charOf(KeyAscii));
    morse();
}

void CwFrame::Form_KeyUp(int KeyCode) {
    if (m_window.FRCW->isHidden())
        return;
    QLineEdit* macro = nullptr;
    switch (KeyCode) {
    case vk::F1: macro = m_window.txtf1; break;
    case vk::F2: macro = m_window.txtf2; break;
    case vk::F3: macro = m_window.txtf3; break;
    case vk::F7: macro = m_window.TXTF7; break;
    case vk::F8: macro = m_window.TXTF8; break;
    case vk::F9: macro = m_window.TXTF9; break;
    case vk::F11: macro = m_window.TXTF11; break;
    default: return;
    }
    m_textToSend = macro->text();
    morse();
}

void CwFrame::morse() {
    const QPointer<CwFrame> alive(this);
    const CwKeyer::Result result = m_keyer.send(port(), m_textToSend, m_dotLength);
    // A failed message keeps its text; a queued one is emptied by the message it follows.
    if (alive && result == CwKeyer::Result::Sent)
        m_textToSend.clear();
}
