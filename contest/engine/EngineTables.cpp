/*
 * Opens the contest, prefix, region and results database files from the program directory. Each
 * one is wrapped in the table object the engine uses. The results file serves both the band map
 * and the catalogue. Only the first file that fails to open is recorded in m_error, and the
 * objects are still built on the unopened database.
 */
#include "EngineTables.h"

#include "db/Database.h"
#include "db/Schema.h"

namespace korvan {

EngineTables::EngineTables(const QString& programDir, const ForeseenProgress& progress) {
    Opened contest = open(programDir, db::files::kContest);
    m_log = std::make_unique<SqliteContestLog>(contest.database, contest.fileName, contest.error);
    if (contest.database.isOpen()) {
        // Without the kept totals (a read-only file) the totals are counted from the log.
        QString ignored;
        m_log->keepTotals(&ignored, progress);
    }
    m_ownStation =
        std::make_unique<OwnStationRow>(contest.database, contest.fileName, contest.error);
    Opened prefixes = open(programDir, db::files::kPrefixes);
    m_prefixes = std::make_unique<SqlitePrefixTable>(prefixes.database);
    Opened regions = open(programDir, db::files::kRegions);
    m_regions = std::make_unique<SqliteRegionTable>(regions.database);
    Opened rezultat = open(programDir, db::files::kResults);
    m_bandMap = std::make_unique<SqliteBandMap>(rezultat.database);
    m_catalogue =
        std::make_unique<SqliteCatalogue>(rezultat.database, rezultat.fileName, rezultat.error);
}

// Records the file name and any open error for the caller. m_error keeps only the first failure as
// "file: error", so later failures do not overwrite it.
EngineTables::Opened EngineTables::open(const QString& programDir, const QString& fileName) {
    Opened opened;
    opened.fileName = fileName;
    opened.database = db::open(programDir, fileName, &opened.error);
    if (!opened.database.isOpen() && m_error.isEmpty())
        m_error = fileName + QStringLiteral(": ") + opened.error;
    return opened;
}

}  // namespace korvan
