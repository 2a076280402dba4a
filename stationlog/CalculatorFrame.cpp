#include "CalculatorFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "LocatorFrame.h"
#include "ui/KeyEvents.h"
#include "ui/Widgets.h"

namespace {

constexpr int kDisplayTypingLimit = 13;

bool isDigitKey(int keyAscii) {
    return keyAscii >= '0' && keyAscii <= '9';
}

void setIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

using widgets::makeBox;
using widgets::makeButton;
using widgets::makeLabel;

}  // namespace

CalculatorFrame::CalculatorFrame(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("Калькулятор"), parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("frkalc"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    buildPosition();
    buildPad();
    m_locator = new LocatorFrame(*this);

    const std::pair<const QHash<int, QPushButton*>*, void (CalculatorFrame::*)(int)> arrays[] = {
        {&cmbnr, &CalculatorFrame::cmbnr_Click},
        {&cmbdej, &CalculatorFrame::cmbdej_Click},
        {&cmbdej1, &CalculatorFrame::cmbdej1_Click},
    };
    for (const auto& [buttons, handler] : arrays) {
        for (auto it = buttons->cbegin(); it != buttons->cend(); ++it)
            connect(it.value(), &QPushButton::clicked, this,
                    [this, handler, i = it.key()] { (this->*handler)(i); });
    }
    connect(cmbsum, &QPushButton::clicked, this, &CalculatorFrame::cmbsum_Click);
    connect(cmbmc, &QPushButton::clicked, this, &CalculatorFrame::cmbmc_Click);

    KeyEvents::of(txtrzK)->onKeyPress([this](int& k) { txtrzK_KeyPress(k); });
    KeyEvents::of(txtMr)->onKeyPress([this](int& k) { txtMr_KeyPress(k); });
    // Typed (or pasted) numbers count as entered ones.
    connect(txtrzK, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_calculator.displayTyped(text); });
    connect(txtMr, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_calculator.memoryTyped(text); });
}

void CalculatorFrame::buildPosition() {
    auto* position = new QGridLayout;
    position->setVerticalSpacing(2);
    TXTSIRG = makeBox(this, QStringLiteral("TXTSIRG"), 40);
    TXTSHIRM = makeBox(this, QStringLiteral("TXTSHIRM"), 48);
    TSHIR = makeBox(this, QStringLiteral("TSHIR"), 25);
    TXTDG = makeBox(this, QStringLiteral("TXTDG"), 40);
    TXTDN = makeBox(this, QStringLiteral("TXTDN"), 48);
    TDOLG = makeBox(this, QStringLiteral("TDOLG"), 25);
    TXTLOK = makeBox(this, QStringLiteral("TXTLOK"), 80);
    TSHIR->setText(QStringLiteral("N"));
    TDOLG->setText(QStringLiteral("E"));
    cmbkoor = makeButton(this, QStringLiteral("Коорд."), QStringLiteral("cmbkoor"));
    cmblok = makeButton(this, QStringLiteral("Локатор"), QStringLiteral("cmblok"));
    position->addWidget(makeLabel(this, QStringLiteral("Широта")), 0, 0);
    position->addWidget(TXTSIRG, 0, 1);
    position->addWidget(TXTSHIRM, 0, 2);
    position->addWidget(TSHIR, 0, 3);
    position->addWidget(makeLabel(this, QStringLiteral("Долгота")), 1, 0);
    position->addWidget(TXTDG, 1, 1);
    position->addWidget(TXTDN, 1, 2);
    position->addWidget(TDOLG, 1, 3);
    position->addWidget(makeLabel(this, QStringLiteral("QTH-Лок.")), 2, 0);
    position->addWidget(TXTLOK, 2, 1, 1, 3);
    position->addWidget(cmbkoor, 3, 0, 1, 2);
    position->addWidget(cmblok, 3, 2, 1, 2);
    // The own position, bound to the own-station row.
    txtGradN = makeBox(this, QStringLiteral("txtGradN"), 40);
    txtMinN = makeBox(this, QStringLiteral("txtMinN"), 48);
    txtShir = makeBox(this, QStringLiteral("txtShir"), 25);
    txtGradE = makeBox(this, QStringLiteral("txtGradE"), 40);
    txtMinE = makeBox(this, QStringLiteral("txtMinE"), 48);
    txtDolg = makeBox(this, QStringLiteral("txtDolg"), 25);
    position->addWidget(txtGradN, 4, 1);
    position->addWidget(txtMinN, 4, 2);
    position->addWidget(txtShir, 4, 3);
    position->addWidget(txtGradE, 5, 1);
    position->addWidget(txtMinE, 5, 2);
    position->addWidget(txtDolg, 5, 3);
    static_cast<QHBoxLayout*>(layout())->addLayout(position);
}

