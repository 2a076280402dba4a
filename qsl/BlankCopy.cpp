/*
 * Copies a logged QSO from a window's log grid into a print-blank row. pickedRow chooses the grid
 * row and first stores any pending edit. fromLogRow then reads the call, band, date, time and
 * report cells. It asks the operator for a missing time, writes that answer back into the log row,
 * and lets qslrules turn the time and the report into blank values.
 */
#include "BlankCopy.h"

#include "CaptionedRows.h"
#include "QslRules.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"

namespace blankcopy {

int pickedRow(GridView& grid, CaptionedRows& rows) {
    const QModelIndex current = grid.currentIndex();
    // No current cell, or the blank new-row line (row number at or past dataRows), gives -1.
    if (!current.isValid() || current.row() >= rows.dataRows())
        return -1;
    // Stored before the row number is returned, so that fromLogRow reads what was typed.
    grid.submitPending();
    return current.row();
}

qslblank::Row fromLogRow(QWidget* parent, Dialogs& dialogs, CaptionedRows& rows, int row,
                         const LogColumns& columns, QString* mode) {
    const auto cell = [&](int column) { return rows.text(row, column); };
    qslblank::Row blank;
    blank.call = cell(columns.call);
    blank.band = cell(columns.band);
    blank.date = cell(columns.date);
    QString time = cell(columns.time);
    // An empty answer changes nothing in the log, and the blank's time is then built from the
    // empty text.
    if (time.isEmpty()) {
        time = dialogs.input(parent, QStringLiteral("Введите время !!! "),
                             QStringLiteral("Нет времени связи"));
        // The answer is an edit of the logged QSO, as if typed into its cell.
        if (!time.isEmpty()) {
            rows.setData(rows.index(row, columns.time), time, Qt::EditRole);
            rows.submitRow(row);
        }
    }
    blank.time = qslrules::blankTime(time);
    const qslrules::ReportAndMode report =
        qslrules::blankReport(cell(columns.report), [parent, &dialogs] {
            return dialogs.message(parent, QStringLiteral("Если 599 жми OK ,иначе RST=59"),
                                   QStringLiteral("RST из контеста !!!"),
                                   Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
        });
    blank.report = report.report;
    // `mode` may be null when the caller does not need the mode.
    if (mode)
        *mode = report.mode;
    return blank;
}

}  // namespace blankcopy
