#include "SqliteChempHourLog.h"

#include "db/LikePattern.h"

namespace quenta {

std::optional<bool> SqliteChempHourLog::receivedInHour(const QString& key, const QString& received,
                                                       const QString& hour) {
    // The column's collation compares the key without case; the time prefix is a range of
    // the index.
    const QString sql = QStringLiteral(
        "SELECT 1 FROM tbllog WHERE ps2 = ? AND rstr1 = ? AND ttime LIKE ? ESCAPE '\\' LIMIT 1");
    const korvan::StatementCache::Rows* rows =
        m_sql.rows(sql, {db::text(key), db::text(received), db::beginsWith(hour)});
    if (!rows)
        return std::nullopt;
    return !rows->empty();
}

}  // namespace quenta
