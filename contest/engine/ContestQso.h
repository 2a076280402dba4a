#pragma once

#include <QString>

namespace korvan {

// One row of the contest log `tbllog`: every column is text. Korvan never writes `mode`,
// `ps2` or `QTH`; they are here because other writers of the table fill them.
struct ContestQso {
    qint64 id = 0;  // row id; 0 for a record not stored yet
    QString ccall;
    QString ddate;  // "dd.mm.yy"
    QString ttime;  // "hh:mm"
    QString bband;
    QString mode;
    QString rstr;  // mode marker "599" / "59"
    QString rsts;
    QString rstr1;
    QString rstr2;
    QString rsts1;
    QString rsts2;
    QString mult;
    QString ps;
    QString point;
    QString point2;
    QString contr;
    QString ps1;  // mode caption "CW" / "SSB"
    QString ps2;
    QString prf;  // own-call tag
    QString QTH;
};

}  // namespace korvan
