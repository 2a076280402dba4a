#pragma once

#include <QSqlDatabase>
#include <QString>

#include "SqliteStationTables.h"
#include "StationLookup.h"

// The station lookup on the program folder's files: the prefix table, the regions, the log's
// counts and the callbook, each statement prepared once.
class LookupTables {
public:
    LookupTables(const QString& programDir, QSqlDatabase log);

    StationLookup& lookup() { return m_lookup; }
    station::SqliteCallbook& callbook() { return m_callbook; }
    // Why a table could not be opened or prepared; empty when all could.
    QString openError() const;

private:
    station::SqlitePrefixTable m_prefixes;
    station::SqliteRegionTable m_regions;
    station::SqliteCountTable m_counts;
    station::SqliteCallbook m_callbook;
    StationLookup m_lookup;
};
