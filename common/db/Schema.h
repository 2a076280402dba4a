#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// The database files of the suite, as the programs name them in their program folder.
namespace files {
inline const QString kStationLog = QStringLiteral("dbiaru.mdb");
inline const QString kParallelLog = QStringLiteral("dblog.mdb");
inline const QString kPrint = QStringLiteral("dbprint.mdb");
inline const QString kNames = QStringLiteral("dbname.mdb");
inline const QString kKeyMap = QStringLiteral("dbcall.mdb");
inline const QString kCallbook = QStringLiteral("dbcalbuk.mdb");
inline const QString kAwards = QStringLiteral("dbdiplom.mdb");
inline const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
inline const QString kRegions = QStringLiteral("dbrusdx.mdb");
inline const QString kContest = QStringLiteral("dbcontest.mdb");
inline const QString kResults = QStringLiteral("dbrezultat.mdb");
inline const QString kHelp = QStringLiteral("dbhelp.mdb");
inline const QString kQrz = QStringLiteral("dbQRZ.mdb");
}  // namespace files

// Tables of the parallel store: the pending rows in the station log, the copied keys in the
// parallel log.
inline const QString kPendingParallelTable = QStringLiteral("tblparallel");
inline const QString kCopiedParallelTable = QStringLiteral("tblcopied");

// The columns of the station QSO record, in the order of TBLLOG1.
const QStringList& stationQsoColumns();
// The columns that name a QSO in a message, in the station log and the contest log alike:
// callsign, band, date, time.
const QStringList& qsoNameColumns();

enum class ColumnType { Text, Integer };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
};

struct Table {
    QString name;
    std::vector<Column> columns;  // in the order the grids and records list them; `id` is implicit
    std::vector<QStringList> indexes;  // each entry: the columns of one index
    // Resource path of the rows a newly created table gets (":/data/<file>.<table>.tsv"), or empty.
    QString shippedRows;
    // Rows that also an existing table gets, each one when no row of the table holds its value
    // of `keyColumn` (compared without regard to case); rows present are never changed.
    struct KeyedRows {
        QString resource;  // as `shippedRows`
        QString keyColumn;
    };
    KeyedRows keyedRows{};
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
