#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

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

}  // namespace qslblank
