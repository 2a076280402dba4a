#pragma once

#include "OwnStationRow.h"
#include "SqliteBandMap.h"
#include "SqliteCatalogue.h"
#include "SqliteContestLog.h"
#include "SqlitePrefixTable.h"
#include "SqliteRegionTable.h"

namespace korvan {

// The tables the engine reads and writes, on the database files of a program folder: the contest
// log of dbcontest.mdb, the prefix and region tables of dbdxcc1.mdb and dbrusdx.mdb, and the band
// map and the contest catalogue of dbrezultat.mdb, and the own-station row. A file that cannot be
// opened leaves its lookups empty; errorText() says why, for the window to report, and the lookups
// report it again when they are used.
class EngineTables {
public:
    // The first open of a large contest log builds its kept totals, which takes seconds:
    // `progress` hears how far that is.
    explicit EngineTables(const QString& programDir, const ForeseenProgress& progress = {});

    bool isOpen() const { return m_error.isEmpty(); }
    QString errorText() const { return m_error; }

    ContestLog& log() { return *m_log; }
    PrefixTable& prefixes() { return *m_prefixes; }
    RegionTable& regions() { return *m_regions; }
    BandMap& bandMap() { return *m_bandMap; }
    Catalogue& catalogue() { return *m_catalogue; }
    OwnStationRow& ownStation() { return *m_ownStation; }

private:
    struct Opened {
        QSqlDatabase database;
        QString fileName;
        QString error;
    };
    Opened open(const QString& programDir, const QString& fileName);

    QString m_error;
    std::unique_ptr<SqliteContestLog> m_log;
    std::unique_ptr<SqlitePrefixTable> m_prefixes;
    std::unique_ptr<SqliteRegionTable> m_regions;
    std::unique_ptr<SqliteBandMap> m_bandMap;
    std::unique_ptr<SqliteCatalogue> m_catalogue;
    std::unique_ptr<OwnStationRow> m_ownStation;
};

}  // namespace korvan
