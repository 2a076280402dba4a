// ADIF export and import of Morvane's station log against SQLite's own speed, on a log that
// already holds a million QSOs:
//  - ExportPeriod: the period frame's "ADIF" over a period of 100,000 QSOs (files of 500 QSOs),
//    against SelectPeriod: the same rows read by one prepared SELECT through the bare SQLite API;
//  - ImportFile: the import window's import of one file of those 100,000 QSOs, against
//    SqliteInsert: the same rows inserted by SQLite's own prepared INSERT in one transaction into
//    the same table (same indexes). Imported rows are taken out again between iterations.
//
//   bench_adif [--rows=N] [--qsos=N] [google benchmark options]
//
// --rows: QSOs in the log (1,000,000); --qsos: QSOs of the period (100,000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "AdifImport.h"
#include "BenchOptions.h"
#include "BenchProgram.h"
#include "Frexpo.h"
#include "adif/AdifWriter.h"
#include "db/Database.h"
#include "db/Transaction.h"

namespace {

// main sets these from --rows and --qsos through takeOptions before the Folder is built. With no
// minimum given, each stays at least 1.
int g_rows = 1000000;
int g_qsos = 100000;
// Row i falls on day i / kPerDay after kStart, so 1,000,000 rows cover 2,000 days and a period of
// N days holds N * 500 QSOs.
constexpr int kPerDay = 500;  // QSOs a day in the generated log
const QDate kStart(2000, 1, 1);

// The ten columns follow the order of each importRows array, so column c of a row binds to
// parameter c + 1 in SqliteInsert.
const char kInsertSql[] =
    "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, QTH, NNAME, ps1, PRF) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Reads the sqlite3 pointer that the Qt driver's handle carries, so the bare SQLite calls run on
// the same connection as the Qt queries and see the same rows.
sqlite3* handleOf(const QSqlDatabase& database) {
    return *static_cast<sqlite3* const*>(database.driver()->handle().data());
}

// main builds one Folder before any benchmark runs. A failure while opening, generating or writing
// the file leaves its text in error, and ready() then skips every benchmark.
struct Folder : BenchProgram {
    QSqlDatabase log;
    QDate first;  // the period
    QDate last;
    QString importFile;
    std::vector<std::array<QByteArray, 10>> importRows;  // the file's rows, for the SQLite baseline
    QString error;

    Folder() {
        log = db::open(dir.path(), QStringLiteral("dbiaru.mdb"), &error);
        // If open or generate fails, the constructor returns at once, leaving first, last and the
        // import file unset.
        if (!log.isOpen() || !generate())
            return;
        // A period of g_qsos QSOs in the middle of the log.
        const int periodDays = std::max(1, g_qsos / kPerDay);
        // With 1,000,000 rows and 100,000 QSOs there are 2,000 days and 200 period days, so first
        // is kStart + 900 days and last is first + 199. When the period outgrows the log, max
        // keeps first at kStart.
        first = kStart.addDays(std::max(0, (g_rows / kPerDay - periodDays) / 2));
        last = first.addDays(periodDays - 1);
        writeImportFile();
    }
    ~Folder() {
        // The folder's copy of the connection is dropped before db::closeAll closes the folder's
        // connections.
        log = QSqlDatabase();
        db::closeAll(dir.path());
    }

