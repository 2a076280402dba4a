#include "SqliteBandMap.h"

#include <QVariant>

namespace korvan {

std::vector<BandMap::Spot> SqliteBandMap::spotsOf(const QString& call) {
    std::vector<Spot> spots;
    if (QSqlQuery* q = m_sql.run(QStringLiteral("SELECT id, mesto FROM tbldx WHERE ccall = ?"),
                                 {db::text(call)})) {
        while (q->next())
            spots.push_back({q->value(0).toLongLong(), q->value(1).toString()});
        q->finish();
    }
    return spots;
}

bool SqliteBandMap::remove(qint64 id) {
    QSqlQuery* q = m_sql.run(QStringLiteral("DELETE FROM tbldx WHERE id = ?"), {id});
    if (q)
        q->finish();
    return q != nullptr;
}

}  // namespace korvan
