#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct sqlite3;

// Records every statement SQLite starts on an open connection while it lives, as the program
// runs it (the statements of triggers left out).
class StatementTrace {
public:
    explicit StatementTrace(const QSqlDatabase& database);
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    bool ok() const { return m_db != nullptr; }
    // The statements started since the trace began, in order.
    const QStringList& statements() const { return m_statements; }
    // How many of them hold `part`.
    int count(const QString& part) const;

private:
    static int onStatement(unsigned what, void* context, void* statement, void* sql);

    sqlite3* m_db = nullptr;
    QStringList m_statements;
};
