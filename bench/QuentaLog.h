#pragma once

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QStringList>
#include <random>

// The contest keys and bands a generated Quenta log spreads its QSOs over.
inline const char* const kQuentaKeys[] = {"cqww", "wpx", "chemp", "raem", "wae", "ES", "iaru"};
inline const char* const kQuentaBands[] = {"1,8", "3,5", "7", "14", "21", "28"};

// Writes `size` CW QSOs of several of Quenta's contests into `tbllog` of `log`, with calls
// drawn from `calls`: a serial sent, a zone received, and each mark stored only with the QSO
// that made it new, as a real log holds them. The caller holds the transaction. False, with the
// reason in `error`, when a row cannot be written.
bool fillQuentaLog(QSqlDatabase log, const QStringList& calls, int size, std::mt19937& random,
                   QString* error);

// The yardstick of one indexed lookup on a log that holds Quenta's indexes, as Quenta's questions
// seek them: the QSOs of a call in a contest, through Quenta's index of each contest's calls.
// Each iteration looks up a call drawn from `calls` in the next of `keys`; the counters give the
// median and 99th percentile in microseconds and the QSOs found, the label the query plan.
// Skipped when the lookup would scan the log (a log without the index).
void indexedLookup(benchmark::State& state, QSqlDatabase log, const QStringList& keys,
                   const QStringList& calls);

// The contest keys of kQuentaKeys.
QStringList quentaKeys();
