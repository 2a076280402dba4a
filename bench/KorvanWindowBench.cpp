// Korvan's main window on the offscreen platform with a contest log of --log_size QSOs (20,000
// unless told): from the key event of the last character of a call until the window shows the
// repeat marker, partial calls, marks and points (median and 99th percentile over the
// iterations), and the start of the window on that log until it takes keys.
// The calls come from MASTER.SCP of Debian's hamradio-files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "BenchOptions.h"
#include "BenchProgram.h"
#include "KorvanNew.h"
#include "MasterCalls.h"
#include "bench/ContestLog.h"
#include "db/Database.h"
#include "db/Transaction.h"

namespace {

int g_logSize = 20000;

struct Folder : BenchProgram {
    QStringList calls;
    QString error;

    Folder() {
        std::mt19937 random(20240310);
        calls = callPool(g_logSize, random, &error);
        if (calls.isEmpty())
            return;
        QSqlDatabase log = db::open(dir.path(), QStringLiteral("dbcontest.mdb"), &error);
        if (!log.isOpen())
            return;
        db::Transaction tx(log);
        if (!fillContestLog(log, calls, g_logSize, random, &error))
            return;
        QSqlQuery own(log);
        own.exec(QStringLiteral("UPDATE tbltit SET ccall = 'DL1ABC'"));
        if (!tx.commit())
            error = tx.errorText();
        // The first start builds the kept totals; a contest log in use has them already.
        QElapsedTimer timer;
        timer.start();
        { korvan::EngineTables built(dir.path()); }
        std::fprintf(stderr, "log of %d QSOs: totals built on the first open in %lld ms\n",
                     g_logSize, timer.elapsed());
        db::closeAll(dir.path());
    }
    ~Folder() { db::closeAll(dir.path()); }
};

Folder& folder() {
    static Folder f;
    return f;
}

// One start: the files opened afresh, the window built, shown and active, a key typed.
void startOnce(Folder& f) {
    KorvanNew* w = f.forms.show<KorvanNew>();
    QCoreApplication::processEvents();
    w->entry().txtWwod[0]->setFocus();
    QTest::keyClick(w->entry().txtWwod[0], Qt::Key_D);
    QCoreApplication::processEvents();
    if (w->entry().txtWwod[0]->text() != u"D")
        std::fprintf(stderr, "the window did not take the key\n");
}

void closeWindow(Folder& f) {
    if (KorvanNew* w = f.forms.find<KorvanNew>())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db::closeAll(f.dir.path());
}

void BM_StartUntilKeys(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        startOnce(f);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        closeWindow(f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUntilKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_KeyToDisplay(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    KorvanNew* w = f.forms.show<KorvanNew>();
    if (!QTest::qWaitForWindowActive(w)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    w->Timer1->stop();
    QLineEdit* call = w->entry().txtWwod[0];
    call->setFocus();
    std::mt19937 random(7);
    std::vector<double> ms;
    int repeats = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Half the calls are in the log (many a repeat on this band), half are new.
        QString typed = f.calls.at(int(random() % f.calls.size()));
        if (random() % 2)
            typed += QStringLiteral("X");
        call->setText(typed.chopped(1));
        const QChar last = typed.back();
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(call, last.toLatin1());
        QCoreApplication::processEvents();
        const qint64 ns = timer.nsecsElapsed();

        state.PauseTiming();
        ms.push_back(double(ns) / 1e6);
        repeats += w->entry().txtPowtor->isVisible() ? 1 : 0;
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["repeats"] = repeats;
    }
    closeWindow(f);
}
BENCHMARK(BM_KeyToDisplay)->Unit(benchmark::kMillisecond)->Iterations(2000);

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
