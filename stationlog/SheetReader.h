#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ui/ChildMode.h"

// Workbooks are read in a child process, the same executable started with kReadArgument: FreeXL
// crashes on some damaged files, and a crash there must end only the child. The child hands the
// rows back on its standard output, one line each, cells escaped.
namespace excel {

constexpr char kReadArgument[] = "--read-xls";

// The rows of the worksheet `sheetName` of the workbook at `path`, read by a child process; a
// row ends at its last filled cell (the cells after it are empty). Nothing when the workbook
// cannot be read, or the child crashes, runs past its time or memory or answers what is not an
// answer; then `error` names the file and says why. Nothing with an empty `error` when the
// operator cancelled the reading.
std::optional<std::vector<QStringList>> readSheetApart(const QString& path,
                                                       const QString& sheetName, QString* error,
                                                       const childmode::Limits& limits = {});

// The child's answer: the rows, or the reason they cannot be read.
struct SheetAnswer {
    std::vector<QStringList> rows;
    QString error;
};
QByteArray encodeAnswerStart();
QByteArray encodeRow(const QStringList& cells);
QByteArray encodeAnswerEnd(qint64 rows);
QByteArray encodeError(const QString& text);
// Nothing when `output` is not a whole answer in this form.
std::optional<SheetAnswer> decodeAnswer(const QByteArray& output);

}  // namespace excel
