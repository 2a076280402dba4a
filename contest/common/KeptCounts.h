#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/WorkProgress.h"

namespace korvan {

// What both loggers need to keep counts of the contest log `tbllog` in tables of their own,
// updated by triggers: telling whether the file can hold them, building them once in one
// transaction, and counting the log into them in steps a progress dialog can follow.

// Whether every one of `columns` of `tbllog` is NOT NULL: kept tables keyed on them need it.
bool logColumnsNeverNull(QSqlDatabase& database, const QStringList& columns, bool* yes,
                         QString* error);

// Builds the kept objects when `holds` says the file lacks them or keeps them in another
// shape. The check is made again under the write lock, since another program may be building
// them at the same moment, and `rebuild` runs in the same transaction, so every writer sees
// either the old objects or the new ones.
bool keepObjects(QSqlDatabase& database, const std::function<bool(bool* holds, QString*)>& holds,
                 const std::function<bool(QString*)>& rebuild, QString* error);

// Runs `work` in one transaction; false with the reason when it or the commit failed.
bool inTransaction(QSqlDatabase& database, const std::function<bool(QString*)>& work,
                   QString* error);

// Walks the rows of `tbllog` in ranges of `rowsPerStep` ids, calling `step(after, last)` for
// the rows with after < id <= last; `progress` hears the rows done of all.
bool forEachLogRange(QSqlDatabase& database, const WorkProgress& progress, qint64 rowsPerStep,
                     const std::function<bool(qint64 after, qint64 last, QString*)>& step,
                     QString* error);

}  // namespace korvan
