// Morvane's whole-log maintenance on logs of realistic size:
//  - the revision of countries and own-call tags over a log of a million QSOs, beside one full
//    scan of the same table (every field of every QSO read through Qt), measured in the same
//    run; a tenth of the QSOs have no country (as ADIF imports leave them) and no tag;
//  - the merge of two logs of 200,000 QSOs each, a tenth of the source's QSOs new to the
//    destination, the QSL marks of a fifth of the others completed in one direction or the
//    other;
//  - the log grid of a log of 100,000 QSOs scrolled to its end: getting there from a fresh
//    read, and reading it again there, as the grid does after a command of the program, keeping
//    the operator's place; beside it the same rows read by the same query with nothing built of
//    them (the statement only stepped through), and the read again's own peak of memory over
//    what the process held before it (Linux: the peak is reset just before, through
//    /proc/self/clear_refs).
// Callsigns come from MASTER.SCP of Debian's hamradio-files.
//
//   bench_log_maintenance [--rows=N] [--merge-rows=N] [--grid-rows=N]
//                         [google benchmark options]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "BenchOptions.h"
#include "FullScan.h"
#include "LogGridModel.h"
#include "LogMerge.h"
#include "LogRevision.h"
#include "MasterCalls.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqliteStatement.h"
#include "db/Transaction.h"

namespace {

int g_rows = 1000000;
int g_mergeRows = 200000;
int g_gridRows = 100000;
const QString kOwnCall = QStringLiteral("QX4VL");

struct Folder {
    QTemporaryDir dir;
    QStringList calls;
    QString error;

    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    bool fail(const QString& what) {
        error = what;
        return false;
    }

