#pragma once

#include <QString>
#include <optional>

#include "callsign/LongestPrefix.h"

// What the station lookup reads while a callsign is typed, one small interface per table.
// Each returns nothing both when no row is found and when the file cannot be read; lastError()
// tells the two apart (empty after a read that worked).
namespace station {

// A region row of `tblrus`.
struct RegionRow {
    QString pref;
    QString prf;
    QString gorod;
    QString gradN;
    QString dolg;
    QString gradE;
    QString Shir;
};

// A callbook record of `tblcalbuk`.
struct CallbookRow {
    qint64 id = 0;
    QString ccall;
    QString fam;
    QString nname;
    QString otch;
    QString indeks;
    QString obl;
    QString qth;
    QString adres;
    QString telefon;
    QString qslvia;
};

// Different callsigns of a country in the station log, and those with a QSL received.
struct CountryCounts {
    int calls = 0;
    int qslCalls = 0;
};

class TableReader {
public:
    virtual ~TableReader() = default;
    virtual QString lastError() const = 0;
};

class PrefixTable : public TableReader {
public:
    // The longest matching prefix row that names a country.
    virtual std::optional<callsign::PrefixRow> longest(const QString& call) = 0;
};

class RegionTable : public TableReader {
public:
    // The first region row (table order) of a district key.
    virtual std::optional<RegionRow> find(const QString& districtKey) = 0;
};

class CountTable : public TableReader {
public:
    virtual std::optional<CountryCounts> of(const QString& country) = 0;
};

class Callbook : public TableReader {
public:
    // The first record (table order) of a callsign.
    virtual std::optional<CallbookRow> find(const QString& call) = 0;
};

}  // namespace station
