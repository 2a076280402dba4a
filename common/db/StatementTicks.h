#pragma once

#include <QSqlDatabase>
#include <QtGlobal>
#include <functional>

struct sqlite3;

namespace db {

// Lets a single long statement be followed while it runs (an index built over a large table
// runs as one statement): while this object lives, `tick` hears the number of virtual machine
// steps the connection has run so far, about every `every` steps, from inside the statement.
// A tick that processes events runs them inside a statement of the connection: nothing may use
// the connection from there, and code that would reach every connection of a file (refuseWrites)
// waits until ticking() is false.
class StatementTicks {
public:
    StatementTicks(const QSqlDatabase& database, std::function<void(qint64 steps)> tick,
                   int every = 20000);
    ~StatementTicks();
    StatementTicks(const StatementTicks&) = delete;
    StatementTicks& operator=(const StatementTicks&) = delete;

    qint64 steps() const { return m_steps; }

    // True while a tick of this thread runs.
    static bool ticking();

private:
    static int handler(void* self);

    sqlite3* m_sqlite = nullptr;
    std::function<void(qint64)> m_tick;
    int m_every;
    qint64 m_steps = 0;
};

}  // namespace db
