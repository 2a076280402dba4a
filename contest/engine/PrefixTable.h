#pragma once

#include <QString>
#include <optional>

namespace korvan {

// The fields of a prefix row (`tbldxcc`) that the callsign analysis takes.
struct PrefixRow {
    QString PREF;
    QString strana;
    QString kont;
    QString iaru;
    QString cq;
};

class PrefixTable {
public:
    virtual ~PrefixTable() = default;
    // The first row (table order) whose `prf` is exactly this beginning of a call.
    virtual std::optional<PrefixRow> find(const QString& prf) = 0;
};

}  // namespace korvan
