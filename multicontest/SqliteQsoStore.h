#pragma once

#include "QsoStore.h"
#include "StatementCache.h"

namespace quenta {

// The store on `tbllog` of dbcontest.mdb: one prepared insert with every value bound, committed
// by itself; the kept totals follow by their triggers in the same statement.
class SqliteQsoStore final : public QsoStore {
public:
    explicit SqliteQsoStore(korvan::StatementCache& sql) : m_sql(sql) {}
    bool insert(const StoredQso& qso, QString* error) override;

    static const QString kInsert;

private:
    korvan::StatementCache& m_sql;
};

}  // namespace quenta
