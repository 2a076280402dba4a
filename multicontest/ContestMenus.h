#pragma once

#include <QVector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace quenta {

// The menu bar of Quenta's main window with its items and captions, in their order. The window
// connects the items to its procedures.
struct ContestMenus {
    // Builds the bar and its items as children of `window`, the bar across its top.
    static ContestMenus build(QWidget* window);

    QMenuBar* menuBar = nullptr;
    QMenu* cmbadd1 = nullptr;
    QMenu* mnudal = nullptr;
    // The contest items in the order of contestItems(), each named after its handler.
    QVector<QAction*> contests;
    QAction* mnupol = nullptr;
    QAction* cmbotchet = nullptr;
    QAction* cmbvur = nullptr;
    QAction* mnudxcc = nullptr;
    QMenu* mnuserw = nullptr;
    QAction* mnuawto = nullptr;
    QAction* mnumzone = nullptr;
    QAction* mnumdxcc = nullptr;
    QAction* mnudelet = nullptr;
    QAction* mnuQTC = nullptr;
    QAction* mnuprow = nullptr;
    QAction* mnuwindos = nullptr;
    QAction* MNUCW = nullptr;
    QAction* mnuCAT = nullptr;
    QAction* CMBEXIT = nullptr;
};

}  // namespace quenta
