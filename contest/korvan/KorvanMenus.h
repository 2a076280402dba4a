#pragma once

#include <QVector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar of Korvan's main window and its items, with their captions. The window connects
// the items to its procedures.
struct KorvanMenus {
    // Builds the bar and its items as children of `window`, the bar across its top.
    static KorvanMenus build(QWidget* window);

    QMenuBar* menuBar = nullptr;
    QMenu* mnukal = nullptr;
    QVector<QAction*> months;  // mnujan .. mnudec
    QAction* mnurez = nullptr;
    QAction* mnuvur = nullptr;
    QAction* mnuOtch = nullptr;
    QAction* mnuDxcc = nullptr;
    QMenu* mnuser = nullptr;
    QAction* mnucw = nullptr;
    QAction* mnuruch = nullptr;
    QAction* mnuUslo = nullptr;
    QAction* mnunrqso = nullptr;
    QAction* mnuper = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuimp = nullptr;
    QAction* mnubez = nullptr;
    QAction* mnuCat = nullptr;
    QAction* mnunaz = nullptr;
    QAction* mnuex = nullptr;
};
