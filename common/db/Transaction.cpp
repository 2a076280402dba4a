#include "db/Transaction.h"

#include "db/Database.h"

#include <QSqlError>

namespace db {

Transaction::Transaction(QSqlDatabase database) : m_db(std::move(database)) {
    m_active = m_db.transaction();
    if (!m_active)
        m_error = db::errorText(m_db.lastError());
}

Transaction::~Transaction() {
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit() {
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        m_error = db::errorText(m_db.lastError());
        return false;
    }
    m_active = false;
    return true;
}

}  // namespace db
