#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// The old three-step key model on top of Qt's key events:
//  - KeyDown/KeyUp get the old virtual key codes (F1 = 112 ... F12 = 123, Up = 38, Down = 40,
//    Enter = 13) and the shift state (1 Shift, 2 Ctrl, 4 Alt); auto-repeated releases are ignored
//    so that a held key acts once. A KeyDown handler that sets the code to 0 swallows the key.
//  - KeyPress sees only keys that type a character (typedCode): its code is the character's
//    cp1251 code (Cyrillic А..я are 192..255), or the control code 1..26 of Backspace, Tab, Enter
//    and the Ctrl+letter keys, or Escape's 27. A handler may change the code (the new character
//    is typed instead) or set it to 0 (the key is dropped). Delete types nothing, whatever text
//    the platform gives it (X11: "\x7f"): it goes to the box as a key and deletes there, and no
//    handler ever sees it, least of all as its key code 46, which is the full stop's.
// The old virtual key codes that KeyDown/KeyUp handlers compare with.
namespace vk {
constexpr int Enter = 13;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;
}  // namespace vk

class KeyEvents : public QObject {
    Q_OBJECT
public:
    using PressHandler = std::function<void(int& keyAscii)>;
    using KeyHandler = std::function<void(int& keyCode, int shift)>;

    // The hook of a widget, installed on first use.
    static KeyEvents* of(QWidget* widget);

    void onKeyPress(PressHandler handler) { m_press.push_back(std::move(handler)); }
    void onKeyDown(KeyHandler handler) { m_down.push_back(std::move(handler)); }
    void onKeyUp(KeyHandler handler) { m_up.push_back(std::move(handler)); }

    static int virtualKeyCode(const QKeyEvent& event);
    // The code a key press hands to KeyPress handlers, here and in a window's key preview: the
    // cp1251 code of the character the key types, or 0 when it types none (no text, Delete, a
    // control character other than 1..26 and Escape).
    static int typedCode(const QKeyEvent& event);
    static int shiftState(const QKeyEvent& event);
    // cp1251 code of a character; a character cp1251 lacks gives 63 ("?").
    static int asciiOf(QChar ch);
    static QChar charOf(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyEvents(QWidget* widget);

    QWidget* m_widget;
    bool m_resending = false;
    std::vector<PressHandler> m_press;
    std::vector<KeyHandler> m_down;
    std::vector<KeyHandler> m_up;
};
