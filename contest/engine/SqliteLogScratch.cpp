#include "SqliteLogScratch.h"

#include <QSqlError>
#include <QStringList>

#include "db/Database.h"
#include "db/Transaction.h"

namespace korvan {
namespace {

QString columnList() {
    QStringList names;
    for (const QsoColumn& c : kQsoColumns)
        names << QString::fromLatin1(c.name);
    return names.join(QStringLiteral(", "));
}

// Korvan writes no contest key; the rows with one belong to the multi-contest logger.
const QString kKorvanRows = QStringLiteral("ps2 = ''");

}  // namespace

SqliteLogScratch::SqliteLogScratch(QSqlDatabase database) : m_db(std::move(database)) {}

SqliteLogScratch::~SqliteLogScratch() {
    rollback();
}

bool SqliteLogScratch::exec(const QString& sql, QString* error) {
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    *error = db::errorText(q);
    return false;
}

bool SqliteLogScratch::begin(QString* error) {
    rollback();
    m_tx = std::make_unique<db::Transaction>(m_db);
    if (!m_tx->active()) {
        *error = m_tx->errorText();
        m_tx.reset();
        return false;
    }
    const QString columns = columnList();
    // The rowid of the scratch keeps the order in which the rows are stored again.
    const bool copied =
        exec(QStringLiteral("DROP TABLE IF EXISTS temp.korvan_restore"), error) &&
        exec(QStringLiteral("CREATE TEMP TABLE korvan_restore AS SELECT %1 FROM tbllog WHERE 0")
                 .arg(columns),
             error) &&
        exec(QStringLiteral("INSERT INTO temp.korvan_restore (%1) SELECT %1 FROM tbllog WHERE %2 "
                            "ORDER BY jdate(ddate) IS NULL, jdate(ddate), ttime, rsts2, id")
                 .arg(columns, kKorvanRows),
             error) &&
        exec(QStringLiteral("DELETE FROM tbllog WHERE %1").arg(kKorvanRows), error);
    if (!copied) {
        rollback();
        return false;
    }
    m_rows = std::make_unique<QSqlQuery>(m_db);
    m_rows->setForwardOnly(true);
    if (!m_rows->exec(
            QStringLiteral("SELECT %1 FROM temp.korvan_restore ORDER BY rowid").arg(columns))) {
        *error = db::errorText(*m_rows);
        rollback();
        return false;
    }
    return true;
}

std::optional<ContestQso> SqliteLogScratch::next() {
    if (!m_rows)
        return std::nullopt;
    if (!m_rows->next()) {
        if (m_rows->lastError().isValid())
            m_error = db::errorText(*m_rows);
        return std::nullopt;
    }
    ContestQso qso;
    int c = 0;
    for (const QsoColumn& column : kQsoColumns)
        qso.*column.member = m_rows->value(c++).toString();
    return qso;
}

bool SqliteLogScratch::commit(QString* error) {
    if (!m_tx)
        return false;
    m_rows.reset();
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS temp.korvan_restore"), error) ||
        !m_tx->commit()) {
        if (error->isEmpty())
            *error = m_tx->errorText();
        rollback();
        return false;
    }
    m_tx.reset();
    return true;
}

void SqliteLogScratch::rollback() {
    m_rows.reset();
    // The transaction rolls back as it goes, the scratch table with it.
    m_tx.reset();
}

}  // namespace korvan
