#include "db/StatementTicks.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>
#include <algorithm>

namespace db {
namespace {

thread_local int t_ticking = 0;

}  // namespace

StatementTicks::StatementTicks(const QSqlDatabase& database, std::function<void(qint64)> tick,
                               int every)
    : m_tick(std::move(tick)), m_every(std::max(every, 1)) {
    const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
    m_sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (m_sqlite && m_tick)
        sqlite3_progress_handler(m_sqlite, m_every, &StatementTicks::handler, this);
}

StatementTicks::~StatementTicks() {
    if (m_sqlite && m_tick)
        sqlite3_progress_handler(m_sqlite, 0, nullptr, nullptr);
}

bool StatementTicks::ticking() {
    return t_ticking > 0;
}

int StatementTicks::handler(void* self) {
    auto* ticks = static_cast<StatementTicks*>(self);
    ticks->m_steps += ticks->m_every;
    ++t_ticking;
    ticks->m_tick(ticks->m_steps);
    --t_ticking;
    return 0;  // never interrupts the statement
}

}  // namespace db
