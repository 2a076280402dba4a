#include "db/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"

namespace db {

Transaction::Transaction(QSqlDatabase database) : m_db(std::move(database)) {
    // The write lock is taken now, waiting out another program's transaction. A deferred
    // transaction that reads first would fail on its first write, without waiting, whenever
    // another program had written in between.
    QSqlQuery begin(m_db);
    m_active = begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (!m_active)
        m_error = db::errorText(begin);
}

Transaction::~Transaction() {
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit() {
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        m_error = db::errorText(m_db);
        return false;
    }
    m_active = false;
    return true;
}

}  // namespace db
