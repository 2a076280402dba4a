#pragma once

#include "PrefixTable.h"
#include "StatementCache.h"
#include "callsign/LongestPrefix.h"

namespace korvan {

// The prefix table on `tbldxcc` of dbdxcc1.mdb.
class SqlitePrefixTable final : public PrefixTable {
public:
    explicit SqlitePrefixTable(QSqlDatabase database)
        : m_sql(database), m_longest(std::move(database)) {}
    std::optional<PrefixRow> find(const QString& prf) override;
    // In one statement for a call of ASCII characters.
    std::vector<std::optional<PrefixRow>> findBeginnings(const QString& call) override;
    // The row of the longest beginning of `call` that names a country, in one statement.
    std::optional<PrefixRow> longest(const QString& call);

private:
    StatementCache m_sql;
    callsign::LongestPrefix m_longest;
};

}  // namespace korvan
