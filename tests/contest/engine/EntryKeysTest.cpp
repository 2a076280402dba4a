// The engine's entry-row keys, the normalisation of the received exchange, the clock tick and
// the conditions panel's combinations.
#include "EngineFixture.h"
#include "StoreRules.h"
#include "ui/KeyEvents.h"

namespace {

using Key = KorvanEngine::KeyResult;

// Each case gives the contest code, the exchange type, the text as typed and the text expected in
// the log. Type 0 pads to three digits, so "5" becomes "005" and "1234" stays. Type 1 pads digits
// to two ("07"), or to three under codes "54" and "133", and leaves letters alone. Type 4 keeps
// the first digit and pads the rest to three, so "16" becomes "1" + "006". Type 7 pads the leading
// serial to three digits, drops spaces inside it and puts one space before the letters.
TEST(NormaliseExchange, ByContestCodeThenExchangeType) {
    struct Case {
        const char* code;
        int type;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"", 0, "5", "005"},
        {"", 0, "12", "012"},
        {"", 0, "123", "123"},
        {"", 0, "1234", "1234"},
        {"", 1, "7", "07"},
        {"54", 1, "7", "007"},
        {"133", 1, "7", "007"},
        {"", 1, "MO", "MO"},
        {"", 1, "12", "12"},
        {"", 3, "1234567", "001234567"},
        {"", 3, "12345678", "012345678"},
        {"", 4, "16", "1006"},
        {"", 4, "123", "1023"},
        {"", 4, "5", "5"},
        {"", 4, "1234", "1234"},
        {"", 2, "1234", "001234"},
        {"", 2, "12345", "012345"},
        {"69", 6, "123", "00123"},
        {"69", 6, "1234", "01234"},
        {"136", 7, "1AB12CD", "001 AB12CD"},
        {"136", 7, "12AB12CD", "012 AB12CD"},
        {"136", 7, "123AB12CD", "123 AB12CD"},
        {"136", 7, "001 AB12CD", "001 AB12CD"},
        // A long serial keeps every digit.
        {"136", 7, "1234AB12CD", "1234 AB12CD"},
        {"136", 7, "12 34 KO85TS", "1234 KO85TS"},
        {"136", 7, "12AB", "12AB"},
        {"", 5, "7", "7"},
        {"", 8, "7", "7"},
    };
    // The stream after the check names the failing case, because one test walks the whole table.
    for (const Case& c : cases)
        EXPECT_EQ(korvan::normaliseExchange(c.code, c.type, c.typed), QString(c.stored))
            << c.code << " type " << c.type << " " << c.typed;
}

// Key entry on an engine that knows one prefix row, for DL calls, and has a five-character own
// call.
class EntryKeysTest : public EngineTest {
protected:
    // The own call has five characters, so key presses raise no "own call" message unless a test
    // shortens it.
    EntryKeysTest() {
        setPrefixRows({{"DL", "GERMANY", "EU", "28", "14", "DL"}});
        engine.station.ownCall = "QX4VL";
    }
    // A typed character through the key press; the character that goes into the box, or none.
    QString press(int index, QChar ch) {
        int code = KeyEvents::asciiOf(ch);
        engine.txtWwod_KeyPress(index, code);
        return code == 0 ? QString() : QString(KeyEvents::charOf(code));
    }
    // Counts the QSOs stored in the contest log, read straight from the file.
    int rows() { return column("dbcontest.mdb", "SELECT count(*) FROM tbllog").value(0).toInt(); }
};

