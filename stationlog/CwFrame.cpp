#include "stationlog/CwFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>

#include "morse/MorseTable.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

const QString kCwMode = QStringLiteral("CW");

}  // namespace

CwFrame::CwFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(parent), m_keyer(ctx, this), m_dotLength(morse::startDotLength) {
    setObjectName(QStringLiteral("FRCW"));
    build();
    // The keyer reads the bar again at the end of every message.
    m_keyer.setSpeedBar([this] {
        HScroll2_Scroll();
        return double(m_dotLength);
    });
    // Any change of the bar sets the speed, not only dragging its thumb: the next message
    // goes at the speed the bar shows.
    connect(HScroll2, &QScrollBar::valueChanged, this, &CwFrame::HScroll2_Scroll);
    int n = 1;
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        connect(option, &QRadioButton::clicked, this, [this, n] { Option_Click(n); });
        ++n;
    }
    KeyEvents::of(TXklaw)->onKeyPress([this](int& k) { TXklaw_KeyPress(k); });
    // `txtf2` edits the own callsign: a paste there keeps no control character, and the call
    // handed on is the box's text once mended.
    keyfilter::keepTyped(txtf2, {}, 0, false);
    connect(txtf2, &QLineEdit::textEdited, this, [this] { emit ownCallEdited(txtf2->text()); });
}

void CwFrame::build() {
    using widgets::makeBox;
    using widgets::makeLabel;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    const std::pair<QLineEdit**, const char*> boxes[] = {
        {&txtf1, "txtf1"}, {&txtf2, "txtf2"}, {&txtf3, "txtf3"},   {&TXTF7, "TXTF7"},
        {&TXTF8, "TXTF8"}, {&TXTF9, "TXTF9"}, {&TXTF11, "TXTF11"}, {&TXklaw, "TXklaw"},
    };
    // The boxes take the width the frame's place leaves them.
    for (const auto& [member, name] : boxes)
        *member = makeBox(this, QString::fromLatin1(name));
    txtf1->setText(QStringLiteral("cq cq de"));
    txtf3->setText(QStringLiteral("PSE K"));
    TXTF7->setText(QStringLiteral("my qth moscow"));
    TXTF8->setText(QStringLiteral("my name is Velmo"));
    TXTF9->setText(QStringLiteral("vy73 best dx gb"));
    TXTF11->setText(QStringLiteral("корресп."));
    const std::pair<QString, QLineEdit*> macros[] = {
        {QStringLiteral("F1"), txtf1},   {QStringLiteral("F2"), txtf2},
        {QStringLiteral("F3"), txtf3},   {QStringLiteral("F7"), TXTF7},
        {QStringLiteral("F8"), TXTF8},   {QStringLiteral("F9"), TXTF9},
        {QStringLiteral("F11"), TXTF11},
    };
    int row = 0;
    for (const auto& [caption, box] : macros) {
        grid->addWidget(makeLabel(this, caption), row, 0);
        grid->addWidget(box, row, 1, 1, 2);
        ++row;
    }
    // The typing box keeps its place while hidden: F12 shows it without moving the rest.
    QSizePolicy keep = TXklaw->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    TXklaw->setSizePolicy(keep);
    TXklaw->hide();
    grid->addWidget(makeLabel(this, QStringLiteral("F12")), row, 0);
    grid->addWidget(makeLabel(this, QStringLiteral("TX с клавиатуры")), row, 1, 1, 2);
    grid->addWidget(TXklaw, ++row, 1, 1, 2);
    HScroll2 = new QScrollBar(Qt::Horizontal, this);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(1, 100);
    HScroll2->setValue(50);
    grid->addWidget(makeLabel(this, QStringLiteral("Скорость")), ++row, 0);
    grid->addWidget(HScroll2, row, 1, 1, 2);
    // Two rows of two: one row of four is wider than the frame's place.
    auto* ports = new QGridLayout;
    Option1 = new QRadioButton(QStringLiteral("Com1"), this);
    Option2 = new QRadioButton(QStringLiteral("Com2"), this);
    Option3 = new QRadioButton(QStringLiteral("Com3"), this);
    Option4 = new QRadioButton(QStringLiteral("Com4"), this);
    int n = 0;
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        option->setObjectName(QStringLiteral("Option%1").arg(n + 1));
        ports->addWidget(option, n / 2, n % 2);
        ++n;
    }
    Option1->setChecked(true);
    grid->addLayout(ports, ++row, 0, 1, 3);
}

void CwFrame::setOwnCall(const QString& call) {
    if (txtf2->text() != call)
        txtf2->setText(call);
}

void CwFrame::MNUCW_Click(const QString& modeText, const QString& ownCall) {
    if (isHidden() && modeText == kCwMode) {
        show();
        raise();
        txtf2->setText(ownCall);
    } else {
        hide();
    }
}

void CwFrame::HScroll2_Scroll() {
    m_dotLength = morse::dotLengthForSpeed(HScroll2->value());
}

void CwFrame::Option_Click(int port) {
    m_port = port;
    emit callBoxWanted();
}

void CwFrame::TXklaw_KeyPress(int& KeyAscii) {
    // The character is sent and stays in the box.
    m_textToSend = QString(KeyEvents::charOf(KeyAscii));
    morse();
}

void CwFrame::Form_KeyUp(int KeyCode) {
    if (isHidden())
        return;
    if (KeyCode == vk::F12) {
        if (TXklaw->isHidden()) {
            TXklaw->show();
            TXklaw->setFocus();
        } else {
            TXklaw->clear();
            TXklaw->hide();
            emit callBoxWanted();
        }
        return;
    }
    QLineEdit* macro = nullptr;
    switch (KeyCode) {
        case vk::F1:
            macro = txtf1;
            break;
        case vk::F2:
            macro = txtf2;
            break;
        case vk::F3:
            macro = txtf3;
            break;
        case vk::F7:
            macro = TXTF7;
            break;
        case vk::F8:
            macro = TXTF8;
            break;
        case vk::F9:
            macro = TXTF9;
            break;
        case vk::F11:
            macro = TXTF11;
            break;
        default:
            return;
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
