#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One worksheet of an Excel workbook (.xls) read as text rows, in place of the database
// engine's Excel driver: column 1 is `f1`, column 2 `f2`, and so on. Cells become the texts the
// log keeps: numbers in decimal with a decimal comma, dates "dd.mm.yy", times "hh:mm", empty
// cells "".
namespace excel {

// The most rows and columns a worksheet of an .xls workbook has (BIFF8; older versions have
// fewer). A sheet that claims more is damaged.
constexpr unsigned int kMaxRows = 65536;
constexpr unsigned int kMaxColumns = 256;

// The rows of the worksheet `sheetName` (exact name) of the workbook at `path`, every row as
// wide as the sheet. Nothing when the file cannot be read, has no such sheet or claims a sheet
// larger than the format allows; then `error` says why. FreeXL itself may crash on a damaged
// file: the programs read workbooks through readSheetApart (SheetReader.h).
std::optional<std::vector<QStringList>> readSheet(const QString& path, const QString& sheetName,
                                                  QString* error);

// The same rows handed to `take` one by one as they are read, until it returns false; false
// when the workbook cannot be read (then `error` says why) or `take` stopped the reading.
bool forEachRow(const QString& path, const QString& sheetName,
                const std::function<bool(const QStringList&)>& take, QString* error);

}  // namespace excel
