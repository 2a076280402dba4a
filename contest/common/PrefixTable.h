#pragma once

#include <QString>
#include <optional>
#include <vector>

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
    // What find() gives for each beginning of `call`, the one character long first.
    virtual std::vector<std::optional<PrefixRow>> findBeginnings(const QString& call) {
        std::vector<std::optional<PrefixRow>> rows;
        rows.reserve(std::size_t(call.size()));
        for (qsizetype i = 1; i <= call.size(); ++i)
            rows.push_back(find(call.left(i)));
        return rows;
    }
};

}  // namespace korvan
