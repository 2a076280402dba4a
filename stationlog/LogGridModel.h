#pragma once

#include <QDate>
#include <utility>
#include <vector>

#include "db/RowTableModel.h"
#include "ui/GridView.h"

// The rows of the station log for the log window's grid: the 19 fields of a QSO under the
// captions the operator knows ("Call", "Date", "UTC", ..., "op").
class LogGridModel : public db::RowTableModel {
    Q_OBJECT
public:
    LogGridModel(QSqlDatabase database, QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static const QStringList& fields();
    static const QStringList& captions();
    // The grid's width of a column, in pixels.
    static int columnWidth(int column);
    // What the cells of a column take: those the entry line fills take what its box takes,
    // the date and time a real date "dd.mm.yy" and time "hh:mm" or "hh:mm:ss", the band and the
    // mode a text of a band or a mode button. The call, the band and the mode, which the entry
    // line never stores empty, are never emptied. Columns without a rule take any printable
    // text.
    static std::vector<std::pair<QString, GridView::CellRule>> cellRules();
    // Gives a grid of station-log QSOs what the log window's grid takes: every typed character
    // upper-cased, and the rules above on the columns it shows.
    static void putCellRules(GridView& grid);
    // The query of the QSOs of a day, whichever way their date is written: tail and values.
    static std::pair<QString, QVariantList> dayQuery(const QDate& day);
};
