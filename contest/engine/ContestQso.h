#pragma once

#include <QString>
#include <array>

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

// A column of `tbllog` and the member that holds it.
struct QsoColumn {
    const char* name;
    QString ContestQso::*member;
};

// Every text column of `tbllog`, in the table's order; the reads and the insert are built
// from this one list.
inline constexpr std::array<QsoColumn, 20> kQsoColumns{{
    {"ccall", &ContestQso::ccall}, {"ddate", &ContestQso::ddate}, {"ttime", &ContestQso::ttime},
    {"bband", &ContestQso::bband}, {"mode", &ContestQso::mode},   {"rstr", &ContestQso::rstr},
    {"rsts", &ContestQso::rsts},   {"rstr1", &ContestQso::rstr1}, {"rstr2", &ContestQso::rstr2},
    {"rsts1", &ContestQso::rsts1}, {"rsts2", &ContestQso::rsts2}, {"mult", &ContestQso::mult},
    {"ps", &ContestQso::ps},       {"point", &ContestQso::point}, {"point2", &ContestQso::point2},
    {"contr", &ContestQso::contr}, {"ps1", &ContestQso::ps1},     {"ps2", &ContestQso::ps2},
    {"prf", &ContestQso::prf},     {"QTH", &ContestQso::QTH},
}};

}  // namespace korvan
