// The received exchange: the key filters of the report and exchange boxes, `wwodrstr` and the
// normalisation at Enter, each under the settings its contest item really sets. Steps are shown
// as short words; "raempoints" shows the points it gives on the text it would read.
#include <gtest/gtest.h>

#include <QStringList>

#include "ContestChoice.h"
#include "ReceivedExchange.h"
#include "SingleContestScoring.h"

namespace {

using quenta::EntryBox;
using quenta::ExchangeAction;
using quenta::ExchangeStep;
using quenta::ExchangeSteps;

// The settings after the item of `key` (empty: the window just loaded); `fixed` answers its
// prompt.
quenta::ContestSettings settingsOf(const char* key, const char* fixed = "") {
    // Default-constructed settings stand for the window just loaded; an empty key returns them
    // before any item lookup, so ExchangeKeysByClass can test the state before a contest is
    // chosen.
    quenta::ContestSettings settings;
    if (*key == '\0')
        return settings;
    // The key is converted from UTF-8 and looked up among the contest items; a null result means
    // the key names no item.
    const quenta::ContestItem* item = quenta::findContestItem(QString::fromUtf8(key));
    if (!item) {
        // ADD_FAILURE records a non-fatal gtest failure, so the loop over cases keeps running, and
        // the default settings returned make that case's later expectations fail too, each tagged
        // with the key.
        ADD_FAILURE() << "no item for " << key;
        return settings;
    }
    const QString answer = QString::fromUtf8(fixed);
    // Every item is chosen under the "CW" mode caption, and promptAnswer is what the item's prompt
    // receives; the "raem" cases then read settings.fixedExchangePart as the own position, such as
    // "55N37O".
    quenta::chooseContest(*item, settings, {.modeCaption = "CW", .promptAnswer = answer});
    return settings;
}

// Only the analysed entity prefix and country, the call box and the exchange box are filled; call
// and country default to empty, which the Enter test relies on since it passes only prefix and
// exchange.
quenta::ExchangeInput inputOf(const char* prefix, const char* exchange, const char* call = "",
                              const char* country = "") {
    quenta::ExchangeInput in;
    in.analysis.entityPrefix = prefix;
    in.analysis.country = country;
    in.txtcall = call;
    in.txtrstr = exchange;
    return in;
}

// Each step becomes one word in the order the steps come, so the expected strings also check the
// order of actions; exchange and own are read only for a RaemPoints step.
std::string words(const ExchangeSteps& steps, const QString& exchange, const QString& own) {
    QStringList out;
    for (const ExchangeStep& s : steps) {
        switch (s.action) {
            case ExchangeAction::SetCandidate:
                out << QStringLiteral("cand=") + s.text;
                break;
            case ExchangeAction::Multnew2:
                out << QStringLiteral("multnew2=") + s.text;
                break;
            case ExchangeAction::ClearFirstMark:
                out << "-mult";
                break;
            case ExchangeAction::ClearSecondMark:
                out << "-mult2";
                break;
            case ExchangeAction::SetPoints:
                out << QStringLiteral("points=") + s.text;
                break;
            case ExchangeAction::ZeroPointsIfRepeat:
                out << "repeat0";
                break;
            case ExchangeAction::ZeroPointsAndBonusIfRepeat:
                out << "repeat00";
                break;
            case ExchangeAction::Sac:
                out << "SAC";
                break;
            case ExchangeAction::Sac1:
                out << "SAC1";
                break;
            case ExchangeAction::RaemPoints: {
                // Points start at the sentinel "s", so "raempoints=s" means raempoints left them
                // unchanged; on "00160N30O" with own "55N37O" the cases expect 12.
                quenta::ScoringBoxes b{.txtrstr = exchange, .txtpoint = "s"};
                quenta::raempoints(own, b);
                out << QStringLiteral("raempoints=") + b.txtpoint;
                break;
            }
            case ExchangeAction::Points:
                out << "POINTS";
                break;
            case ExchangeAction::Store:
                out << "store";
                break;
        }
    }
    // No steps give an empty string, which is why the expected text is the tail alone when a case
    // lists no steps.
    return out.join(u' ').toStdString();
}

// Each case picks an item, runs Enter on one exchange, and checks both the rewritten exchange box
// and the steps; items with a prompt get the case's fixed text as the answer.
TEST(ReceivedExchange, EnterNormalisesByClassAndKey) {
    const struct {
        const char* key;
        const char* exchange;
        const char* want;   // the exchange box after Enter
        const char* steps;  // before "POINTS repeat0 store", which every Enter ends with
        const char* prefix = "DL";
        const char* fixed = "";
    } cases[] = {
        // serial class: three digits
        {"wpx", "7", "007", ""},
        {"wpx", "42", "042", ""},
        {"wpx", "1234", "1234", ""},
        {"chemp", "5", "005", ""},
        {"sac", "7", "007", "SAC1"},
        // zone class: a one-digit zone becomes the candidate
        {"cqww", "3", "03", "multnew2=03", "DL", "16"},
        {"cqww", "16", "16", "", "DL", "16"},
        // a zone of "yo" and "iaru" keeps two digits and is always the candidate
        {"yo", "5", "05", "multnew2=05", "YO", "28"},
        {"yo", "28", "28", "multnew2=28", "YO", "28"},
        {"iaru", "5", "05", "multnew2=05", "DL", "28"},
        {"iaru", "28", "28", "multnew2=28", "DL", "28"},
        {"iaru", "IARU", "IARU", "multnew2=IARU", "DL", "28"},
        // callsign class: a number is padded, anything beginning with a letter is not
        {"ref", "5", "005", ""},
        {"arrl10", "12", "012", ""},
        {"arrl10", "NY", "NY", "", "K"},
        {"cq160", "5", "5", "", "K", "UA"},
        {"lzo", "1001", "001001", ""},
        {"lzo", "10012", "010012", ""},
        {"lzo", "12", "012", ""},
        {"uba", "1AN", "001AN", "", "ON"},
        {"uba", "12AN", "012AN", "", "ON"},
        {"uba", "7", "007", ""},
        {"uba", "12AN", "12AN", ""},
        {"hel", "1AG", "001AG", "", "HB"},
        {"rsgb", "1AB", "001AB", "", "G"},
        {"HA", "7", "007", ""},
        {"HA", "A", "00A", ""},
        {"HA", "BP", "BP", "", "HA"},
        // "raem": padded to nine characters, then scored on them
        {"raem", "160N30O", "00160N30O", "raempoints=12", "UA", "55N37O"},
        {"raem", "0170N37O", "00170N37O", "raempoints=15", "UA", "55N37O"},
        {"raem", "00160N30O", "00160N30O", "", "UA", "55N37O"},
        {"raem", "16XN30O", "16XN30O", "", "UA", "55N37O"},  // not a latitude
        {"raem", "160N3XO", "160N3XO", "", "UA", "55N37O"},  // not a longitude
        {"raem", "160N30O", "160N30O", "", "UA", "5XN37O"},  // own latitude unreadable
        // "iota": the island reference padded, the serial before it to three digits
        {"iota", "5EU12", "005EU012", "multnew2=EU012 points=15 cand="},
        {"iota", "59EU1", "059EU001", "multnew2=EU001 points=15 cand="},
        {"iota", "EU005", "EU005", "multnew2=EU005 points=15 cand="},
        {"iota", "599EU1234", "599EU123", "multnew2=EU123 points=15 cand="},
        {"iota", "599", "599", "points=3 cand="},
        {"iota", "599001", "599001", "points=3 cand="},
        {"iota", "5", "005", "points=3 cand="},
    };
    // Each Enter with a non-empty exchange ends with these three steps, so the cases list only
    // what comes before them.
    const std::string tail = "POINTS repeat0 store";
    for (const auto& c : cases) {
        // The case's fixed text answers the item's prompt, e.g. "16" for "cqww" or "55N37O" for
        // "raem".
        const quenta::ContestSettings settings = settingsOf(c.key, c.fixed);
        const quenta::ExchangeEnter out =
            quenta::txtrstrEnter(settings, inputOf(c.prefix, c.exchange));
        // The normalised box is handed to words, so a RaemPoints step scores the padded text:
        // "160N30O" becomes "00160N30O" and scores 12, while an already padded "00160N30O" yields
        // no RaemPoints step at all.
        const std::string steps = words(out.steps, out.txtrstr, settings.fixedExchangePart);
        // An empty steps field means the case expects only the tail; otherwise a single space
        // separates the case's steps from it.
        const std::string want = *c.steps ? std::string(c.steps) + ' ' + tail : tail;
        EXPECT_EQ(out.txtrstr.toStdString(), c.want) << c.key << ' ' << c.exchange;
        EXPECT_EQ(steps, want) << c.key << ' ' << c.exchange;
    }

    // An empty exchange box is the one input here where Enter yields no steps, not even the tail,
    // and leaves the box empty.
    const quenta::ExchangeEnter empty = quenta::txtrstrEnter(settingsOf("wpx"), inputOf("DL", ""));
    EXPECT_TRUE(empty.txtrstr.isEmpty());
    EXPECT_TRUE(empty.steps.empty());
}

// wwodrstr is what a key release in the exchange box runs; the cases check which mark candidates
// and marks it produces for each item, prefix, call and country.
TEST(ReceivedExchange, WwodrstrCandidates) {
    const struct {
        const char* key;
        const char* prefix;
        const char* exchange;
        const char* steps;  // before "repeat00", which every key release ends with
        const char* call = "";
        const char* country = "";
        const char* fixed = "";
    } cases[] = {
        {"wpx", "DL", "123", ""},
        {"cqww", "DL", "16", "multnew2=16", "", "", "16"},  // CQ zone and exchange switches
        {"iaru", "DL", "28", "multnew2=28", "", "", "28"},  // ITU zone switch
        {"ok", "OK", "PRG", "multnew2=PRG"},                // exchange switch
        {"HA", "HA", "BP", "multnew2=BP"},
        {"HA", "DL", "7", ""},
        {"ukr", "UR", "KV", "multnew2=KV"},
        {"ukr", "DL", "1", ""},
        {"agcw", "DL", "12", "multnew2=12"},
        {"toec", "DL", "KO95", "multnew2=KO", "", "", "KO85"},
        {"toec", "DL", "K", "", "", "", "KO85"},
        {"cq160", "K", "MA", "-mult multnew2=MA", "W1AW", "", "UA"},
        {"cq160", "UA", "", "-mult multnew2=", "UA3AA/MM", "", "UA"},
        {"cq160", "DL", "5", "", "DL1AA", "", "UA"},
        {"arrl10", "VE", "ON", "-mult multnew2=ON", "VE3AA"},
        {"rudx", "UA", "MA", "multnew2=MA", "UA3AA", "RUSSIAN", "MA"},
        {"rudx", "UA", "599", "-mult2", "UA3AA", "RUSSIAN", "MA"},
        {"rudx", "UA", "", "-mult2", "UA3AA", "RUSSIAN", "MA"},
        {"rudx", "DL", "MA", "", "DL1AA", "GERMANY", "MA"},
        {"uba", "ON", "1AN", "multnew2=AN"},
        {"uba", "ON", "AN", ""},
        {"uba", "DL", "1AN", ""},
        {"hel", "HB", "1AG", "multnew2=AG"},
        {"rsgb", "G", "1AB", "multnew2=AB", "G3AA"},
        {"rsgb", "DL", "1AB", "", "DL1AA"},
        {"wag", "DL", "B12", "multnew2=B"},
        {"wag", "DL", "", ""},
        {"raem", "UA", "15537", "raempoints=s", "", "", "55N37O"},
        {"raem", "UA", "00160N30O", "raempoints=12", "", "", "55N37O"},
        {"raem", "UA", "1553", "", "", "", "55N37O"},
        {"ari", "IS", "CA", "multnew2=CA -mult"},
        {"ari", "DL", "5", ""},
        {"wwg", "DL", "KO85", "multnew2=KO", "", "", "KO95"},
        {"yu", "YU", "28", "multnew2=28 points=1", "", "", "28"},
        {"yu", "YU", "29", "multnew2=29", "", "", "28"},
    };
    for (const auto& c : cases) {
        const quenta::ContestSettings settings = settingsOf(c.key, c.fixed);
        const quenta::ExchangeInput in = inputOf(c.prefix, c.exchange, c.call, c.country);
        // Every key release ends with repeat00, and the case's steps come first.
        const std::string want = *c.steps ? std::string(c.steps) + " repeat00" : "repeat00";
        // Here words sees the exchange as typed, not normalised, so "15537" leaves the raem points
        // at the sentinel ("raempoints=s") while "00160N30O" scores 12.
        EXPECT_EQ(words(quenta::wwodrstr(settings, in), in.txtrstr, settings.fixedExchangePart),
                  want)
            << c.key << ' ' << c.prefix << ' ' << c.exchange;
    }

    // The focus runs `SAC` before `wwodrstr` in "sac" only.
    EXPECT_EQ(words(quenta::txtrstrGotFocus(settingsOf("sac"), inputOf("SM", "")), "", ""),
              "SAC repeat00");
    // Without the "sac" item, focus gives the same steps a plain key release gives on an empty
    // box: only repeat00.
    EXPECT_EQ(words(quenta::txtrstrGotFocus(settingsOf("wpx"), inputOf("SM", "")), "", ""),
              "repeat00");
}

// Checks txtrstrKeyPress on single keys: the returned code is 0 when the class filter drops the
// key, and lowercase letters come back uppercase where letters are allowed.
TEST(ReceivedExchange, ExchangeKeysByClass) {
    // The allowed set kept after a digit-only class; it serves both as an earlier set in the cases
    // and as the expected set below.
    const QString digits = QStringLiteral("0123456789");
    const struct {
        const char* key;  // "": the window just loaded
        const char* prefix;
        int typed;
        int want;                  // the code typed; 0 when dropped
        const char* box = "";      // the exchange box before the key
        const char* allowed = "";  // the allowed characters before the key
    } cases[] = {
        {"", "DL", '5', 0},                      // nothing accepted before a contest
        {"", "DL", '5', '5', "", "0123456789"},  // no class on: the earlier set stays
        {"", "DL", 'A', 0, "", "0123456789"},
        {"wpx", "DL", '7', '7'},
        {"wpx", "DL", 'a', 0},
        {"wpx", "DL", '5', 0, "12345678901234"},  // 14 characters
        {"wpx", "DL", 8, 8, "12345678901234"},    // Backspace still passes
        {"cqww", "DL", 'k', 0},
        {"ok", "OK", 'b', 'B'},
        {"ok", "OK", '5', 0},
        {"yo", "YO", 'k', 'K'},
        {"yo", "YO", '/', '/'},
        {"yo", "YO", '-', 0},
        {"yo", "YO", 255, 0},  // Cyrillic "я"
        {"ari", "I", 'm', 'M'},
        {"ari", "IS", '5', 0},
        {"ari", "DL", '5', '5'},
    };
    for (const auto& c : cases) {
        // Every case passes the same prompt answer "16", so all items with a prompt get the same
        // fixed part here.
        const quenta::ContestSettings settings = settingsOf(c.key, "16");
        quenta::CallAnalysis analysis;
        analysis.entityPrefix = c.prefix;
        // The box text decides the length limit: 14 characters drop a digit but not Backspace
        // (code 8). The allowed argument is the set remembered from the previous key, which
        // applies when no class is on.
        const quenta::ExchangeKey out =
            quenta::txtrstrKeyPress(c.typed, c.box, settings, analysis, c.allowed);
        EXPECT_EQ(out.keyAscii, c.want) << c.key << ' ' << c.prefix << ' ' << c.typed;
        // None of these codes is Enter (13), so no case may ask for the exchange to be entered.
        EXPECT_FALSE(out.enter);
    }
    // The set chosen at a printable key is kept for the next one, even when no class is on.
    quenta::CallAnalysis dl;
    // 'A' is dropped in "wpx", yet the returned set is the digit set, which the next key press
    // receives as its allowed argument.
    EXPECT_EQ(quenta::txtrstrKeyPress('A', "", settingsOf("wpx"), dl, "").allowed, digits);
    // With no contest chosen, the set passed in comes back unchanged.
    EXPECT_EQ(quenta::txtrstrKeyPress('A', "", settingsOf(""), dl, digits).allowed, digits);
}

TEST(ReceivedExchange, ExchangeEnterAndBackspace) {
    quenta::CallAnalysis dl;
    const quenta::ContestSettings wpx = settingsOf("wpx");
    // Enter (13) signals an entry only when the box holds text; on an empty box enter stays false.
    EXPECT_TRUE(quenta::txtrstrKeyPress(13, "7", wpx, dl, "").enter);
    EXPECT_FALSE(quenta::txtrstrKeyPress(13, "", wpx, dl, "").enter);
    // Under "wpx" alone, Backspace (8) leaves the second mark.
    EXPECT_FALSE(quenta::txtrstrKeyPress(8, "7", wpx, dl, "").clearSecondMark);

    // Once an item turned the reset switch on, Backspace empties the second mark in every later
    // contest.
    quenta::ContestSettings settings;
    for (const char16_t* key : {u"ea", u"wpx"})
        quenta::chooseContest(*quenta::findContestItem(key), settings, {.modeCaption = "CW"});
    // After "ea" then "wpx", Backspace asks to clear the second mark, while a printable key does
    // not.
    EXPECT_TRUE(quenta::txtrstrKeyPress(8, "7", settings, dl, "").clearSecondMark);
    EXPECT_FALSE(quenta::txtrstrKeyPress('7', "7", settings, dl, "").clearSecondMark);
}

TEST(ReceivedExchange, ReportKeysAndFocus) {
    const struct {
        const char* key;
        int typed;
        const char* box;
        int want;
        bool focusExchange;
    } cases[] = {
        {"cqww", '5', "", '5', false},
        {"cqww", 'a', "", 0, false},
        {"cqww", '5', "12345678901234", 0, false},
        {"cqww", 13, "599", 13, true},
        {"cqww", 8, "599", 8, false},
        {"chemp", '5', "", '5', true},
        {"chemp", 'a', "", 0, false},
    };
    for (const auto& c : cases) {
        // The report filter takes the contest key itself rather than settings; focusExchange tells
        // the window to move on, as Enter on "599" does in "cqww" and an accepted digit does in
        // "chemp".
        const quenta::ReportKey out = quenta::lblrstrKeyPress(c.typed, c.box, c.key);
        EXPECT_EQ(out.keyAscii, c.want) << c.key << ' ' << c.typed;
        EXPECT_EQ(out.focusExchange, c.focusExchange) << c.key << ' ' << c.typed;
    }

    // Enter moves forward through the entry boxes: Date to Time, and Time or Report to Exchange.
    EXPECT_EQ(quenta::focusOnEnter(EntryBox::Date), EntryBox::Time);
    EXPECT_EQ(quenta::focusOnEnter(EntryBox::Time), EntryBox::Exchange);
    EXPECT_EQ(quenta::focusOnEnter(EntryBox::Report), EntryBox::Exchange);
    // Up (38) from Report goes to Call and down (40) goes to Exchange; up from Exchange returns to
    // Report, and down from it moves nowhere.
    EXPECT_EQ(quenta::focusOnKeyUp(EntryBox::Report, 38), EntryBox::Call);
    EXPECT_EQ(quenta::focusOnKeyUp(EntryBox::Report, 40), EntryBox::Exchange);
    EXPECT_EQ(quenta::focusOnKeyUp(EntryBox::Exchange, 38), EntryBox::Report);
    EXPECT_EQ(quenta::focusOnKeyUp(EntryBox::Exchange, 40), EntryBox::None);

    // Enter and the codes 113, 116 and 120 skip wwodrstr on key release, while the neighbouring
    // 112 and 121, Backspace, the up arrow and a letter still run it, so the rule is a list of
    // codes rather than a range.
    for (int code : {13, 113, 116, 120})
        EXPECT_FALSE(quenta::txtrstrKeyUpRunsWwodrstr(code)) << code;
    for (int code : {8, 38, 65, 112, 121})
        EXPECT_TRUE(quenta::txtrstrKeyUpRunsWwodrstr(code)) << code;
}

}  // namespace