// The call field upper-cases letters and keeps '/'. Field 3 drops space, hyphen, Cyrillic letters,
// the full stop and the apostrophe.
TEST_F(EntryKeysTest, FilterUpperCasesAndDropsWhatNoCallHolds) {
    EXPECT_EQ(press(0, 'q'), "Q");
    EXPECT_EQ(press(0, '/'), "/");
    for (QChar dropped : {QChar(' '), QChar('-'), QChar(u'ж'), QChar('.'), QChar('\'')})
        EXPECT_EQ(press(3, dropped), QString()) << int(dropped.unicode());
    // The received exchange of types 0, 4 and 5 is a number; other types take letters.
    engine.row.txtWwod[1].clear();
    // For exchange types 0, 4 and 5, field 2 refuses a letter but takes a digit, while field 1
    // still upper-cases letters.
    for (int type : {0, 4, 5}) {
        engine.rules.exchangeType = qint16(type);
        EXPECT_EQ(press(2, 'a'), QString()) << type;
        EXPECT_EQ(press(2, '7'), "7") << type;
        EXPECT_EQ(press(1, 'a'), "A") << type;
    }
    // The fields stored as the reports take three characters, as the report files show them.
    for (int index : {1, 3}) {
        // A report box that already holds three characters refuses a fourth. With a selection
        // length of 3 passed as the third argument, the key replaces the selection and is kept.
        engine.row.txtWwod[std::size_t(index)] = "599";
        EXPECT_EQ(press(index, '9'), QString()) << index;
        int code = '7';
        engine.txtWwod_KeyPress(index, code, 3);  // typed over the whole selected report
        EXPECT_EQ(code, '7') << index;
    }
    // Under type 1 the exchange field takes letters, as the normalisation table allows for "MO".
    engine.rules.exchangeType = 1;
    EXPECT_EQ(press(2, 'm'), "M");
    // The key presses also filled the own-call tag, here "VL" from "QX4VL", and raised no message.
    EXPECT_EQ(engine.station.ownCallTag, "VL");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A three-character own call raises one error box per key press, and the key is still typed. The
// tag stays empty.
TEST_F(EntryKeysTest, ShortOwnCallAsksOnEveryKeyAndTheKeyStillTypes) {
    engine.station.ownCall = "QX4";
    EXPECT_EQ(press(0, 'd'), "D");
    EXPECT_EQ(press(0, 'l'), "L");
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text, "Введите СВОЙ позывной . ( >= 5 знаков )");
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка !");
    EXPECT_TRUE(engine.station.ownCallTag.isEmpty());
}

// The full stop hides the marker in any field, Backspace only in the call field, whose call is
// then decided again; both clear the marks.
TEST_F(EntryKeysTest, ResetKeysHideTheMarkerAndClearTheMarks) {
    // Character 8 is Backspace. markerStays is the expected state of the repeat marker after the
    // key.
    const struct {
        QChar key;
        int field;
        bool markerStays;
    } cases[] = {{QChar(8), 0, false},
                 {QChar('.'), 0, false},
                 {QChar(8), 2, true},
                 {QChar('.'), 2, false},
                 {QChar(8), 4, true}};
    // Each case sets the marker and fields 5 to 7 first, because the previous case cleared them.
    // Whatever the key and field, fields 5 and 6 end empty and field 7 ends as "0".
    for (const auto& [reset, field, markerStays] : cases) {
        SCOPED_TRACE("key " + std::to_string(reset.unicode()) + " field " + std::to_string(field));
        engine.shown.repeatShown = true;
        engine.row.txtWwod[5] = "DL";
        engine.row.txtWwod[6] = "14";
        engine.row.txtWwod[7] = "3";
        press(field, reset);
        EXPECT_EQ(engine.shown.repeatShown, markerStays);
        EXPECT_EQ(engine.row.txtWwod[5], "");
        EXPECT_EQ(engine.row.txtWwod[6], "");
        EXPECT_EQ(engine.row.txtWwod[7], "0");
    }
}

// The return value tells what Enter did. With an empty call it does nothing. From the call it
// moves focus to the exchange. From an empty exchange, or from field 1, nothing is stored.
TEST_F(EntryKeysTest, EnterRoutesAndStores) {
    int enter = 13;
    EXPECT_EQ(engine.txtWwod_KeyPress(0, enter), Key::Typed);  // empty call: nothing
    type("DL1ABC");
    EXPECT_EQ(engine.txtWwod_KeyPress(0, enter), Key::FocusExchange);
    EXPECT_EQ(engine.txtWwod_KeyPress(2, enter), Key::Typed);  // empty exchange: nothing
    EXPECT_EQ(engine.txtWwod_KeyPress(1, enter), Key::Typed);
    EXPECT_EQ(rows(), 0);

    // A stored exchange goes through the normalisation, so "5" under the default type lands as
    // "005", and the call field is emptied for the next QSO.
    engine.row.txtWwod[2] = "5";
    EXPECT_EQ(engine.txtWwod_KeyPress(2, enter), Key::Stored);
    EXPECT_EQ(column("dbcontest.mdb", "SELECT rstr2 FROM tbllog"), QStringList{"005"});
    EXPECT_EQ(engine.row.txtWwod[0], "");

    // "Запись без прин. номера" stores with an empty exchange.
    engine.station.storeWithoutExchange = true;
    // The exchange is empty here, yet the QSO is stored because storeWithoutExchange is set,
    // giving two rows.
    type("DL2ABC");
    EXPECT_EQ(engine.txtWwod_KeyPress(2, enter), Key::Stored);
    EXPECT_EQ(rows(), 2);
}

