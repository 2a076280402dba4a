// Korvan's engine on a contest log of --log_size QSOs (20,000 unless told; run it again with
// --log_size=1000000): the lookups, multiplier marks and points of one key release in the call
// field for several contests, and one store with the numbering and the per-band totals that
// follow it. In the same run, on the same file, SQLite's own cost of the same work:
// a prepared insert plus its commit into a copy of the log table as the schema makes it (its
// indexes, without the engine's totals), and one indexed lookup of a call on a band.
// The calls come from MASTER.SCP of Debian's hamradio-files, read when the benchmark starts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "BenchOptions.h"
#include "EngineTables.h"
#include "KorvanEngine.h"
#include "MasterCalls.h"
#include "bench/ContestLog.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace {

int g_logSize = 20000;

// A program folder with a contest log of g_logSize QSOs: calls drawn from a pool (about a dozen
// QSOs per call on a large log), so many are worked on several bands, over six bands and two
// days of the contest.
struct ContestFolder {
    QTemporaryDir dir;
    QStringList calls;  // the pool the log was drawn from
    ManualClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    std::unique_ptr<korvan::EngineTables> tables;
    std::unique_ptr<KorvanEngine> engine;
    QSqlDatabase database;
    QString error;

    ContestFolder() {
        std::mt19937 random(20240310);
        calls = callPool(g_logSize, random, &error);
        if (calls.isEmpty())
            return;

        database = db::open(dir.path(), db::files::kContest, &error);
        if (!database.isOpen() || !fill(random))
            return;

        // The engine opens the log as the program does: the totals are built once, here.
        QElapsedTimer built;
        built.start();
        tables = std::make_unique<korvan::EngineTables>(dir.path());
        std::fprintf(stderr, "log of %d QSOs: totals built on open in %lld ms\n", g_logSize,
                     built.elapsed());
        engine =
            std::make_unique<KorvanEngine>(tables->log(), tables->prefixes(), tables->regions(),
                                           tables->bandMap(), tables->catalogue(), dialogs, clock);
        engine->row.txtDate = QStringLiteral("10.03.24");
        engine->row.txtTime = QStringLiteral("12:00:00");
        engine->rules.repeatRule = 3;  // a timed rule: the list, the repeat query and the walk
        engine->station.ownCall = QStringLiteral("DL1ABC");
        engine->MYkoord();
        engine->qsonr();
    }
    ~ContestFolder() {
        engine.reset();
        tables.reset();
        database = {};
        db::closeAll(dir.path());
    }

    bool fill(std::mt19937& random) {
        db::Transaction tx(database);
        if (!fillContestLog(database, calls, g_logSize, random, &error))
            return false;
        // SQLite's own insert runs on a copy of the log as the schema makes it.
        QSqlQuery q(database);
        for (const char* sql :
             {"CREATE TABLE plain_log AS SELECT * FROM tbllog",
              "CREATE INDEX plain_call ON plain_log (ccall COLLATE NOCASE, bband COLLATE NOCASE)",
              "CREATE INDEX plain_band ON plain_log (bband COLLATE NOCASE)",
              "CREATE INDEX plain_key ON plain_log (ps2 COLLATE NOCASE, bband COLLATE NOCASE)",
              "CREATE INDEX plain_mult ON plain_log (mult COLLATE NOCASE, bband COLLATE NOCASE)",
              "CREATE INDEX plain_ps ON plain_log (ps COLLATE NOCASE, bband COLLATE NOCASE)"}) {
            if (!q.exec(QString::fromLatin1(sql))) {
                error = db::errorText(q.lastError());
                return false;
            }
        }
        if (!tx.commit()) {
            error = tx.errorText();
            return false;
        }
        return true;
    }
};

ContestFolder& folder() {
    static ContestFolder f;
    return f;
}

// The median of the per-operation times, in microseconds, as a counter next to the mean.
void reportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}

template <class Work>
void timed(benchmark::State& state, Work&& work) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    reportMedian(state, micros);
}

bool ready(benchmark::State& state, ContestFolder& f) {
    if (f.engine)
        return true;
    state.SkipWithError(f.error.toStdString().c_str());
    return false;
}