    bool generate() {
        const auto started = std::chrono::steady_clock::now();
        static const char* const bands[] = {"1,8", "3,5", "7", "14", "21", "28", "18", "144"};
        static const char* const modes[] = {"CW", "SSB", ""};
        // The fixed seed makes each run write the same log.
        std::mt19937 random(20240310);
        db::Transaction tx(log);
        QSqlQuery insert(log);
        // All rows go through one prepared insert inside one transaction. Its column order differs
        // from kInsertSql: ps1 is parameter 6 and CONTR comes before PRF.
        if (!tx.active() ||
            !insert.prepare(QStringLiteral(
                "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME, "
                "CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?,?)"))) {
            error = tx.errorText() + insert.lastError().text();
            return false;
        }
        for (int i = 0; i < g_rows; ++i) {
            // One 32-bit draw per row feeds every random field through different shifts. For
            // example, the call is "R", the digit r % 10, a letter from bits 4 up and a number
            // below 1000 from bits 9 up.
            const unsigned r = random();
            const QDate day = kStart.addDays(i / kPerDay);
            insert.bindValue(0,
                             QStringLiteral("R%1%2").arg(r % 10).arg(QChar(u'A' + (r >> 4) % 26)) +
                                 QString::number((r >> 9) % 1000));
            insert.bindValue(1, day.toString(QStringLiteral("dd.MM.yy")));
            insert.bindValue(2, QStringLiteral("%1:%2")
                                    .arg((r >> 3) % 24, 2, 10, QLatin1Char('0'))
                                    .arg((r >> 8) % 60, 2, 10, QLatin1Char('0')));
            insert.bindValue(3, QString::fromLatin1(bands[(r >> 14) % 8]));
            // About a quarter of rows (bits 17 and 18 both zero) get the six-character sent
            // report.
            insert.bindValue(4,
                             (r >> 17) % 4 == 0 ? QStringLiteral("599012") : QStringLiteral("59"));
            insert.bindValue(5, QStringLiteral("57"));
            // A third of the rows get an empty ps1.
            insert.bindValue(6, QString::fromLatin1(modes[(r >> 19) % 3]));
            insert.bindValue(7, QStringLiteral("Москва"));
            insert.bindValue(8, QStringLiteral("Иван"));
            insert.bindValue(9, QStringLiteral("RUSSIAN"));
            insert.bindValue(10, QStringLiteral("VL"));
            if (!insert.exec()) {
                error = insert.lastError().text();
                return false;
            }
        }
        if (!tx.commit()) {
            error = tx.errorText();
            return false;
        }
        std::fprintf(
            stderr, "station log of %d QSOs written in %.1f s\n", g_rows,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        return true;
    }

    // One file of the whole period, as another program would send it, and its rows as the
    // import stores them.
    void writeImportFile() {
        // The filter's WHERE clause and values select the period's rows for the writer.
        // SelectPeriod builds its query from the same filter.
        const Frexpo::Filter f = Frexpo::periodFilter(first, last);
        adif::QueryQsoSource source(
            log,
            QStringLiteral("SELECT ccall, rsts, rstr, ps1, bband, ddate, ttime FROM TBLLOG1 ") +
                f.where,
            f.values);
        importFile = dir.filePath(QStringLiteral("QX4VL.adi"));
        adif::WriteOptions options;
        // Every block number maps to the one path importFile.
        options.fileOfBlock = [this](int) { return importFile; };
        const auto written = adif::write(source, options);
        // A failed write only records its text. The read below still runs, and ready() skips each
        // benchmark afterwards.
        if (!written.ok())
            error = written.error;
        // An immediately called lambda supplies the file's bytes. A file that cannot be opened
        // reads as empty, which leaves importRows empty.
        adif::Reader reader([this] {
            QFile file(importFile);
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }());
        adif::Record record;
        while (reader.next(record)) {
            const auto qso = stationlog::importedQso(record, stationlog::importTag(importFile));
            // These UTF-8 copies live for the whole run, as SqliteInsert's SQLITE_STATIC binds
            // require. Their count is the QSO figure in every SetItemsProcessed.
            importRows.push_back({qso->ccall.toUtf8(), qso->ddate.toUtf8(), qso->ttime.toUtf8(),
                                  qso->bband.toUtf8(), qso->rsts.toUtf8(), qso->rstr.toUtf8(),
                                  qso->QTH.toUtf8(), qso->NNAME.toUtf8(), qso->ps1.toUtf8(),
                                  qso->PRF.toUtf8()});
        }
        std::fprintf(stderr, "period %s - %s: %zu QSOs\n", qPrintable(first.toString()),
                     qPrintable(last.toString()), importRows.size());
    }

    // Returns 0 when no row comes back. An empty table's NULL maximum also converts to 0.
    qint64 maxId() {
        QSqlQuery q(log);
        q.exec(QStringLiteral("SELECT max(id) FROM TBLLOG1"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Deletes the rows whose ids are above a mark that maxId read before the loop.
    void removeAbove(qint64 id) {
        QSqlQuery q(log);
        q.prepare(QStringLiteral("DELETE FROM TBLLOG1 WHERE id > ?"));
        q.bindValue(0, id);
        q.exec();
    }
};

std::unique_ptr<Folder> g_folder;

bool ready(benchmark::State& state) {
    if (!g_folder->error.isEmpty()) {
        state.SkipWithError(g_folder->error.toStdString().c_str());
        return false;
    }
    return true;
}

void ExportPeriod(benchmark::State& state) {
    if (!ready(state))
        return;
    Folder& f = *g_folder;
    // The frame's callback returns a fixed text, and the period goes into the date boxes in the
    // same dd.MM.yy form that generate writes into ddate.
    Frexpo frame(f.ctx, [] { return QStringLiteral("QX4VL"); });
    frame.setDefaultPath();
    frame.txtdatmin->setText(f.first.toString(QStringLiteral("dd.MM.yy")));
    frame.txtdatmax->setText(f.last.toString(QStringLiteral("dd.MM.yy")));
    // Only the click is timed. The frame is built and filled once, so each iteration exports the
    // same period again.
    for (auto _ : state)
        frame.cbmotchet_Click();
    // Any message the scripted dialogs collected during the clicks turns the result into a skip
    // with its text.
    if (!f.dialogs.messages().empty())
        state.SkipWithError(f.dialogs.messages().front().text.toStdString().c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(f.importRows.size()));
}

void SelectPeriod(benchmark::State& state) {
    if (!ready(state))
        return;
    Folder& f = *g_folder;
    const Frexpo::Filter filter = Frexpo::periodFilter(f.first, f.last);
    // Uses the writer's columns and filter, with ORDER BY jdate(ddate), ttime, ccall added.
    const QByteArray sql =
        (QStringLiteral("SELECT ccall, rsts, rstr, ps1, bband, ddate, ttime FROM TBLLOG1 ") +
         filter.where + QStringLiteral(" ORDER BY jdate(ddate), ttime, ccall"))
            .toUtf8();
    // Only the filter's first value is bound. The bytes must outlive every statement, since the
    // bind uses SQLITE_STATIC.
    const QByteArray value = filter.values.value(0).toString().toUtf8();
    sqlite3* h = handleOf(f.log);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, value.constData(), value.size(), SQLITE_STATIC);
        qint64 bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < 7; ++c)
                bytes += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(f.importRows.size()));
}

void ImportFile(benchmark::State& state) {
    if (!ready(state))
        return;
    Folder& f = *g_folder;
    // This is the mark taken before any import. The rows above it are the ones the iterations add.
    const qint64 top = f.maxId();
    for (auto _ : state) {
        // An error marks the run skipped, but the loop goes on. The rows are still taken out
        // without timing.
        const auto result = stationlog::importAdif(f.log, f.importFile);
        if (!result.error.isEmpty())
            state.SkipWithError(result.error.toStdString().c_str());
        state.PauseTiming();
        f.removeAbove(top);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(f.importRows.size()));
}

void SqliteInsert(benchmark::State& state) {
    if (!ready(state))
        return;
    Folder& f = *g_folder;
    const qint64 top = f.maxId();
    sqlite3* h = handleOf(f.log);
    for (auto _ : state) {
        // Each iteration uses one transaction and one prepared statement for all importRows, and
        // both are timed.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h, kInsertSql, -1, &stmt, nullptr);
        for (const auto& row : f.importRows) {
            for (int c = 0; c < 10; ++c)
                sqlite3_bind_text(stmt, c + 1, row[c].constData(), row[c].size(), SQLITE_STATIC);
            sqlite3_step(stmt);
            // reset lets the statement step again. All ten parameters are rebound for the next
            // row, so no value carries over.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        f.removeAbove(top);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<qint64>(f.importRows.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already set, so the frame's widgets build without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's own options come out of argv before QApplication and benchmark::Initialize
    // read it.
    takeOptions(argc, argv, {{"--rows=", &g_rows}, {"--qsos=", &g_qsos}});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The folder is built after the options are read, so the log holds --rows QSOs and is
    // generated once, before any benchmark.
    g_folder = std::make_unique<Folder>();
    for (auto* b : {benchmark::RegisterBenchmark("ExportPeriod", ExportPeriod),
                    benchmark::RegisterBenchmark("SelectPeriod", SelectPeriod),
                    benchmark::RegisterBenchmark("ImportFile", ImportFile),
                    benchmark::RegisterBenchmark("SqliteInsert", SqliteInsert)})
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The folder, with its connection and temporary folder, goes before QApplication does.
    g_folder.reset();
    return 0;
}
