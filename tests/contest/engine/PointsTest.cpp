// QSO points: the choice of the rule by contest code, the default rule and the ending, and one
// table per family of rules. Entry fields 5 to 8 start as "s", which a rule must replace to
// change them.
#include "RuleRun.h"
#include "RulesFixture.h"

namespace {

// Tests the engine's points step, POINTS, which reads the contest code, the fixed part, the own
// station, the worked station, the band, the mode and entry fields 1 to 4, and writes fields 5 to
// 8. score sets all of these inputs, then marks the output fields and calls POINTS. check runs a
// list of cases and compares the four fields joined with "|". Separate tests cover the following:
// code 133's use of the region code as the exchange, rules that look up earlier entries in a
// shared log, the island list, points derived from the exchange, and distance points built on the
// locator conversion QTH_Koord.
struct PointCase {
    const char* code;
    const char* own;     // "continent dxcc r150"
    const char* worked;  // "call dxcc continent regionPrefix regionCode"
    const char* band;
    const char* mode;      // "CW" or "SSB"
    const char* exchange;  // entry field 2
    const char* want;      // "f5|f6|f7|f8"
    // The defaults suit most rules. Other rows override them: the fixed part carries the own zone,
    // area or region (e.g. "3" for code 7, "MA" for code 58), field 3 carries the own group for
    // code 29, and field 4 carries the own class or zone for codes 33 and 85.
    const char* fixed = "16";
    const char* sent = "001";    // entry field 4
    const char* first = "599";   // entry field 3
    const char* report = "599";  // entry field 1
};

class PointsTest : public RulesTest {
protected:
    // Entry fields 1 to 4 are filled before the output fields are marked, so POINTS sees both the
    // inputs and the "s" marks.
    void score(const PointCase& c) {
        engine.rules.contestCode = c.code;
        engine.rules.fixedPart = c.fixed;
        setOwn(c.own);
        setWorked(c.worked);
        setBand(c.band);
        setMode(c.mode);
        engine.row.txtWwod[1] = c.report;
        engine.row.txtWwod[2] = c.exchange;
        engine.row.txtWwod[3] = c.first;
        engine.row.txtWwod[4] = c.sent;
        markFields();
        engine.POINTS();
    }