// Contests whose rules query the log on every key release.
struct Contest {
    const char* code;
    korvan::MultKind multKind;
    const char* what;
};
const Contest kContests[] = {
    {"14", korvan::MultKind::DxccAndNumber,
     "14: country per band, county, worked list, points by continent"},
    {"87", korvan::MultKind::None, "87: worked-value query"},
    {"7", korvan::MultKind::None, "7: zone per hour, logged-call bonus"},
    {"132", korvan::MultKind::None, "132: region in the log, area per date, area table"},
    {"", korvan::MultKind::PrefixInLog, "default points, prefix in the log and worked list"},
    {"", korvan::MultKind::None, "default points, no multiplier: the lookups alone"},
};

// One key release in the call field while a logged call is typed, one character at a time,
// with an exchange already in entry field 2.
void BM_KeyReleaseChain(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    KorvanEngine& engine = *f.engine;
    const Contest& contest = kContests[state.range(0)];
    engine.rules.contestCode = QString::fromLatin1(contest.code);
    engine.rules.multKind = contest.multKind;
    engine.rules.fixedPart = QStringLiteral("2");
    engine.rules.areaPoints = korvan::areaPointsOfCode132();
    state.SetLabel(contest.what);
    int callIndex = 0;
    QString call = f.calls.at(0);
    int typed = 0;
    timed(state, [&] {
        if (++typed > call.size()) {
            callIndex = (callIndex + 7) % f.calls.size();
            call = f.calls.at(callIndex);
            typed = 1;
        }
        engine.row.txtWwod[0] = call.left(typed);
        engine.row.txtWwod[2] = QStringLiteral("2");
        engine.txtWwod_KeyUp(0, call.at(typed - 1).unicode());
        benchmark::DoNotOptimize(engine.shown.repeatShown);
    });
}
BENCHMARK(BM_KeyReleaseChain)
    ->DenseRange(0, std::int64_t(std::size(kContests)) - 1)
    ->Unit(benchmark::kMicrosecond);

// Enter on a complete QSO: the insert, the numbering and the per-band totals.
void BM_StoreQso(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    KorvanEngine& engine = *f.engine;
    engine.rules.contestCode.clear();
    engine.rules.multKind = korvan::MultKind::Dxcc;
    int callIndex = 0;
    timed(state, [&] {
        callIndex = (callIndex + 13) % f.calls.size();
        engine.row.txtWwod[0] = f.calls.at(callIndex);
        engine.row.txtWwod[2] = QStringLiteral("057");
        engine.cmbWwod_Click();
    });
}
BENCHMARK(BM_StoreQso)->Unit(benchmark::kMicrosecond);

// SQLite alone: one prepared insert of a QSO and its commit.
void BM_SqliteInsertCommit(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    QSqlQuery insert(f.database);
    insert.prepare(QStringLiteral(
        "INSERT INTO plain_log (ccall, ddate, ttime, bband, mode, rstr, rsts, rstr1, rstr2, "
        "rsts1, rsts2, mult, ps, point, point2, contr, ps1, ps2, prf, QTH) "
        "VALUES (?, '10.03.24', '12:00', '14', '', '599', '599', '599', '057', '599', '001', "
        "'', '', '1', '0', '', 'CW', '', '', '')"));
    int callIndex = 0;
    timed(state, [&] {
        callIndex = (callIndex + 13) % f.calls.size();
        insert.bindValue(0, f.calls.at(callIndex));
        if (!insert.exec())
            state.SkipWithError(db::errorText(insert.lastError()).toStdString().c_str());
    });
}
BENCHMARK(BM_SqliteInsertCommit)->Unit(benchmark::kMicrosecond);

// SQLite alone: one indexed lookup, whether a call was worked on a band.
void BM_SqliteIndexedLookup(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!ready(state, f))
        return;
    QSqlQuery lookup(f.database);
    lookup.setForwardOnly(true);
    lookup.prepare(QStringLiteral("SELECT 1 FROM tbllog WHERE ccall = ? AND bband = '14' LIMIT 1"));
    int callIndex = 0;
    timed(state, [&] {
        callIndex = (callIndex + 7) % f.calls.size();
        lookup.bindValue(0, f.calls.at(callIndex));
        lookup.exec();
        benchmark::DoNotOptimize(lookup.next());
        lookup.finish();
    });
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
