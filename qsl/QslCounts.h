#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "ui/WorkProgress.h"

// The counts of the QSL statistics over the station log: per band, cards sent and received and
// QSOs worked, for one country, for one Russian district, or as numbers of countries; and the
// overall numbers of QSOs, stations and stations with a QSL received. Every function reads the
// log in one statement (or the log's count tables) and gives nothing on a database error.
namespace qslcounts {

constexpr int kBands = 9;
// The band texts of the table's columns, in column order.
const QStringList& bands();

struct BandTable {
    std::array<int, kBands> sent{};      // QSL sent (`QSLO` filled)
    std::array<int, kBands> received{};  // QSL received (`QSLP` filled)
    std::array<int, kBands> worked{};
};

// QSOs of one country per band. A country of a single double quote counts nothing.
std::optional<BandTable> country(QSqlDatabase log, const QString& country, QString* error);

// Different Russian stations per band whose third and fourth characters are `key`.
std::optional<BandTable> district(QSqlDatabase log, const QString& key, QString* error);

// Different countries per band, and over all bands. Neither a single double quote nor an empty
// country is a country.
struct CountryTotals {
    BandTable bands;
    int sent = 0;
    int received = 0;
    int worked = 0;
};
std::optional<CountryTotals> countries(QSqlDatabase log, QString* error);

struct Overall {
    int qsos = 0;
    int calls = 0;     // different callsigns
    int qslCalls = 0;  // different callsigns with a QSL received
};
// Builds the log's count tables first when the file lacks them; `progress` hears how far that is.
std::optional<Overall> overall(QSqlDatabase log, QString* error, const WorkProgress& progress = {});

}  // namespace qslcounts
