#include "db/SqliteStatement.h"

#include <sqlite3.h>

#include <QSqlError>
#include <QSqlResult>

#include "db/Database.h"
#include "db/FileWait.h"
#include "db/SqlFunctions.h"

namespace db {
namespace {

const QString kNoConnection = QStringLiteral("нет связи с базой данных");

}  // namespace

SqliteStatement::SqliteStatement(QSqlDatabase database, const QString& sql) : m_query(database) {
    m_query.setForwardOnly(true);
    if (!database.isOpen()) {
        m_error = errorText(database);
        return;
    }
    if (!m_query.prepare(sql)) {
        m_error = errorText(m_query);
        return;
    }
    m_prepared = current() != nullptr;
    if (!m_prepared)
        m_error = kNoConnection;
    else
        m_bound.resize(std::size_t(sqlite3_bind_parameter_count(m_stmt)));
}

// Asked again before every run: the driver finalizes its statements when the connection closes.
sqlite3_stmt* SqliteStatement::current() {
    m_stmt = nullptr;
    const QVariant handle = m_query.result() ? m_query.result()->handle() : QVariant();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        m_stmt = *static_cast<sqlite3_stmt* const*>(handle.constData());
    return m_stmt;
}

int SqliteStatement::parameterCount() const {
    return int(m_bound.size());
}

void SqliteStatement::bind(int index, const QString& value) {
    if (m_running)
        finish();
    if (!current() || index < 0 || index >= parameterCount())
        return;
    // Kept until finish(), so SQLite reads it without a copy of its own.
    QByteArray& bytes = m_bound[std::size_t(index)];
    bytes = value.toUtf8();
    sqlite3_bind_text(m_stmt, index + 1, bytes.isNull() ? "" : bytes.constData(), int(bytes.size()),
                      SQLITE_STATIC);
}

void SqliteStatement::bind(int index, qint64 value) {
    if (m_running)
        finish();
    if (!current() || index < 0 || index >= parameterCount())
        return;
    sqlite3_bind_int64(m_stmt, index + 1, value);
}

void SqliteStatement::bind(int index, const QVariant& value) {
    if (!value.isNull()) {
        switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
                bind(index, qint64(value.toLongLong()));
                return;
            case QMetaType::Double:
                break;  // below
            default:
                bind(index, value.toString());
                return;
        }
    }
    if (m_running)
        finish();
    if (!current() || index < 0 || index >= parameterCount())
        return;
    if (value.isNull())
        sqlite3_bind_null(m_stmt, index + 1);
    else
        sqlite3_bind_double(m_stmt, index + 1, value.toDouble());
}

bool SqliteStatement::step() {
    if (!m_running && !current()) {
        m_error = m_prepared ? kNoConnection : m_error;
        return false;
    }
    m_running = true;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_error.clear();
        return true;
    }
    if (rc == SQLITE_DONE)
        m_error.clear();
    else
        m_error =
            errorText(sqlite3_db_handle(m_stmt),
                      busyAware(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)))));
    return false;
}

void SqliteStatement::finish() {
    if (current()) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    for (QByteArray& bytes : m_bound)
        bytes.clear();
    m_running = false;
}

QString SqliteStatement::text(int column) const {
    if (!m_stmt)
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return QString(QLatin1String(""));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QStringList SqliteStatement::texts(int first, int count, qint64* print) const {
    QStringList texts;
    texts.reserve(count);
    Fingerprint fingerprint;
    for (int c = first; c < first + count; ++c) {
        const auto* data =
            m_stmt ? reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)) : nullptr;
        const int bytes = data ? sqlite3_column_bytes(m_stmt, c) : 0;
        fingerprint.add(data, bytes);
        texts << (data ? QString::fromUtf8(data, bytes) : QString(QLatin1String("")));
    }
    *print = fingerprint.value();
    return texts;
}

std::optional<quint32> SqliteStatement::dataVersion() {
    unsigned int version = 0;
    if (!current() || sqlite3_file_control(sqlite3_db_handle(m_stmt), "main",
                                           SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return std::nullopt;
    return quint32(version);
}

qint64 SqliteStatement::integer(int column) const {
    return m_stmt ? qint64(sqlite3_column_int64(m_stmt, column)) : 0;
}

}  // namespace db
