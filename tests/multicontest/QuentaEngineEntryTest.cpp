// One QSO down Quenta's entry line for each contest whose call box has a step of its own: the
// call released into the call box, Enter to the exchange, the exchange typed and Enter storing
// it, on a small contest log; what the line shows after the call, the row stored, and the line
// emptied for the next call.
#include <gtest/gtest.h>

#include <functional>

#include "ContestItems.h"
#include "PrefixTable.h"
#include "Printing.h"
#include "ProgramFolder.h"
#include "QuentaEngine.h"
#include "RegionTable.h"
#include "SqliteChempHourLog.h"
#include "SqliteContestTotals.h"
#include "SqliteQsoStore.h"
#include "SqliteWorkedBeforeLog.h"
#include "StatementCache.h"
#include "TypedAnew.h"
#include "ui/KeyEvents.h"

namespace {

using quenta::QuentaEngine;

constexpr int kEnter = 13;
constexpr int kLetterKey = 'C';  // a key release that is neither Enter nor a CW memory
constexpr int k3_5 = 1;          // the band button "3,5"
constexpr int k14 = 3;           // the band button "14"
constexpr int k21 = 4;
constexpr int k28 = 5;

// A contest log that has no QSOs yet: serial 001, the first "chemp" mark.
class EmptyTotals final : public quenta::ContestTotalsLog {
public:
    explicit EmptyTotals(const QSqlDatabase&) {}
    std::optional<qint64> contestQsos(const QString&) override { return 0; }
    std::optional<std::array<BandCounts, quenta::kBandButtons>> bandCounts(
        const QString&) override {
        return std::array<BandCounts, quenta::kBandButtons>{};
    }
    std::optional<qint64> pointTotal(const QString&) override { return 0; }
    std::optional<QString> lastReceivedExchange(const QString&) override { return QString(); }
    std::optional<std::optional<LastMark>> lastSecondMark(const QString&) override {
        return std::optional<LastMark>();
    }
    QString takeError() override { return {}; }
};

class Prefixes final : public korvan::PrefixTable {
public:
    std::optional<korvan::PrefixRow> find(const QString& prf) override {
        static const std::pair<const char*, korvan::PrefixRow> rows[] = {
            // prf, {PREF, strana, kont, iaru, cq}
            {"DL", {"DL", "GERMANY", "EU", "28", "14"}},
            {"ES", {"ES", "ESTONIA", "EU", "29", "15"}},
            {"JA", {"JA", "JAPAN", "AS", "45", "25"}},
            {"K", {"K", "UNITED STATES", "NA", "8", "5"}},
            {"LZ", {"LZ", "BULGARIA", "EU", "28", "20"}},
            {"CX", {"CX", "URUGUAY", "SA", "14", "13"}},
            {"ON", {"ON", "BELGIUM", "EU", "27", "14"}},
            {"R", {"UA", "RUSSIAN", "EU", "29", "16"}},
            {"SM", {"SM", "SWEDEN", "EU", "18", "14"}},
            {"UA", {"UA", "RUSSIAN", "EU", "29", "16"}},
            {"VE", {"VE", "CANADA", "NA", "4", "5"}},
            {"YO", {"YO", "ROMANIA", "EU", "28", "20"}},
            {"YU", {"YU", "SERBIA", "EU", "28", "15"}},
        };
        for (const auto& [p, row] : rows)
            if (prf == QLatin1String(p))
                return row;
        return std::nullopt;
    }
};

class Regions final : public korvan::RegionTable {
public:
    std::optional<korvan::RegionRow> find(const QString& key) override {
        if (key == u"3A")
            return korvan::RegionRow{"3A", "29", "16", "MA"};
        return std::nullopt;
    }
};

// The files and the window state of one QSO's road, with totals of `Totals`.
template <class Totals>
struct RoadWith {
    explicit RoadWith(QSqlDatabase contest, Clock& clock)
        : sql(contest),
          worked(sql),
          chemp(sql),
          store(sql),
          totals(contest),
          engine(clock, totals, {worked, chemp, prefixes, regions, store}) {}

