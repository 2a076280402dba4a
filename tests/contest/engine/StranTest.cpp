// Country, zones and region of the typed call, the prefill of the received exchange and the own
// station's analysis.
#include "EngineFixture.h"
#include "WpxPrefix.h"

namespace {

// The rows fed to the engine's tables. A prefix row reads as prefix, country, continent, ITU zone,
// CQ zone and DXCC prefix, so "DL" gives GERMANY, EU, 28 and 14. A region row reads as key, region
// prefix, ITU zone, CQ zone and region code, so "3A" gives 29, 16 and MA.
class StranTest : public EngineTest {
protected:
    StranTest() {
        setPrefixRows({
            {"R", "RUSSIAN", "EU", "29", "16", "UA"},
            {"UA9", "RUSSIAN", "AS", "30", "17", "UA9"},
            {"DL", "GERMANY", "EU", "28", "14", "DL"},
            {"VK", "AUSTRALIA", "OC", "5", "30", "VK"},
            {"QZ", "", "EU", "1", "1", "QZ"},  // a row without a country counts as none
        });
        setRegionRows({
            {"3A", "3A", "29", "16", "MA"},
            {"9W", "9W", "30", "16", "BA"},
            {"2F", "2F", "29", "15", "KA"},
            {"0Q", "0Q", "23", "19", "YA"},
        });
    }
};

// One expected analysis. An empty string means the engine must leave that field empty.
struct Analysed {
    const char* call;
    const char* dxcc;
    const char* country;
    const char* continent;
    const char* itu;
    const char* cq;
    const char* regionPrefix;
    const char* regionCode;
};

TEST_F(StranTest, AnalysisOfTheCall) {
    const Analysed cases[] = {
        {"RA3AB", "UA", "RUSSIAN", "EU", "29", "16", "3A", "MA"},
        {"RA2FA", "UA2", "RUSSIAN", "EU", "29", "15", "2F", "KA"},
        {"RA9WA", "UA9", "RUSSIAN", "AS", "30", "16", "9W", "BA"},
        {"RA0QA", "UA9", "RUSSIAN", "AS", "23", "19", "0Q", "YA"},
        {"RA8XX", "UA9", "RUSSIAN", "AS", "", "", "", ""},  // no region row: zones emptied
        {"RA3AB/9", "UA9", "RUSSIAN", "AS", "29", "16", "3A", "MA"},  // part by the last digit
        {"R3A9WX", "UA9", "RUSSIAN", "AS", "30", "16", "9W", "BA"},   // key re-read per digit
        {"R9W3X", "UA", "RUSSIAN", "EU", "", "", "", ""},             // the last key has no row
        {"UA9XX", "UA9", "RUSSIAN", "AS", "", "", "", ""},
        {"DL1ABC", "DL", "GERMANY", "EU", "28", "14", "", ""},
        {"VK2ABC", "VK", "AUSTRALIA", "OC", "05", "30", "", ""},  // one-digit zone padded
        {"QZ1AB", "", "", "", "", "", "", ""},
    };
    // Each call is typed afresh. The analysis of the previous call must not leak into the next
    // one's seven fields.
    for (const Analysed& c : cases) {
        type(c.call);
        const korvan::CallsignAnalysis& a = engine.analysis;
        const QStringList got{a.dxccPrefix, a.country,      a.continent, a.ituZone,
                              a.cqZone,     a.regionPrefix, a.regionCode};
        const QStringList want{c.dxcc, c.country,      c.continent, c.itu,
                               c.cq,   c.regionPrefix, c.regionCode};
        EXPECT_EQ(got, want) << c.call;
        // The WPX prefix is checked against the library's own GetPref and not against a literal,
        // so the analysis must agree with it for every call in the table.
        EXPECT_EQ(a.wpxPrefix, korvan::GetPref(c.call)) << c.call;
        // Field 8 of the entry row shows "0" after every call in the table.
        EXPECT_EQ(engine.row.txtWwod[8], "0");
    }
}

// A call with no prefix row ("QQ" matches none) empties the analysed country. The shown country
// box still keeps GERMANY from the call before.
TEST_F(StranTest, CountryBoxKeepsTheLastFoundCountry) {
    type("DL1ABC");
    EXPECT_EQ(engine.shown.country, "GERMANY");
    type("QQ1AB");
    EXPECT_TRUE(engine.analysis.country.isEmpty());
    EXPECT_EQ(engine.shown.country, "GERMANY");
}

// field2 is what field 2 of the row holds after the call is typed. "typed" means the prefill left
// the operator's text alone, and an empty string means it prefilled with nothing.
TEST_F(StranTest, PrefillOfTheReceivedExchangeByMultiplierKind) {
    const struct {
        const char* call;
        int kind;
        const char* code;
        bool restore;
        const char* field2;
    } cases[] = {
        {"DL1ABC", 2, "", false, "14"},                                      // CQ zone
        {"DL1ABC", 11, "", false, "14"},    {"DL1ABC", 9, "", false, "28"},  // ITU zone
        {"RA3AB", 10, "", false, "MA"},                                      // region code
        {"DL1ABC", 3, "15", false, "DL"},   {"DL1ABC", 3, "16", false, "typed"},
        {"DL1ABC", 0, "", false, "typed"},  {"QQ1AB", 2, "", false, ""},  // prefilled, with nothing
        {"DL1ABC", 2, "", true, "typed"},  // a stored exchange stays as logged
        {"RA3AB", 16, "", false, "MA"},    // the key release's own prefill
        {"DL1ABC", 16, "", false, "typed"},
    };
    for (const auto& c : cases) {
        // The case's int is cast straight to MultKind, so the numbers here are the enum's values.
        engine.rules.multKind = korvan::MultKind(c.kind);
        engine.rules.contestCode = c.code;
        engine.restoreMode = c.restore;
        // Field 2 is seeded before each case, so a case that does not prefill shows "typed" and
        // not the previous case's value.
        engine.row.txtWwod[2] = "typed";
        type(c.call);
        EXPECT_EQ(engine.row.txtWwod[2], QString::fromUtf8(c.field2))
            << c.call << " kind " << c.kind << " code " << c.code << " restore " << c.restore;
    }
}

// Fields 2, 5 and 6 empty, 7 and 8 go back to "0", and fields 1, 3 and 4 keep what was there. The
// analysis and the shown country are cleared as well.
TEST_F(StranTest, EmptyCallResetsTheRow) {
    engine.rules.multKind = korvan::MultKind::Zone;
    type("DL1ABC");
    engine.row.txtWwod = {"", "599", "14", "599", "001", "DL", "14", "3", "7"};
    type("");
    EXPECT_EQ(engine.row.txtWwod,
              (std::array<QString, 9>{"", "599", "", "599", "001", "", "", "0", "0"}));
    EXPECT_TRUE(engine.shown.country.isEmpty());
    EXPECT_TRUE(engine.analysis.country.isEmpty());
    EXPECT_TRUE(engine.analysis.cqZone.isEmpty());
}

// MYkoord analyses the own call. For RA9WAB that gives continent AS, DXCC prefix UA9 and prefix
// UA9W. It also empties fields 0 and 2 (field 2 held "057") and shows no message.
TEST_F(StranTest, OwnStation) {
    engine.row.txtWwod[2] = "057";
    engine.station.ownCall = "RA9WAB";
    engine.MYkoord();
    EXPECT_EQ(engine.own.continent, "AS");
    EXPECT_EQ(engine.own.dxccPrefix, "UA9");
    EXPECT_EQ(engine.own.r150Prefix, "UA9W");
    EXPECT_TRUE(engine.row.txtWwod[0].isEmpty());
    EXPECT_TRUE(engine.row.txtWwod[2].isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());

    // A short own call is refused and leaves no own-station values behind, not even those of
    // the call analysed last.
    type("DL1ABC");
    // "QX4" has three characters, under the five the message asks for.
    engine.station.ownCall = "QX4";
    engine.MYkoord();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Введите СВОЙ позывной . ( >= 5 знаков )");
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !");
    EXPECT_TRUE(engine.own.continent.isEmpty());
    EXPECT_TRUE(engine.own.dxccPrefix.isEmpty());
    EXPECT_TRUE(engine.own.r150Prefix.isEmpty());
    EXPECT_TRUE(engine.row.txtWwod[0].isEmpty());
}

}  // namespace
