#pragma once

#include <QString>
#include <optional>

namespace korvan {

// The fields of a region row (`tblrus`) that the callsign analysis takes.
struct RegionRow {
    QString prf;
    QString itu;
    QString cq;
    QString kodsrr;
};

class RegionTable {
public:
    virtual ~RegionTable() = default;
    // The first row (table order) whose district key `pref` is exactly `key`.
    virtual std::optional<RegionRow> find(const QString& key) = 0;
};

}  // namespace korvan
