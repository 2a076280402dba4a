#pragma once

#include "RegionTable.h"
#include "StatementCache.h"

namespace korvan {

// The region table on `tblrus` of dbrusdx.mdb.
class SqliteRegionTable final : public RegionTable {
public:
    explicit SqliteRegionTable(QSqlDatabase database) : m_sql(std::move(database)) {}
    std::optional<RegionRow> find(const QString& key) override;

private:
    StatementCache m_sql;
};

}  // namespace korvan
