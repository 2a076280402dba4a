#pragma once

#include <QDate>
#include <memory>
#include <utility>
#include <vector>

#include "KeyboardMap.h"
#include "StationTables.h"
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
    // How keys typed in the wrong layout are taken, as the entry line's boxes take them: the
    // keyboard map, and the prefix table whose entity prefix of a call makes QTH and name
    // Cyrillic or Latin (none: Latin).
    struct CellTyping {
        KeyboardMap keyMap;
        std::shared_ptr<station::PrefixTable> prefixes;
    };
    // The keyboard map and the prefix table of the program folder's files.
    static CellTyping cellTyping(const QString& programDir);

    // What the cells of a column take: those the entry line fills take what its box takes,
    // typed as there (call, "QSL via" and op as the call box, QTH and name in the layout the
    // entity prefix of the call the row shows asks for as the editor opens), the date and time a
    // real date "dd.mm.yy" and time "hh:mm" or "hh:mm:ss", the band and the mode a text of a
    // band or a mode button. The call, the band and the mode, which the entry line never stores
    // empty, are never emptied. Columns without a rule take any printable text.
    static std::vector<std::pair<QString, GridView::CellRule>> cellRules(const CellTyping& typing);
    // Gives a grid of station-log QSOs what the log window's grid takes: every typed character
    // upper-cased, and the rules above on the columns it shows.
    static void putCellRules(GridView& grid, const CellTyping& typing);
    // The query of the QSOs of a day, whichever way their date is written: tail and values.
    static std::pair<QString, QVariantList> dayQuery(const QDate& day);
};
