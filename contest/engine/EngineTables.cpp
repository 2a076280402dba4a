#include "EngineTables.h"

#include "db/Database.h"

namespace korvan {

EngineTables::EngineTables(const QString& programDir)
    : m_log(std::make_unique<SqliteContestLog>(open(programDir, QStringLiteral("dbcontest.mdb")))),
      m_prefixes(
          std::make_unique<SqlitePrefixTable>(open(programDir, QStringLiteral("dbdxcc1.mdb")))),
      m_regions(
          std::make_unique<SqliteRegionTable>(open(programDir, QStringLiteral("dbrusdx.mdb")))),
      m_bandMap(
          std::make_unique<SqliteBandMap>(open(programDir, QStringLiteral("dbrezultat.mdb")))) {}

QSqlDatabase EngineTables::open(const QString& programDir, const QString& fileName) {
    QString error;
    QSqlDatabase database = db::open(programDir, fileName, &error);
    if (!database.isOpen() && m_error.isEmpty())
        m_error = fileName + QStringLiteral(": ") + error;
    return database;
}

}  // namespace korvan
