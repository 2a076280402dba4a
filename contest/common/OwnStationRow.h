#pragma once

#include <QString>
#include <optional>

#include "StatementCache.h"

namespace korvan {

// The own-station row `tbltit` of dbcontest.mdb as Korvan's main window binds it: the own
// callsign, the current contest's name and the own position. The row is made when the file
// has none, so the window always has one to store into.
class OwnStationRow {
public:
    struct Values {
        QString ccall;
        QString contest;
        QString GradN, MinN, GradE, MinE;  // own latitude and longitude, degrees and minutes
    };

    explicit OwnStationRow(QSqlDatabase database, QString fileName = {}, QString openError = {})
        : m_sql(std::move(database), std::move(fileName), std::move(openError)) {}

    // The row's values; nothing when it cannot be read or made (see takeError()).
    std::optional<Values> read();
    // Stores the own callsign as typed; false when it cannot.
    bool storeCall(const QString& ccall);
    // Stores the contest name, cut to its first 25 characters (Korvan's field).
    bool storeContest(const QString& name);
    // Stores the contest title whole (Quenta's titles run longer).
    bool storeContestWhole(const QString& title);

    // The own locator of the stored position; empty when the position lies outside the grid.
    static QString locatorOf(const Values& values);
    // The own position as the exchange of type 3 sends it: degrees and minutes north, then east
    // ("5545N03737O").
    static QString coordinatesOf(const Values& values);

    QString takeError() { return m_sql.takeError(); }

private:
    std::optional<qint64> rowId();
    bool store(const char* sql, const QString& value);

    StatementCache m_sql;
};

}  // namespace korvan
