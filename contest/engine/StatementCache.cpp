#include "StatementCache.h"

#include "db/Database.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace korvan {

QSqlQuery* StatementCache::run(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen()) {
        fail(m_openError);
        return nullptr;
    }
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            fail(db::errorText(query->lastError()));
            return nullptr;
        }
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    QSqlQuery* query = it->second.get();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        fail(db::errorText(query->lastError()));
        query->finish();
        return nullptr;
    }
    m_succeeded = true;
    return query;
}

void StatementCache::fail(const QString& reason) {
    if (!m_error.isEmpty())
        return;
    // The operator always learns which file failed, even when the driver gives no reason.
    const QString why = reason.trimmed().isEmpty()
                            ? QStringLiteral("нет связи с базой данных")
                            : reason.trimmed();
    m_error = m_fileName.isEmpty() ? why : m_fileName + QStringLiteral(": ") + why;
}

namespace {

// The remembered reads are few dozen at a time; a long session of lookups starts again.
constexpr qsizetype kRememberedReads = 512;

// The statement and its values, each with its type and whether it is null, as they are bound.
QString readKey(const QString& sql, const QVariantList& values) {
    QString key = sql;
    for (const QVariant& value : values) {
        key += QChar(0x1f);
        key += QString::number(value.typeId());
        key += value.isNull() ? QChar(0x1) : QChar(0x2);
        key += value.toString();
    }
    return key;
}

}  // namespace

const StatementCache::Rows* StatementCache::rows(const QString& sql,
                                                 const QVariantList& values) {
    const bool remember = remembering();
    QString key;
    if (remember) {
        key = readKey(sql, values);
        if (const auto it = m_memory.constFind(key); it != m_memory.cend()) {
            m_succeeded = true;  // the read it stands for would have run
            return &it.value();
        }
    }
    QSqlQuery* q = run(sql, values);
    if (!q)
        return nullptr;
    m_scratch.clear();
    const int columns = q->record().count();
    while (q->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q->value(c);
        m_scratch.push_back(std::move(row));
    }
    q->finish();
    if (!remember)
        return &m_scratch;
    if (m_memory.size() >= kRememberedReads)
        forget();
    return &m_memory.insert(key, std::move(m_scratch)).value();
}

void StatementCache::openSnapshot() {
    if (m_snapshotDepth++ > 0)
        return;
    Version now;
    if (!readVersion(&now)) {
        forget();
        m_memoryValid = false;
        return;
    }
    if (!m_memoryValid || !(now == m_version))
        forget();
    m_version = now;
    m_memoryValid = true;
}

void StatementCache::closeSnapshot() {
    if (m_snapshotDepth > 0)
        --m_snapshotDepth;
}

bool StatementCache::remembering() {
    if (m_snapshotDepth == 0 || !m_memoryValid)
        return false;
    const qint64 changes = totalChanges();
    if (changes != m_version.totalChanges) {
        // Rows changed on this connection: what was read before may be stale, what is read from
        // now on describes the database as it is.
        forget();
        m_version.totalChanges = changes;
    }
    return changes >= 0;
}

void StatementCache::forgetReads() {
    forget();
    if (m_memoryValid)
        m_version.totalChanges = totalChanges();
}

void StatementCache::forget() {
    if (!m_memory.isEmpty())
        m_memory.clear();
    ++m_generation;
}

qint64 StatementCache::totalChanges() const {
    if (!m_db.isOpen())
        return -1;
    const QVariant handle = m_db.driver()->handle();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    return sqlite ? qint64(sqlite3_total_changes64(sqlite)) : -1;
}

// A failure here is no failure of the lookups: the reads just run again.
bool StatementCache::readVersion(Version* version) {
    if (!m_db.isOpen())
        return false;
    if (!m_versionQuery) {
        m_versionQuery = std::make_unique<QSqlQuery>(m_db);
        m_versionQuery->setForwardOnly(true);
        if (!m_versionQuery->prepare(QStringLiteral("PRAGMA data_version"))) {
            m_versionQuery.reset();
            return false;
        }
    }
    const bool read = m_versionQuery->exec() && m_versionQuery->next();
    if (read)
        version->dataVersion = m_versionQuery->value(0).toLongLong();
    m_versionQuery->finish();
    version->totalChanges = totalChanges();
    return read && version->totalChanges >= 0;
}

QString StatementCache::takeError() { return std::exchange(m_error, QString()); }

}  // namespace korvan