// A call already in the log shows the repeat marker. Storing it writes empty mult and ps and a
// point of 0, even though the marks were filled in by hand.
TEST_F(EntryKeysTest, RepeatIsStoredWithoutMarksAndPoints) {
    logQsos({logged("DL1ABC")});
    type("DL1ABC");
    ASSERT_TRUE(engine.shown.repeatShown);
    engine.row.txtWwod[2] = "5";
    engine.row.txtWwod[5] = "DL";
    engine.row.txtWwod[7] = "3";
    int enter = 13;
    engine.txtWwod_KeyPress(2, enter);
    EXPECT_EQ(column("dbcontest.mdb",
                     "SELECT mult || '|' || ps || '|' || point FROM tbllog "
                     "ORDER BY id DESC LIMIT 1"),
              QStringList{"||0"});
}

// The key press only upper-cases the key and leaves the tag empty. The tag and the first CW memory
// are set by ownCallEntered. After the own call changes, ownCallEntered returns false and leaves
// the old tag.
TEST_F(EntryKeysTest, OwnCallBoxTakesTheTagOnce) {
    engine.station.ownCall = "QX4VL";
    int key = 'a';
    engine.txtNcall_KeyPress(key);
    EXPECT_EQ(key, 'A');
    EXPECT_TRUE(engine.station.ownCallTag.isEmpty());
    EXPECT_TRUE(engine.ownCallEntered());
    EXPECT_EQ(engine.station.ownCallTag, "VL");
    EXPECT_EQ(engine.shown.cwMemory1, "QX4VL");
    engine.station.ownCall = "QX4VLX";
    EXPECT_FALSE(engine.ownCallEntered());
    EXPECT_EQ(engine.station.ownCallTag, "VL");
}

// at() sets the fake clock and runs one timer tick. storeQsos() stores n QSOs with distinct calls
// through the store button.
class ClockTest : public EngineTest {
protected:
    void at(int h, int m, int s) {
        clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(h, m, s), Qt::UTC));
        engine.Timer1_Timer();
    }
    void storeQsos(int n) {
        for (int i = 0; i < n; ++i) {
            engine.row.txtWwod[0] = QStringLiteral("DL%1AA").arg(i);
            engine.cmbWwod_Click();
        }
    }
};

// The rate is the hour's QSOs times 60 over the minute of the hour, and 0 at minute 0. One QSO at
// 14:01 gives 1*60/1 = 60. Three QSOs at 14:10 give 3*60/10 = 18.
TEST_F(ClockTest, HourRate) {
    at(13, 59, 59);
    at(14, 0, 0);
    EXPECT_EQ(engine.row.txtTime, "14:00:00");
    EXPECT_EQ(engine.row.txtDate, "10.03.24");
    EXPECT_EQ(engine.shown.txttemp, "0");
    clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(14, 0, 30), Qt::UTC));
    storeQsos(1);
    at(14, 0, 59);
    EXPECT_EQ(engine.shown.txttemp, "0");
    at(14, 1, 0);
    EXPECT_EQ(engine.shown.txttemp, "60");
    storeQsos(2);
    at(14, 10, 0);
    EXPECT_EQ(engine.shown.txttemp, "18");
    EXPECT_EQ(engine.station.minuteOfDay, 14 * 60 + 10);
    EXPECT_EQ(engine.station.minuteOfHour, 10);
}

// Without ticks between minute 10 and 30, the count still holds all 12 QSOs, and 12*60/30 = 24.
TEST_F(ClockTest, StoppedClockKeepsTheCountAndLargeCountsDoNotOverflow) {
    at(14, 10, 0);
    // No ticks from minute 10 to 30 (the clock typed by hand); twelve QSOs in the hour.
    storeQsos(12);
    at(14, 30, 0);
    EXPECT_EQ(engine.shown.txttemp, "24");
    // 600 QSOs x 60 does not fit in 16 bits.
    engine.station.hourQsoCount = 600;
    at(14, 30, 1);
    EXPECT_EQ(engine.shown.txttemp, "1200");
    // Minute 00 resets once; later QSOs of that minute count for the new hour.
    at(15, 0, 0);
    EXPECT_EQ(engine.station.hourQsoCount, 0);
    storeQsos(1);
    at(15, 0, 30);
    EXPECT_EQ(engine.station.hourQsoCount, 1);
}

