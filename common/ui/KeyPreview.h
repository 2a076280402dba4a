#pragma once

#include <functional>

class QWidget;

// The key preview of a window: the window sees every key of its controls before the control
// that has the focus does, in the old key model of KeyEvents (a character's cp1251 code on key
// press, the virtual key code and shift state on key release). One filter on the application
// serves every window that asks for it, so windows never stack filters of their own.
namespace keypreview {

// `press` sees the characters typed into the window's boxes, as a KeyPress handler does
// (KeyEvents::typedCode), and may change the code or set it to 0 to drop the key. A character
// typed into a grid's cell editor is the cell's: Enter there commits the cell, and `press` never
// sees it. Releases that repeat are not seen.
using Press = std::function<void(int& keyAscii)>;
using Release = std::function<void(int& keyCode, int shift)>;
// Every key going down, keys without text (F-keys, arrows) and keys in a cell editor included;
// true keeps the key from the focused control.
using Down = std::function<bool(int keyCode, int shift)>;

// Turns key preview on for `window` until it is destroyed. Any handler may be empty.
void enable(QWidget* window, Press press, Release release, Down down = {});

}  // namespace keypreview
