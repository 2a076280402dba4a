// The QSL statistics of Morvane's QSL bureau window on a log of a million QSOs, beside one full
// scan of the same table (every field of every QSO read through Qt), measured in the same run:
//  - "Итого": different countries per band and over all bands, cards sent and received, and the
//    overall numbers of QSOs, stations and stations with a QSL;
//  - "Инфо": the per-band QSOs and cards of the country worked most, and of a Russian district.
// A fifth of the QSOs have a card sent, a fifth one received, a tenth no country. Callsigns come
// from MASTER.SCP of Debian's hamradio-files, countries from the shipped prefix table.
//
//   bench_qsl_statistics [--rows=N] [google benchmark options]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "BenchOptions.h"
#include "FullScan.h"
#include "LogCounts.h"
#include "LogRevision.h"
#include "MasterCalls.h"
#include "QslCounts.h"
#include "db/Database.h"
#include "db/Transaction.h"

namespace {

int g_rows = 1000000;
const QString kLog = QStringLiteral("dbiaru.mdb");

struct Folder {
    QTemporaryDir dir;
    QString error;
    QString biggestCountry;

    bool fail(const QString& what) {
        error = what;
        return false;
    }

    bool prepare() {
        const QStringList calls = masterCalls();
        if (calls.size() < 1000)
            return fail(QStringLiteral("no calls: MASTER.SCP of hamradio-files is missing"));
        QString text;
        QSqlDatabase prefixes = db::open(dir.path(), QStringLiteral("dbdxcc1.mdb"), &text);
        if (!prefixes.isOpen())
            return fail(text);
        LogRevision countries(QSqlDatabase(), prefixes);
        if (!countries.loadPrefixes(&text))
            return fail(text);
        QSqlDatabase log = db::open(dir.path(), kLog, &text);
        if (!log.isOpen())
            return fail(text);
        static const char* const bands[] = {"1,8", "3,5", "7", "14", "21", "28", "10", "18", "24"};
        {
            db::Transaction tx(log);
            QSqlQuery insert(log);
            if (!tx.active() ||
                !insert.prepare(QStringLiteral(
                    "INSERT INTO TBLLOG1 (ccall, ddate, ttime, bband, rsts, rstr, ps1, QSLP, "
                    "QSLO, CONTR, PRF) VALUES (?,?,?,?,?,?,?,?,?,?,?)")))
                return fail(tx.errorText() + insert.lastError().text());
            std::mt19937 random(1);
            const QDate first(2000, 1, 1);
            for (int i = 0; i < g_rows; ++i) {
                const QString& call = calls.at(static_cast<qsizetype>(random() % calls.size()));
                const unsigned r = random();
                const QString country = i % 10 == 0 ? QString() : countries.country(call);
                const QVariantList values = {
                    call,
                    first.addDays(i % 9000).toString(QStringLiteral("dd.MM.yy")),
                    QStringLiteral("%1:%2")
                        .arg(r % 24, 2, 10, QLatin1Char('0'))
                        .arg((r >> 5) % 60, 2, 10, QLatin1Char('0')),
                    QString::fromLatin1(bands[(r >> 11) % 9]),
                    QStringLiteral("599"),
                    QStringLiteral("579"),
                    QStringLiteral("CW"),
                    (r >> 16) % 10 < 2 ? QStringLiteral("Y") : QStringLiteral(""),
                    (r >> 20) % 10 < 2 ? QStringLiteral("09.03") : QStringLiteral(""),
                    country.isNull() ? QStringLiteral("") : country,
                    QStringLiteral("VL"),
                };
                for (int c = 0; c < values.size(); ++c)
                    insert.bindValue(c, values.at(c));
                if (!insert.exec())
                    return fail(insert.lastError().text());
            }
            if (!tx.commit())
                return fail(tx.errorText());
        }
        // The station log window builds the count tables when it opens a log; so here.
        if (!LogCounts::ensure(log, &text))
            return fail(text);
        QSqlQuery q(log);
        if (!q.exec(QStringLiteral("SELECT CONTR FROM TBLLOG1 WHERE CONTR <> '' GROUP BY CONTR "
                                   "ORDER BY count(*) DESC LIMIT 1")) ||
            !q.next())
            return fail(q.lastError().text());
        biggestCountry = q.value(0).toString();
        return true;
    }
};

std::unique_ptr<Folder> g_folder;

QSqlDatabase log() {
    return db::open(g_folder->dir.path(), kLog);
}

void fullScan(benchmark::State& state) {
    fullScanOfTheLog(state, log(), g_rows);
}

void totals(benchmark::State& state) {
    QSqlDatabase database = log();
    QString error;
    for (auto _ : state) {
        const auto countries = qslcounts::countries(database, &error);
        const auto overall = qslcounts::overall(database, &error);
        if (!countries || !overall) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.counters["countries"] = countries->worked;
        state.counters["calls"] = overall->calls;
    }
}

void countryInfo(benchmark::State& state) {
    QSqlDatabase database = log();
    QString error;
    for (auto _ : state) {
        const auto table = qslcounts::country(database, g_folder->biggestCountry, &error);
        if (!table) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        int qsos = 0;
        for (int worked : table->worked)
            qsos += worked;
        state.counters["qsos"] = qsos;
    }
}

void districtInfo(benchmark::State& state) {
    QSqlDatabase database = log();
    QString error;
    for (auto _ : state) {
        const auto table = qslcounts::district(database, QStringLiteral("3A"), &error);
        if (!table) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        int stations = 0;
        for (int worked : table->worked)
            stations += worked;
        state.counters["stations"] = stations;
    }
}

}  // namespace

int main(int argc, char** argv) {
    takeOptions(argc, argv, {{"--rows=", &g_rows, 10}});
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_folder = std::make_unique<Folder>();
    if (!g_folder->prepare()) {
        std::fprintf(stderr, "%s\n", qPrintable(g_folder->error));
        return 1;
    }
    benchmark::RegisterBenchmark("FullScanOfTheLog", fullScan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TotalsOfCountriesAndCalls", totals)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InfoOfTheCountryWorkedMost", countryInfo)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InfoOfARussianDistrict", districtInfo)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_folder.reset();
    db::closeAll();
    return 0;
}