    korvan::StatementCache sql;
    quenta::SqliteWorkedBeforeLog worked;
    quenta::SqliteChempHourLog chemp;
    quenta::SqliteQsoStore store;
    Prefixes prefixes;
    Regions regions;
    Totals totals;
    QuentaEngine engine;
};
using Road = RoadWith<EmptyTotals>;

class QuentaEngineEntryTest : public ProgramFolderTest {
protected:
    QuentaEngineEntryTest() {
        clock.setUtc(QDateTime(QDate(2024, 7, 13), QTime(12, 30, 15), Qt::UTC));
        const struct {
            const char* call;
            const char* key;
            const char* band;
            const char* time;
            const char* mult;
        } earlier[] = {
            {"ON4AAA", "uba", "14", "10:00", "ON4"},  // the prefix is worked on this band
            {"UA3AB", "chemp", "14", "12:10", ""},    // this clock hour
            {"ES1AB", "ES", "14", "12:05", ""},
            {"R3AB", "raem", "7", "12:05", ""},   // another band counts too
            {"LZ1AB", "lzo", "7", "12:10", ""},   // 20 minutes ago
            {"LZ2AB", "lzo", "14", "11:50", ""},  // 40 minutes ago
        };
        for (const auto& r : earlier)
            exec(kContest,
                 "INSERT INTO tbllog (ccall, ps2, bband, ttime, mult, ps, rstr, rsts, ddate, "
                 "point, ps1) VALUES (?, ?, ?, ?, ?, '', '599', '599', '13.07.24', '1', 'CW')",
                 {r.call, r.key, r.band, r.time, r.mult});
    }

    // The fields of the row last stored that vary by contest.
    QString lastStored() {
        return column(kContest,
                      "SELECT rstr1 || '|' || rstr2 || '|' || rsts1 || '|' || rsts2 || '|' || "
                      "mult || '|' || ps || '|' || point || '|' || point2 || '|' || contr "
                      "FROM tbllog WHERE id > ? ORDER BY id",
                      {kEarlier})
            .join(u'/');
    }
    // The fields every contest stores alike.
    QString lastStoredAlike() {
        return column(kContest,
                      "SELECT ccall || '|' || ddate || '|' || ttime || '|' || bband || '|' || "
                      "rsts || '|' || rstr || '|' || prf || '|' || ps2 || '|' || ps1 "
                      "FROM tbllog WHERE id > ?",
                      {kEarlier})
            .join(u'/');
    }

