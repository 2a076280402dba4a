#include "SqlitePrefixTable.h"

#include <QVariant>

namespace korvan {

std::optional<PrefixRow> SqlitePrefixTable::find(const QString& prf) {
    std::optional<PrefixRow> row;
    const QString sql = QStringLiteral(
        "SELECT PREF, strana, kont, iaru, cq FROM tbldxcc WHERE prf = ? ORDER BY id LIMIT 1");
    if (QSqlQuery* q = m_sql.run(sql, {db::text(prf)})) {
        if (q->next())
            row = PrefixRow{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                            q->value(3).toString(), q->value(4).toString()};
        q->finish();
    }
    return row;
}

}  // namespace korvan

namespace korvan {

std::optional<PrefixRow> SqlitePrefixTable::longest(const QString& call) {
    const auto found = m_longest.find(call);
    if (!found)
        return std::nullopt;
    return PrefixRow{found->PREF, found->strana, found->kont, found->iaru, found->cq};
}

}  // namespace korvan
