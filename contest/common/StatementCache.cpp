#include "StatementCache.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include "db/Database.h"
#include "db/FileWait.h"

namespace korvan {

QSqlQuery* StatementCache::prepared(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            fail(db::errorText(*query), sql);
            return nullptr;
        }
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    return it->second.get();
}

QSqlQuery* StatementCache::run(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen()) {
        fail(m_openError, sql);
        return nullptr;
    }
    QSqlQuery* query = prepared(sql);
    if (!query)
        return nullptr;
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        fail(db::errorText(*query), sql);
        query->finish();
        return nullptr;
    }
    worked(sql);
    return query;
}

namespace {

QString sqliteError(sqlite3_stmt* stmt) {
    return db::busyAware(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))));
}

QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, column));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
        }
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
        }
    }
}

}  // namespace

sqlite3_stmt* StatementCache::bound(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen()) {
        fail(m_openError, sql);
        return nullptr;
    }
    QSqlQuery* query = prepared(sql);
    if (!query)
        return nullptr;
    const QVariant handle = query->result()->handle();
    sqlite3_stmt* stmt = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
                             ? *static_cast<sqlite3_stmt* const*>(handle.constData())
                             : nullptr;
    if (!stmt) {
        fail(QString(), sql);
        return nullptr;
    }
    if (sqlite3_bind_parameter_count(stmt) != values.size()) {
        fail(QStringLiteral("%1 values for %2 parameters")
                 .arg(values.size())
                 .arg(sqlite3_bind_parameter_count(stmt)),
             sql);
        return nullptr;
    }
    sqlite3_reset(stmt);  // a statement the driver ran and left unfinished cannot be bound
    // Bound without a copy: the texts stay in m_bound until done() resets the statement.
    m_bound.clear();
    m_bound.reserve(std::size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else {
            switch (value.typeId()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt, i + 1, value.toDouble());
                    break;
                case QMetaType::QByteArray:
                    m_bound.push_back(value.toByteArray());
                    rc = sqlite3_bind_blob(stmt, i + 1, m_bound.back().constData(),
                                           int(m_bound.back().size()), SQLITE_STATIC);
                    break;
                default:
                    m_bound.push_back(value.toString().toUtf8());
                    rc = sqlite3_bind_text(stmt, i + 1, m_bound.back().constData(),
                                           int(m_bound.back().size()), SQLITE_STATIC);
                    break;
            }
        }
        if (rc != SQLITE_OK) {
            fail(sqliteError(stmt), sql);
            sqlite3_clear_bindings(stmt);
            m_bound.clear();
            return nullptr;
        }
    }
    return stmt;
}

bool StatementCache::done(const QString& sql, sqlite3_stmt* stmt, int rc) {
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        fail(sqliteError(stmt), sql);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_bound.clear();
    if (ok)
        worked(sql);
    return ok;
}

bool StatementCache::execute(const QString& sql, const QVariantList& values) {
    sqlite3_stmt* stmt = bound(sql, values);
    if (!stmt)
        return false;
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    return done(sql, stmt, rc);
}

const QString& StatementCache::readName(const QString& sql) {
    auto it = m_readNames.constFind(sql);
    if (it == m_readNames.cend())
        it = m_readNames.insert(sql, m_fileName + u'|' + sql);
    return it.value();
}

void StatementCache::worked(const QString& sql) {
    m_reads.worked.insert(readName(sql));
    m_reads.worked.insert(m_fileName + u'|');
}

void StatementCache::fail(const QString& reason, const QString& sql) {
    m_reads.failed.insert(sql.isEmpty() ? m_fileName + u'|' : readName(sql));
    if (!m_error.isEmpty())
        return;
    // The operator always learns which file failed, even when the driver gives no reason.
    const QString why =
        reason.trimmed().isEmpty() ? QStringLiteral("нет связи с базой данных") : reason.trimmed();
    // A write stopped because the file was found damaged: that message names the file itself.
    if (const QString refused = db::errorText(m_db, why);
        refused != why || why == db::writesRefused(m_db.databaseName())) {
        m_error = refused;
        return;
    }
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

const StatementCache::Rows* StatementCache::rows(const QString& sql, const QVariantList& values) {
    const bool remember = remembering();
    QString key;
    if (remember) {
        key = readKey(sql, values);
        if (const auto it = m_memory.constFind(key); it != m_memory.cend()) {
            worked(sql);  // the read it stands for would have run
            return &it.value();
        }
    }
    sqlite3_stmt* stmt = bound(sql, values);
    if (!stmt)
        return nullptr;
    m_scratch.clear();
    const int columns = sqlite3_column_count(stmt);
    int rc = sqlite3_step(stmt);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(stmt, c);
        m_scratch.push_back(std::move(row));
    }
    if (!done(sql, stmt, rc)) {
        m_scratch.clear();
        return nullptr;
    }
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

std::optional<qint64> StatementCache::pragmaNumber(const QString& sql) {
    if (!m_db.isOpen())
        return std::nullopt;
    const QString error = m_error;
    const ReadsDone reads = m_reads;
    std::optional<qint64> number;
    if (sqlite3_stmt* stmt = bound(sql, {})) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            number = sqlite3_column_int64(stmt, 0);
            rc = sqlite3_step(stmt);
        }
        if (rc != SQLITE_DONE)
            number.reset();
        sqlite3_reset(stmt);
    }
    m_error = error;
    m_reads = reads;
    return number;
}

// A failure here is no failure of the lookups: the reads just run again.
bool StatementCache::readVersion(Version* version) {
    static const QString sql = QStringLiteral("PRAGMA data_version");
    const std::optional<qint64> dataVersion = pragmaNumber(sql);
    if (!dataVersion)
        return false;
    version->dataVersion = *dataVersion;
    version->totalChanges = totalChanges();
    return version->totalChanges >= 0;
}

std::optional<qint64> StatementCache::dataVersion() {
    Version version;
    if (!readVersion(&version))
        return std::nullopt;
    return version.dataVersion;
}

ReadsDone StatementCache::takeReads() {
    ReadsDone reads = std::exchange(m_reads, ReadsDone());
    // A rename and its repair each change it: a failure told before belongs to another schema.
    static const QString sql = QStringLiteral("PRAGMA schema_version");
    if (const std::optional<qint64> schema = pragmaNumber(sql))
        reads.schemas.insert(m_fileName, *schema);
    return reads;
}

QString StatementCache::takeError() {
    return std::exchange(m_error, QString());
}

}  // namespace korvan
