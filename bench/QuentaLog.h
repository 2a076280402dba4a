#pragma once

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
