#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {

struct Table;

// Rows of a shipped-rows file: a header line of column names, then one row per line, fields
// separated by tabs, with "\\", "\t" and "\n" standing for a backslash, tab and line break.
struct RowSet {
    QStringList columns;
    std::vector<QStringList> rows;
};
std::optional<RowSet> parseRows(const QByteArray& utf8, QString* error = nullptr);

// Inserts the rows shipped for a table (its `shippedRows` resource) in one statement each.
bool insertShippedRows(QSqlDatabase& database, const Table& table, QString* error);

// The rows of the table's `keyedRows` resource whose key no row of the table holds; an empty
// set when the table has no keyed rows. Nothing when the table cannot be read.
std::optional<RowSet> missingKeyedRows(QSqlDatabase& database, const Table& table, QString* error);
// Inserts those rows. Run inside the caller's write transaction, so that two programs opening
// the file at once add each row once.
bool insertMissingKeyedRows(QSqlDatabase& database, const Table& table, QString* error);

}  // namespace db
