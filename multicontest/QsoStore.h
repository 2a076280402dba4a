#pragma once

// Where Quenta stores the QSO of its entry line: one row of the contest log `tbllog`.

#include <QString>

namespace quenta {

// The fields of one stored QSO, as `tbllog` names them. `mode` and `QTH` stay empty.
struct StoredQso {
    QString ccall;
    QString ddate;  // "dd.mm.yy" as the date box shows it
    QString ttime;  // "hh:mm"
    QString bband;
    QString rsts;   // the mode marker: "599" in CW, "59" in SSB
    QString rstr;   // the same marker
    QString rstr1;  // received report
    QString rstr2;  // received exchange, normalised
    QString rsts1;  // sent report
    QString rsts2;  // sent exchange
    QString mult;
    QString ps;
    QString point;
    QString point2;
    QString contr;  // country
    QString prf;    // own-call tag
    QString ps2;    // contest key
    QString ps1;    // the mode caption, "CW" or "SSB", for a repeat too

    friend bool operator==(const StoredQso&, const StoredQso&) = default;
};

class QsoStore {
public:
    virtual ~QsoStore() = default;
    // Stores the QSO in one statement; false with the reason in `error` when it is not stored.
    virtual bool insert(const StoredQso& qso, QString* error) = 0;
};

}  // namespace quenta
