#pragma once

#include "EngineTables.h"
#include "KorvanEngine.h"
#include "Printing.h"
#include "ProgramFolder.h"

// A row of the contest log as the tests write it; unset texts are stored empty.
struct LoggedQso {
    QString ccall;
    QString bband = QStringLiteral("14");
    QString rstr = QStringLiteral("599");
    QString ddate = QStringLiteral("10.03.24");
    QString ttime = QStringLiteral("11:00");
    QString rstr2;
    QString mult;
    QString ps;
    QString point;
    QString ps2;
};

inline LoggedQso logged(const QString& call, const QString& band = QStringLiteral("14")) {
    LoggedQso q;
    q.ccall = call;
    q.bband = band;
    return q;
}

// A program folder with the engine on its database files. The prefix and region tables hold
// only the few rows a test puts there.
class EngineTest : public ProgramFolderTest {
protected:
    EngineTest();

    void logQsos(const std::vector<LoggedQso>& qsos);
    // Prefix rows: prf, strana, kont, iaru, cq, PREF.
    void setPrefixRows(const std::vector<QStringList>& rows);
    // Region rows: pref, prf, itu, cq, kodsrr.
    void setRegionRows(const std::vector<QStringList>& rows);
    // The call typed into entry field 0 and released.
    void type(const QString& call);

    korvan::EngineTables tables{dir()};
    KorvanEngine engine{tables.log(),
                        tables.prefixes(),
                        tables.regions(),
                        tables.bandMap(),
                        tables.catalogue(),
                        dialogs,
                        clock};
};
