#pragma once

#include "PrefixTable.h"
#include "StatementCache.h"

namespace korvan {

// The prefix table on `tbldxcc` of dbdxcc1.mdb.
class SqlitePrefixTable final : public PrefixTable {
public:
    explicit SqlitePrefixTable(QSqlDatabase database) : m_sql(std::move(database)) {}
    std::optional<PrefixRow> find(const QString& prf) override;

private:
    StatementCache m_sql;
};

}  // namespace korvan
