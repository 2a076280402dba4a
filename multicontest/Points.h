#pragma once

// The points of the QSO being entered, by contest key. The call box runs `POINTS` on every key
// release that leaves a call in it, and Enter in the received exchange runs it once more before
// the store.

#include <QString>
#include <optional>

#include "CallAnalysis.h"

namespace quenta {

// What "chemp" asks of the contest log `tbllog`.
class ChempHourLog {
public:
    virtual ~ChempHourLog() = default;
    // Whether a QSO of contest `key` (compared without case) with the received value `received`
    // in `rstr1` was logged at a time `ttime` that begins with `hour`; nothing when the log
    // cannot be read.
    virtual std::optional<bool> receivedInHour(const QString& key, const QString& received,
                                               const QString& hour) = 0;
};

// The texts `POINTS` reads.
struct PointsInput {
    QString key;   // contest key, compared exactly ("HA" and "ES" in capitals)
    QString band;  // band text: "1,8", "3,5", "7", "14", "21", "28", "sat"
    CallAnalysis analysis;
    QString txtcall;
    QString mode;       // caption of the mode button: "CW" or "SSB"
    QString lblrstr;    // received report
    QString txtrstr;    // received exchange
    QString txtrsts;    // sent exchange
    QString fixedPart;  // fixed exchange part of the contest settings
    QString txttime;    // "hh:mm:ss"
};

// What `POINTS` writes. A box whose value is not set keeps the text it has.
struct PointsBoxes {
    std::optional<QString> txtpoint;  // a whole number
    std::optional<QString> txtmult;
    std::optional<QString> txtmult2;
    // The text the repeat marker `txtrepit` shows; when set, the marker is also made visible.
    std::optional<QString> txtrepit;
};

// The text the repeat marker shows for a "chemp" received value out of range.
inline const QString kInvalidMarker = QStringLiteral("Неверно");

// The points of the QSO under `in.key`. `log` is read only in "chemp"; when it cannot be read
// there, the first-multiplier mark is left as it is. A key without a rule here ("raem", "sac",
// "uba", "iota", "hi hi", any other) writes nothing.
PointsBoxes POINTS(const PointsInput& in, ChempHourLog& log);

// 1 point inside Europe, 3 outside.
QString EU13(const QString& continent);

}  // namespace quenta
