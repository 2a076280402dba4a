/*
 * Builds the CW group box and sends a memory through CwKeyer when the window passes it a function
 * key. The speed bar sets m_dotLength, and each send scales that by the factor label of the
 * pressed key. Clicks on lblNul reach lblNul_Click through the event filter and cycle m_zero
 * together with the label caption. The COM option buttons set m_port, and portName reads it again
 * at every send.
 */
#include "CwMemoryFrame.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "CwMemories.h"
#include "morse/MorseTable.h"
#include "ui/KeyEvents.h"
#include "ui/Widgets.h"

namespace {

// The eight memories for F2..F9; this sizes txtCWtext and TXTSCOR.
constexpr int kMemories = 8;
// The index is keyCode minus F2, so F2 is 0 and F5 is 3.
constexpr int kExchangeMemory = 3;  // F5

}  // namespace

CwMemoryFrame::CwMemoryFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("CW"), parent),
      m_keyer(ctx, parent, CwKeyer::korvan()),
      m_dotLength(morse::startDotLength),
      m_zero(cwmemory::firstZeroSubstitute().zero) {
    setObjectName(QStringLiteral("frCW"));
    build();
    // This must follow build, because HScroll1 exists only after it. It turns the start value 51
    // into m_dotLength.
    HScroll1_Change();
    // The keyer reads the bar again at the end of every message: a factor lasts one message.
    m_keyer.setSpeedBar([this] {
        HScroll1_Change();
        return double(m_dotLength);
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, &CwMemoryFrame::HScroll1_Change);
    // Option2 is filled by build. Button i becomes port i+1 through Option2_Click.
    for (int i = 0; i < int(Option2.size()); ++i)
        connect(Option2[i], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    // A QLabel has no click signal, so mouse releases on it are caught in eventFilter.
    lblNul->installEventFilter(this);
}

void CwMemoryFrame::build() {
    setFixedSize(146, 315);
    const QString start[] = {QStringLiteral("TEST"),
                             QString(),
                             QStringLiteral("TU"),
                             QStringLiteral("Контр. нр"),
                             QStringLiteral("Корреспондент"),
                             QStringLiteral("NR ?"),
                             QStringLiteral("QSO B4"),
                             QStringLiteral("?")};
    const QString factors[] = {QStringLiteral("0,5"),  QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("0,75"),
                               QStringLiteral("0,75"), QStringLiteral("0,75")};
    for (int i = 0; i < kMemories; ++i) {
        // Rows are 22 px apart from y=18, so the last row (i=7) sits at 172, above Label13 at 194.
        const int y = 18 + i * 22;
        // i+2 names the key: i=0 is F2 and i=7 is F9.
        auto* key = new QLabel(QStringLiteral("F%1").arg(i + 2), this);
        key->setObjectName(QStringLiteral("Label25_%1").arg(i));
        key->setGeometry(6, y + 2, 22, 18);
        QLineEdit* box = widgets::makeBox(this, QStringLiteral("txtCWtext_%1").arg(i), 80);
        box->setText(start[i]);
        box->move(28, y);
        txtCWtext << box;
        QLabel* factor = widgets::makeLabel(this, factors[i], QStringLiteral("TXTSCOR_%1").arg(i));
        factor->setGeometry(110, y + 2, 34, 18);
        TXTSCOR << factor;
    }
    Label13 =
        widgets::makeLabel(this, QStringLiteral("CtrF +  ShiftF -"), QStringLiteral("Label13"));
    Label13->setToolTip(QStringLiteral("Ctr или Alt плюс F2-F9 изм.скорость передачи"));
    Label13->setGeometry(6, 194, 136, 16);
    QLabel* speed = widgets::makeLabel(this, QStringLiteral("Скорость"), QStringLiteral("Label27"));
    speed->setGeometry(6, 212, 60, 16);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(1, 100);
    HScroll1->setValue(51);
    HScroll1->setGeometry(6, 230, 134, 16);
    lblNul =
        widgets::makeLabel(this, cwmemory::firstZeroSubstitute().caption, QStringLiteral("lblNul"));
    lblNul->setGeometry(70, 211, 72, 18);
    QGroupBox* ports =
        widgets::makeFrame(this, QStringLiteral("   COM  "), QStringLiteral("Frame2"));
    ports->setGeometry(4, 250, 138, 40);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), ports);
        option->setObjectName(QStringLiteral("Option2_%1").arg(i));
        option->setGeometry(6 + i * 33, 16, 32, 20);
        Option2 << option;
    }
    // COM1 is checked to match the start value m_port = 1.
    Option2[0]->setChecked(true);
    QLabel* lines = widgets::makeLabel(this, QStringLiteral("DTR > Ключ\nRTS > PTT"),
                                       QStringLiteral("Label28"));
    lines->setGeometry(6, 290, 136, 24);
    QFont small = lines->font();
    // pointSizeF is -1 for a font sized in pixels, so the font only shrinks when it has a point
    // size; 9 pt becomes 7.2 pt.
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.8);
        lines->setFont(small);
    }
}

void CwMemoryFrame::setMemory(int index, const QString& text) {
    // setText moves the cursor to the end and drops the selection, so an unchanged box is left
    // alone.
    if (txtCWtext[index]->text() != text)
        txtCWtext[index]->setText(text);
}

bool CwMemoryFrame::Form_KeyDown(int keyCode, int shift, const QString& sentFirst,
                                 const QString& sentSecond) {
    // A false return lets the window handle every other key itself.
    if (keyCode < vk::F2 || keyCode > vk::F9)
        return false;
    const int memory = keyCode - vk::F2;
    QLabel* factor = TXTSCOR[memory];
    // Any shift state consumes the key without sending. Alt alone (4) or combined states such as 3
    // leave the factor unchanged but still return true.
    if (shift != 0) {
        if (shift == 2)
            factor->setText(cwmemory::raisedFactor(factor->text()));
        else if (shift == 1)
            factor->setText(cwmemory::loweredFactor(factor->text()));
        return true;
    }
    // F5 ignores its box and builds the exchange from the entry row with the current zero
    // substitute.
    const QString text = memory == kExchangeMemory
                             ? cwmemory::exchangeText(sentFirst, sentSecond, m_zero)
                             : txtCWtext[memory]->text();
    // The factor is read from the label text at send time. A non-positive result gives a dot
    // length of 0.
    morse(text, cwmemory::scaledDotLength(m_dotLength, factor->text()));
    return true;
}

void CwMemoryFrame::morse(const QString& text, qint64 dotLength) {
    // The port name is resolved at each send, so an option click applies to the next message.
    m_keyer.send(portName(), text, double(dotLength));
}

void CwMemoryFrame::HScroll1_Change() {
    // This runs on every bar move and also from the keyer at the end of each message.
    m_dotLength = morse::dotLengthForSpeed(HScroll1->value());
}

void CwMemoryFrame::lblNul_Click() {
    // The next substitute is found from the caption shown on the label, so the label and m_zero
    // change together.
    const cwmemory::ZeroSubstitute next = cwmemory::nextZeroSubstitute(lblNul->text());
    lblNul->setText(next.caption);
    m_zero = next.zero;
}

void CwMemoryFrame::Option2_Click(int index) {
    // Buttons 0..3 map to ports 1..4.
    m_port = index + 1;
}

void CwMemoryFrame::mnucw_Click() {
    setVisible(isHidden());
}

bool CwMemoryFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblNul && event->type() == QEvent::MouseButtonRelease)
        lblNul_Click();
    // The event is still passed on, so lblNul keeps its normal handling.
    return QGroupBox::eventFilter(watched, event);
}
