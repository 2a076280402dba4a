#include "StatementCache.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>

#include "db/Database.h"
#include "db/FileWait.h"

namespace korvan {

StatementCache::Statement* StatementCache::prepared(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            fail(db::errorText(*query), sql);
            return nullptr;
        }
        it = m_statements.emplace(sql, Statement{std::move(query), m_fileName + u'|' + sql}).first;
    }
    return &it->second;
}

QSqlQuery* StatementCache::run(const QString& sql, const QVariantList& values) {
    if (!m_db.isOpen()) {
        fail(m_openError, sql);
        return nullptr;
    }
    Statement* statement = prepared(sql);
    if (!statement)
        return nullptr;
    QSqlQuery* query = statement->query.get();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        fail(db::errorText(*query), sql);
        query->finish();
        return nullptr;
    }
    worked(*statement);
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

sqlite3_stmt* StatementCache::bound(const QString& sql, const QVariantList& values,
                                    Statement** statement) {
    if (!m_db.isOpen()) {
        fail(m_openError, sql);
        return nullptr;
    }
    Statement* kept = prepared(sql);
    if (!kept)
        return nullptr;
    *statement = kept;
    const QVariant handle = kept->query->result()->handle();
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

bool StatementCache::done(Statement& statement, sqlite3_stmt* stmt, int rc) {
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        failed(sqliteError(stmt), statement.name);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    m_bound.clear();
    if (ok)
        worked(statement);
    return ok;
}

bool StatementCache::execute(const QString& sql, const QVariantList& values) {
    Statement* statement = nullptr;
    sqlite3_stmt* stmt = bound(sql, values, &statement);
    if (!stmt)
        return false;
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    return done(*statement, stmt, rc);
}

// Marked on the statement itself: a key runs many reads, and their names are only looked at
// while a failure is remembered.
void StatementCache::worked(Statement& statement) {
    if (statement.worked)
        return;
    statement.worked = true;
    m_worked.push_back(&statement);
}

void StatementCache::countAsRead(const QString& sql) {
    if (const auto it = m_statements.find(sql); it != m_statements.end())
        worked(it->second);
}

void StatementCache::fail(const QString& reason, const QString& sql) {
    failed(reason, m_fileName + u'|' + sql);
}

void StatementCache::failed(const QString& reason, const QString& name) {
    m_failed.insert(name);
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
            worked(*it->statement);  // the read it stands for would have run
            return &it->rows;
        }
    }
    Statement* statement = nullptr;
    sqlite3_stmt* stmt = bound(sql, values, &statement);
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
    if (!done(*statement, stmt, rc)) {
        m_scratch.clear();
        return nullptr;
    }
    if (!remember)
        return &m_scratch;
    if (m_memory.size() >= kRememberedReads)
        forget();
    return &m_memory.insert(key, Remembered{std::move(m_scratch), statement})->rows;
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

sqlite3* StatementCache::handle() const {
    if (!m_db.isOpen())
        return nullptr;
    const QVariant handle = m_db.driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.data())
               : nullptr;
}

qint64 StatementCache::totalChanges() const {
    sqlite3* sqlite = handle();
    return sqlite ? qint64(sqlite3_total_changes64(sqlite)) : -1;
}

std::optional<qint64> StatementCache::numberAside(const QString& sql) {
    if (!m_db.isOpen())
        return std::nullopt;
    const QString error = m_error;
    const QSet<QString> failed = m_failed;
    std::optional<qint64> number;
    Statement* statement = nullptr;
    if (sqlite3_stmt* stmt = bound(sql, {}, &statement)) {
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
    m_failed = failed;
    return number;
}

// A failure here is no failure of the lookups: the reads just run again.
bool StatementCache::readVersion(Version* version) {
    static const QString sql = QStringLiteral("PRAGMA data_version");
    const std::optional<qint64> dataVersion = numberAside(sql);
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

ReadsDone StatementCache::takeReads(const FailureNotice& told) {
    ReadsDone reads;
    reads.failed = std::exchange(m_failed, {});
    const bool named = told.remembersAny();
    for (Statement* statement : m_worked) {
        statement->worked = false;
        if (named)
            reads.worked.insert(statement->name);
    }
    if (named && !m_worked.empty())
        reads.worked.insert(m_fileName + u'|');
    m_worked.clear();

    // Only a failure needs the schema version: with none, a key reads nothing more.
    if (reads.failed.isEmpty() && !told.remembers(m_fileName))
        return reads;
    static const QString sql = QStringLiteral("PRAGMA schema_version");
    const std::optional<qint64> schema = numberAside(sql);
    if (!schema)
        return reads;
    reads.schemas.insert(m_fileName, *schema);
    const QSet<QString> statements = told.toPrepare(m_fileName, *schema);
    if (statements.isEmpty())
        return reads;
    // The connection keeps the schema it read last until a statement finds it changed: this
    // one brings it up to date, so that a statement prepares on the file as it is now.
    static const QString current = QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 0");
    numberAside(current);
    for (const QString& name : statements) {
        if (preparesAfresh(name.mid(m_fileName.size() + 1)))
            reads.prepared.insert(name);
    }
    return reads;
}

bool StatementCache::preparesAfresh(const QString& sql) {
    if (sql.isEmpty())
        return true;  // a failure outside any statement has nothing to prepare
    sqlite3* sqlite = handle();
    if (!sqlite)
        return false;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(sqlite, text.constData(), int(text.size()), &stmt, nullptr);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

QString StatementCache::takeError() {
    return std::exchange(m_error, QString());
}

}  // namespace korvan
