#pragma once

#include <benchmark/benchmark.h>

#include <QSqlDatabase>

// The yardstick of the whole-log benchmarks: every field of every QSO of the station log read
// through Qt, as one full scan of the table.
void fullScanOfTheLog(benchmark::State& state, const QSqlDatabase& log, qint64 rows);
