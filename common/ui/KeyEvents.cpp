/*
 * Runs handlers on a widget's key events through an event filter. Key-down handlers get a virtual
 * key code and a shift mask, key-press handlers get the typed character's code (ASCII, or cp1251
 * above 127), and key-up handlers get the code again on release. A handler swallows a key by
 * setting its code to 0, or replaces a typed character, which is then sent to the widget as a new
 * key event. Each widget has one such object as a direct child, which of() finds again.
 */
#include "ui/KeyEvents.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "text/TextFile.h"

// Parented to the widget, so the filter lives as long as the widget does, and it acts on that
// widget's events only.
KeyEvents::KeyEvents(QWidget* widget) : QObject(widget), m_widget(widget) {
    widget->installEventFilter(this);
}

// Only direct children are searched, so a child widget's filter is never reused here, and repeated
// calls on one widget share its handlers.
KeyEvents* KeyEvents::of(QWidget* widget) {
    if (auto* existing = widget->findChild<KeyEvents*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeyEvents(widget);
}

int KeyEvents::virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    // F1..F24 keep their order from vk::F1, so F3 gives vk::F1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::F1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;  // same codes as ASCII digits
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // same codes as ASCII capitals
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Enter;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

// Shift is 1, Ctrl 2 and Alt 4, combined: Ctrl+Shift gives 3.
int KeyEvents::shiftState(const QKeyEvent& event) {
    int s = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (event.modifiers() & Qt::ControlModifier)
        s |= 2;
    if (event.modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}

int KeyEvents::typedCode(const QKeyEvent& event) {
    const QString text = event.text();
    // Delete is never a typed character, whatever text its event carries.
    if (text.isEmpty() || event.key() == Qt::Key_Delete)
        return 0;
    const QChar ch = text.at(0);
    const char16_t code = ch.unicode();
    // Ctrl with a letter and Escape keep their codes, among them Backspace 8, Tab 9 and CR 13.
    if ((code >= 1 && code <= 26) || code == 27)
        return code;
    // The other control characters (NUL, 28..31, DEL, the C1 codes) are no typed character.
    if (ch.category() == QChar::Other_Control)
        return 0;
    return asciiOf(ch);
}

int KeyEvents::asciiOf(QChar ch) {
    if (ch.unicode() < 128)
        return ch.unicode();
    // When encoding gives no byte, the key becomes 63, a question mark.
    const QByteArray b = textfile::encode(QString(ch), textfile::Codepage::Cp1251);
    return b.isEmpty() ? 63 : static_cast<unsigned char>(b.at(0));
}

QChar KeyEvents::charOf(int keyAscii) {
    if (keyAscii < 128)
        return QChar(keyAscii);
    // The reverse of asciiOf for codes 128..255; a byte that decodes to nothing gives '?'.
    const QString s =
        textfile::decode(QByteArray(1, static_cast<char>(keyAscii)), textfile::Codepage::Cp1251);
    return s.isEmpty() ? QChar('?') : s.at(0);
}

// The key of a replacement event, for a widget that reads key() rather than text().
static Qt::Key keyForControlCode(int code) {
    switch (code) {
        case 8:
            return Qt::Key_Backspace;
        case 9:
            return Qt::Key_Tab;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        default:
            return Qt::Key_unknown;
    }
}

bool KeyEvents::eventFilter(QObject* watched, QEvent* event) {
    // While a replacement is being sent, it passes untouched, so the handlers never run on their
    // own output.
    if (watched != m_widget || m_resending)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = virtualKeyCode(*ke);
        const int shift = shiftState(*ke);
        // A handler swallows a key by setting its code to 0; a key without a code of its own (a
        // full stop) is not swallowed for having none.
        const int pressed = code;
        // Handlers run in order; the first that zeroes a real code swallows the event, and the
        // rest do not see it.
        for (auto& h : m_down) {
            h(code, shift);
            if (code == 0 && pressed != 0)
                return true;
        }
        const int typed = typedCode(*ke);
        // Press handlers see only keys that type something; when there are none, the event goes on
        // unchanged.
        if (typed == 0 || m_press.empty())
            return false;
        // Alt with a letter is a menu key, never a typed character.
        if (ke->modifiers() & Qt::AltModifier)
            return true;
        int ascii = typed;
        for (auto& h : m_press) {
            h(ascii);
            if (ascii == 0)
                return true;
        }
        if (ascii == typed)
            return false;
        // The handler typed another character: deliver that one instead.
        const QChar ch = charOf(ascii);
        // Codes up to 26 get their control key, the rest go as text alone, and the replacement
        // carries no modifiers.
        const Qt::Key key = ascii <= 26 ? keyForControlCode(ascii) : Qt::Key_unknown;
        QKeyEvent replaced(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once, so the guard is cleared before the original event is
        // swallowed.
        m_resending = true;
        QCoreApplication::sendEvent(m_widget, &replaced);
        m_resending = false;
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Auto-repeated releases are skipped, and a release is never swallowed.
        if (ke->isAutoRepeat() || m_up.empty())
            return false;
        int code = virtualKeyCode(*ke);
        const int shift = shiftState(*ke);
        for (auto& h : m_up)
            h(code, shift);
        return false;
    }
    return false;
}
