#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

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

class WindowsFitTest : public ProgramFolderTest {
protected:
    template <class T>
    QWidget* show() {
        T* w = forms.show<T>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

template <class T>
T* as(QWidget* w) {
    return static_cast<T*>(w);
}

// Every window of the logbook, with the frames and lists that show and hide in it.
TEST_F(WindowsFitTest, EveryWindowOfTheLogbookFitsTheSmallScreenAndStaysStill) {
    using screenfit::WindowCase;
    const std::vector<WindowCase> windows = {
        {"frmlog", [&] { return openLogWindow(forms); },
         [](QWidget* w) {
             return screenfit::controls(as<frmlog>(w)->txtcall, as<frmlog>(w)->DBGrid2);
         },
         [](QWidget* w) {
             frmlog* log = as<frmlog>(w);
             return screenfit::controls(log->FMod, log->FRCW, log->framgor, log->frmbuk,
                                        log->frkalc, log->periodFrame, log->FRCW->TXklaw);
         }},
        {"Fdob", [&] { return show<Fdob>(); }},
        {"frmExpo", [&] { return show<frmExpo>(); }},
        {"QSLburo", [&] { return show<QSLburo>(); },
         [](QWidget* w) {
             QSLburo* b = as<QSLburo>(w);
             return screenfit::controls(b->txtnewcall, b->txtserch, b->DBList1, b->DBGrid1,
                                        b->DBGrid2, b->txtcall1[0]);
         },
         [](QWidget* w) {
             QSLburo* b = as<QSLburo>(w);
             return screenfit::controls(b->DBList2, b->DBList3, b->LBLGOR, b->txtstrana);
         }},
        {"frmDIPLOM", [&] { return show<frmDIPLOM>(); },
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
        {"frmdipin", [&] { return show<frmdipin>(); },
         [](QWidget* w) { return screenfit::controls(as<frmdipin>(w)->DBGrid1); }},
        {"frmcalbuk", [&] { return show<frmcalbuk>(); }},
        {"frmhelplog", [&] { return show<frmhelplog>(); }},
        {"dxcc1", [&] { return show<dxcc1>(); }},
        {"rusdx", [&] { return show<rusdx>(); }},
    };
    screenfit::expectAllFit(windows);
}

}  // namespace
