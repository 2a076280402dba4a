#pragma once

#include "BandMap.h"
#include "StatementCache.h"

namespace korvan {

// The band map on `tbldx` of dbrezultat.mdb.
class SqliteBandMap final : public BandMap {
public:
    explicit SqliteBandMap(QSqlDatabase database) : m_sql(std::move(database)) {}
    std::vector<Spot> spotsOf(const QString& call) override;
    bool remove(qint64 id) override;

private:
    StatementCache m_sql;
};

}  // namespace korvan
