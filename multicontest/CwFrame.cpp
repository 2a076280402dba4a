/*
 * The CW group box of the main window. It holds eight F2..F9 rows, each with a macro box or
 * caption and a speed-factor label, plus the speed bar, the zero-substitute label and the COM port
 * buttons. m_dotLength comes from the speed bar. A Send multiplies it by the row's factor and
 * hands it to the keyer. The keyer calls back into the bar after each message, which restores the
 * plain length. lblNul cycles the zero substitute through an event filter, and the radio buttons
 * choose the port that portName() reports.
 */
#include "multicontest/CwFrame.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "morse/MemoryFactors.h"
#include "morse/MorseTable.h"
#include "ui/Widgets.h"

namespace quenta {

namespace {

// One row per function key F2..F9, matching kCwMemories.
constexpr int kMemories = 8;
constexpr int kMacroX = 30;
constexpr int kMacroWidth = 116;

// Row i's top is 18 + 22·i. Row 7 sits at 172 and ends at 192, just above Label13 at 196.
int rowY(int i) {
    return 18 + i * 22;
}

}  // namespace

CwFrame::CwFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("CW"), parent),
      m_keyer(ctx, parent, CwKeyer::quenta()),
      m_zero(cwmemory::firstZeroSubstitute().zero) {
    setObjectName(QStringLiteral("frCW"));
    build();
    // m_dotLength starts at 0, so it is set from the bar before any key can send.
    HScroll1_Change();
    // The keyer reads the bar again at the end of every message: a factor lasts one message.
    m_keyer.setSpeedBar([this] {
        HScroll1_Change();
        // The callback returns the length the keyer uses for the next message.
        return m_dotLength;
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, &CwFrame::HScroll1_Change);
    for (int i = 0; i < int(Option1.size()); ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    // QLabel has no click signal, so releases on lblNul are caught in eventFilter.
    lblNul->installEventFilter(this);
}

void CwFrame::build() {
    setFixedSize(206, 306);
    // These are the starting factor texts per row, written with a comma as the decimal sign. Row 0
    // is F2.
    const QString factors[] = {QStringLiteral("0,5"),  QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("0,75"),
                               QStringLiteral("0,75"), QStringLiteral("0,75")};
    for (int i = 0; i < kMemories; ++i) {
        QLabel* key = widgets::makeLabel(this, QStringLiteral("F%1").arg(i + 2),
                                         QStringLiteral("Label25_%1").arg(i));
        key->setGeometry(6, rowY(i) + 2, 22, 18);
        Label25 << key;
        QLabel* factor = widgets::makeLabel(this, factors[i], QStringLiteral("TXTSCOR_%1").arg(i));
        // Factor labels sit right of the macro column, at x = 30 + 116 + 6 = 152.
        factor->setGeometry(kMacroX + kMacroWidth + 6, rowY(i) + 2, 48, 18);
        TXTSCOR << factor;
    }
    auto macro = [this](const char* name, const QString& text, int row) {
        QLineEdit* box = widgets::makeBox(this, QString::fromLatin1(name));
        box->setGeometry(kMacroX, rowY(row), kMacroWidth, 20);
        box->setText(text);
        return box;
    };
    auto caption = [this](const char* name, const QString& text, int row) {
        QLabel* label = widgets::makeLabel(this, text, QString::fromLatin1(name));
        label->setGeometry(kMacroX + 2, rowY(row) + 2, kMacroWidth - 2, 18);
        return label;
    };
    lbltest = macro("lbltest", QStringLiteral("TEST"), 0);
    LblPoz = caption("LblPoz", QStringLiteral("Позывной"), 1);
    txtf4 = macro("txtf4", QStringLiteral("TU"), 2);
    Label29 = caption("Label29", QStringLiteral("Контр.номер"), 3);
    Label30 = caption("Label30", QStringLiteral("Корреспондент"), 4);
    txtf7 = macro("txtf7", QStringLiteral("NR?"), 5);
    txtf8 = macro("txtf8", QStringLiteral("QSO B4"), 6);
    txtf9 = macro("txtf9", QStringLiteral("?"), 7);

    Label13 =
        widgets::makeLabel(this, QStringLiteral("CtrF +  ShiftF -"), QStringLiteral("Label13"));
    Label13->setToolTip(QStringLiteral("Ctr или Alt плюс F2-F9 изм.скорость передачи"));
    Label13->setGeometry(6, 196, 118, 16);
    lblNul =
        widgets::makeLabel(this, cwmemory::firstZeroSubstitute().caption, QStringLiteral("lblNul"));
    lblNul->setGeometry(128, 195, 72, 18);
    QLabel* speed = widgets::makeLabel(this, QStringLiteral("Скорость"), QStringLiteral("Label27"));
    speed->setGeometry(6, 216, 62, 16);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(1, 100);
    HScroll1->setValue(51);
    HScroll1->setGeometry(72, 216, 128, 16);
    QGroupBox* ports = widgets::makeFrame(this, QStringLiteral("   COM  "), QString());
    ports->setGeometry(4, 236, 198, 40);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), ports);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(6 + i * 46, 16, 40, 20);
        Option1 << option;
    }
    // Checking COM1 matches m_port's default of 1, so the buttons and portName() agree before any
    // click.
    Option1[0]->setChecked(true);
    QLabel* lines = widgets::makeLabel(this, QStringLiteral("DTR > Ключ\nRTS > PTT(педаль)"),
                                       QStringLiteral("Label28"));
    QFont small = lines->font();
    // pointSizeF() is -1 when the font size was given in pixels, so the font is scaled only when a
    // point size is known.
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.8);
        lines->setFont(small);
    }
    lines->setGeometry(6, 277, 194, 27);
}

