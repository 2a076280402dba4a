// Korvan's engine on a contest log of 20,000 QSOs: the lookups, multiplier marks and points of
// one key release in the call field, and one store with the numbering and the per-band totals
// that follow it.
// The calls come from MASTER.SCP of Debian's hamradio-files, read when the benchmark starts.
#include "MasterCalls.h"
#include "EngineTables.h"
#include "KorvanEngine.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "text/DateText.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <random>

namespace {

constexpr int kLogSize = 20000;

// A program folder with a contest log of kLogSize QSOs: calls drawn from a pool, so many are
// worked on several bands, over six bands and two days of the contest.
struct ContestFolder {
    QTemporaryDir dir;
    QStringList calls;  // the pool the log was drawn from
    ManualClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    std::unique_ptr<korvan::EngineTables> tables;
    std::unique_ptr<KorvanEngine> engine;
    QString error;

    ContestFolder() {
        QStringList all = masterCalls();
        if (all.size() < 1000) {
            error = QStringLiteral("no calls: MASTER.SCP of hamradio-files is missing");
            return;
        }
        std::mt19937 random(20240310);
        std::shuffle(all.begin(), all.end(), random);
        calls = all.mid(0, 9000);

        tables = std::make_unique<korvan::EngineTables>(dir.path());
        QSqlDatabase database = db::open(dir.path(), db::files::kContest, &error);
        if (!database.isOpen())
            return;
        const QStringList bands{"1,8", "3,5", "7", "14", "21", "28"};
        db::Transaction tx(database);
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral(
            "INSERT INTO tbllog (ccall, ddate, ttime, bband, rstr, rsts, rstr1, rstr2, rsts1, "
            "rsts2, mult, ps, point, point2, contr, ps1, prf) "
            "VALUES (?, ?, ?, ?, '599', '599', '599', ?, '599', ?, ?, ?, '1', '0', '', 'CW', '')"));
        const QDateTime start(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC);
        for (int i = 0; i < kLogSize; ++i) {
            const QDateTime at = start.addSecs(qint64(i) * 2 * 86400 / kLogSize);
            const QString call = calls.at(int(random() % calls.size()));
            insert.bindValue(0, call);
            insert.bindValue(1, datetext::formatDate(at.date()));
            insert.bindValue(2, datetext::formatHourMinute(at.time()));
            insert.bindValue(3, bands.at(int(random() % bands.size())));
            insert.bindValue(4, QString::number(random() % 999 + 1).rightJustified(3, u'0'));
            insert.bindValue(5, QString::number(i + 1).rightJustified(3, u'0'));
            insert.bindValue(6, i % 7 == 0 ? call.left(2) : QStringLiteral(""));
            // Second marks: areas 1 to 7, so the tests of an area find many rows.
            insert.bindValue(7, i % 5 == 0 ? QString::number(i % 7 + 1) : QStringLiteral(""));
            if (!insert.exec()) {
                error = db::errorText(insert.lastError());
                return;
            }
        }
        if (!tx.commit()) {
            error = tx.errorText();
            return;
        }
        engine = std::make_unique<KorvanEngine>(tables->log(), tables->prefixes(),
                                                tables->regions(), tables->bandMap(), dialogs,
                                                clock);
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
        db::closeAll(dir.path());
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

// Contests whose rules query the log on every key release.
struct Contest {
    const char* code;
    int multKind;
    const char* what;
};
const Contest kContests[] = {
    {"14", 5, "14: country per band, county, worked list, points by continent"},
    {"87", 4, "87: worked-value query"},
    {"7", 4, "7: zone per hour, logged-call bonus"},
    {"132", 4, "132: region in the log, area per date, area table"},
    {"", 13, "default points, prefix in the log and worked list"},
    {"", 4, "default points, no multiplier: the lookups alone"},
};

// One key release in the call field while a logged call is typed, one character at a time,
// with an exchange already in entry field 2.
void BM_KeyReleaseChain(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!f.engine) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    KorvanEngine& engine = *f.engine;
    const Contest& contest = kContests[state.range(0)];
    engine.rules.contestCode = QString::fromLatin1(contest.code);
    engine.rules.multKind = contest.multKind;
    engine.rules.fixedPart = QStringLiteral("2");
    engine.rules.areaPoints = korvan::areaPointsOfCode132();
    state.SetLabel(contest.what);
    std::vector<double> micros;
    int callIndex = 0;
    QString call = f.calls.at(0);
    int typed = 0;
    for (auto _ : state) {
        if (++typed > call.size()) {
            callIndex = (callIndex + 7) % f.calls.size();
            call = f.calls.at(callIndex);
            typed = 1;
        }
        engine.row.txtWwod[0] = call.left(typed);
        engine.row.txtWwod[2] = QStringLiteral("2");
        const auto t0 = std::chrono::steady_clock::now();
        engine.txtWwod_KeyUp(0, call.at(typed - 1).unicode());
        micros.push_back(std::chrono::duration<double, std::micro>(
                             std::chrono::steady_clock::now() - t0)
                             .count());
        benchmark::DoNotOptimize(engine.shown.repeatShown);
    }
    reportMedian(state, micros);
}
BENCHMARK(BM_KeyReleaseChain)
    ->DenseRange(0, std::int64_t(std::size(kContests)) - 1)
    ->Unit(benchmark::kMicrosecond);

// Enter on a complete QSO: the insert, the numbering and the per-band totals.
void BM_StoreQso(benchmark::State& state) {
    ContestFolder& f = folder();
    if (!f.engine) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    KorvanEngine& engine = *f.engine;
    std::vector<double> micros;
    int callIndex = 0;
    for (auto _ : state) {
        callIndex = (callIndex + 13) % f.calls.size();
        engine.row.txtWwod[0] = f.calls.at(callIndex);
        engine.row.txtWwod[2] = QStringLiteral("057");
        const auto t0 = std::chrono::steady_clock::now();
        engine.cmbWwod_Click();
        micros.push_back(std::chrono::duration<double, std::micro>(
                             std::chrono::steady_clock::now() - t0)
                             .count());
    }
    reportMedian(state, micros);
}
BENCHMARK(BM_StoreQso)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
