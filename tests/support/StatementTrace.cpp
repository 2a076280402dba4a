/*
 * Registers a sqlite3_trace_v2 statement callback on the SQLite handle behind a QSqlDatabase and
 * collects each statement's text; the destructor unregisters it.
 */
#include "StatementTrace.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>
#include <cstring>

StatementTrace::StatementTrace(const QSqlDatabase& database) {
    if (!database.isOpen())
        return;
    const QVariant handle = database.driver()->handle();
    // Only a handle of type "sqlite3*" is used; otherwise the trace stays off and ok() is false.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    m_db = *static_cast<sqlite3* const*>(handle.constData());
    if (m_db && sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, onStatement, this) != SQLITE_OK)
        m_db = nullptr;
}

StatementTrace::~StatementTrace() {
    if (m_db)
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

int StatementTrace::count(const QString& part) const {
    int n = 0;
    for (const QString& statement : m_statements)
        n += statement.contains(part, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

int StatementTrace::onStatement(unsigned, void* context, void*, void* sql) {
    // A trigger's statements show as "-- TRIGGER ..."; they belong to the one that fired them.
    const char* text = static_cast<const char*>(sql);
    // Texts starting with "--" are skipped and a null text is ignored; the callback always returns
    // 0, as sqlite3_trace_v2 expects.
    if (text && std::strncmp(text, "--", 2) != 0)
        static_cast<StatementTrace*>(context)->m_statements << QString::fromUtf8(text);
    return 0;
}