void CwFrame::memoryKey(const quenta::FunctionKey& key, const EntryTexts& entry) {
    using Action = quenta::FunctionKey::Action;
    // Keys with no memory (-1, as for None or OpenQtc) return here before TXTSCOR is indexed.
    if (key.memory < 0 || key.memory >= quenta::kCwMemories)
        return;
    QLabel* factor = TXTSCOR[key.memory];
    switch (key.action) {
        case Action::RaiseFactor:
            factor->setText(cwmemory::raisedFactor(factor->text()));
            return;
        case Action::LowerFactor:
            factor->setText(cwmemory::loweredFactor(factor->text()));
            return;
        case Action::Send:
            // Not rounded: the factor may leave a fraction of an iteration.
            m_dotLength *= cwmemory::factorValue(factor->text());
            m_keyer.send(portName(), memoryText(key.memory, entry), m_dotLength);
            return;
        default:
            return;
    }
}

QString CwFrame::memoryText(int memory, const EntryTexts& entry) const {
    switch (memory) {
        case quenta::kOwnCallMemory:
            return entry.ownCall;
        case quenta::kExchangeMemory:
            // F5 builds its text with the zero substitute that is current when the key is pressed.
            return quenta::exchangeText(entry.rstSent, entry.numberSent, m_zero);
        case quenta::kCallMemory:
            return entry.call;
        default: {
            // Slots 1, 3 and 4 are caption rows answered by the cases above, so their nullptr
            // entries are never read. memoryKey has already kept `memory` within 0..7.
            const QLineEdit* const macros[quenta::kCwMemories] = {lbltest, nullptr, txtf4, nullptr,
                                                                  nullptr, txtf7,   txtf8, txtf9};
            return macros[memory]->text();
        }
    }
}

void CwFrame::HScroll1_Change() {
    m_dotLength = morse::dotLengthForSpeed(HScroll1->value());
}

void CwFrame::lblNul_Click() {
    // The label's current caption is the state; the next substitute is derived from it.
    const cwmemory::ZeroSubstitute next = cwmemory::nextZeroSubstitute(lblNul->text());
    lblNul->setText(next.caption);
    m_zero = next.zero;
}

void CwFrame::Option1_Click(int index) {
    // Button index 0..3 maps to COM1..COM4.
    m_port = index + 1;
}

bool CwFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblNul && event->type() == QEvent::MouseButtonRelease)
        lblNul_Click();
    // The release is not consumed, so the label still gets its normal handling.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace quenta
