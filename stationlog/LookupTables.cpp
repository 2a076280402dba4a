/*
 * Opens the prefix, region and callbook files from the program folder, wraps the log connection
 * for the counts, and builds the lookup on all four. m_lookup is declared last, so the tables it
 * takes are already initialised when it is built.
 */
#include "LookupTables.h"

#include "db/Database.h"
#include "db/Schema.h"

LookupTables::LookupTables(const QString& programDir, QSqlDatabase log)
    : m_prefixes(db::open(programDir, db::files::kPrefixes)),
      m_regions(db::open(programDir, db::files::kRegions)),
      m_counts(std::move(log)),
      m_callbook(db::open(programDir, db::files::kCallbook)),
      m_lookup(m_prefixes, m_regions, m_counts, m_callbook) {}

QString LookupTables::openError() const {
    // The first error in the order prefixes, regions, callbook is returned; the log's count table
    // is not checked here.
    for (const station::TableReader* table :
         std::initializer_list<const station::TableReader*>{&m_prefixes, &m_regions, &m_callbook})
        if (!table->lastError().isEmpty())
            return table->lastError();
    return {};
}
