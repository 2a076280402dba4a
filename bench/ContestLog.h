#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <random>

// Writes `size` QSOs of a two-day CW contest into `tbllog` of `log`, with calls drawn from
// `calls`: six bands, received and sent serials, a mark on every seventh QSO and a second mark
// (call areas 1 to 7) on every fifth, so that the tests of an area find many rows. The caller
// holds the transaction. False, with the reason in `error`, when a row cannot be written.
bool fillContestLog(QSqlDatabase log, const QStringList& calls, int size, std::mt19937& random,
                    QString* error);
