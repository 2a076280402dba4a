// The first open of a large contest log as each logger starts on the offscreen platform: the
// program's files opened, its main window built (with whatever objects of its logger the log
// lacks) and shown, a key typed; beside it the time until the first progress dialog shows
// (dialog_ms, -1 when none showed), the longest the program left its events waiting while the
// dialog showed (deaf_ms: the dialog neither painted nor answered meanwhile), and the most memory
// the process held during the start (peak_mb). The log (--log_size QSOs, 1,000,000 unless told,
// of several of Quenta's contests) was written before Quenta's objects existed: it holds Korvan's
// objects only; or it was left by the version where every program built every index. Then one
// store (insert and commit) of a QSO on that log: with Korvan's objects alone,
// with both loggers' objects, and with both where Quenta's are those it built before its indexes
// were cut down, for comparison. The calls come from MASTER.SCP of Debian's hamradio-files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "BenchOptions.h"
#include "BenchProgram.h"
#include "CONTEST.h"
#include "KorvanNew.h"
#include "MasterCalls.h"
#include "QuentaLog.h"
#include "SqliteContestLog.h"
#include "SqliteContestTotals.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Transaction.h"

using quenta::CONTEST;

namespace {

int g_logSize = 1000000;

const QStringList kQuentaFiles = {db::files::kContest, db::files::kPrefixes,   db::files::kRegions,
                                  db::files::kResults, db::files::kStationLog, db::files::kHelp};
const QStringList kKorvanFiles = {db::files::kContest, db::files::kPrefixes, db::files::kRegions,
                                  db::files::kResults, db::files::kStationLog};

bool exec(QSqlDatabase database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (q.exec(sql))
        return true;
    *error = sql + QStringLiteral(": ") + db::errorText(q.lastError());
    return false;
}

bool copyFolder(const QString& from, const QString& to, QString* error) {
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        QFile::remove(QDir(to).filePath(name));
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) {
            *error = QStringLiteral("cannot copy ") + name;
            return false;
        }
    }
    return true;
}

// The program folder of a log written before Quenta's objects existed: every file of both
// programs, the log filled and Korvan's objects built. No connection stays open on it.
struct Template {
    QTemporaryDir dir;
    QStringList calls;
    QString error;

    Template() {
        std::mt19937 random(20240713);
        calls = callPool(g_logSize, random, &error);
        if (calls.isEmpty())
            return;
        db::openAtStart(dir.path(), kQuentaFiles);
        QSqlDatabase log = db::open(dir.path(), db::files::kContest, &error);
        if (!log.isOpen())
            return;
        {
            db::Transaction tx(log);
            if (!fillQuentaLog(log, calls, g_logSize, random, &error))
                return;
            QSqlQuery(log).exec(QStringLiteral("UPDATE tbltit SET ccall = 'DL1ABC'"));
            if (!tx.commit()) {
                error = tx.errorText();
                return;
            }
        }
        QElapsedTimer timer;
        timer.start();
        {
            korvan::SqliteContestLog korvan(log);
            if (!korvan.keepTotals(&error))
                return;
        }
        std::fprintf(stderr, "log of %d QSOs: Korvan's objects built in %lld ms\n", g_logSize,
                     timer.elapsed());
        log = QSqlDatabase();
        db::closeAll(dir.path());
    }
    ~Template() { db::closeAll(dir.path()); }
};

