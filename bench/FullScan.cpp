/*
 * Times one forward-only SELECT * over TBLLOG1 per iteration, converting every field to text and
 * summing the lengths, so the read itself cannot be optimized away.
 */
#include "FullScan.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

void fullScanOfTheLog(benchmark::State& state, const QSqlDatabase& log, qint64 rows) {
    for (auto _ : state) {
        QSqlQuery q(log);
        // Forward-only spares the query from caching rows already passed for seeking back.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT * FROM TBLLOG1"))) {
            state.SkipWithError(qPrintable(q.lastError().text()));
            return;
        }
        const int columns = q.record().count();
        qint64 read = 0;
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                read += q.value(c).toString().size();
        }
        benchmark::DoNotOptimize(read);
    }
    // Reports the row count the caller passed, not one counted by the loop.
    state.counters["rows"] = double(rows);
}
