#include "CalculatorFrame.h"

#include "frmlog.h"
#include "ui/KeyEvents.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDisplayTypingLimit = 13;

bool isDigitKey(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }

void setIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

}  // namespace

CalculatorFrame::CalculatorFrame(frmlog& window) : QObject(&window), m_window(window) {
    const std::pair<const QHash<int, QPushButton*>*, void (CalculatorFrame::*)(int)> arrays[] = {
        {&window.cmbnr, &CalculatorFrame::cmbnr_Click},
        {&window.cmbdej, &CalculatorFrame::cmbdej_Click},
        {&window.cmbdej1, &CalculatorFrame::cmbdej1_Click},
    };
    for (const auto& [buttons, handler] : arrays) {
        for (auto it = buttons->cbegin(); it != buttons->cend(); ++it)
            connect(it.value(), &QPushButton::clicked, this,
                    [this, handler, i = it.key()] { (this->*handler)(i); });
    }
    connect(window.cmbsum, &QPushButton::clicked, this, &CalculatorFrame::cmbsum_Click);
    connect(window.cmbmc, &QPushButton::clicked, this, &CalculatorFrame::cmbmc_Click);
    connect(window.mnucalk, &QAction::triggered, this, &CalculatorFrame::mnucalk_Click);

    KeyEvents::of(window.txtrzK)->onKeyPress([this](int& k) { txtrzK_KeyPress(k); });
    KeyEvents::of(window.txtMr)->onKeyPress([this](int& k) { txtMr_KeyPress(k); });
    // Typed (or pasted) numbers count as entered ones.
    connect(window.txtrzK, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_calculator.displayTyped(text); });
    connect(window.txtMr, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_calculator.memoryTyped(text); });
}

void CalculatorFrame::mnucalk_Click() {
    if (m_window.frkalc->isHidden()) {
        m_window.frkalc->show();
        m_calculator.start();
        showBoxes();
    } else {
        m_window.frkalc->hide();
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
    case 0: m_calculator.functionKey(F::SquareRoot); break;
    case 7: m_calculator.functionKey(F::MemoryAdd); break;
    case 8: m_calculator.functionKey(F::MemorySubtract); break;
    case 9: m_calculator.functionKey(F::Negate); break;
    case 11: m_calculator.functionKey(F::DeleteLast); break;
    default: return;
    }
    showBoxes();
}

void CalculatorFrame::cmbmc_Click() {
    m_calculator.memoryClear();
    showBoxes();
}

void CalculatorFrame::txtrzK_KeyPress(int& KeyAscii) {
    if (!isDigitKey(KeyAscii) || m_window.txtrzK->text().size() > kDisplayTypingLimit)
        KeyAscii = 0;
}

void CalculatorFrame::txtMr_KeyPress(int& KeyAscii) {
    if (!isDigitKey(KeyAscii))
        KeyAscii = 0;
}

void CalculatorFrame::showBoxes() {
    setIfChanged(m_window.txtrzK, m_calculator.display());
    setIfChanged(m_window.txtMr, m_calculator.memory());
}