// The objects of Quenta before it kept its indexes itself: the indexes every program built on
// the log for Quenta's questions, and its kept totals with their two (ps2, id) indexes.
bool earlierQuentaObjects(QSqlDatabase log, QString* error) {
    for (const char* sql : {
             "DROP INDEX quenta_tbllog_band_calls",
             "DROP INDEX quenta_tbllog_calls",
             "DROP INDEX quenta_tbllog_received",
             "DROP INDEX quenta_tbllog_first_marks",
             "DROP INDEX quenta_tbllog_second_marks",
             "CREATE INDEX quenta_tbllog_key_marked ON tbllog (ps2, id) WHERE ps > ''",
             "CREATE INDEX \"idx_tbllog_ps2_bband\" ON \"tbllog\" (\"ps2\", \"bband\")",
             "CREATE INDEX \"idx_tbllog_ps2_rstr1_ttime\" ON \"tbllog\" (\"ps2\", \"rstr1\", "
             "\"ttime\")",
             "CREATE INDEX \"idx_tbllog_ps2_bband_ccall_ttime_rstr\" ON \"tbllog\" (\"ps2\", "
             "\"bband\", \"ccall\", \"ttime\", \"rstr\")",
             "CREATE INDEX \"idx_tbllog_ps2_ccall_ttime_rstr\" ON \"tbllog\" (\"ps2\", "
             "\"ccall\", \"ttime\", \"rstr\")",
             "CREATE INDEX \"idx_tbllog_ps2_ps_bband\" ON \"tbllog\" (\"ps2\", \"ps\", \"bband\")",
             "CREATE INDEX \"idx_tbllog_ps2_mult_bband\" ON \"tbllog\" (\"ps2\", \"mult\", "
             "\"bband\")",
         })
        if (!exec(log, QString::fromLatin1(sql), error))
            return false;
    return true;
}

Template& logTemplate() {
    static Template t;
    return t;
}

// The same log as the version where every program built every index left it once both loggers
// had opened it: Quenta's kept totals beside Korvan's objects, and the indexes every program
// built for Quenta's questions.
struct EarlierTemplate {
    QTemporaryDir dir;
    QString error;

    explicit EarlierTemplate(const Template& t) : error(t.error) {
        if (!error.isEmpty() || !copyFolder(t.dir.path(), dir.path(), &error))
            return;
        {
            QSqlDatabase log = db::open(dir.path(), db::files::kContest, &error);
            if (!log.isOpen())
                return;
            quenta::SqliteContestTotals quenta(log);
            if (quenta.keepTotals(&error))
                earlierQuentaObjects(log, &error);
        }
        db::closeAll(dir.path());
    }
    ~EarlierTemplate() { db::closeAll(dir.path()); }
};

EarlierTemplate& earlierTemplate() {
    static EarlierTemplate t(logTemplate());
    return t;
}

// A program folder that starts as a copy of `folder`.
struct Run : BenchProgram {
    QString error;
    explicit Run(const QString& folder) { copyFolder(folder, dir.path(), &error); }
    ~Run() {
        if (CONTEST* w = forms.find<CONTEST>())
            w->close();
        if (KorvanNew* w = forms.find<KorvanNew>())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        db::closeAll(dir.path());
    }
};

