#pragma once

#include <QString>
#include <functional>

#include "QslBlank.h"

class CaptionedRows;
class Dialogs;
class GridView;
class QWidget;

// Copying a logged QSO from a window's log grid into the print blank: the part the QSL bureau
// and the award application share.
namespace blankcopy {

struct LogColumns {
    int call;
    int band;
    int date;
    int time;
    int report;  // the report the card or application shows
};

// The row of the log grid that a double click copies: the current row when it holds a logged
// QSO (not the line for a new one), after a QSO typed into the grid has been stored; -1 when
// there is none.
int pickedRow(GridView& grid, CaptionedRows& rows);

// The blank row of grid row `row`: call, band, date, time and report. A missing time is asked
// for, and the answer is stored in the log row as if typed into its cell; a contest report asks
// whether it was CW (599) or SSB (59). `mode` receives the mode the report implies.
qslblank::Row fromLogRow(QWidget* parent, Dialogs& dialogs, CaptionedRows& rows, int row,
                         const LogColumns& columns, QString* mode = nullptr);

}  // namespace blankcopy
