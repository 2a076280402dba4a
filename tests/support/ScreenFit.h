#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

// Checks that a window fits the smallest screen the suite is used on, 1024x768, with what a
// window manager puts around it, and that it stays still while parts of it show and hide.
namespace screenfit {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
// Room left for a title bar and a border on every side.
inline constexpr int kTitleBar = 30;
inline constexpr int kBorder = 4;
inline constexpr int kMaxWidth = kScreenWidth - 2 * kBorder;
inline constexpr int kMaxHeight = kScreenHeight - kTitleBar - 2 * kBorder;

// A list of controls of any kinds.
template <class... W>
QList<QWidget*> controls(W*... w) {
    return {static_cast<QWidget*>(w)...};
}

// The window a case opened, as its own type.
template <class T>
T* as(QWidget* window) {
    return static_cast<T*>(window);
}

// A window to check: how it is opened, the controls that must not move (its entry line and
// grids), and the parts of it that show and hide while it is open.
struct WindowCase {
    QString name;
    std::function<QWidget*()> open;
    std::function<QList<QWidget*>(QWidget*)> still = [](QWidget*) { return QList<QWidget*>(); };
    std::function<QList<QWidget*>(QWidget*)> shown = [](QWidget*) { return QList<QWidget*>(); };
};

// The window as shown, and the smallest size its layout allows, leave room for a title bar and
// borders; every visible control lies inside it.
void expectFits(QWidget* window);

// No visible label is narrower than its text or lies over another visible control of `area`.
void expectNoLabelOverlaps(QWidget* area);

// Shows each part of `shown` in turn and hides it again: the window keeps its size and the
// controls of `still` keep their place and size.
void expectStill(QWidget* window, const QList<QWidget*>& still, const QList<QWidget*>& shown);

// All three checks on every window of the table.
void expectAllFit(const std::vector<WindowCase>& windows);

}  // namespace screenfit
