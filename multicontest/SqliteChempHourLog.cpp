#include "SqliteChempHourLog.h"

#include "db/LikePattern.h"

namespace quenta {

// The column's collation compares the key without case; the LIKE prefix is a range of the index.
const QString SqliteChempHourLog::kQuery = QStringLiteral(
    "SELECT 1 FROM tbllog WHERE ps2 = ? AND rstr1 = ? AND ttime LIKE ? ESCAPE '\\' LIMIT 1");

std::optional<bool> SqliteChempHourLog::receivedInHour(const QString& key, const QString& received,
                                                       const QString& hour) {
    const korvan::StatementCache::Rows* rows =
        m_sql.rows(kQuery, {db::text(key), db::text(received), db::beginsWith(hour)});
    if (!rows)
        return std::nullopt;
    return !rows->empty();
}

}  // namespace quenta
