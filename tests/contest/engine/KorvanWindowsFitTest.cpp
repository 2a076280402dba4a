/*
 * Shows every window of the contest logger through the forms registry and hands each one to
 * screenfit::expectAllFit. Each window case carries a name, a function that shows the window, and,
 * for KorvanNew and frRez, two functions that pick out lists of its controls. The comment on the
 * test says the second list holds the frames and lists that show and hide.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "ConditionsPanel.h"
#include "CwMemoryFrame.h"
#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "RadioFrame.h"
#include "ScreenFit.h"
#include "frRez.h"
#include "frmNazwanieWwod.h"
#include "frmimp.h"
#include "otchet.h"

namespace {

// show() opens the window through the registry and waits until it is active before it is measured.
class KorvanWindowsFitTest : public ProgramFolderTest {
protected:
    template <class T>
    QWidget* show() {
        T* w = forms.show<T>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

// An unchecked cast, so the caller must pass a widget of type T, as each case's own show<T>()
// does.
template <class T>
T* as(QWidget* w) {
    return static_cast<T*>(w);
}

// Every window of the contest logger, with the frames and lists that show and hide in it.
TEST_F(KorvanWindowsFitTest, EveryWindowOfTheContestLoggerFitsTheSmallScreenAndStaysStill) {
    using screenfit::controls;
    const std::vector<screenfit::WindowCase> windows = {
        {"KorvanNew",
         [&] {
             QWidget* w = show<KorvanNew>();
             // The clock timer is stopped so that no tick changes the main window while it is
             // checked.
             as<KorvanNew>(w)->Timer1->stop();
             return w;
         },
         [](QWidget* w) {
             KorvanNew* k = as<KorvanNew>(w);
             return controls(k->txtWwod[0], k->txtWwod[8], k->DBGrid1, k->DBList1);
         },
         [](QWidget* w) {
             KorvanNew* k = as<KorvanNew>(w);
             return controls(k->conditions, k->frCAT, k->frCW, k->DBList2, k->DBList3,
                             k->txtPowtor);
         }},
        {"otchet", [&] { return show<otchet>(); }},
        {"frRez", [&] { return show<frRez>(); },
         [](QWidget* w) {
             frRez* r = as<frRez>(w);
             return controls(r->Text1, r->DBList1, r->DBCombo1);
         },
         [](QWidget* w) {
             frRez* r = as<frRez>(w);
             return controls(r->frRezDob, r->conditionsLabel, r->Text2, r->Text3);
         }},
        {"frmNazwanieWwod", [&] { return show<frmNazwanieWwod>(); }},
        {"frmimp", [&] { return show<frmimp>(); }},
    };
    screenfit::expectAllFit(windows);
}

}  // namespace
