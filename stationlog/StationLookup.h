#pragma once

#include <QString>
#include <array>
#include <optional>

#include "StationTables.h"

// What the station log shows while a callsign is typed, without the window: the country by the
// longest prefix with the numbers of stations worked and confirmed there, the region of a
// Russian station, the worked position with distance and bearing from the own position, and the
// callbook record. The window shows the value that lookUp() returns and nothing else decides.
class StationLookup {
public:
    // The own position as the own-station row holds it: whole degrees and minutes, north and east.
    struct OwnPosition {
        QString gradN;
        QString minN;
        QString gradE;
        QString minE;
    };

    // The worked position as the position boxes show it.
    struct Position {
        QString latitudeDegrees;   // TXTSIRG
        QString latitudeMinutes;   // TXTSHIRM
        QString latitudeLetter;    // TSHIR
        QString longitudeDegrees;  // TXTDG
        QString longitudeMinutes;  // TXTDN
        QString longitudeLetter;   // TDOLG
    };

    // Distance in whole km and bearing in whole degrees; no bearing for the own position itself.
    struct Aim {
        QString distance;
        std::optional<QString> bearing;
    };

    struct Result {
        QString call;
        // Country: a call no prefix row knows has none, and takes nothing from the call before.
        std::optional<callsign::PrefixRow> prefixRow;
        QString country;       // txtstran
        QString entityPrefix;  // "UA", "UR" and "EU" make QTH and name Cyrillic
        std::optional<station::CountryCounts> counts;
        // Region of a Russian station, looked up when `russian`.
        bool russian = false;
        QString districtKey;
        std::optional<station::RegionRow> region;
        // The town and name lists: nothing when the call box is empty (they stay as they are).
        std::optional<bool> listsShown;
        bool qthLabelShown = false;        // shown by this lookup; nothing here hides it
        bool nameLabelShown = false;       // likewise
        std::optional<Position> position;  // nothing: the position boxes keep their texts
        // Nothing when there is no position (the results are emptied) or the own position is
        // not made of numbers (they stay as they are).
        std::optional<Aim> aim;
        bool callbookAsked = false;
        std::optional<station::CallbookRow> callbook;  // only a record of exactly this call
        QString error;                                 // the first read that failed
    };

    StationLookup(station::PrefixTable& prefixes, station::RegionTable& regions,
                  station::CountTable& counts, station::Callbook& callbook);

    // Everything the boxes show for `call`; the callbook is asked only `withCallbook`.
    Result lookUp(const QString& call, const OwnPosition& own, bool withCallbook);
    // The callbook record of exactly `call`, or nothing.
    std::optional<station::CallbookRow> callbookRecord(const QString& call, QString* error);

    // District key of a Russian callsign: the call-area digit and the letter after it ("3A" for
    // UA3ABC and R3ABC), the second character alone when neither the second nor the third is a
    // digit, empty for calls of fewer than four characters.
    static QString districtKey(const QString& call);
    // The position boxes for a table row's position (decimal degrees without sign, the latitude's
    // letter in `dolg`, the longitude's in `shir`); nothing when the row has no position.
    static std::optional<Position> tablePosition(const QString& gradN, const QString& dolg,
                                                 const QString& gradE, const QString& shir);
    // Distance and bearing from the own position to the position the boxes show (south and west
    // negative); nothing when either position is not made of numbers.
    static std::optional<Aim> aimAt(const Position& position, const OwnPosition& own);

private:
    void note(const station::TableReader& table, Result& result) const;
    // The position of a table row (GradN, Dolg, GradE, Shir) and its aim from the own position.
    void place(const std::array<QString, 4>& row, const OwnPosition& own, Result& result);

    // The last place worked out: the calls typed key by key keep their prefix or region row.
    struct Place {
        std::array<QString, 4> row;
        OwnPosition own;
        std::optional<Position> position;
        std::optional<Aim> aim;
    };
    std::optional<Place> m_lastPlace;

    station::PrefixTable& m_prefixes;
    station::RegionTable& m_regions;
    station::CountTable& m_counts;
    station::Callbook& m_callbook;
};
