/*
 * Checks that each window of the contest logger fits the small screen and stays still by handing
 * screenfit::expectAllFit a list of window cases. Each case names a window and gives a function
 * that opens it as the active window. For KorvanNew and frRez, two more functions pick controls
 * out of the opened window by casting it back to its class. The other windows are checked with the
 * open function alone.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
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

class KorvanWindowsFitTest : public ProgramFolderTest {};

// Every window of the contest logger, with the frames and lists that show and hide in it.
TEST_F(KorvanWindowsFitTest, EveryWindowOfTheContestLoggerFitsTheSmallScreenAndStaysStill) {
    using screenfit::as;
    using screenfit::controls;
    const std::vector<screenfit::WindowCase> windows = {
        {"KorvanNew",
         [&] {
             KorvanNew* w = showActive<KorvanNew>();
             // A stopped Timer1 fires no timeouts, so it cannot change the main window while that
             // window is measured.
             w->Timer1->stop();
             return w;
         },
         [](QWidget* w) {
             KorvanNew* k = as<KorvanNew>(w);
             return controls(k->entry().txtWwod[0], k->entry().txtWwod[8], k->DBGrid1, k->DBList1);
         },
         [](QWidget* w) {
             KorvanNew* k = as<KorvanNew>(w);
             return controls(k->conditions, k->frCAT, k->frCW, k->DBList2, k->DBList3,
                             k->entry().txtPowtor);
         }},
        {"otchet", [&] { return showActive<otchet>(); }},
        {"frRez", [&] { return showActive<frRez>(); },
         [](QWidget* w) {
             frRez* r = as<frRez>(w);
             return controls(r->Text1, r->DBList1, r->DBCombo1);
         },
         [](QWidget* w) {
             frRez* r = as<frRez>(w);
             return controls(r->frRezDob, r->conditionsLabel, r->Text2, r->Text3);
         }},
        {"frmNazwanieWwod", [&] { return showActive<frmNazwanieWwod>(); }},
        {"frmimp", [&] { return showActive<frmimp>(); }},
    };
    // Runs every case in the list; one call covers all five windows.
    screenfit::expectAllFit(windows);
}

}  // namespace