    // The failure message names the code, the worked station, the band, the mode and the exchange,
    // because the rows carry no name of their own.
    void check(std::initializer_list<PointCase> cases) {
        for (const PointCase& c : cases) {
            score(c);
            EXPECT_EQ(fields(), QString(c.want)) << c.code << " " << c.worked << " on " << c.band
                                                 << " " << c.mode << " [" << c.exchange << "]";
        }
    }
};

// When no rule matches the contest code, field 7 gets the default points as a whole number. "2.5"
// rounds to the even 2. "3,5" is read with a comma and rounds to 4. "abc", an empty text and
// "40000" leave field 7 untouched.
TEST_F(PointsTest, DefaultRuleAndEnding) {
    const struct {
        const char* code;
        const char* defaultPoints;
        const char* want;
    } cases[] = {
        {"", "1", "1"},   {"8", "3", "3"},
        {"50", "1", "1"}, {"006", "2", "2"},  // codes are texts: not the rule of code 6
        {"", "2.5", "2"},                     // halves to the even neighbour
        {"", "3,5", "4"}, {"", "abc", "s"},   // no whole number: the points stay
        {"", "", "s"},    {"", "40000", "s"},
    };
    // Each case scores ON4AA in Europe. Under code 6 that would give 10 points, so "006" scoring 2
    // shows that the code is compared as text.
    for (const auto& c : cases) {
        engine.rules.defaultPoints = c.defaultPoints;
        score({c.code, "EU DL", "ON4AA ON EU", "14", "CW", "", ""});
        EXPECT_EQ(engine.row.txtWwod[7], QString(c.want)) << c.code << " " << c.defaultPoints;
    }

    // An empty call or a repeat ends with "0"; the marks and field 8 stay as the rule left them.
    score({"21", "EU DL", "", "14", "CW", "", ""});
    // Code 21 still writes its new-station bonus "1" into field 6. The empty call only replaces
    // the points with "0".
    EXPECT_EQ(fields(), "s|1|0|s");
    // repeatShown is not reset by score, so it stays set for the next case.
    engine.shown.repeatShown = true;
    score({"45", "EU DL", "DL1AB DL EU", "14", "CW", "", ""});
    // No log rows exist here, so DL1AB counts as new and code 45 puts its bonus 5 in field 6
    // before the repeat sets field 7 to "0".
    EXPECT_EQ(fields(), "s|5|0|s");
}

TEST_F(PointsTest, ByContinentCountryPrefixBandAndMode) {
    // Some rows show a point that is easy to miss. Code 30 compares the exchange with the fixed
    // part 170: "170" gives 1, "171" gives 2, and "17" from K1 gives 3. For code 56 on 50 MHz,
    // only a station of the own country gets a point. Codes 64, 67 and 69 clear fields 5 and 6 for
    // a foreign station. Code 58 needs a serial before the region, and code 76 leaves a
    // three-character call unscored.
    check({
        {"6", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|5|s"},
        {"6", "EU DL", "ON4AA ON EU", "14", "CW", "", "s|s|10|s"},
        {"6", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|1|s"},
        {"10", "EU DL", "K1AA K NA", "3,5", "CW", "", "s|s|2|s"},
        {"61", "EU DL", "K1AA K NA", "28", "CW", "", "s|s|2|s"},
        {"10", "EU DL", "K1AA K NA", "1,8", "CW", "", "s|s|4|s"},
        {"10", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|1|s"},
        {"13", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|1|s"},
        {"13", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|2|s"},
        {"14", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|1|s"},
        {"14", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|2|s"},
        {"14", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|5|s"},
        {"14", "EU DL", "HA5AA HA EU", "14", "CW", "", "s|s|10|s"},
        {"14", "EU HA", "HA5AA HA EU", "14", "CW", "", "s|s|10|s"},  // the last step wins
        {"15", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|2|s"},
        {"15", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|5|s"},
        {"15", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|10|s"},
        {"16", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|1|s"},
        {"44", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|3|s"},
        {"19", "EU DL", "LZ1AA LZ EU", "14", "CW", "", "s|s|6|s"},
        {"19", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|3|s"},
        {"20", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|0|s"},
        {"20", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|1|s"},
        {"30", "EU UA", "UA3AA UA EU", "14", "CW", "170", "s|s|1|s", "170"},
        {"30", "EU UA", "UA3AA UA EU", "14", "CW", "171", "s|s|2|s", "170"},
        {"30", "EU UA", "K1AA K NA", "14", "CW", "17", "s|s|3|s", "170"},
        {"41", "EU DL", "VE3AA VE NA", "14", "CW", "", "s|s|3|s"},
        {"41", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|0|s"},
        {"49", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|2|s"},
        {"49", "EU DL", "F5AA F EU", "14", "SSB", "", "s|s|1|s"},
        {"54", "EU UA", "UA2AA UA2 EU", "14", "CW", "", "s|s|2|s"},
        {"54", "EU UA", "UA9AA UA9 AS", "14", "CW", "", "s|s|5|s"},  // Asiatic Russia is not listed
        {"54", "EU UA", "DL1AA DL EU", "14", "CW", "", "s|s|3|s"},
        {"56", "EU DL", "F5AA F EU", "7", "CW", "", "s|s|2|s"},
        {"56", "EU DL", "K1AA K NA", "1,8", "CW", "", "s|s|6|s"},
        {"56", "EU DL", "F5AA F EU", "21", "CW", "", "s|s|1|s"},
        {"56", "EU DL", "K1AA K NA", "28", "CW", "", "s|s|3|s"},
        {"56", "EU DL", "K1AA K NA", "50", "CW", "", "s|s|s|s"},  // neither band group
        {"56", "EU DL", "DL2AA DL EU", "50", "CW", "", "s|s|1|s"},
        {"57", "EU UA", "UA3VA UA EU 3V", "14", "CW", "", "s|s|3|s"},
        {"57", "EU UA", "UA3AA UA EU 3A", "14", "CW", "", "s|s|1|s"},
        {"58", "EU UA", "UA4WA UA EU 4W", "14", "CW", "", "s|s|5|s", "MA"},
        {"58", "EU UA", "UA3AA UA EU 3A", "14", "CW", "001MA", "s|s|2|s", "MA"},
        {"58", "EU UA", "UA3AA UA EU 3A", "14", "CW", "001KA", "s|s|3|s", "MA"},
        {"58", "EU UA", "UA3AA UA EU 3A", "14", "CW", "MA", "s|s|s|s", "MA"},
        {"64", "EU ES", "ES1AA ES EU", "14", "CW", "", "s|s|2|s"},
        {"64", "EU ES", "ES1AA ES EU", "14", "SSB", "", "s|s|1|s"},
        {"64", "EU ES", "DL1AA DL EU", "14", "CW", "",
         "||0|s"},  // a foreign station counts nothing
        {"66", "EU YU", "YU1AA YU EU", "14", "CW", "001", "s|s|1|s"},
        {"66", "EU YU", "DL1AA DL EU", "14", "CW", "28", "s|s|3|s"},
        {"66", "EU YU", "K1AA K NA", "14", "CW", "05", "s|s|5|s"},
        {"67", "AS 4X", "4X1AA 4X AS", "7", "CW", "", "s|s|2|s"},
        {"67", "AS 4X", "4X1AA 4X AS", "14", "CW", "", "s|s|1|s"},
        {"67", "AS 4X", "DL1AA DL EU", "7", "CW", "", "||0|s"},
        {"69", "EU HB", "HB9AA HB EU", "14", "CW", "", "s|s|3|s"},
        {"69", "EU HB", "HB0AA HB0 EU", "14", "CW", "", "s|s|3|s"},
        {"69", "EU HB", "DL1AA DL EU", "14", "CW", "", "||0|s"},
        {"71", "EU DL", "I1AA I EU", "14", "CW", "", "s|s|10|s"},
        {"71", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|3|s"},
        {"71", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|0|s"},
        {"71", "EU I", "I1AA I EU", "14", "CW", "", "s|s|0|s"},  // own country after Italy
        {"73", "EU UA UA6I", "UA6IA UA6I EU", "14", "CW", "", "s|s|1|s"},
        {"73", "EU UA UA6I", "UA3AA UA EU", "14", "CW", "", "s|s|2|s"},
        {"73", "EU UA UA6I", "UA9AA UA9 AS", "14", "CW", "", "s|s|3|s"},
        {"74", "EU DL", "YL2AA YL EU", "14", "CW", "", "s|s|10|s"},
        {"74", "NA K", "LY2AA LY EU", "14", "CW", "", "s|s|20|s"},
        {"74", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|1|s"},
        {"76", "EU DL", "DL1AB/P DL EU", "14", "CW", "", "s|s|4|s"},
        {"76", "EU DL", "K1AB/MM K NA", "14", "CW", "", "s|s|6|s"},
        {"76", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|2|s"},
        {"76", "EU DL", "K1AA K NA", "14", "CW", "", "s|s|3|s"},
        {"76", "EU DL", "K1A K NA", "14", "CW", "", "s|s|s|s"},  // three characters
        {"77", "EU CT", "CT1AA CT EU", "14", "CW", "", "s|s|6|s"},
        {"77", "EU DL", "DL2AA DL EU", "14", "CW", "", "s|s|0|s"},
        {"77", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|3|s"},
        {"79", "EU DL", "JA1AA JA AS", "3,5", "CW", "", "s|s|2|s"},
        {"79", "EU DL", "JA1AA JA AS", "1,8", "CW", "", "s|s|3|s"},
        {"79", "EU DL", "JA1AA JA AS", "14", "CW", "", "s|s|1|s"},
        {"79", "EU DL", "F5AA F EU", "14", "CW", "", "s||0|s"},
        {"85", "EU DL", "F5AA F EU", "14", "CW", "", "s|s|s|s"},
        {"85", "EU DL", "F5AA F EU", "14", "CW", "27", "s|s|3|s"},
        {"85", "EU DL", "K1AA K NA", "14", "CW", "08", "s|s|5|s"},
        {"85", "EU DL", "F5AA F EU", "14", "CW", "28", "s|s|1|s", "16", "28"},  // own zone
        {"85", "EU DL", "K1AA K NA", "14", "CW", "A8", "s|s|1|s"},
        {"130", "EU UA", "UA3AA UA EU 3A", "14", "SSB", "", "s|s|3|s"},
        {"130", "EU UA", "UA3AA UA EU 3A", "14", "CW", "", "s|s|5|s"},
        {"130", "EU UA", "UA3NA UA EU 3N", "14", "SSB", "", "s|s|6|s"},
        {"130", "EU UA", "UA3NA UA EU 3N", "14", "CW", "", "s|s|10|s"},
        {"133", "EU UA", "UA3AA UA EU 3A MA", "14", "CW", "", "s|s|s|s"},
    });
}

// Code 133 takes the region code as the exchange. With a region code MA, the typed text becomes
// "MA". In restoreMode the typed exchange stays, but the region code is kept. For the UA9 and DL
// stations the analysis region code ends up empty.
TEST_F(PointsTest, Code133TakesTheRegionCodeAsExchange) {
    const struct {
        const char* worked;
        bool restore;
        const char* exchange;
        const char* regionCode;
    } cases[] = {
        {"UA3AA UA EU 3A MA", false, "MA", "MA"},
        {"UA3AA UA EU", false, "typed", ""},         // no region row: the typed exchange stays
        {"UA3AA UA EU 3A MA", true, "typed", "MA"},  // a logged exchange stays when stored again
        {"UA9AA UA9 AS 9W BA", false, "typed", ""},
        {"DL1AA DL EU", false, "typed", ""},
    };
    for (const auto& c : cases) {
        // Set on every case, so that the restore case does not carry over into the rows after it.
        engine.restoreMode = c.restore;
        score({"133", "EU UA", c.worked, "14", "CW", "typed", "s|s|s|s"});
        EXPECT_EQ(engine.row.txtWwod[2], QString(c.exchange)) << c.worked;
        EXPECT_EQ(engine.analysis.regionCode, QString(c.regionCode)) << c.worked;
    }
}

// Code 87 compares against log rows on the same band with the same report. JA1AA, logged on 14
// with 599, makes JA old there, but with report 579 or on 21 it is new. Code 86 reads the island
// reference after the report: "599EU005" is worked on 14, while "59912345" and a bare "EU113"
// score 3 with no mark. Code 59 gives DL1AA its bonus of 10 on 14 even though DL1AAB is logged
// there.
TEST_F(PointsTest, WorkedBefore) {
    logRows({
        {"JA1AA", "14", "JA"},
        {"VE3AA", "14", "", "ON"},
        {"G3AA", "14", "", "EU005"},
        {"DL1AA", "21"},
        {"DL1AAB", "14"},  // shares the beginning of DL1AA on the band
    });
    engine.rules.repeatRule = 1;  // partial-call list on the band
    check({
        // Asia-Pacific country new on the band with this report.
        {"87", "EU DL", "JA2AA JA AS", "14", "CW", "", "|s|10|s"},
        {"87", "EU DL", "JA2AA JA AS", "14", "CW", "", "JA|s|10|s", "16", "001", "599", "579"},
        {"87", "EU DL", "JA2AA JA AS", "21", "CW", "", "JA|s|10|s"},
        {"87", "EU DL", "DL2AA DL EU", "14", "CW", "", "s||0|s"},
        // Island reference at the end of the exchange.
        {"86", "EU DL", "G3BB G EU", "14", "CW", "599EU005", "s||15|s"},
        {"86", "EU DL", "G3BB G EU", "21", "CW", "599EU005", "s|EU005|15|s"},
        {"86", "EU DL", "G3BB G EU", "14", "CW", "599EU113", "s|EU113|15|s"},
        {"86", "EU DL", "G3BB G EU", "14", "CW", "59912345", "s|s|3|s"},
        {"86", "EU DL", "G3BB G EU", "14", "CW", "EU113", "s|s|3|s"},
        // Canada: the province new on the band with this report.
        {"84", "EU DL", "VE3RAC VE NA", "14", "CW", "ON", "s||20|s"},
        {"84", "EU DL", "VE3RACX VE NA", "14", "CW", "QC", "s|QC|10|s"},
        {"84", "EU DL", "VE3AB VE NA", "14", "CW", "ON", "s|ON|10|s", "16", "001", "599", "579"},
        {"84", "EU DL", "DL2AA DL EU", "14", "CW", "ON", "s||2|s"},
        // Zone points, bonus for a call not in the partial-call list's scope.
        {"59", "EU DL", "DL1AA DL EU", "14", "CW", "29", "s|10|1|s"},
        {"59", "EU DL", "DL1AA DL EU", "21", "CW", "31", "s|s|4|s"},
        {"59", "EU DL", "DL1AAB DL EU", "14", "CW", "35", "s|s|8|s"},
        {"59", "EU DL", "DL1AA DL EU", "21", "CW", "27", "s|s|s|s"},
        // New-station bonuses: DL1AA is logged, on another band; DL9ZZ is not.
        {"21", "EU DL", "DL1AA DL EU", "14", "CW", "", "s||1|s"},
        {"21", "EU DL", "DL9ZZ DL EU", "14", "CW", "", "s|1|1|s"},
        {"45", "EU UA", "DL1AA DL EU", "14", "CW", "", "s||2|s"},
        {"45", "EU UA", "DL9ZZ DL EU", "14", "SSB", "", "s|5|1|s"},
        {"101", "EU UA", "DL1AA DL EU", "14", "CW", "001MA", "s|s|1|", "MA"},
        {"101", "EU UA", "DL9ZZ DL EU", "14", "CW", "001KA", "s|s|2|10", "MA"},
        {"101", "EU UA", "DL9ZZ DL EU", "14", "CW", "MA", "s|s|s|10", "MA"},
        {"35", "EU UA", "DL1AA DL EU", "14", "SSB", "", "s|s|3|"},
        {"35", "EU UA", "UA9MA UA9 AS 3M", "14", "CW", "", "s|s|6|20"},
        {"35", "EU UA", "DL9ZZ DL EU", "14", "CW", "", "s|s|6|10"},
    });
}

// Only band-14 rows with report 599 are listed. G3BB, logged with 579, and G3CC, logged on 21, are
// left out.
TEST_F(PointsTest, IslandListShowsTheBandsReferencesWithThisReport) {
    logRows({{"G3AA", "14", "", "EU005"},
             {"G3BB", "14", "", "AF004", "579"},
             {"G3CC", "21", "", "EU001"},
             {"G3DD", "14", "", "EU120"}});
    score({"86", "EU DL", "G3XX G EU", "14", "CW", "599EU113", "", "16", "001", "599", "599"});
    EXPECT_EQ(engine.shown.workedList, (QStringList{"EU005", "EU120"}));
}

// The area table for code 132 must be loaded before its rows run. Code 7 examples: from own zone
// 3, zone 1 gives 11, and zone 6 or 0 is refused. From own zone 1, zone 5 gives 15. Code 29: own
// group 1 against group 6 gives 18. Code 126: "1520" splits into 15+520=535, while "05X" keeps
// "05". Code 132 from own area 2: area 7 gives 23, and area 8 is refused.
TEST_F(PointsTest, FromExchange) {
    logRows({{"DL1AA", "21"}});
    engine.rules.areaPoints = korvan::areaPointsOfCode132();
    check({
        // Zone difference from the own zone 3; bonus for a new station.
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "1", "s|10|11|s", "3"},
        {"9", "EU UA", "DL9ZZ DL EU", "14", "CW", "3", "s|10|10|s", "3"},
        {"12", "EU UA", "DL9ZZ DL EU", "14", "CW", "4", "s|10|10|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "5", "s|10|11|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "5", "s|10|15|s", "1"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "4", "s|10|13|s", "1"},
        {"7", "EU UA", "DL1AA DL EU", "14", "CW", "2", "s||10|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "6", "s|s|s|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "0", "s|s|s|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "A", "s|s|s|s", "3"},
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "1", "s|10|s|s", "16"},  // difference over 4
        {"7", "EU UA", "DL9ZZ DL EU", "14", "CW", "1", "s|10|s|s", "X"},   // own zone no number
        // The exchange itself.
        {"23", "EU UA", "DL9ZZ DL EU", "14", "CW", "25", "s|s|25|s"},
        {"23", "EU UA", "DL9ZZ DL EU", "14", "CW", "", "s|s||s"},
        // Groups 1 to 6: own group in entry field 3.
        {"29", "EU UA", "DL9ZZ DL EU", "14", "CW", "6", "s|s|18|s", "16", "001", "1"},
        {"29", "EU UA", "DL9ZZ DL EU", "14", "CW", "1", "s|s|11|s", "16", "001", "3"},
        {"29", "EU UA", "DL9ZZ DL EU", "14", "CW", "1", "s|s|s|s", "16", "001", "7"},
        {"29", "EU UA", "DL9ZZ DL EU", "14", "CW", "", "s|s|s|s", "16", "001", "1"},
        // Classes A to C: own class after the first "/" of the sent exchange.
        {"33", "EU UA", "DL9ZZ DL EU", "14", "CW", "015/A", "s|s|7|s", "", "001 /B/VELMO/42"},
        {"33", "EU UA", "DL9ZZ DL EU", "14", "CW", "C", "s|s|2|s", "", "001 /C/VELMO/42"},
        {"33", "EU UA", "DL9ZZ DL EU", "14", "CW", "015/D", "s|s|s|s", "", "001 /B/VELMO/42"},
        {"33", "EU UA", "DL9ZZ DL EU", "14", "CW", "015/", "s|s|s|s", "", "001 /B/VELMO/42"},
        {"33", "EU UA", "DL9ZZ DL EU", "14", "CW", "015/A", "s|s|s|s", "", "001"},
        // Sums of the numbers; a stored exchange holds a blank.
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "42/40", "s|s|82|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "42/140", "s|s|182|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "1520", "s|s|535|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "15 520", "s|s|535|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "42A", "s|s|42|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "05X", "s|s|05|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "42", "s|s|42|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "AB12", "s|s|s|s"},
        {"126", "EU UA", "DL9ZZ DL EU", "14", "CW", "4", "s|s|s|s"},
        // Area table from the own area 2; bonus in field 8.
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "7", "s|s|23|10", "2"},
        {"132", "EU UA", "DL1AA DL EU", "14", "CW", "2", "s|s|11|", "2"},
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "0", "s|s|0|10", "2"},
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "", "s|s|0|10", "2"},
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "8", "s|s|s|10", "2"},  // outside the table
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "A", "s|s|s|10", "2"},
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "3", "s|s|s|10", "9"},
        {"132", "EU UA", "DL9ZZ DL EU", "14", "CW", "3", "s|s|s|10", "X"},
    });
}

// A six-character locator becomes the centre of its sub-square in minutes. For example, AA00AA
// gives -10800'+2.5' and -5400'+1.25'. Any other length gives 0 for both values.
TEST(QthKoord, LocatorPositionInMinutes) {
    const struct {
        const char* text;
        double longitude;
        double latitude;
    } cases[] = {
        {"JN58TD", 697.5, 2888.75},
        {"AA00AA", -10797.5, -5398.75},
        {"JN58LL", 657.5, 2908.75},      // 57.5' east and 28.75' north of the square's corner
        {"jn58td", -10197.5, -4918.75},  // small letters count as index 0
        {"JN58T", 0, 0},
        {"JN58TDX", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        korvan::LocatorState state{c.text, 1, 1, 0};
        korvan::QTH_Koord(state);
        EXPECT_NEAR(state.longitude, c.longitude, 1e-9) << c.text;
        EXPECT_NEAR(state.latitude, c.latitude, 1e-9) << c.text;
    }
}

// The own position comes from the engine's own QTH_Koord run on engine.locator. With the decimal
// comma, the results print as "268,8".
TEST_F(PointsTest, ByDistance) {
    // Own square JN58 (sub-square LL) for code 135, own locator JN58TD for code 136.
    const auto ownLocator = [&](const char* text) {
        engine.locator.text = text;
        engine.QTH_Koord();
        engine.rules.ownLongitude = engine.locator.longitude;
        engine.rules.ownLatitude = engine.locator.latitude;
    };
    engine.station.decimalSeparator = ",";
    ownLocator("JN58LL");
    // Code 135 scores the four-character square by distance, and the score doubles on 3,5 and
    // again on 1,8. The own square scores 0, and three or five characters are refused.
    check({
        // JO58 lies 10 degrees north: 600' x 1.82 = 1092 km.
        {"135", "EU DL", "DL9ZZ DL EU", "14", "CW", "JO58", "s|s|2|s"},
        {"135", "EU DL", "DL9ZZ DL EU", "3,5", "CW", "JO58", "s|s|4|s"},
        {"135", "EU DL", "DL9ZZ DL EU", "1,8", "CW", "JO58", "s|s|8|s"},
        {"135", "EU DL", "DL9ZZ DL EU", "14", "CW", "JN58", "s|s|0|s"},
        {"135", "EU DL", "DL9ZZ DL EU", "14", "CW", "JN5", "s|s|s|s"},
        {"135", "EU DL", "DL9ZZ DL EU", "14", "CW", "JN58T", "s|s|s|s"},
    });
    ownLocator("JN58TD");
    // Code 136 takes the locator after the serial in the exchange. Field 8 holds the distance,
    // 134.4 km, and field 7 holds the distance times the band factor: ×2 on 144, ×8 on 432 and ×20
    // on 1296. An exchange without a serial is refused. A locator with a wrong character scores 0
    // and 0.
    check({
        // JN68TD lies 2 degrees east: 120' x 1.12 = 134.4 km.
        {"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "001 JN68TD", "s|s|268,8|134,4"},
        {"136", "EU DL", "DL9ZZ DL EU", "432", "CW", "001JN68TD", "s|s|1075,2|134,4"},
        {"136", "EU DL", "DL9ZZ DL EU", "1296", "CW", "001JN68TD", "s|s|2688|134,4"},
        {"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "001JN58TD", "s|s|0|0"},
        {"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "JN68TD", "s|s|s|s"},
        {"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "001JN68T1", "s|s|0|0"},
        {"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "001JN6XTD", "s|s|0|0"},
    });
    // Only the printed separator changes. The stored qsoDistance stays the number 268.8, the value
    // that field 7 shows.
    engine.station.decimalSeparator = ".";
    score({"136", "EU DL", "DL9ZZ DL EU", "144", "CW", "001 JN68TD", ""});
    EXPECT_EQ(fields(), "s|s|268.8|134.4");
    EXPECT_NEAR(engine.locator.qsoDistance, 268.8, 1e-9);
}

}  // namespace
