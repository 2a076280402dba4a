/*
 * Opens each window of the logbook and passes them all to `screenfit::expectAllFit`, which checks
 * that they fit a small screen and stay still. Each `WindowCase` gives a name and a function that
 * opens the window. For some windows it also gives one or two functions that take the opened
 * window as a plain `QWidget`, cast it back with `screenfit::as`, and collect controls through
 * `screenfit::controls`. Windows with no extra lists are given by name and opener only.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>

#include "Fdob.h"
#include "LogWindow.h"
#include "ProgramFolder.h"
#include "QSLburo.h"
#include "ScreenFit.h"
#include "dxcc1.h"
#include "frmDIPLOM.h"
#include "frmExpo.h"
#include "frmcalbuk.h"
#include "frmdipin.h"
#include "frmhelplog.h"
#include "rusdx.h"
#include "ui/GridView.h"

namespace {

// An empty subclass, so these tests run on the folder prepared by `ProgramFolderTest`.
class WindowsFitTest : public ProgramFolderTest {};

// Every window of the logbook, with the frames and lists that show and hide in it.
TEST_F(WindowsFitTest, EveryWindowOfTheLogbookFitsTheSmallScreenAndStaysStill) {
    using screenfit::as;
    using screenfit::WindowCase;
    const std::vector<WindowCase> windows = {
        {"frmlog", [&] { return openLogWindow(forms); },
         [](QWidget* w) {
             // For the log window, the call entry box and the log grid.
             return screenfit::controls(as<frmlog>(w)->entry().txtcall, as<frmlog>(w)->DBGrid2);
         },
         [](QWidget* w) {
             frmlog* log = as<frmlog>(w);
             // The log window's frames, taken from `frames()`, together with `TXklaw` inside the
             // `FRCW` frame.
             return screenfit::controls(log->frames().FMod, log->frames().FRCW,
                                        log->frames().framgor, log->frames().frmbuk,
                                        log->frames().frkalc, log->frames().periodFrame,
                                        log->frames().FRCW->TXklaw);
         }},
        {"Fdob", [&] { return showActive<Fdob>(); }},
        {"frmExpo", [&] { return showActive<frmExpo>(); }},
        {"QSLburo", [&] { return showActive<QSLburo>(); },
         [](QWidget* w) {
             QSLburo* b = as<QSLburo>(w);
             // `txtcall1[0]` takes only the first box of that array.
             return screenfit::controls(b->txtnewcall, b->txtserch, b->DBList1, b->DBGrid1,
                                        b->DBGrid2, b->txtcall1[0]);
         },
         [](QWidget* w) {
             QSLburo* b = as<QSLburo>(w);
             return screenfit::controls(b->DBList2, b->DBList3, b->LBLGOR, b->txtstrana);
         }},
        {"frmDIPLOM", [&] { return showActive<frmDIPLOM>(); },
         [](QWidget* w) {
             frmDIPLOM* d = as<frmDIPLOM>(w);
             return screenfit::controls(d->DBList1, d->DBList2, d->TXTDIPTEXT, d->DBList5,
                                        d->DBGrid1, d->DBGrid2);
         },
         [](QWidget* w) {
             frmDIPLOM* d = as<frmDIPLOM>(w);
             return screenfit::controls(d->frWyb, d->DBList6, d->DBList4, d->txtstran1, d->TXTDIPL1,
                                        d->txtpol1);
         }},
        {"frmdipin", [&] { return showActive<frmdipin>(); },
         [](QWidget* w) { return screenfit::controls(as<frmdipin>(w)->DBGrid1); }},
        {"frmcalbuk", [&] { return showActive<frmcalbuk>(); }},
        {"frmhelplog", [&] { return showActive<frmhelplog>(); }},
        {"dxcc1", [&] { return showActive<dxcc1>(); }},
        {"rusdx", [&] { return showActive<rusdx>(); }},
    };
    // Every window in the list is handed over in one call.
    screenfit::expectAllFit(windows);
}

}  // namespace
