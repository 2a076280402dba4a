// Morvane's station log window on a log of a million QSOs: the whole chain of one key release in
// the call box (earlier QSOs, longest prefix, counts, region, distance and bearing, callbook)
// for every beginning of 1 to 8 characters of callsigns the operator types.
// The calls come from MASTER.SCP of Debian's hamradio-files, read when the benchmark starts.
//
//   bench_station_lookup [--rows=N] [--calls=N] [google benchmark options]
//
// --rows: QSOs in the generated log (1,000,000); --calls: callsigns typed (2,000). A smoke run
// takes a few thousand rows and a few dozen calls.
//
// In the same run SQLite's own indexed lookup on the same file (one call by `ccall`, prepared
// once) is timed, and the key releases are reported as a ratio to it (median, p99); so is the
// same lookup timed right after a key release and the painting it causes, as a release meets the
// caches after the previous one (lookup_after_paint_ms, median_x_lookup_after_paint). Statements
// per key release are counted on every connection the window reads (median and max).
// Row-by-row inserts into the same log are timed with the count triggers and without them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "BenchOptions.h"
#include "MasterCalls.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "frmlog.h"
#include "print/ReportPrinter.h"
#include "serial/RecordingSerialPorts.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyboardLayout.h"

namespace {

int g_rows = 1000000;
int g_calls = 2000;

// Statements started on the traced connections.
std::atomic<long> g_statements{0};

int countStatement(unsigned, void*, void*, void* sql) {
    // A trigger's statements show as "-- TRIGGER ..."; they are part of the one that fired them.
    const char* text = static_cast<const char*>(sql);
    if (!text || std::strncmp(text, "--", 2) != 0)
        ++g_statements;
    return 0;
}

void traceStatements(QSqlDatabase database) {
    const QVariant handle = database.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        if (auto* db = *static_cast<sqlite3* const*>(handle.data()))
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile99(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// The country of each call by the shipped prefix table (first row of a prefix, longest wins).
QHash<QString, QString> countries(QSqlDatabase prefixes, const QStringList& calls) {
    QHash<QString, QString> byPrefix;
    QSqlQuery q(prefixes);
    q.exec(QStringLiteral("SELECT prf, strana FROM tbldxcc ORDER BY id DESC"));
    while (q.next())
        byPrefix.insert(q.value(0).toString(), q.value(1).toString());
    QHash<QString, QString> out;
    for (const QString& call : calls) {
        QString country = QStringLiteral("");  // a null text would bind as NULL
        for (qsizetype i = 1; i <= call.size(); ++i) {
            const QString c = byPrefix.value(call.left(i));
            if (!c.isEmpty())
                country = c;
        }
        out.insert(call, country);
    }
    return out;
}

// A program folder with a station log of g_rows QSOs over MASTER.SCP, a callbook entry for
// every tenth call, and the log window open on it.
struct StationFolder {
    QTemporaryDir dir;
    QStringList calls;
    QStringList typed;  // the call box's texts, one per key release
    ManualClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    NoKeyboardLayout layout;
    RecordingDelay delay;
    RecordingSerialPorts ports{&delay};
    Forms forms;
    PdfReportPrinter printer{QString()};
    std::unique_ptr<AppContext> ctx;
    frmlog* window = nullptr;
    QString error;

    StationFolder() {
        calls = masterCalls();
        if (calls.size() < 1000) {
            error = QStringLiteral("no calls: MASTER.SCP of hamradio-files is missing");
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        if (!generate())
            return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "station log of %d QSOs written in %.1f s\n", g_rows, seconds);

        std::mt19937 random(31337);
        QStringList sample = calls;
        std::shuffle(sample.begin(), sample.end(), random);
        sample = sample.mid(0, std::min<qsizetype>(g_calls, sample.size()));
        for (const QString& call : sample)
            for (qsizetype n = 1; n <= std::min<qsizetype>(8, call.size()); ++n)
                typed << call.left(n);

        ctx = std::make_unique<AppContext>(
            AppContext{dir.path(), clock, dialogs, layout, delay, forms, ports, printer});
        forms.setContext(*ctx);
        const auto opening = std::chrono::steady_clock::now();
        window = forms.show<frmlog>();
        window->Timer1->stop();
        window->Timer1_Timer();
        QCoreApplication::processEvents();
        std::fprintf(
            stderr, "log window opened in %.1f s\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count());
        if (!dialogs.calls().empty())
            error = QStringLiteral("the window reported: ") + dialogs.calls().front().text;
        for (const char* file : {"dbiaru.mdb", "dbdxcc1.mdb", "dbrusdx.mdb", "dbcalbuk.mdb",
                                 "dbname.mdb", "dbcall.mdb"})
            traceStatements(db::open(dir.path(), QString::fromLatin1(file)));
        measureIndexedLookup();
        measureInserts();
    }

    // Row-by-row inserts into the log of g_rows QSOs, one statement per QSO in one transaction,
    // with the count triggers and, on the same file, without them (dropped inside the
    // transaction). Both transactions are rolled back, so the log stays as generated.
    double insertsPerSecond[2] = {0, 0};  // with, without triggers
    void measureInserts() {
        QSqlDatabase log = db::open(dir.path(), db::files::kStationLog);
        const int rows = std::max(1000, std::min(g_rows / 10, 50000));
        std::mt19937 random(777);
        std::uniform_int_distribution<qsizetype> anyCall(0, calls.size() - 1);
        QHash<QString, QString> country =
            countries(db::open(dir.path(), db::files::kPrefixes), calls);
        for (int pass = 0; pass < 2; ++pass) {
            db::Transaction tx(log);
            QSqlQuery q(log);
            if (pass == 1)
                for (const char* name :
                     {"log_counts_insert_v2", "log_counts_delete_v2", "log_counts_update_v2"})
                    q.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(name)));
            if (!tx.active() ||
                !q.prepare(QStringLiteral(
                    "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, "
                    "QSLP, CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?)")))
                return;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < rows; ++i) {
                const QString& call = calls.at(anyCall(random));
                const unsigned r = random();
                q.bindValue(0, call);
                q.bindValue(1, QStringLiteral("10.03.24"));
                q.bindValue(2, QStringLiteral("12:00"));
                q.bindValue(3, QStringLiteral("14"));
                q.bindValue(4, QStringLiteral("599"));
                q.bindValue(5, QStringLiteral("599"));
                q.bindValue(6, QStringLiteral("CW"));
                q.bindValue(7, r % 10 < 3 ? QStringLiteral("Y") : QStringLiteral(""));
                q.bindValue(8, country.value(call, QStringLiteral("")));
                q.bindValue(9, QStringLiteral("VL"));
                if (!q.exec())
                    return;
            }
            insertsPerSecond[pass] =
                rows /
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // The destructor rolls back: the triggers and the log stay as they were.
        }
        std::fprintf(
            stderr,
            "row-by-row inserts: %.0f rows/s with the count triggers, %.0f without (%.2f)\n",
            insertsPerSecond[0], insertsPerSecond[1], insertsPerSecond[0] / insertsPerSecond[1]);
    }

    // One indexed lookup of SQLite on the log: the first QSO of a call, prepared once.
    double indexedLookupMs = 0;
    double indexedLookupAfterPaintMs = 0;
    void measureIndexedLookup() {
        QSqlQuery q(db::open(dir.path(), QStringLiteral("dbiaru.mdb")));
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT id FROM TBLLOG1 WHERE ccall = ? LIMIT 1")))
            return;
        std::vector<double> ms;
        for (int round = 0; round < 3; ++round) {
            for (const QString& text : typed) {
                const auto start = std::chrono::steady_clock::now();
                q.bindValue(0, text);
                q.exec();
                q.next();
                q.finish();
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
            }
        }
        indexedLookupMs = median(ms);
        std::fprintf(stderr, "one indexed lookup: median %.4f ms\n", indexedLookupMs);

        // The same lookup where a key release stands in the window's loop: after a release and
        // the painting it causes, of the next text (which the release did not read).
        ms.clear();
        for (qsizetype i = 0; i + 1 < typed.size(); ++i) {
            window->entry().txtcall->setText(typed.at(i));
            window->txtcall_KeyUp(0, 0);
            QCoreApplication::processEvents();
            const auto start = std::chrono::steady_clock::now();
            q.bindValue(0, typed.at(i + 1));
            q.exec();
            q.next();
            q.finish();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        indexedLookupAfterPaintMs = median(ms);
        std::fprintf(stderr,
                     "one indexed lookup after a key release and its painting: median %.4f ms\n",
                     indexedLookupAfterPaintMs);
    }

    ~StationFolder() {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::closeAll(dir.path());
    }

    bool fail(const QString& what) {
        error = what;
        return false;
    }

    bool generate() {
        QString openError;
        QSqlDatabase log = db::open(dir.path(), db::files::kStationLog, &openError);
        QSqlDatabase prefixes = db::open(dir.path(), db::files::kPrefixes, &openError);
        QSqlDatabase callbook = db::open(dir.path(), db::files::kCallbook, &openError);
        if (!log.isOpen() || !prefixes.isOpen() || !callbook.isOpen())
            return fail(openError);
        const QHash<QString, QString> country = countries(prefixes, calls);

        static const char* const bands[] = {"1,8", "3,5", "7", "14", "21", "28"};
        static const char* const modes[] = {"CW", "SSB"};
        std::mt19937 random(20240310);
        std::uniform_int_distribution<qsizetype> anyCall(0, calls.size() - 1);
        {
            db::Transaction tx(log);
            QSqlQuery insert(log);
            if (!tx.active() ||
                !insert.prepare(QStringLiteral(
                    "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, QTH, NNAME, "
                    "QSLP, QSLO, CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")))
                return fail(tx.errorText() + insert.lastError().text());
            const QDate first(2000, 1, 1);
            for (int i = 0; i < g_rows; ++i) {
                const QString& call = calls.at(anyCall(random));
                const QDate day = first.addDays(static_cast<qint64>(i) * 9000 / g_rows);
                const unsigned r = random();
                insert.bindValue(0, call);
                insert.bindValue(1, day.toString(QStringLiteral("dd.MM.yy")));
                insert.bindValue(2, QStringLiteral("%1:%2")
                                        .arg(r % 24, 2, 10, QLatin1Char('0'))
                                        .arg((r >> 5) % 60, 2, 10, QLatin1Char('0')));
                insert.bindValue(3, QString::fromLatin1(bands[(r >> 11) % 6]));
                insert.bindValue(4, QStringLiteral("599"));
                insert.bindValue(5, QStringLiteral("599"));
                insert.bindValue(6, QString::fromLatin1(modes[(r >> 14) % 2]));
                insert.bindValue(7, QStringLiteral(""));
                insert.bindValue(8, QStringLiteral(""));
                insert.bindValue(9, (r >> 16) % 10 < 3 ? QStringLiteral("Y") : QStringLiteral(""));
                insert.bindValue(10,
                                 (r >> 20) % 10 < 6 ? QStringLiteral("09.03") : QStringLiteral(""));
                insert.bindValue(11, country.value(call, QStringLiteral("")));
                insert.bindValue(12, QStringLiteral("VL"));
                if (!insert.exec())
                    return fail(insert.lastError().text());
            }
            if (!tx.commit())
                return fail(tx.errorText());
        }
        db::Transaction tx(callbook);
        QSqlQuery insert(callbook);
        if (!tx.active() ||
            !insert.prepare(QStringLiteral(
                "INSERT INTO tblcalbuk (ccall, fam, nname, qth, qslvia) VALUES (?,?,?,?,?)")))
            return fail(tx.errorText() + insert.lastError().text());
        for (qsizetype i = 0; i < calls.size(); i += 10) {
            insert.bindValue(0, calls.at(i));
            insert.bindValue(1, QStringLiteral("IVANOV"));
            insert.bindValue(2, QStringLiteral("IVAN"));
            insert.bindValue(3, QStringLiteral("MOSCOW"));
            insert.bindValue(4, QStringLiteral(""));
            if (!insert.exec())
                return fail(insert.lastError().text());
        }
        return tx.commit() || fail(tx.errorText());
    }
};

std::unique_ptr<StationFolder> g_folder;

StationFolder& folder() {
    return *g_folder;
}

int keyCode(QChar last) {
    const char16_t c = last.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ? c : 0;
}

// One iteration is one key release: the call box gets the text it has after the key, then the
// window's key-release handler runs the whole chain. Median, 99th percentile and maximum are
// over every key release of the sample.
void keyReleases(benchmark::State& state, bool listShown) {
    StationFolder& f = folder();
    if (!f.error.isEmpty()) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    frmlog* w = f.window;
    if ((w->listFlag() == QStringLiteral("1")) != listShown)
        w->mnulist_Click();
    std::vector<double> ms;
    std::vector<double> statements;
    ms.reserve(f.typed.size());
    double slowest = 0;
    QString slowestText;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& text = f.typed.at(i++ % f.typed.size());
        w->entry().txtcall->setText(text);
        const long before = g_statements;
        const auto start = std::chrono::steady_clock::now();
        w->txtcall_KeyUp(keyCode(text.back()), 0);
        const auto end = std::chrono::steady_clock::now();
        statements.push_back(static_cast<double>(g_statements - before));
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        if (ms.back() > slowest) {
            slowest = ms.back();
            slowestText = text;
        }
        // What the views do with the new rows is painting, not lookup.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::fprintf(stderr, "%s: slowest key release %.2f ms with \"%s\" in the call box\n",
                 listShown ? "list shown" : "list hidden", slowest, qPrintable(slowestText));
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["over_2ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 2.0));
    state.counters["over_16ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 16.0));
    state.counters["rows"] = g_rows;
    state.counters["statements_median"] = median(statements);
    state.counters["statements_max"] = *std::max_element(statements.begin(), statements.end());
    if (f.indexedLookupMs > 0) {
        state.counters["lookup_ms"] = f.indexedLookupMs;
        state.counters["median_x_lookup"] = ms[ms.size() / 2] / f.indexedLookupMs;
        state.counters["p99_x_lookup"] = percentile99(ms) / f.indexedLookupMs;
    }
    if (f.indexedLookupAfterPaintMs > 0) {
        state.counters["lookup_after_paint_ms"] = f.indexedLookupAfterPaintMs;
        state.counters["median_x_lookup_after_paint"] =
            ms[ms.size() / 2] / f.indexedLookupAfterPaintMs;
    }
}

// Reports the insert rates measured when the log was opened.
void rowInserts(benchmark::State& state) {
    StationFolder& f = folder();
    for (auto _ : state) {
    }
    if (f.insertsPerSecond[1] <= 0) {
        state.SkipWithError("the inserts could not be measured");
        return;
    }
    state.counters["with_triggers_per_s"] = f.insertsPerSecond[0];
    state.counters["without_triggers_per_s"] = f.insertsPerSecond[1];
    state.counters["ratio"] = f.insertsPerSecond[0] / f.insertsPerSecond[1];
}

void registerBenchmarks() {
    benchmark::RegisterBenchmark("RowInsertsWithCountTriggers", rowInserts)->Iterations(1);
    // Run once over the whole sample of key releases.
    const int releases = static_cast<int>(folder().typed.size());
    const int iterations = std::max(1, releases);
    benchmark::RegisterBenchmark("KeyReleaseInCallBox",
                                 [](benchmark::State& s) { keyReleases(s, false); })
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KeyReleaseInCallBox/PartialCallListShown",
                                 [](benchmark::State& s) { keyReleases(s, true); })
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    takeOptions(argc, argv, {{"--rows=", &g_rows}, {"--calls=", &g_calls}});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_folder = std::make_unique<StationFolder>();
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_folder.reset();  // the window goes before the application
    return 0;
}
