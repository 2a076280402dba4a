#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class ColumnType { Text, Integer };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
};

struct Table {
    QString name;
    std::vector<Column> columns;   // in the order the grids and records list them; `id` is implicit
    std::vector<QStringList> indexes;  // each entry: the columns of one index
    // Resource path of the rows a newly created table gets (":/data/<file>.<table>.tsv"), or empty.
    QString shippedRows;
};

struct DatabaseFile {
    QString fileName;  // as the programs name it, e.g. "dbdxcc1.mdb"
    std::vector<Table> tables;
};

// Every database file of the suite with its tables and columns.
const std::vector<DatabaseFile>& schema();

// The file of that name (case-insensitive), or nullptr.
const DatabaseFile* findFile(const QString& fileName);

}  // namespace db
