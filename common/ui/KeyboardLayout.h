#pragma once

// Switching the system keyboard layout between Russian and Latin typing. Linux has no portable
// way to do it; the keyboard map of the logbook still produces the right characters.
class KeyboardLayout {
public:
    enum class Layout { Russian, Latin };
    virtual ~KeyboardLayout() = default;
    virtual void activate(Layout layout) = 0;
};

class NoKeyboardLayout final : public KeyboardLayout {
public:
    void activate(Layout) override {}
};
