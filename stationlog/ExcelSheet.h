#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One worksheet of an Excel workbook (.xls) read as text rows, in place of the database
// engine's Excel driver: column 1 is `f1`, column 2 `f2`, and so on. Cells become the texts the
// log keeps: numbers in decimal with a decimal comma, dates "dd.mm.yy", times "hh:mm", empty
// cells "".
namespace excel {

// The rows of the worksheet `sheetName` (exact name) of the workbook at `path`, every row as
// wide as the sheet. Nothing when the file cannot be read or has no such sheet; then `error`
// says why.
std::optional<std::vector<QStringList>> readSheet(const QString& path, const QString& sheetName,
                                                  QString* error);

}  // namespace excel
