// Lookups that run on every key release in the reference windows and the call boxes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"

namespace {

// Holds one temporary folder with the prefix database for every benchmark of the run. The
// destructor drops this copy of the handle before db::closeAll closes the folder's connections.
struct Folder {
    QTemporaryDir dir;
    QSqlDatabase database;
    Folder() { database = db::open(dir.path(), db::files::kPrefixes); }
    ~Folder() {
        database = {};
        db::closeAll(dir.path());
    }
};

// Built on first use, so the database opens only when a benchmark first runs, after main has made
// the QCoreApplication.
Folder& folder() {
    static Folder f;
    return f;
}

void BM_PrefixSearchAsYouType(benchmark::State& state) {
    db::RowTableModel model(folder().database, QStringLiteral("tbldxcc"),
                            {"prf", "strana", "kont", "iaru", "cq", "PREF"});
    // Cycles through these partial prefixes, one per iteration, as they would be typed.
    const QStringList typed{"U", "UA", "UA9", "D", "DL", "K", "JA1"};
    int i = 0;
    for (auto _ : state) {
        model.setQuery(QStringLiteral("WHERE prf LIKE ? ESCAPE '\\' ORDER BY prf"),
                       {db::beginsWith(typed.at(i++ % typed.size()))});
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_PrefixSearchAsYouType);

// The longest-prefix lookup: one exact query per beginning of the call.
void BM_LongestPrefixLookup(benchmark::State& state) {
    QSqlQuery q(folder().database);
    // ORDER BY id LIMIT 1 picks the first-stored row when several rows share a prefix.
    q.prepare(QStringLiteral("SELECT strana, PREF FROM tbldxcc WHERE prf = ? ORDER BY id LIMIT 1"));
    const QString call = QStringLiteral("UA9XYZ");
    for (auto _ : state) {
        QString country;
        // A later match overwrites country, so the longest prefix found wins; a miss keeps the
        // shorter one's.
        for (int n = 1; n <= call.size(); ++n) {
            q.bindValue(0, call.left(n));
            q.exec();
            if (q.next())
                country = q.value(0).toString();
        }
        benchmark::DoNotOptimize(country);
    }
}
BENCHMARK(BM_LongestPrefixLookup);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
