#include "db/Defensive.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>

namespace db {

bool makeDefensive(QSqlDatabase& database, QString* error) {
    const QVariant handle = database.isOpen() ? database.driver()->handle() : QVariant();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (!sqlite) {
        if (error)
            *error = QStringLiteral("database is not open");
        return false;
    }
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    };
    for (const auto& [option, value] : settings) {
        int now = -1;
        if (sqlite3_db_config(sqlite, option, value, &now) != SQLITE_OK || now != value) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(sqlite));
            return false;
        }
    }
    return true;
}

}  // namespace db
