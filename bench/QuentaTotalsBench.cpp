// Quenta's serial number and per-band totals (qsonr, then inform) right after a QSO is stored,
// on a contest log of --log_size QSOs (20,000 unless told; run it again with
// --log_size=1000000) shared by several contests and Korvan's rows; in the same run, on the same
// file, one indexed SQLite lookup for scale.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "BenchOptions.h"
#include "QuentaLog.h"
#include "SqliteContestTotals.h"
#include "bench/ContestLog.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"

namespace {

// Holds the QSO count of the log, set from --log_size in main before any folder is built.
int g_logSize = 20000;

// The contests sharing the log; the empty key is Korvan's rows.
const char* const kKeys[] = {"cqww", "chemp", "lzo", "bal", ""};

// Holds one shared contest log for the run. Calls are generated, the log is filled and tagged with
// the contests, and then Quenta's kept totals are built. totals stays null on any failure, which
// ready() reads as the signal to skip.
struct ContestFolder {
    QTemporaryDir dir;
    QStringList calls;
    QSqlDatabase database;
    std::unique_ptr<quenta::SqliteContestTotals> totals;
    QString error;

    ContestFolder() {
        // Makes synthetic calls, as many as callPool would keep: i=0 gives 'K00', i=13 gives
        // 'L31', i=130 gives 'M0D'. Each i gives a distinct call, since the digit and the suffix
        // together fix i.
        for (int i = 0; i < std::max(9000, g_logSize / 12); ++i)
            calls << QStringLiteral("%1%2%3")
                         .arg(QChar(u'K' + i % 4))
                         .arg(i % 10)
                         .arg(QString::number(i / 10, 36).toUpper());
        // An open failure leaves its text in error and totals null.
        database = db::open(dir.path(), db::files::kContest, &error);
        std::mt19937 random(20240310);
        if (!database.isOpen() || !fill(random))
            return;
        totals = std::make_unique<quenta::SqliteContestTotals>(database, db::files::kContest);
        // Building the kept totals is timed and printed, so its cost on a large log shows beside
        // the benchmarks.
        QElapsedTimer built;
        built.start();
        if (!totals->keepTotals(&error)) {
            totals.reset();
            return;
        }
        std::fprintf(stderr, "log of %d QSOs: Quenta's totals built in %lld ms\n", g_logSize,
                     built.elapsed());
        // Prints SQLite's plans for two queries: the last 'lzo' row's rstr2, and the last 'cqww'
        // row with ps set.
        for (const char* sql :
             {"SELECT rstr2 FROM tbllog WHERE ps2 = 'lzo' ORDER BY id DESC LIMIT 1",
              "SELECT bband, ps FROM tbllog WHERE ps2 = 'cqww' AND ps > '' ORDER BY id DESC "
              "LIMIT 1"}) {
            QSqlQuery plan(database);
            plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql));
            while (plan.next())
                std::fprintf(stderr, "plan: %s\n", qPrintable(plan.value(3).toString()));
        }
    }
    ~ContestFolder() {
        // The totals object and this handle go first, then db::closeAll closes the folder's
        // connections.
        totals.reset();
        database = {};
        db::closeAll(dir.path());
    }

    bool fill(std::mt19937& random) {
        // One transaction covers the fill and the tagging UPDATE; it is committed at the end.
        db::Transaction tx(database);
        if (!fillContestLog(database, calls, g_logSize, random, &error))
            return false;
        QSqlQuery q(database);
        // Spreads the rows over the five keys by id: id 10 gets 'cqww', id 12 'lzo', id 14
        // Korvan's empty key. Rows whose id divides by 3 get point2 '1'.
        if (!q.prepare(QStringLiteral(
                "UPDATE tbllog SET ps2 = CASE id % 5 WHEN 0 THEN ? WHEN 1 THEN ? WHEN 2 THEN ? "
                "WHEN 3 THEN ? ELSE ? END, point2 = CASE id % 3 WHEN 0 THEN '1' ELSE '' END"))) {
            error = db::errorText(q.lastError());
            return false;
        }
        for (int i = 0; i < 5; ++i)
            q.bindValue(i, QString::fromLatin1(kKeys[i]));
        if (!q.exec() || !tx.commit()) {
            // Either text may be empty; joining them reports whichever step failed.
            error = db::errorText(q.lastError()) + tx.errorText();
            return false;
        }
        return true;
    }
};

ContestFolder& folder() {
    static ContestFolder f;
    return f;
}

bool ready(benchmark::State& state, ContestFolder& f) {
    if (f.totals)
        return true;
    state.SkipWithError(f.error.toStdString().c_str());
    return false;
}

void reportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    // nth_element places the median without a full sort; with an even count it takes the upper
    // middle sample.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

// A QSO of `key` stored (outside the time measured), then qsonr and inform as the call box
// getting the focus runs them.
void BM_TotalsAfterStore(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    quenta::ContestSettings settings;
    // Range 0 to 3 picks cqww, chemp, lzo or bal; Korvan's empty key is not measured here.
    settings.key = QString::fromLatin1(kKeys[state.range(0)]);
    state.SetLabel(settings.key.toStdString());
    QSqlQuery insert(f.database);
    insert.prepare(QStringLiteral(
        "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr2, rsts2, mult, ps, "
        "point, point2, ps1, ps2) VALUES (?, '10.03.24', '12:00', '14', '599', '599', '057', "
        "'001', ?, ?, '2', '1', 'CW', ?)"));
    std::vector<double> micros;
    int callIndex = 0;
    for (auto _ : state) {
        // Steps 13 calls each time, wrapping round the pool, so consecutive QSOs differ in call.
        callIndex = (callIndex + 13) % f.calls.size();
        insert.bindValue(0, f.calls.at(callIndex));
        // Every seventh QSO carries the call's first two characters in mult, and every fifth a ps
        // of callIndex % 40, so some stores add new marks.
        insert.bindValue(1, callIndex % 7 == 0 ? f.calls.at(callIndex).left(2) : QString(""));
        insert.bindValue(2, callIndex % 5 == 0 ? QString::number(callIndex % 40) : QString(""));
        insert.bindValue(3, settings.key);
        // Only the insert is paused; qsonr and inform are what the loop measures.
        state.PauseTiming();
        if (!insert.exec())
            state.SkipWithError(db::errorText(insert.lastError()).toStdString().c_str());
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const quenta::SentExchange sent = quenta::qsonr(settings, *f.totals);
        const quenta::BandTotals shown = quenta::inform(settings, *f.totals);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
        benchmark::DoNotOptimize(sent.txtrsts);
        benchmark::DoNotOptimize(shown.multtot);
    }
    reportMedian(state, micros);
    // Any error the totals object reports after the loop turns the result into a skip.
    const QString error = f.totals->takeError();
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
}
BENCHMARK(BM_TotalsAfterStore)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// SQLite alone: one lookup of a call in a contest through Quenta's index.
void BM_SqliteIndexedLookup(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    QStringList keys;
    // All five keys, Korvan's empty one included, take turns in the lookup.
    for (const char* key : kKeys)
        keys << QString::fromLatin1(key);
    indexedLookup(state, f.database, keys, f.calls);
}
BENCHMARK(BM_SqliteIndexedLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    takeOptions(argc, argv, {{"--log_size=", &g_logSize}});
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