    static constexpr qint64 kEarlier = 6;
    const QString kContest = QStringLiteral("dbcontest.mdb");
};

// The line after a key release as "exchange|first mark|second mark|points|bonus|marker", the
// marker "-" while hidden.
QString shown(const QuentaEngine& e) {
    const QuentaEngine::Row& r = e.row;
    return QStringList{r.txtrstr,  r.txtmult,   r.txtmult2,
                       r.txtpoint, r.txtpoint2, r.txtrepitShown ? r.txtrepit : "-"}
        .join(u'|');
}

TEST_F(QuentaEngineEntryTest, ContestStepsOfTheCallBoxAndTheRowStored) {
    const struct {
        const char* key;
        const char* answer;  // the own fixed exchange part the contest asks for
        const char* call;
        const char* markBefore;  // the first mark a previous key release left
        const char* report;      // typed into the report box; empty: as the contest set it
        const char* exchange;    // typed after the call; empty: what the call box put there
        const char* shown;       // after the call's key release
        // rstr1|rstr2|rsts1|rsts2|mult|ps|point|point2|contr
        const char* stored;
    } cases[] = {
        // "yo": a Romanian station types its zone, the zone of the call box does not stand.
        {"yo", "28", "YO3ABC", "", "", "5", "||28|8||-", "599|05|599|28||05|8||ROMANIA"},
        {"yo", "28", "DL1ABC", "", "", "", "28||28|2||-", "599|28|599|28||28|2||GERMANY"},
        // "rudx": a Russian station's region code is expected; another station sends a serial.
        {"rudx", "MA", "UA3ABC", "", "", "", "MA|UA||2||-", "599|MA|599|MA|UA|MA|2||RUSSIAN"},
        {"rudx", "MA", "DL1ABC", "", "", "15", "|DL||3||-", "599|015|599|MA|DL||3||GERMANY"},
        // "cq160": the entity prefix is expected, except from the North Americans.
        {"cq160", "UA", "K1ABC", "", "", "MA", "|||10||-", "599|MA|599|UA||MA|10||UNITED STATES"},
        {"cq160", "UA", "VE3ABC", "", "", "ON", "|||10||-", "599|ON|599|UA||ON|10||CANADA"},
        {"cq160", "UA", "DL1ABC", "", "", "", "DL|DL||5||-", "599|DL|599|UA|DL||5||GERMANY"},
        // "uba": a Belgian station scores 10 with its prefix per band; another station scores by
        // the EU list.
        {"uba", "", "ON5ABC", "", "", "1AN", "|ON5||10||-", "599|001AN|599|001|ON5|AN|10||BELGIUM"},
        {"uba", "", "ON4ABC", "", "", "2BR", "|||10||-", "599|002BR|599|001||BR|10||BELGIUM"},
        {"uba", "", "DL1ABC", "ON4", "", "7", "|DL||3||-", "599|007|599|001|DL||3||GERMANY"},
        {"uba", "", "JA1ABC", "ON4", "", "12", "|||1||-", "599|012|599|001|||1||JAPAN"},
        // "yu": only a Yugoslav station's prefix is a multiplier; its own zone scores 1.
        {"yu", "28", "YU1ABC", "", "", "", "28|YU1|28|1||-", "599|28|599|28|YU1|28|1||SERBIA"},
        {"yu", "28", "JA1ABC", "YU1", "", "", "45||45|5||-", "599|45|599|28||45|5||JAPAN"},
        // "wae": only a station outside Europe is a multiplier.
        {"wae", "", "JA1ABC", "", "", "7", "|JA||1||-", "599|007|599|001|JA||1||JAPAN"},
        {"wae", "", "DL1ABC", "", "", "7", "|||0||-", "599|007|599|001|||0||GERMANY"},
        // "sac": the points and the multiplier come when the exchange box gets the focus.
        {"sac", "", "SM5ABC", "", "", "7", "|||||-", "599|007|599|001|SM5||1||SWEDEN"},
        // The time windows: too early is stored as a repeat is, with no marks and no points.
        {"chemp", "", "UA3AB", "", "3", "5", "||1|0||Рано", "3|005|1|001|||0|0|RUSSIAN"},
        {"ES", "", "ES1AB", "", "", "7", "|||2||Рано", "599|007|599|001|||0|0|ESTONIA"},
        {"raem", "55N37O", "R3AB", "", "", "160N45O", "|||0||Рано",
         "|00160N45O|001|55N37O|||0|0|RUSSIAN"},
        {"lzo", "", "LZ1AB", "", "", "1001", "|||2||Рано", "|001001|001|000|||0|0|BULGARIA"},
        {"lzo", "", "LZ2AB", "", "", "1001", "|||2||-", "|001001|001|000|||2||BULGARIA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.call);
        Road road(database(kContest), clock);
        QuentaEngine& e = road.engine;
        const quenta::ContestItem* item = quenta::findContestItem(QString::fromLatin1(c.key));
        ASSERT_NE(item, nullptr);
        e.chooseContest(*item, QString::fromLatin1(c.answer));
        e.cmbband_Click(k14);
        ASSERT_TRUE(e.cmbband_KeyPress(k14, kEnter));
        e.station.ownCallTag = QStringLiteral("ABC");
        e.Timer1_Timer();
        e.txtcall_GotFocus();

        e.row.txtcall = QString::fromLatin1(c.call);
        e.row.txtmult = QString::fromLatin1(c.markBefore);
        e.txtcall_KeyUp(kLetterKey);
        EXPECT_EQ(shown(e), QString::fromUtf8(c.shown));

        int key = kEnter;
        const quenta::FocusMove toExchange = e.txtcall_KeyPress(key);
        EXPECT_EQ(toExchange.box, c.key == std::string("chemp") ? quenta::EntryBox::Report
                                                                : quenta::EntryBox::Exchange);
        if (*c.report)
            e.settings.display.lblrstr = QString::fromLatin1(c.report);
        e.txtrstr_GotFocus();
        if (*c.exchange) {
            e.row.txtrstr = QString::fromLatin1(c.exchange);
            e.txtrstr_KeyUp(kLetterKey);
        }
        const QString report = e.settings.display.lblrstr;
        key = kEnter;
        const std::optional<quenta::StoreOutcome> stored = e.txtrstr_KeyPress(key);
        ASSERT_TRUE(stored && stored->stored);
        EXPECT_EQ(e.takeError(), "");

        EXPECT_EQ(lastStored(), QString::fromUtf8(c.stored));
        EXPECT_EQ(lastStoredAlike(),
                  QString::fromLatin1(c.call) + "|13.07.24|12:30|14|599|599|ABC|" + c.key + "|CW");
        // The line is empty for the next call; the clock counts the QSO.
        EXPECT_EQ(shown(e), "|||||-");
        EXPECT_EQ(e.row.txtcall, "");
        EXPECT_EQ(e.row.txtrsts, "");
        EXPECT_EQ(e.row.txtstran5, "");
        // The received report stays for the next QSO, but for the championship's group.
        EXPECT_EQ(e.settings.display.lblrstr, c.key == std::string("chemp") ? "" : report);
        const quenta::CallAnalysis& a = e.analysis;
        EXPECT_EQ(QStringList({a.country, a.entityPrefix, a.ituZone, a.cqZone, a.regionCode}),
                  QStringList({"", "", "", "", ""}));
        EXPECT_EQ(e.clockState.hourQsos, 1);
        EXPECT_EQ(e.clockState.lastQso, clock.localNow().time());
        EXPECT_TRUE(e.station.bandChanged);
        EXPECT_EQ(e.clockState.lastBandChange, clock.localNow().time());

        exec(kContest, "DELETE FROM tbllog WHERE id > ?", {kEarlier});
    }
}

// The QSO the time window of its contest makes too early is stored without marks, whatever
// rule set them after the window (the championship's hour mark at Enter, "Неверно" written over
// "Рано"); one outside the window keeps them.
TEST_F(QuentaEngineEntryTest, TooEarlyIsStoredWithoutMarks) {
    const struct {
        const char* key;
        const char* answer;
        const char* call;
        const char* report;    // typed into the report box; empty: as the contest set it
        const char* exchange;  // typed
        const char* marks;     // put into both mark boxes before Enter; empty: as the rules set
        const char* stored;    // mult|ps|point|point2
    } cases[] = {
        // The hour mark of the received group, and the band's second mark.
        {"chemp", "", "UA3AB", "4", "5", "", "||0|0"},
        // A group out of range writes "Неверно" over "Рано" at Enter.
        {"chemp", "", "UA3AB", "6", "5", "", "||0|0"},
        {"chemp", "", "UA3AC", "4", "5", "", "100|1|13|10"},
        {"ES", "", "ES1AB", "", "7", "M", "||0|0"},
        {"raem", "55N37O", "R3AB", "", "160N45O", "M", "||0|0"},
        {"lzo", "", "LZ1AB", "", "1001", "M", "||0|0"},
        {"lzo", "", "LZ2AB", "", "1001", "M", "M|M|2|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.call + " " + c.report);
        Road road(database(kContest), clock);
        QuentaEngine& e = road.engine;
        e.chooseContest(*quenta::findContestItem(QString::fromLatin1(c.key)),
                        QString::fromLatin1(c.answer));
        e.cmbband_Click(k14);
        e.cmbband_KeyPress(k14, kEnter);
        e.Timer1_Timer();
        e.txtcall_GotFocus();
        e.row.txtcall = QString::fromLatin1(c.call);
        e.txtcall_KeyUp(kLetterKey);
        if (*c.report)
            e.settings.display.lblrstr = QString::fromLatin1(c.report);
        e.row.txtrstr = QString::fromLatin1(c.exchange);
        e.txtrstr_KeyUp(kLetterKey);
        if (*c.marks)
            e.row.txtmult = e.row.txtmult2 = QString::fromLatin1(c.marks);
        int key = kEnter;
        const std::optional<quenta::StoreOutcome> stored = e.txtrstr_KeyPress(key);
        ASSERT_TRUE(stored && stored->stored);
        EXPECT_EQ(column(kContest,
                         "SELECT mult || '|' || ps || '|' || point || '|' || point2 FROM tbllog "
                         "WHERE id > ?",
                         {kEarlier}),
                  QStringList{QString::fromUtf8(c.stored)});
        EXPECT_FALSE(e.row.txtrepitShown);
        EXPECT_FALSE(e.row.tooEarly);
        exec(kContest, "DELETE FROM tbllog WHERE id > ?", {kEarlier});
    }
}

// "В журнал" decides a call typed before it anew on the log the answers left. After a clearing it
// is stored as a first QSO with its marks and points, not as the repeat it was; a log that was
// kept still holds the first QSO, so the call stays a repeat and scores nothing.
TEST_F(QuentaEngineEntryTest, TransferEndsTheRepeatShown) {
    const struct {
        bool cleared;
        const char* shown;   // after the transfer
        const char* stored;  // mult|ps|point|point2 of the QSO stored next
    } cases[] = {
        {false, "14|||1|0|Повтор", "||0|0"},
        // Decided again as a call typed anew after Backspace: no bonus.
        {true, "14|DL|14|1|0|-", "DL|14|1|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared ? "cleared" : "kept");
        Road road(database(kContest), clock);
        QuentaEngine& e = road.engine;
        e.chooseContest(*quenta::findContestItem(QStringLiteral("cqww")), QStringLiteral("16"));
        e.cmbband_Click(k14);
        e.cmbband_KeyPress(k14, kEnter);
        e.Timer1_Timer();
        auto enter = [&] {
            e.row.txtcall = QStringLiteral("DL1ABC");
            e.txtcall_KeyUp(kLetterKey);
        };
        enter();
        int key = kEnter;
        ASSERT_TRUE(e.txtrstr_KeyPress(key).value_or(quenta::StoreOutcome()).stored);
        enter();
        ASSERT_EQ(shown(e), "14|||1||Повтор");
        if (c.cleared)
            exec(kContest, "DELETE FROM tbllog");
        e.contestLogClosed();
        EXPECT_EQ(shown(e), QString::fromUtf8(c.shown));
        key = kEnter;
        ASSERT_TRUE(e.txtrstr_KeyPress(key).value_or(quenta::StoreOutcome()).stored);
        EXPECT_EQ(column(kContest,
                         "SELECT mult || '|' || ps || '|' || point || '|' || point2 FROM tbllog "
                         "ORDER BY id DESC LIMIT 1"),
                  QStringList{QString::fromUtf8(c.stored)});
        exec(kContest, "DELETE FROM tbllog WHERE ps2 = 'cqww'");
    }
}

// The road with the totals of the contest log itself, which another program's store changes.
using LoggedRoad = RoadWith<quenta::SqliteContestTotals>;

// Everything the entry line shows of a call: the row, the country and the lists beside it.
QString decided(const QuentaEngine& e) {
    const QuentaEngine::Lists& l = e.lists;
    QStringList grid;
    for (const quenta::LogGridRow& r : l.DBGrid3)
        grid << r.ccall + u' ' + r.bband;
    return QStringList{shown(e), e.row.txtstran5, l.DBList1.join(u','), l.DBList1Text,
                       grid.join(u',')}
        .join(u'/');
}

// Whatever changes under a call typed into the call box, the line shows and Enter stores what
// the same call typed anew after the change shows and stores.
TEST_F(QuentaEngineEntryTest, ACallIsDecidedAgainWhenItsRulesOrTheLogChange) {
    const auto logRow = [this](const char* call, const char* key, const char* band,
                               const char* mode, const char* time = "11:00") {
        exec(kContest,
             "INSERT INTO tbllog (ccall, ps2, bband, rstr, rsts, ttime, ddate, mult, point, ps1) "
             "VALUES (?, ?, ?, ?, ?, ?, '13.07.24', 'CX', '1', 'CW')",
             {call, key, band, mode, mode, time});
    };
    const auto resetLog = [&] {
        exec(kContest, "DELETE FROM tbllog");
        logRow("CX5REX", "wae", "21", "599");
        logRow("CX5RAA", "wae", "3,5", "599");
        logRow("CX5RBB", "bal", "7", "599");
        logRow("CX5REP", "wae", "14", "599");
        logRow("UA3AB", "chemp", "14", "599", "12:10");  // this clock hour
    };
    using Change = std::function<void(QuentaEngine&)>;
    const struct {
        const char* what;
        const char* key;
        int band;  // chosen and confirmed before the call is typed
        const char* call;
        const char* before;  // the marker the call is typed with
        Change change;
        // The line once the change has decided the call, as shown(): a first QSO, or a repeat.
        const char* after;
    } cases[] = {
        {"band chosen", "wae", k21, "CX5REX", "Повтор",
         [](QuentaEngine& e) { e.cmbband_Click(k28); }, "|CX||1|0|-"},
        {"band chosen and confirmed", "wae", k21, "CX5REX", "Повтор",
         [](QuentaEngine& e) {
             e.cmbband_Click(k28);
             e.cmbband_KeyPress(k28, kEnter);
         },
         "|CX||1|0|-"},
        // The championship's second mark of the band confirmed stays with the call.
        {"band confirmed, too early on the band before", "chemp", k14, "UA3AB", "Рано",
         [](QuentaEngine& e) {
             e.cmbband_Click(k21);
             e.cmbband_KeyPress(k21, kEnter);
         },
         "||1|0||-"},
        {"contest switched", "wae", k3_5, "CX5RAA", "Повтор",
         [](QuentaEngine& e) { e.chooseContest(*quenta::findContestItem(u"bal"), {}); },
         "|||1|0|-"},
        {"mode switched, repeats per mode", "bal", k14, "CX5RBB", "Повтор",
         [](QuentaEngine& e) { e.cmbmod_Click(); }, "|||1|0|-"},
        {"earlier QSO corrected", "wae", k14, "CX5REP", "Повтор",
         [this](QuentaEngine& e) {
             exec(kContest, "UPDATE tbllog SET ccall = 'CX5REX' WHERE ccall = 'CX5REP'");
             e.qsoCorrected();
         },
         "|||1|0|-"},
        {"log cleared", "wae", k21, "CX5REX", "Повтор",
         [this](QuentaEngine& e) {
             exec(kContest, "DELETE FROM tbllog");
             e.contestLogCleared();
         },
         "|CX||1|0|-"},
        {"another program's store found on the call box's focus", "wae", k14, "CX5RCC", "-",
         [&](QuentaEngine& e) {
             logRow("CX5RCC", "wae", "14", "599");
             e.txtcall_GotFocus();
         },
         "|||1|0|Повтор"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the line shows after the change and the row Enter stores; `anew`: the call is
        // typed again after the change.
        const auto run = [&](bool anew) -> CallOutcome {
            resetLog();
            LoggedRoad road(database(kContest), clock);
            QuentaEngine& e = road.engine;
            e.chooseContest(*quenta::findContestItem(QString::fromLatin1(c.key)), {});
            e.cmbband_Click(c.band);
            e.cmbband_KeyPress(c.band, kEnter);
            e.Timer1_Timer();
            e.txtcall_GotFocus();
            // Key by key, as the operator types it.
            const auto typeCall = [&] {
                const QString call = QString::fromLatin1(c.call);
                for (qsizetype n = 1; n <= call.size(); ++n) {
                    e.row.txtcall = call.left(n);
                    e.txtcall_KeyUp(kLetterKey);
                }
            };
            typeCall();
            EXPECT_EQ(shown(e).section(u'|', 5), QString::fromUtf8(c.before));
            c.change(e);
            if (anew)
                typeCall();
            const QString line = decided(e);
            int key = kEnter;
            e.txtcall_KeyPress(key);
            e.txtrstr_GotFocus();
            e.row.txtrstr = QStringLiteral("5");
            e.txtrstr_KeyUp(kLetterKey);
            key = kEnter;
            EXPECT_TRUE(e.txtrstr_KeyPress(key).value_or(quenta::StoreOutcome()).stored);
            EXPECT_EQ(e.takeError(), "");
            const QStringList stored = column(
                kContest,
                "SELECT ccall || '|' || bband || '|' || rstr || '|' || rstr2 || '|' || rsts2 || "
                "'|' || mult || '|' || ps || '|' || point || '|' || point2 || '|' || ps2 "
                "FROM tbllog ORDER BY id DESC LIMIT 1");
            return {line.toStdString(), stored.value(0).toStdString()};
        };
        const auto [line, stored] = expectSameAsTypedAnew(run);
        EXPECT_EQ(QString::fromStdString(line).section(u'/', 0, 0).toStdString(), c.after);
        EXPECT_EQ(stored.rfind(c.call, 0), 0u) << stored;
    }
}

}  // namespace
