#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "LogGridModel.h"

class GridView;

// The print blank `tbllogTEMP` of dbiaru.mdb as the QSL bureau uses it: the QSOs whose cards
// are printed next.
namespace qslblank {

struct Row {
    QString call;
    QString date;
    QString time;
    QString band;
    QString report;
    QString mode;   // stored in `mult`
    QString route;  // stored in `CONTR`
};

bool append(QSqlDatabase log, const Row& row, QString* error);

// Removes every row of the blank, whichever window wrote it.
bool clear(QSqlDatabase log, QString* error);

// Writes `mark` into `QSLO` of the logged QSO of each blank row (same band and call, the same
// day read as a date; the first such QSO in table order), then empties the blank, all in one
// transaction. A row that matches no QSO, or whose date is not a date, marks nothing. Returns
// the number of QSOs marked.
std::optional<int> markSent(QSqlDatabase log, const QString& mark, QString* error);

// Gives a grid of the blank the log grid's rules, its typing included, on the columns that hold
// what they hold in the log (call, date, time, band, reports). The others mean other things in the
// blank (the QSL route or the country in `CONTR`, remarks) and keep what is typed, as typed.
void putCellRules(GridView& grid, const LogGridModel::CellTyping& typing);

}  // namespace qslblank