    // Writes `rows` QSOs into TBLLOG1 of `path`; the QSO number i is the same QSO in every log
    // written with the same seed. Every tenth QSO (from `staleFrom`) has no country and no tag.
    bool writeLog(const QString& path, int rows, int firstQso, unsigned seed,
                  const LogRevision* countries) {
        QDir().mkpath(QFileInfo(path).path());
        QString text;
        QSqlDatabase log = db::openPath(path, &text, QStringLiteral("bench"));
        if (!log.isOpen())
            return fail(text);
        static const char* const bands[] = {"1,8", "3,5", "7", "14", "21", "28"};
        db::Transaction tx(log);
        QSqlQuery insert(log);
        if (!tx.active() ||
            !insert.prepare(QStringLiteral(
                "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME, "
                "QSLVIA, QSLP, QSLO, CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
            return fail(tx.errorText() + insert.lastError().text());
        std::mt19937 random(seed);
        const QDate first(2000, 1, 1);
        for (int n = 0; n < rows; ++n) {
            const int i = firstQso + n;
            // The same QSO number gives the same key in every log.
            std::mt19937 keyed(static_cast<unsigned>(i) * 2654435761u);
            const QString& call = calls.at(static_cast<qsizetype>(keyed() % calls.size()));
            const unsigned r = keyed();
            const unsigned mark = random();
            const bool stale = i % 10 == 0;
            const QString country = countries && !stale ? countries->country(call) : QString();
            const QVariantList values = {
                call,
                first.addDays(i % 9000).toString(QStringLiteral("dd.MM.yy")),
                QStringLiteral("%1:%2")
                    .arg(r % 24, 2, 10, QLatin1Char('0'))
                    .arg((r >> 5) % 60, 2, 10, QLatin1Char('0')),
                QString::fromLatin1(bands[(r >> 11) % 6]),
                QStringLiteral("599"),
                QStringLiteral("579"),
                QStringLiteral("CW"),
                QStringLiteral(""),
                QStringLiteral(""),
                QStringLiteral(""),
                mark % 10 < 2 ? QStringLiteral("Y") : QStringLiteral(""),
                (mark >> 8) % 10 < 2 ? QStringLiteral("09.03") : QStringLiteral(""),
                country.isNull() ? QStringLiteral("") : country,
                stale ? QStringLiteral("") : QStringLiteral("VL"),
            };
            for (int c = 0; c < values.size(); ++c)
                insert.bindValue(c, values.at(c));
            if (!insert.exec())
                return fail(insert.lastError().text());
        }
        return tx.commit() || fail(tx.errorText());
    }

    bool prepare() {
        calls = masterCalls();
        if (calls.size() < 1000)
            return fail(QStringLiteral("no calls: MASTER.SCP of hamradio-files is missing"));
        if (!writeLogs())
            return false;
        db::closeAll(dir.path());
        return true;
    }

    bool writeLogs() {
        QString text;
        QSqlDatabase prefixes = db::open(dir.path(), QStringLiteral("dbdxcc1.mdb"), &text);
        if (!prefixes.isOpen())
            return fail(text);
        LogRevision countries(QSqlDatabase(), prefixes);
        if (!countries.loadPrefixes(&text))
            return fail(text);
        // The revision's log: the program folder's own.
        if (!writeLog(path(QStringLiteral("dbiaru.mdb")), g_rows, 0, 1, &countries))
            return false;
        // The merge's logs: the destination holds QSOs 0..N-1, the source the last nine tenths
        // of them (with other QSL marks) and a tenth that are new.
        const int newRows = g_mergeRows / 10;
        if (!writeLog(path(QStringLiteral("grid/dbiaru.mdb")), g_gridRows, 0, 4, &countries))
            return false;
        return writeLog(path(QStringLiteral("pristine/b/dbiaru.mdb")), g_mergeRows, 0, 2,
                        &countries) &&
               writeLog(path(QStringLiteral("pristine/a/dbiaru.mdb")), g_mergeRows, newRows, 3,
                        &countries);
    }

    // Fresh copies of the merge's two logs, with no connection open on them.
    bool resetMerge() {
        db::closeAll(dir.path());
        for (const char* side : {"a", "b"}) {
            const QString target = path(QStringLiteral("run/%1/dbiaru.mdb").arg(side));
            QDir().mkpath(QFileInfo(target).path());
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(target + QString::fromLatin1(suffix));
            if (!QFile::copy(path(QStringLiteral("pristine/%1/dbiaru.mdb").arg(side)), target))
                return fail(QStringLiteral("cannot copy the merge logs"));
        }
        return true;
    }

    // The stale tenth of the revision's log made stale again.
    bool resetRevision() {
        QSqlDatabase log = db::open(dir.path(), QStringLiteral("dbiaru.mdb"));
        QSqlQuery q(log);
        const QString stale =
            QStringLiteral("UPDATE TBLLOG1 SET CONTR = '', PRF = '' WHERE id % 10 = 1");
        return q.exec(stale) || fail(q.lastError().text());
    }
};

std::unique_ptr<Folder> g_folder;

void fullScan(benchmark::State& state) {
    fullScanOfTheLog(state, db::open(g_folder->dir.path(), db::files::kStationLog), g_rows);
}

void revision(benchmark::State& state) {
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g_folder->resetRevision()) {
            state.SkipWithError(qPrintable(g_folder->error));
            return;
        }
        state.ResumeTiming();
        LogRevision revision(db::open(g_folder->dir.path(), QStringLiteral("dbiaru.mdb")),
                             db::open(g_folder->dir.path(), QStringLiteral("dbdxcc1.mdb")));
        const auto result = revision.run(kOwnCall, &error);
        if (!result) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.counters["changed"] = result->changed;
    }
    state.counters["rows"] = g_rows;
}

void merge(benchmark::State& state) {
    QString error;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g_folder->resetMerge()) {
            state.SkipWithError(qPrintable(g_folder->error));
            return;
        }
        state.ResumeTiming();
        LogMerge merge;
        if (!merge.run(g_folder->path(QStringLiteral("run/a/dbiaru.mdb")),
                       g_folder->path(QStringLiteral("run/b/dbiaru.mdb")), {}, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.counters["appended"] = merge.counts().appended;
        state.counters["compared"] = merge.counts().compared;
    }
}

QSqlDatabase gridLog() {
    return db::openPath(g_folder->path(QStringLiteral("grid/dbiaru.mdb")), nullptr,
                        QStringLiteral("grid"));
}

// Every row of the grid's query read, as scrolling to the end reads them.
void readToTheEnd(LogGridModel& grid) {
    while (grid.canFetchMore({}))
        grid.fetchMore({});
}

void gridToTheEnd(benchmark::State& state) {
    const QSqlDatabase log = gridLog();
    for (auto _ : state) {
        LogGridModel grid(log);
        grid.setQuery(QStringLiteral("ORDER BY id"));
        readToTheEnd(grid);
        state.counters["rows"] = grid.loadedRows();
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
double statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0;
}

// The peak of the process's memory (VmHWM) starts again from what it holds now.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

// The rows a read again at the end reads (those read, and one step more), by the grid's query,
// the statement stepped through and nothing built of them: what the read itself costs.
void gridBareReadAtTheEnd(benchmark::State& state) {
    LogGridModel grid(gridLog());
    grid.setQuery(QStringLiteral("ORDER BY id"));
    readToTheEnd(grid);
    QStringList columns{QStringLiteral("id")};
    for (const QString& field : LogGridModel::fields())
        columns << QLatin1Char('"') + field + QLatin1Char('"');
    db::SqliteStatement select(
        gridLog(), QStringLiteral("SELECT %1 FROM \"TBLLOG1\" ORDER BY id LIMIT ? OFFSET ?")
                       .arg(columns.join(QLatin1Char(','))));
    if (!select.isPrepared()) {
        state.SkipWithError(qPrintable(select.lastError()));
        return;
    }
    // The model's own step after the rows read.
    constexpr qint64 kStep = 512;
    qint64 read = 0;
    for (auto _ : state) {
        select.bind(0, qint64(grid.loadedRows()) + kStep);
        select.bind(1, qint64(0));
        read = 0;
        while (select.step())
            ++read;
        select.finish();
    }
    state.counters["rows"] = double(read);
}

// The read again after a command that wrote `state.range(0)` QSOs spread over the log (a QSL
// mark each): none, a blank's worth of marks, a revision's tenth.
void gridReadAgainAtTheEnd(benchmark::State& state) {
    LogGridModel grid(gridLog());
    grid.setQuery(QStringLiteral("ORDER BY id"));
    readToTheEnd(grid);
    const qint64 written = state.range(0);
    QSqlQuery mark(gridLog());
    mark.prepare(QStringLiteral("UPDATE TBLLOG1 SET QSLO = ? WHERE id % ? = 0"));
    double before = 0;
    double peak = 0;
    double growth = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (written > 0) {
            mark.addBindValue(QStringLiteral("%1.02").arg(++run % 12 + 1, 2, 10, QLatin1Char('0')));
            mark.addBindValue(std::max<qint64>(1, g_gridRows / written));
            if (!mark.exec()) {
                state.SkipWithError(qPrintable(mark.lastError().text()));
                return;
            }
        }
        const double held = statusKb("VmRSS");
        const bool peakReset = resetPeak();
        state.ResumeTiming();
        if (!grid.refresh()) {
            state.SkipWithError(qPrintable(grid.lastError()));
            return;
        }
        state.PauseTiming();
        if (peakReset && held > 0) {
            const double top = statusKb("VmHWM");
            if ((top - held) / held >= growth) {
                growth = (top - held) / held;
                before = held;
                peak = top;
            }
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = grid.loadedRows();
    // The worst read again: the process's memory before it and its peak during it, in MB, and
    // the peak's growth over the memory before, in percent.
    state.counters["before_MB"] = before / 1024;
    state.counters["peak_MB"] = peak / 1024;
    state.counters["growth_pct"] = growth * 100;
}

}  // namespace

int main(int argc, char** argv) {
    takeOptions(argc, argv,
                {{"--rows=", &g_rows, 10},
                 {"--merge-rows=", &g_mergeRows, 10},
                 {"--grid-rows=", &g_gridRows, 10}});
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_folder = std::make_unique<Folder>();
    if (!g_folder->prepare()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_folder->error));
        return 1;
    }
    benchmark::RegisterBenchmark("FullScanOfTheLog", fullScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RevisionOfTheLog", revision)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MergeOfTwoLogs", merge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LogGridScrolledToTheEnd", gridToTheEnd)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LogGridBareReadAtTheEnd", gridBareReadAtTheEnd)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LogGridReadAgainAtTheEnd", gridReadAgainAtTheEnd)
        ->Arg(0)
        ->Arg(20)
        ->Arg(g_gridRows / 10)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_folder.reset();
    db::closeAll();
    return 0;
}
