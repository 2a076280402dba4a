// Quenta's main window on the offscreen platform with a contest log of --log_size QSOs (20,000
// unless told) of several contests: the start of the window until it takes keys, the serial
// number and totals after a stored QSO, and beside them one indexed lookup (of a call in a contest,
// through Quenta's index) on the same file. The calls come from MASTER.SCP of Debian's
// hamradio-files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <random>

#include "BenchOptions.h"
#include "BenchProgram.h"
#include "CONTEST.h"
#include "ContestItems.h"
#include "MasterCalls.h"
#include "QuentaEngine.h"
#include "QuentaLog.h"
#include "SqliteContestTotals.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;

namespace {

int g_logSize = 20000;

struct Folder : BenchProgram {
    QStringList calls;
    QString error;

    Folder() {
        std::mt19937 random(20240713);
        calls = callPool(g_logSize, random, &error);
        if (calls.isEmpty())
            return;
        if (!fill(random))
            return;
        db::closeAll(dir.path());
    }
    ~Folder() { db::closeAll(dir.path()); }

    // The log written and its totals built, every connection handle gone before the files close.
    bool fill(std::mt19937& random) {
        QSqlDatabase log = db::open(dir.path(), QStringLiteral("dbcontest.mdb"), &error);
        if (!log.isOpen())
            return false;
        db::Transaction tx(log);
        if (!fillQuentaLog(log, calls, g_logSize, random, &error))
            return false;
        QSqlQuery(log).exec(QStringLiteral("UPDATE tbltit SET ccall = 'DL1ABC'"));
        if (!tx.commit())
            error = tx.errorText();
        // The first start builds the kept totals; a contest log in use has them already.
        QElapsedTimer timer;
        timer.start();
        {
            quenta::SqliteContestTotals totals(log);
            QString ignored;
            totals.keepTotals(&ignored);
        }
        std::fprintf(stderr, "log of %d QSOs: totals built on the first open in %lld ms\n",
                     g_logSize, timer.elapsed());
        return error.isEmpty();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void closeWindow(Folder& f) {
    if (CONTEST* w = f.forms.find<CONTEST>())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::closeAll(f.dir.path());
}

// One start: the files opened afresh, the window built, shown and active, a key typed.
void BM_StartUntilKeys(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CONTEST* w = f.forms.show<CONTEST>();
        QCoreApplication::processEvents();
        QLineEdit* call = w->entry->txtcall;
        call->setFocus();
        QTest::keyClick(call, Qt::Key_D);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The call box types as the keyboard gives until the callsign entry upper-cases it.
        if (call->text().compare(u"D", Qt::CaseInsensitive) != 0)
            std::fprintf(stderr, "the window did not take the key: '%s'\n",
                         qPrintable(call->text()));
        state.PauseTiming();
        closeWindow(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A QSO stored by another statement, then the serial number and the per-band totals of its
// contest, as the call box's focus asks for them.
void BM_TotalsAfterStore(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    CONTEST* w = f.forms.show<CONTEST>();
    w->Timer1->stop();
    quenta::QuentaEngine& engine = w->engine();
    engine.chooseContest(*quenta::findContestItem(u"cqww"), QStringLiteral("16"));
    {
        QSqlQuery store(db::open(f.dir.path(), QStringLiteral("dbcontest.mdb")));
        store.prepare(
            QStringLiteral("INSERT INTO tbllog (ccall, bband, mult, ps, ps2) VALUES (?, "
                           "'14', ?, '14', 'cqww')"));
        int n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            store.addBindValue(f.calls.at(n % f.calls.size()));
            store.addBindValue(QStringLiteral("X%1").arg(n++ % 300));
            store.exec();
            state.ResumeTiming();
            engine.inform();
            engine.qsonr();
        }
    }
    state.counters["qsos"] = engine.row.TXTRSTS2.toDouble();
    closeWindow(f);
}
BENCHMARK(BM_TotalsAfterStore)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One lookup of a call in a contest through Quenta's index on the same file, for scale.
void BM_IndexedLookup(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    indexedLookup(state, db::open(f.dir.path(), QStringLiteral("dbcontest.mdb")), quentaKeys(),
                  f.calls);
    db::closeAll(f.dir.path());
}
BENCHMARK(BM_IndexedLookup)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    takeOptions(argc, argv, {{"--log_size=", &g_logSize}});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
