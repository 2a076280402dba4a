#pragma once

#include "Points.h"
#include "StatementCache.h"

namespace quenta {

// The hourly check of "chemp" on `tbllog` of dbcontest.mdb, one seek of the log's
// (ps2, rstr1, ttime) index. A failure is kept in the statement cache.
class SqliteChempHourLog final : public ChempHourLog {
public:
    explicit SqliteChempHourLog(korvan::StatementCache& sql) : m_sql(sql) {}
    std::optional<bool> receivedInHour(const QString& key, const QString& received,
                                       const QString& hour) override;

    // The statement it runs, with the key, the received value and a LIKE pattern bound.
    static const QString kQuery;

private:
    korvan::StatementCache& m_sql;
};

}  // namespace quenta
