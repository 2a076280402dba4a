#pragma once

#include <QString>
#include <optional>

// The four-function calculator of the station log window, with one memory. It works on the
// texts of its display and memory box; the window shows them and hands back what the operator
// types into them. Operators chain from left to right without precedence ("2 + 3 * 4 =" is 20).
//
// The number the operator last entered (by keys, by typing, or by changing the display with
// "+/-", "кор" or "00>0") is the operand of the next operator or "="; a display that merely
// shows a result is no operand, so pressing one operator after another only replaces it.
// Numbers are written with a decimal comma in the shortest form ("2,5", "12", "-3").
class Calculator {
public:
    enum class Function { SquareRoot, MemoryAdd, MemorySubtract, Negate, DeleteLast };

    // Starts afresh: display and pending operator empty; the memory stays.
    void start();

    // The digit keys "0".."9" and the comma key ",".
    void digitKey(QChar key);
    // The operator keys "/", "*", "-", "+".
    void operatorKey(QChar op);
    void clearKey();
    void equalsKey();
    void functionKey(Function function);
    void memoryClear();

    // What the operator typed or pasted into the boxes.
    void displayTyped(const QString& text);
    void memoryTyped(const QString& text);

    const QString& display() const { return m_display; }
    const QString& memory() const { return m_memory; }

    // A result in the display's form: decimal comma, up to 15 significant digits, "1E+20".
    static QString format(double value);
    // The number of a display or memory text (comma or dot); an empty text is none.
    static std::optional<double> number(const QString& text);

private:
    std::optional<double> operand() const;
    // An operator applied; nothing when it has no result (division by 0, overflow).
    static std::optional<double> apply(QChar op, double left, double right);

    QString m_display;
    QString m_memory;
    // "" while a number is entered, the operator pressed, "xx" after "=".
    QString m_lastKey;
    // The operator still to apply, or none.
    QChar m_pending;
    // The first operand or running result; none before the first operand (0 is a value).
    std::optional<double> m_accumulator;
    // The display holds a number entered since the last operator.
    bool m_entered = false;
};
