#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar of the station log window and its items, with their captions. The window
// connects the items to its procedures.
struct LogMenus {
    // Captions the window's procedures switch between.
    static const QString kStoreByF4;
    static const QString kStoreByEnter;
    static const QString kRecordOff;
    static const QString kRecordOn;
    static const QString kAutoClock;
    static const QString kManualClock;

    // Builds the bar and its items as children of `window`.
    static LogMenus build(QWidget* window);

    QMenuBar* menuBar = nullptr;
    QAction* mnuqsl = nullptr;
    QAction* mnudipl = nullptr;
    QAction* mnudxcc = nullptr;
    QAction* mnubuk = nullptr;
    QMenu* mnucerw = nullptr;
    QAction* mnuexit = nullptr;
    QAction* mnuwwod = nullptr;
    QAction* MNUCW = nullptr;
    QAction* mnurewiz = nullptr;
    QAction* mnucalk = nullptr;
    QAction* mnulist = nullptr;
    QAction* mnuhelp = nullptr;
    QAction* mnulog = nullptr;
    QAction* mnuzaglog = nullptr;
    QAction* cmbawto = nullptr;
    QAction* mnuvur = nullptr;
    QAction* mnuDob = nullptr;
    QMenu* mnuexpo = nullptr;
    QAction* mnuadex = nullptr;
};
