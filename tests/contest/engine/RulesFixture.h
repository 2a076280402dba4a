#pragma once

#include "EngineFixture.h"

// The engine with the callsign analysis set by hand, for the multiplier and point rules.
class RulesTest : public EngineTest {
protected:
    // A row of the contest log with the columns the rules read.
    struct Row {
        const char* ccall;
        const char* bband = "14";
        const char* mult = "";
        const char* ps = "";
        const char* rstr1 = "599";
        const char* ttime = "11:00";
        const char* ddate = "10.03.24";
    };

    void logRows(const std::vector<Row>& rows) {
        for (const Row& r : rows)
            exec("dbcontest.mdb",
                 "INSERT INTO tbllog (ccall, bband, mult, ps, rstr1, ttime, ddate) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {r.ccall, r.bband, r.mult, r.ps, r.rstr1, r.ttime, r.ddate});
    }

    // The current band shows `band`.
    void setBand(const QString& band) {
        engine.rules.bandTexts[3] = band;
        engine.station.bandIndex = 3;
    }

    // The mode button and the mode marker of "CW" or "SSB".
    void setMode(const QString& caption) {
        engine.station.modeCaption = caption;
        engine.rules.defaultReport =
            caption == u"SSB" ? QStringLiteral("59") : QStringLiteral("599");
    }

    // Own station "continent dxcc r150", worked station "call dxcc continent regionPrefix
    // regionCode"; missing words are empty.
    void setOwn(const QString& words) {
        const QStringList w = words.split(u' ', Qt::SkipEmptyParts);
        engine.own = {w.value(0), w.value(1), w.value(2)};
    }
    void setWorked(const QString& words) {
        const QStringList w = words.split(u' ', Qt::SkipEmptyParts);
        engine.row.txtWwod[0] = w.value(0);
        engine.analysis = {};
        engine.analysis.dxccPrefix = w.value(1);
        engine.analysis.continent = w.value(2);
        engine.analysis.regionPrefix = w.value(3);
        engine.analysis.regionCode = w.value(4);
    }

    // Entry fields 5 to 8 hold a sentinel that a rule must replace to change them.
    void markFields() {
        for (int f = 5; f <= 8; ++f)
            engine.row.txtWwod[f] = QStringLiteral("s");
    }
    // Entry fields 5 to 8 as "f5|f6|f7|f8".
    QString fields() const {
        const auto& f = engine.row.txtWwod;
        return QStringList{f[5], f[6], f[7], f[8]}.join(u'|');
    }
};
