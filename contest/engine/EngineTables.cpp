#include "EngineTables.h"

#include "db/Database.h"

namespace korvan {

EngineTables::EngineTables(const QString& programDir) {
    Opened contest = open(programDir, QStringLiteral("dbcontest.mdb"));
    m_log = std::make_unique<SqliteContestLog>(contest.database, contest.fileName, contest.error);
    if (contest.database.isOpen()) {
        // Without the kept totals (a read-only file) the totals are counted from the log.
        QString ignored;
        m_log->keepTotals(&ignored);
    }
    m_ownStation =
        std::make_unique<OwnStationRow>(contest.database, contest.fileName, contest.error);
    Opened prefixes = open(programDir, QStringLiteral("dbdxcc1.mdb"));
    m_prefixes = std::make_unique<SqlitePrefixTable>(prefixes.database);
    Opened regions = open(programDir, QStringLiteral("dbrusdx.mdb"));
    m_regions = std::make_unique<SqliteRegionTable>(regions.database);
    Opened rezultat = open(programDir, QStringLiteral("dbrezultat.mdb"));
    m_bandMap = std::make_unique<SqliteBandMap>(rezultat.database);
    m_catalogue =
        std::make_unique<SqliteCatalogue>(rezultat.database, rezultat.fileName, rezultat.error);
}

EngineTables::Opened EngineTables::open(const QString& programDir, const QString& fileName) {
    Opened opened;
    opened.fileName = fileName;
    opened.database = db::open(programDir, fileName, &opened.error);
    if (!opened.database.isOpen() && m_error.isEmpty())
        m_error = fileName + QStringLiteral(": ") + opened.error;
    return opened;
}

}  // namespace korvan
