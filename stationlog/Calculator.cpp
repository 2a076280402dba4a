#include "Calculator.h"

#include <cmath>

#include "text/VbText.h"

namespace {

const QString kAfterEquals = QStringLiteral("xx");

}  // namespace

void Calculator::start() {
    m_display.clear();
    m_lastKey.clear();
    m_pending = QChar();
    m_accumulator.reset();
    m_entered = false;
}

void Calculator::digitKey(QChar key) {
    if (!m_lastKey.isEmpty())
        m_display.clear();  // a new number begins
    // One comma to a number, however the number was made.
    if (key != u',' || !m_display.contains(u','))
        m_display += key;
    if (m_display.startsWith(u','))
        m_display.prepend(u'0');
    m_lastKey.clear();
    m_entered = true;
}

void Calculator::operatorKey(QChar op) {
    if (!m_accumulator) {
        // The first operand: the number entered, or the result still shown after "=".
        m_accumulator = number(m_display);
        m_display.clear();
    } else if (const auto right = operand()) {
        const QChar pending = m_pending.isNull() ? op : m_pending;
        if (const auto result = apply(pending, *m_accumulator, *right)) {
            m_accumulator = *result;
            m_display = format(*result);
        }
    }
    m_pending = op;
    m_lastKey = op;
    m_entered = false;
}

void Calculator::clearKey() {
    start();
}

void Calculator::equalsKey() {
    double result = 0;
    if (!m_pending.isNull()) {
        if (const auto r = apply(m_pending, m_accumulator.value_or(0), operand().value_or(0)))
            result = *r;
    }
    m_display = format(result);
    m_accumulator.reset();
    m_pending = QChar();
    m_lastKey = kAfterEquals;
    m_entered = false;
}

void Calculator::functionKey(Function function) {
    if (function == Function::DeleteLast) {
        if (!m_display.isEmpty()) {
            m_display.chop(1);
            m_entered = true;
        }
        return;
    }
    if (m_display.isEmpty() || m_display == QStringLiteral("0"))
        return;
    const auto shown = number(m_display);
    if (!shown)
        return;  // pasted text that is no number
    switch (function) {
        case Function::Negate:
            m_display = format(-*shown);
            m_entered = true;
            break;
        case Function::SquareRoot:
            if (*shown >= 0) {
                m_display = format(std::sqrt(*shown));
                m_entered = true;
            }
            break;
        case Function::MemoryAdd:
            if (const auto memory = number(m_memory))
                m_memory = format(*memory + *shown);
            else
                m_memory = m_display;
            break;
        case Function::MemorySubtract:
            m_memory = format(number(m_memory).value_or(0) - *shown);
            break;
        case Function::DeleteLast:
            break;
    }
}

void Calculator::memoryClear() {
    m_memory.clear();
}

void Calculator::displayTyped(const QString& text) {
    m_display = text;
    m_lastKey.clear();
    m_entered = true;
}

void Calculator::memoryTyped(const QString& text) {
    m_memory = text;
}

QString Calculator::format(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");  // no "-0"
    QString text = QString::number(value, 'g', 15);
    text.replace(u'e', u'E');
    text.replace(u'.', u',');
    return text;
}

std::optional<double> Calculator::number(const QString& text) {
    return vb::parseNumber(text);
}

std::optional<double> Calculator::operand() const {
    return m_entered ? number(m_display) : std::nullopt;
}

std::optional<double> Calculator::apply(QChar op, double left, double right) {
    double result = 0;
    switch (op.unicode()) {
        case u'/':
            if (right == 0)
                return std::nullopt;
            result = left / right;
            break;
        case u'*':
            result = left * right;
            break;
        case u'+':
            result = left + right;
            break;
        case u'-':
            result = left - right;
            break;
        default:
            return std::nullopt;
    }
    if (!std::isfinite(result))
        return std::nullopt;  // beyond a double: no result, like a division by 0
    return result;
}
