#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "adif/AdifRecord.h"

// Writes QSOs as ADIF files: one file, or blocks of a fixed number of QSOs, each block a file of
// its own with the header line.
struct sqlite3;
struct sqlite3_stmt;

namespace adif {

// QSOs handed to the writer one at a time.
class QsoSource {
public:
    virtual ~QsoSource() = default;
    // The next QSO; false at the end or on an error (then error() tells which).
    virtual bool next(Qso& qso) = 0;
    virtual QString error() const { return {}; }
};

// The rows of a query that names the columns ccall, rsts, rstr, ps1, bband, ddate and ttime (the
// station log and the contest log both have them), run on SQLite's own statement: an export reads
// a hundred thousand rows, and the Qt layer would cost more than the reading.
class QueryQsoSource : public QsoSource {
public:
    // `values` are bound to the "?" of `sql` in order, as texts.
    QueryQsoSource(const QSqlDatabase& database, const QString& sql, const QVariantList& values);
    ~QueryQsoSource() override;
    QueryQsoSource(const QueryQsoSource&) = delete;
    QueryQsoSource& operator=(const QueryQsoSource&) = delete;

    bool next(Qso& qso) override;
    QString error() const override { return m_error; }

private:
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    std::vector<QByteArray> m_values;  // kept while the statement reads them
    int m_columns[7] = {};
    QString m_error;
};

struct WriteOptions {
    // The file of block n (0, 1, ...). Required.
    std::function<QString(int block)> fileOfBlock;
    // QSOs per file; 0 writes every QSO into the file of block 0.
    int blockSize = 0;
    // Rewrites reports and modes as the station log exports them (normaliseStationQso), in the
    // file only.
    bool normaliseStation = false;
    // Without any QSO: true writes block 0 with the header alone, false writes no file.
    bool fileWhenEmpty = true;
    // Called now and then with the number of QSOs written so far.
    std::function<void(qint64 written)> progress;
};

struct WriteResult {
    qint64 written = 0;  // QSOs in the files that were put in place
    QStringList files;   // the files put in place, block 0 first
    // Why the export failed; empty when every QSO was written. `fileError` tells a file that
    // could not be created, written or put in place from a source that could not be read.
    QString error;
    bool fileError = false;
    bool ok() const { return error.isEmpty(); }
};

// Writes every QSO of `source`, all or nothing: each block goes into a temporary file beside
// its own, and only when every block is complete do they replace the files of their names,
// block 0 first. After an error, or when the program dies, the old files are still whole.
// Blocks numbered after the last one written that an earlier, longer export left are removed.
WriteResult write(QsoSource& source, const WriteOptions& options);

// The files that write() puts in place or removes for `qsos` QSOs, block 0 first: a caller
// that must not lose a file learns them before anything is written.
QStringList filesOfExport(const WriteOptions& options, qint64 qsos);

// The period export's name of block n: block 0 is `path` itself, block n puts "n_" before the
// file name, so every block's name ends as the first one's ("/logs/RA3ABC", "/logs/1_RA3ABC").
QString numberedBlockPath(const QString& path, int block);

}  // namespace adif