void CalculatorFrame::buildPad() {
    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    txtrzK = makeBox(this, QStringLiteral("txtrzK"));
    txtrzK->setAlignment(Qt::AlignRight);
    txtMr = makeBox(this, QStringLiteral("txtMr"), 70);
    mmr = makeLabel(this, QStringLiteral("MR"), QStringLiteral("mmr"));
    pad->addWidget(txtrzK, 0, 0, 1, 4);
    pad->addWidget(mmr, 0, 4);
    pad->addWidget(txtMr, 0, 5);
    auto key = [this](QHash<int, QPushButton*>& array, const char* name, int index,
                      const QString& caption) {
        QPushButton* b =
            makeButton(this, caption, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
        b->setFixedWidth(40);
        array.insert(index, b);
        return b;
    };
    for (int digit = 0; digit <= 9; ++digit)
        key(cmbnr, "cmbnr", digit, QString::number(digit));
    key(cmbnr, "cmbnr", 10, QStringLiteral(","));
    const QString operators[] = {QStringLiteral("/"), QStringLiteral("*"), QStringLiteral("-"),
                                 QStringLiteral("+")};
    for (int i = 0; i < 4; ++i)
        key(cmbdej, "cmbdej", i, operators[i]);
    key(cmbdej, "cmbdej", 17, QStringLiteral("C"));
    key(cmbdej1, "cmbdej1", 0, QStringLiteral("кор"));
    key(cmbdej1, "cmbdej1", 7, QStringLiteral("M+"));
    key(cmbdej1, "cmbdej1", 8, QStringLiteral("M-"));
    key(cmbdej1, "cmbdej1", 9, QStringLiteral("+/-"));
    key(cmbdej1, "cmbdej1", 11, QStringLiteral("00>0"));
    cmbsum = makeButton(this, QStringLiteral("="), QStringLiteral("cmbsum"));
    cmbmc = makeButton(this, QStringLiteral("MC"), QStringLiteral("cmbmc"));
    for (QPushButton* b : {cmbsum, cmbmc})
        b->setFixedWidth(40);
    // Keypad rows as on a pocket calculator.
    const std::pair<QPushButton*, std::pair<int, int>> places[] = {
        {cmbnr[7], {1, 0}},   {cmbnr[8], {1, 1}},    {cmbnr[9], {1, 2}},   {cmbdej[0], {1, 3}},
        {cmbdej1[0], {1, 4}}, {cmbmc, {1, 5}},       {cmbnr[4], {2, 0}},   {cmbnr[5], {2, 1}},
        {cmbnr[6], {2, 2}},   {cmbdej[1], {2, 3}},   {cmbdej1[7], {2, 4}}, {cmbdej1[8], {2, 5}},
        {cmbnr[1], {3, 0}},   {cmbnr[2], {3, 1}},    {cmbnr[3], {3, 2}},   {cmbdej[2], {3, 3}},
        {cmbdej1[9], {3, 4}}, {cmbdej1[11], {3, 5}}, {cmbnr[0], {4, 0}},   {cmbnr[10], {4, 1}},
        {cmbdej[17], {4, 2}}, {cmbdej[3], {4, 3}},   {cmbsum, {4, 4}},
    };
    for (const auto& [button, at] : places)
        pad->addWidget(button, at.first, at.second);
    static_cast<QHBoxLayout*>(layout())->addLayout(pad);
}

void CalculatorFrame::mnucalk_Click() {
    if (isHidden()) {
        show();
        raise();
        m_calculator.start();
        showBoxes();
    } else {
        hide();
    }
}

void CalculatorFrame::cmbnr_Click(int Index) {
    m_calculator.digitKey(Index == 10 ? QChar(u',') : QChar(u'0' + Index));
    showBoxes();
}

void CalculatorFrame::cmbdej_Click(int Index) {
    static const QString operators = QStringLiteral("/*-+");
    if (Index >= 0 && Index < operators.size())
        m_calculator.operatorKey(operators.at(Index));
    else
        m_calculator.clearKey();
    showBoxes();
}

void CalculatorFrame::cmbsum_Click() {
    m_calculator.equalsKey();
    showBoxes();
}

void CalculatorFrame::cmbdej1_Click(int Index) {
    using F = Calculator::Function;
    switch (Index) {
        case 0:
            m_calculator.functionKey(F::SquareRoot);
            break;
        case 7:
            m_calculator.functionKey(F::MemoryAdd);
            break;
        case 8:
            m_calculator.functionKey(F::MemorySubtract);
            break;
        case 9:
            m_calculator.functionKey(F::Negate);
            break;
        case 11:
            m_calculator.functionKey(F::DeleteLast);
            break;
        default:
            return;
    }
    showBoxes();
}

void CalculatorFrame::cmbmc_Click() {
    m_calculator.memoryClear();
    showBoxes();
}

void CalculatorFrame::txtrzK_KeyPress(int& KeyAscii) {
    if (!isDigitKey(KeyAscii) || txtrzK->text().size() > kDisplayTypingLimit)
        KeyAscii = 0;
}

void CalculatorFrame::txtMr_KeyPress(int& KeyAscii) {
    if (!isDigitKey(KeyAscii))
        KeyAscii = 0;
}

void CalculatorFrame::showBoxes() {
    setIfChanged(txtrzK, m_calculator.display());
    setIfChanged(txtMr, m_calculator.memory());
}