// txtposq1 is the time since the last store. It counts across local midnight: from 23:59:50 to
// 00:00:00 is 10 s, and to 00:05:50 is 6 min.
TEST_F(ClockTest, ElapsedTimesWrapAtMidnight) {
    // Local time is UTC + 3 h: the store at 20:59:50 UTC is 23:59:50 local.
    clock.setUtc(QDateTime(QDate(2024, 3, 10), QTime(20, 59, 50), Qt::UTC));
    storeQsos(1);
    at(21, 0, 0);
    EXPECT_EQ(engine.shown.txtposq1, "00:00:10");
    at(21, 5, 50);
    EXPECT_EQ(engine.shown.txtposq1, "00:06:00");
    EXPECT_EQ(engine.shown.txtposx1, "00:06:00");  // the first QSO after load marks the band
}

// wyborusl reads nine boxes: four repeat boxes, then five multiplier boxes.
TEST_F(EngineTest, ConditionCheckBoxes) {
    // Repeat boxes: band, mode, after, rounds; 0 = unchanged.
    const struct {
        std::array<bool, 4> ticks;
        int rule;
    } repeats[] = {
        {{0, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 9}, {{1, 1, 0, 0}, 2},
        {{0, 0, 1, 0}, 8}, {{1, 0, 1, 0}, 3}, {{0, 1, 1, 0}, 9}, {{1, 1, 1, 0}, 5},
        {{0, 0, 0, 1}, 7}, {{1, 0, 0, 1}, 4}, {{0, 1, 0, 1}, 9}, {{1, 1, 0, 1}, 6},
        {{0, 0, 1, 1}, 8}, {{1, 0, 1, 1}, 4}, {{0, 1, 1, 1}, 9}, {{1, 1, 1, 1}, 6},
    };
    // repeatRule is preset to 42 so that a rule of 0 in the table can show that the rule is left
    // unchanged. The mode box, ticked without the band box, always gives 9.
    for (const auto& r : repeats) {
        engine.rules.repeatRule = 42;
        std::array<bool, 9> checks{};
        std::copy(r.ticks.begin(), r.ticks.end(), checks.begin());
        engine.wyborusl(checks);
        EXPECT_EQ(engine.rules.repeatRule, r.rule == 0 ? 42 : r.rule)
            << r.ticks[0] << r.ticks[1] << r.ticks[2] << r.ticks[3];
    }
    // Multiplier boxes: DXCC, prefix, zone, number, none.
    using K = korvan::MultKind;
    const struct {
        std::array<bool, 5> ticks;
        K kind;
    } kinds[] = {
        {{1, 0, 0, 0, 1}, K::None},          {{1, 1, 0, 1, 0}, K::DxccPrefixAndNumber},
        {{1, 1, 0, 0, 0}, K::Prefix},        {{0, 1, 1, 0, 0}, K::ZoneAndPrefix},
        {{0, 1, 1, 1, 0}, K::ZoneAndNumber}, {{1, 0, 0, 1, 0}, K::DxccAndNumber},
        {{0, 0, 0, 0, 0}, K::RegionCode},
    };
    // The ticks fill boxes 4 to 8. A ticked "none" box gives None whatever else is ticked. No
    // ticks leave the preset RegionCode.
    for (const auto& k : kinds) {
        engine.rules.multKind = K::RegionCode;
        std::array<bool, 9> checks{};
        std::copy(k.ticks.begin(), k.ticks.end(), checks.begin() + 4);
        engine.wyborusl(checks);
        EXPECT_EQ(engine.rules.multKind, k.kind);
    }
}

// Focusing band button 3 reports the same band. Button 5 reports another and makes "28" the
// current band.
TEST_F(EngineTest, BandAndModeButtons) {
    engine.cmbBand_GotFocus(3);
    EXPECT_TRUE(engine.station.sameBand);
    engine.cmbBand_GotFocus(5);
    EXPECT_FALSE(engine.station.sameBand);
    EXPECT_EQ(engine.band(), "28");

    // Each click switches the mode. SSB sets "59" as the default report in fields 1 and 3, and CW
    // sets "599". Under exchange type 2, field 3 holds a number, so "001" is not overwritten.
    engine.cmbMod_Click();
    EXPECT_EQ(engine.station.modeCaption, "SSB");
    EXPECT_EQ(engine.rules.defaultReport, "59");
    EXPECT_EQ(engine.row.txtWwod[1], "59");
    EXPECT_EQ(engine.row.txtWwod[3], "59");
    engine.rules.exchangeType = 2;
    engine.row.txtWwod[3] = "001";
    engine.cmbMod_Click();
    EXPECT_EQ(engine.station.modeCaption, "CW");
    EXPECT_EQ(engine.rules.defaultReport, "599");
    EXPECT_EQ(engine.row.txtWwod[3], "001");
}

}  // namespace
