#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "BoundRow.h"

namespace calendar {

// The rules and results of contests in `TBLHELP` of dbhelp.mdb, by contest key (compared
// without regard to case), year (as typed) and mode ("CW" or "SSB").
class RulesLibrary {
public:
    explicit RulesLibrary(QSqlDatabase database) : m_db(std::move(database)) {}

    // The rules row of a key for the bound rules box: the first row of the key that has a
    // rules text. Text typed while no row is shown goes into a new row of the key.
    static reports::BoundRow::Selection rulesRows(const QString& key);

    // The years that hold a result of the key and mode, in order; nothing when the table
    // cannot be read (lastError()).
    std::optional<QStringList> years(const QString& key, const QString& mode);
    // The result of the key, year and mode; "" when there is none. A row without a result
    // text gives way to one that has it.
    std::optional<QString> result(const QString& key, const QString& year, const QString& mode);

    enum class Store { Added, Replaced, Kept, Failed };
    // Stores `text` as the result of the key, year and mode: a new row, or, when they hold a
    // result already, the stored one replaced if `replace` agrees (else Kept).
    Store store(const QString& key, const QString& year, const QString& mode, const QString& text,
                const std::function<bool()>& replace);

    QString lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_error;
};

}  // namespace calendar
