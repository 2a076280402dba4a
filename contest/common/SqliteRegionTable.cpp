#include "SqliteRegionTable.h"

#include <QVariant>

namespace korvan {

std::optional<RegionRow> SqliteRegionTable::find(const QString& key) {
    std::optional<RegionRow> row;
    const QString sql = QStringLiteral(
        "SELECT prf, itu, cq, kodsrr FROM tblrus WHERE pref = ? ORDER BY id LIMIT 1");
    if (QSqlQuery* q = m_sql.run(sql, {db::text(key)})) {
        if (q->next())
            row = RegionRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                            q->value(3).toString()};
        q->finish();
    }
    return row;
}

}  // namespace korvan