// When the first progress dialog shows and when the last one hides, in nanoseconds of `clock`.
class DialogWatch : public QObject {
public:
    explicit DialogWatch(const QElapsedTimer& clock) : m_clock(clock) {
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    qint64 shownAt() const { return m_shownAt; }
    // Whether a dialog showed at `ns`.
    bool showing(qint64 ns) const {
        return m_shownAt >= 0 && m_shownAt <= ns && (m_hiddenAt < m_shownAt || ns < m_hiddenAt);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!qobject_cast<QProgressDialog*>(watched))
            return false;
        if (event->type() == QEvent::Show && m_shownAt < 0)
            m_shownAt = m_clock.nsecsElapsed();
        else if (event->type() == QEvent::Hide)
            m_hiddenAt = m_clock.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer& m_clock;
    qint64 m_shownAt = -1;
    qint64 m_hiddenAt = -1;
};

// Events posted to the program's thread from another one every few milliseconds, as a window
// system asks a window whether it still answers: the longest wait of those posted while a
// progress dialog showed.
class Pings : public QObject {
public:
    Pings(const QElapsedTimer& clock, const DialogWatch& watch) : m_clock(clock), m_watch(watch) {
        m_poster = std::thread([this] {
            while (!m_stop) {
                QCoreApplication::postEvent(this, new Ping(m_clock.nsecsElapsed()));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~Pings() override { stop(); }
    void stop() {
        m_stop = true;
        if (m_poster.joinable())
            m_poster.join();
    }
    qint64 longestWaitNs() const { return m_longest; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != kType)
            return QObject::event(event);
        const qint64 posted = static_cast<Ping*>(event)->posted;
        if (m_watch.showing(posted))
            m_longest = std::max(m_longest, m_clock.nsecsElapsed() - posted);
        return true;
    }

private:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 17);
    struct Ping : QEvent {
        explicit Ping(qint64 at) : QEvent(kType), posted(at) {}
        qint64 posted;
    };

    const QElapsedTimer& m_clock;
    const DialogWatch& m_watch;
    std::atomic<bool> m_stop{false};
    std::thread m_poster;
    qint64 m_longest = 0;
};

// The most memory the process held since the last call, in megabytes (VmHWM, reset through
// clear_refs after the heap's free memory went back to the system); -1 where the system does not
// tell.
double peakMegabytesSinceLast() {
    QFile status(QStringLiteral("/proc/self/status"));
    double peak = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    return peak;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

enum class Program { Quenta, Korvan };

// The program's start until its window has taken a key: the files opened as the program opens
// them, the window built and shown, a letter typed into its call box.
bool start(Program program, Run& run, QString* error) {
    const QString problems =
        db::openAtStart(run.dir.path(), program == Program::Quenta ? kQuentaFiles : kKorvanFiles);
    if (!problems.isEmpty()) {
        *error = problems;
        return false;
    }
    // Both programs have a window class named EntryRow: the call box is found by its name.
    QWidget* window = nullptr;
    if (program == Program::Quenta)
        window = run.forms.show<CONTEST>();
    else
        window = run.forms.show<KorvanNew>();
    QCoreApplication::processEvents();
    auto* call = window->findChild<QLineEdit*>(
        program == Program::Quenta ? QStringLiteral("txtcall") : QStringLiteral("txtWwod_0"));
    if (!call) {
        *error = QStringLiteral("no call box");
        return false;
    }
    call->setFocus();
    QTest::keyClick(call, Qt::Key_D);
    QCoreApplication::processEvents();
    if (call->text().compare(u"D", Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("the window did not take the key");
        return false;
    }
    return true;
}

// Korvan's objects gone, as in a log only Quenta has opened.
bool dropKorvansObjects(const QString& dir, QString* error) {
    QSqlDatabase log = db::open(dir, db::files::kContest, error);
    if (!log.isOpen())
        return false;
    QSqlQuery names(log);
    names.exec(
        QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', "
                       "'index', 'table') AND (name LIKE 'tbllog\\_%' ESCAPE '\\' OR "
                       "name LIKE 'idx\\_tbllog\\_%' ESCAPE '\\') ORDER BY type = 'table'"));
    QStringList drops;
    while (names.next())
        drops << QStringLiteral("DROP %1 IF EXISTS %2")
                     .arg(names.value(0).toString().toUpper(), names.value(1).toString());
    names.finish();
    for (const QString& sql : drops)
        if (!exec(log, sql, error))
            return false;
    return true;
}

// arg 0: Quenta on a log with Korvan's objects; 1: Korvan on the same log (nothing to build);
// 2: Korvan on a log without its objects; 3: Quenta on the log the earlier version left (the
// indexes no logger uses any more dropped, its own built); 4: Korvan on that log (the drop only).
void BM_FirstOpen(benchmark::State& state) {
    const bool earlier = state.range(0) >= 3;
    const QString& error0 = earlier ? earlierTemplate().error : logTemplate().error;
    if (!error0.isEmpty()) {
        state.SkipWithError(error0.toStdString().c_str());
        return;
    }
    const QString folder = earlier ? earlierTemplate().dir.path() : logTemplate().dir.path();
    const Program program =
        state.range(0) == 0 || state.range(0) == 3 ? Program::Quenta : Program::Korvan;
    static const char* const labels[] = {
        "Quenta, Korvan's objects only", "Korvan, Korvan's objects only",
        "Korvan, no Korvan objects", "Quenta, earlier version's log",
        "Korvan, earlier version's log"};
    state.SetLabel(labels[state.range(0)]);
    std::vector<double> dialogs;
    std::vector<double> deaf;
    std::vector<double> peaks;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(folder);
        QString error = run->error;
        if (error.isEmpty() && state.range(0) == 2 && dropKorvansObjects(run->dir.path(), &error))
            db::closeAll(run->dir.path());
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        peakMegabytesSinceLast();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        DialogWatch dialog(clock);
        Pings pings(clock, dialog);
        const bool started = start(program, *run, &error);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        pings.stop();
        QCoreApplication::sendPostedEvents(&pings);
        peaks.push_back(peakMegabytesSinceLast());
        dialogs.push_back(dialog.shownAt() < 0 ? -1.0 : double(dialog.shownAt()) / 1e6);
        deaf.push_back(double(pings.longestWaitNs()) / 1e6);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
    state.counters["dialog_ms"] = median(dialogs);
    state.counters["deaf_ms"] = *std::max_element(deaf.begin(), deaf.end());
    state.counters["peak_mb"] = median(peaks);
}
BENCHMARK(BM_FirstOpen)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One QSO of "cqww" stored and committed, as either logger stores one; a seventh of them carry
// a mark. arg 0: Korvan's objects only; 1: both loggers' objects; 2: Korvan's and Quenta's
// earlier ones.
void BM_StoreOnLargeLog(benchmark::State& state) {
    Template& t = logTemplate();
    if (!t.error.isEmpty()) {
        state.SkipWithError(t.error.toStdString().c_str());
        return;
    }
    state.SetLabel(state.range(0) == 0   ? "Korvan's objects"
                   : state.range(0) == 1 ? "Korvan's and Quenta's objects"
                                         : "Korvan's and Quenta's earlier objects");
    Run run(t.dir.path());
    QString error = run.error;
    QSqlDatabase log = db::open(run.dir.path(), db::files::kContest, &error);
    if (state.range(0) > 0 && log.isOpen()) {
        quenta::SqliteContestTotals quenta(log);
        if (quenta.keepTotals(&error) && state.range(0) == 2)
            earlierQuentaObjects(log, &error);
    }
    if (!log.isOpen() || !error.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    QSqlQuery insert(log);
    insert.prepare(QStringLiteral(
        "INSERT INTO tbllog (ccall, ddate, ttime, bband, rsts, rstr, rstr1, rstr2, rsts2, mult, "
        "ps, point, ps1, ps2) VALUES (?, '14.07.24', '12:00', '14', '599', '599', '5', '001', "
        "'001', ?, ?, '1', 'CW', 'cqww')"));
    std::mt19937 random(7);
    std::vector<double> micros;
    int n = 0;
    for (auto _ : state) {
        const QString call = t.calls.at(int(random() % t.calls.size()));
        const bool marked = n++ % 7 == 0;
        insert.bindValue(0, call);
        insert.bindValue(1, marked ? QStringLiteral("X%1").arg(n) : QString(""));
        insert.bindValue(2, marked ? QStringLiteral("Z%1").arg(n) : QString(""));
        QElapsedTimer timer;
        timer.start();
        if (!insert.exec()) {
            state.SkipWithError(db::errorText(insert.lastError()).toStdString().c_str());
            return;
        }
        micros.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
// A fixed count: the folder is made and Quenta's objects built once per run.
BENCHMARK(BM_StoreOnLargeLog)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

int main(int argc, char** argv) {
    takeOptions(argc, argv, {{"--log_size=", &g_logSize, 100}});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
