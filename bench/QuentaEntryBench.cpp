// Quenta's entry line on a contest log of --log_size QSOs (20,000 unless told) of several
// contests: each key released in the call box (wwodcall with the partial-call list, the prefix
// lookups, the multiplier marks, the points and the repeat or time rule, and the lists shown) in
// "cqww", "wpx", "chemp" and "raem", and the store of a QSO; beside them one indexed lookup (of a
// call in a contest, through Quenta's index) and one insert+commit on the same file. The calls
// come from MASTER.SCP of Debian's hamradio-files.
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

const QString kContest = QStringLiteral("dbcontest.mdb");

struct Folder : BenchProgram {
    QStringList calls;
    QString error;

    Folder() {
        std::mt19937 random(20240713);
        calls = callPool(g_logSize, random, &error);
        if (calls.isEmpty())
            return;
        fill(random);
        db::closeAll(dir.path());
    }
    ~Folder() { db::closeAll(dir.path()); }

    void fill(std::mt19937& random) {
        QSqlDatabase log = db::open(dir.path(), kContest, &error);
        if (!log.isOpen())
            return;
        db::Transaction tx(log);
        if (!fillQuentaLog(log, calls, g_logSize, random, &error))
            return;
        QSqlQuery(log).exec(QStringLiteral("UPDATE tbltit SET ccall = 'DL1ABC'"));
        if (!tx.commit())
            error = tx.errorText();
        quenta::SqliteContestTotals totals(log);
        QString ignored;
        totals.keepTotals(&ignored);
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

// The window with `key` chosen and its band confirmed, the call box focused.
CONTEST* openOn(Folder& f, const char* key) {
    CONTEST* w = f.forms.show<CONTEST>();
    w->Timer1->stop();
    w->activateWindow();
    QCoreApplication::processEvents();
    const quenta::ContestItem* item = quenta::findContestItem(QString::fromLatin1(key));
    f.dialogs.textNext(QStringLiteral("55N37O"));
    for (int i = 0; i < int(quenta::contestItems().size()); ++i)
        if (&quenta::contestItems()[i] == item)
            w->contestItem_Click(i);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    w->entry->txtcall->setFocus();
    return w;
}

void percentiles(benchmark::State& state, std::vector<qint64>& ns) {
    std::sort(ns.begin(), ns.end());
    if (ns.empty())
        return;
    state.counters["median_us"] = double(ns[ns.size() / 2]) / 1e3;
    state.counters["p99_us"] = double(ns[std::min(ns.size() - 1, ns.size() * 99 / 100)]) / 1e3;
}

// Each key of a call typed into the call box, press and release, until the window has shown
// what wwodcall found.
void BM_CallKeyRelease(benchmark::State& state, const char* key) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    CONTEST* w = openOn(f, key);
    QLineEdit* call = w->entry->txtcall;
    std::mt19937 random(11);
    std::vector<qint64> ns;
    QString typed;
    int at = 0;
    for (auto _ : state) {
        if (at == typed.size()) {
            state.PauseTiming();
            call->clear();
            // Half the calls were worked before, half are new.
            typed = random() % 2 ? f.calls.at(int(random() % f.calls.size()))
                                 : QStringLiteral("R%1X").arg(random() % 10);
            at = 0;
            state.ResumeTiming();
        }
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(call, typed.at(at++).toLatin1());
        ns.push_back(timer.nsecsElapsed());
    }
    percentiles(state, ns);
    if (!w->engine().row.txtcall.isEmpty() && w->entry->txtcall->text() != w->engine().row.txtcall)
        std::fprintf(stderr, "the window did not follow the engine\n");
    closeWindow(f);
}
BENCHMARK_CAPTURE(BM_CallKeyRelease, cqww, "cqww")->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_CallKeyRelease, wpx, "wpx")->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_CallKeyRelease, chemp, "chemp")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_CallKeyRelease, raem, "raem")->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same keys through the engine alone: `wwodcall` without the window around it.
void BM_Wwodcall(benchmark::State& state, const char* key) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    CONTEST* w = openOn(f, key);
    quenta::QuentaEngine& engine = w->engine();
    std::mt19937 random(11);
    std::vector<qint64> ns;
    QString typed;
    int at = 0;
    for (auto _ : state) {
        if (at == typed.size()) {
            typed = random() % 2 ? f.calls.at(int(random() % f.calls.size()))
                                 : QStringLiteral("R%1X").arg(random() % 10);
            at = 0;
        }
        engine.row.txtcall = typed.left(++at);
        QElapsedTimer timer;
        timer.start();
        engine.txtcall_KeyUp(typed.at(at - 1).unicode());
        ns.push_back(timer.nsecsElapsed());
    }
    percentiles(state, ns);
    closeWindow(f);
}
BENCHMARK_CAPTURE(BM_Wwodcall, cqww, "cqww")->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK_CAPTURE(BM_Wwodcall, raem, "raem")->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The store of a typed QSO: `wwodadd` with its one insert, committed by itself.
void BM_Store(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    CONTEST* w = openOn(f, "cqww");
    quenta::QuentaEngine& engine = w->engine();
    std::vector<qint64> ns;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.row.txtcall = f.calls.at(n++ % f.calls.size());
        engine.row.txtrstr = QStringLiteral("14");
        engine.row.txtmult = n % 3 ? QString() : QStringLiteral("DL");
        engine.row.txtmult2 = n % 4 ? QString() : QStringLiteral("14");
        engine.row.txtpoint = QStringLiteral("1");
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const quenta::StoreOutcome out = engine.wwodadd();
        ns.push_back(timer.nsecsElapsed());
        if (!out.stored)
            state.SkipWithError("not stored");
    }
    percentiles(state, ns);
    closeWindow(f);
}
BENCHMARK(BM_Store)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// One insert of the same row committed by itself, through the driver, for scale.
void BM_InsertCommit(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    std::vector<qint64> ns;
    {
        QSqlQuery q(db::open(f.dir.path(), kContest));
        q.prepare(QStringLiteral(
            "INSERT INTO tbllog (ccall, ddate, ttime, bband, rsts, rstr, rstr1, rstr2, rsts1, "
            "rsts2, mult, ps, point, point2, contr, prf, ps2, ps1) VALUES (?, '13.07.24', "
            "'12:00', '14', '599', '599', '599', '14', '599', '16', ?, '', '1', '', 'GERMANY', "
            "'ABC', 'cqww', 'CW')"));
        int n = 0;
        for (auto _ : state) {
            q.addBindValue(f.calls.at(n % f.calls.size()));
            q.addBindValue(n++ % 3 ? QStringLiteral("") : QStringLiteral("DL"));
            QElapsedTimer timer;
            timer.start();
            if (!q.exec())
                state.SkipWithError("insert failed");
            ns.push_back(timer.nsecsElapsed());
        }
    }
    percentiles(state, ns);
    db::closeAll(f.dir.path());
}
BENCHMARK(BM_InsertCommit)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// One lookup of a call in a contest through Quenta's index on the same file, for scale.
void BM_IndexedLookup(benchmark::State& state) {
    Folder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    indexedLookup(state, db::open(f.dir.path(), kContest), quentaKeys(), f.calls);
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
