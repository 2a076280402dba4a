// Quenta's window state without a window: the clock and its rate, the band and mode buttons and
// the own-call tag, on a contest log that answers from a table.
#include <gtest/gtest.h>

#include "QuentaEngine.h"
#include "ui/Clock.h"

namespace {

using quenta::ContestTotalsLog;
using quenta::QuentaEngine;

// A contest log with fixed answers: every contest has `qsos` QSOs, and the last filled
// second mark is `lastMark`.
class FakeTotalsLog final : public ContestTotalsLog {
public:
    qint64 qsos = 0;
    std::optional<LastMark> lastMark;
    bool broken = false;  // every read fails
    QStringList asked;    // the keys the totals were read for

    std::optional<qint64> contestQsos(const QString& key) override {
        asked << key;
        if (broken)
            return std::nullopt;
        return qsos;
    }
    std::optional<std::array<BandCounts, quenta::kBandButtons>> bandCounts(
        const QString&) override {
        if (broken)
            return std::nullopt;
        std::array<BandCounts, quenta::kBandButtons> counts{};
        counts[3].qsos = qsos;
        return counts;
    }
    std::optional<qint64> pointTotal(const QString&) override { return 0; }
    std::optional<QString> lastReceivedExchange(const QString&) override { return QString(); }
    std::optional<std::optional<LastMark>> lastSecondMark(const QString&) override {
        return lastMark;
    }
    QString takeError() override {
        return broken ? QStringLiteral("dbcontest.mdb: disk I/O error") : QString();
    }
};

QDateTime utcAt(int h, int m, int s) {
    return QDateTime(QDate(2024, 7, 13), QTime(h, m, s), Qt::UTC);
}

class QuentaEngineTest : public ::testing::Test {
protected:
    ManualClock clock{utcAt(13, 59, 0), 0};
    FakeTotalsLog log;
    QuentaEngine engine{clock, log};

    void tickAt(int h, int m, int s) {
        clock.setUtc(utcAt(h, m, s));
        engine.Timer1_Timer();
    }
    void storeAt(int h, int m, int s) {
        clock.setUtc(utcAt(h, m, s));
        engine.qsoStored();
    }
};

TEST_F(QuentaEngineTest, StartState) {
    EXPECT_EQ(engine.settings.key, "hi hi");
    EXPECT_EQ(engine.station.bandText, "");
    EXPECT_EQ(engine.station.confirmedBand, 0);
    EXPECT_EQ(engine.station.defaultReport, "599");
    EXPECT_EQ(engine.shown.Label1, "MHz");
    EXPECT_EQ(engine.Label4(), "UTC");
    EXPECT_EQ(engine.mnuawto(), "Дата-Время ручн.");
    EXPECT_EQ(engine.shown.txttemp, "0");
}

// The rate of the hour, as the clock's minute divides the QSOs stored since minute 00.
TEST_F(QuentaEngineTest, HourRate) {
    struct Case {
        const char* name;
        std::vector<QTime> stored;  // QSOs, stored after the tick of minute 00
        QTime shownAt;
        const char* rate;
    };
    const Case cases[] = {
        {"one QSO at 14:00:30, at 14:01", {QTime(14, 0, 30)}, QTime(14, 1, 0), "60"},
        {"three by 14:10",
         {QTime(14, 2, 0), QTime(14, 5, 0), QTime(14, 9, 59)},
         QTime(14, 10, 0),
         "18"},
        {"none yet", {}, QTime(14, 30, 0), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuentaEngine e(clock, log);
        clock.setUtc(utcAt(14, 0, 0));
        e.Timer1_Timer();
        for (const QTime& t : c.stored) {
            clock.setUtc(QDateTime(QDate(2024, 7, 13), t, Qt::UTC));
            e.qsoStored();
        }
        clock.setUtc(QDateTime(QDate(2024, 7, 13), c.shownAt, Qt::UTC));
        e.Timer1_Timer();
        EXPECT_EQ(e.shown.txttemp, c.rate);
    }
}

// 600 QSOs counted in manual mode, which never resets the count: 600 x 60 passes a 16-bit
// number, the rate still comes out right.
TEST_F(QuentaEngineTest, ManualModeFreezesTheClockAndKeepsCounting) {
    tickAt(14, 0, 0);
    engine.mnuawto_Click();
    EXPECT_EQ(engine.mnuawto(), "Дата-Время авто.");
    EXPECT_EQ(engine.row.txttime, "");
    EXPECT_EQ(engine.row.txtdate, "");
    engine.row.txttime = "10:00:00";  // typed by the operator
    for (int i = 0; i < 600; ++i)
        storeAt(14, 1, 0);
    tickAt(15, 0, 0);
    EXPECT_EQ(engine.row.txttime, "10:00:00");
    EXPECT_EQ(engine.shown.txttemp, "0");

    engine.mnuawto_Click();
    EXPECT_EQ(engine.mnuawto(), "Дата-Время ручн.");
    tickAt(15, 30, 5);
    EXPECT_EQ(engine.row.txttime, "15:30:05");
    EXPECT_EQ(engine.row.txtdate, "13.07.24");
    EXPECT_EQ(engine.shown.txttemp, "1200");  // 600 x 60 / 30
    EXPECT_EQ(engine.shown.txtposq1, "01:29:05");
}

// The clock shows local time or UTC; the elapsed times use local time and wrap at midnight.
TEST_F(QuentaEngineTest, LocalClockAndElapsedTimesPastMidnight) {
    ManualClock local(utcAt(20, 50, 0), 3 * 3600);  // 23:50 local
    QuentaEngine e(local, log);
    e.Label4_Click();
    EXPECT_EQ(e.Label4(), "Местное");
    local.setUtc(utcAt(21, 20, 10));  // 00:20:10 local, the next day
    e.Timer1_Timer();
    EXPECT_EQ(e.row.txttime, "00:20:10");
    EXPECT_EQ(e.row.txtdate, "14.07.24");
    EXPECT_EQ(e.shown.txtposx1, "00:30:10");
    EXPECT_EQ(e.shown.txtposq1, "00:30:10");
    e.Label4_Click();
    e.Timer1_Timer();
    EXPECT_EQ(e.row.txttime, "21:20:10");
}

// Band buttons: the band text, `Label1`, the band-change flag against the confirmed button, and
// when the next QSO restarts the time since the band change.
TEST_F(QuentaEngineTest, BandButtons) {
    struct Step {
        char action;  // 'c' click, 'e' Enter
        int button;
        const char* band;
        const char* label1;
        bool flag;
    };
    const Step steps[] = {
        {'c', 0, "1,8", "1,8 MHz", true},  // the confirmed button is 0 at load
        {'c', 3, "14", "14 MHz", false},
        {'e', 3, "14", "14 MHz", false},  // Enter changes no flag
        {'c', 6, "sat", "sat MHz", false},
        {'c', 3, "14", "14 MHz", true},  // back on the confirmed band
        {'c', 3, "14", "14 MHz", true},  // the same band again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.action) + std::to_string(s.button));
        if (s.action == 'c')
            engine.cmbband_Click(s.button);
        else
            EXPECT_TRUE(engine.cmbband_KeyPress(s.button, 13));
        EXPECT_EQ(engine.station.bandText, s.band);
        EXPECT_EQ(engine.station.currentBand, s.button);
        EXPECT_EQ(engine.shown.Label1, s.label1);
        EXPECT_EQ(engine.station.bandChanged, s.flag);
    }
    EXPECT_EQ(engine.shown.cmbwsego, "14MHz");
    EXPECT_EQ(engine.station.confirmedBand, 3);
    EXPECT_FALSE(engine.cmbband_KeyPress(4, 'A'));
    EXPECT_EQ(engine.station.confirmedBand, 3);

    // A QSO after a new band restarts the time since the change; the next ones do not.
    engine.cmbband_Click(5);
    tickAt(14, 0, 0);
    storeAt(14, 0, 0);
    EXPECT_TRUE(engine.station.bandChanged);
    storeAt(14, 5, 0);
    tickAt(14, 6, 0);
    EXPECT_EQ(engine.shown.txtposx1, "00:06:00");
    EXPECT_EQ(engine.shown.txtposq1, "00:01:00");
}

// The own-call tag: a band button fills an empty tag from four characters on; Enter in the own
// callsign box replaces it from five on, and does nothing with three.
TEST_F(QuentaEngineTest, OwnCallTag) {
    struct Case {
        const char* name;
        const char* bandFocusCall;  // nullptr: no band focus
        const char* enteredCall;    // nullptr: no Enter
        bool accepted;
        const char* tag;
    };
    const Case cases[] = {
        {"band focus, four characters", "UA3A", nullptr, false, "A"},
        {"band focus, three characters", "UA3", nullptr, false, ""},
        {"Enter, four characters leaves the tag", nullptr, "UA3A", true, ""},
        {"Enter, three characters does nothing", nullptr, "UA3", false, ""},
        {"Enter, a long call uncut", nullptr, "RA3ABCDEF/P", true, "ABCDEF/P"},
        {"band focus keeps a filled tag", "UA3XYZ", "UA3ABC", true, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuentaEngine e(clock, log);
        bool accepted = false;
        if (c.enteredCall) {
            e.station.ownCall = c.enteredCall;
            int key = 13;
            accepted = e.TXTNCALL_KeyPress(key);
        }
        if (c.bandFocusCall)
            e.cmbband_GotFocus(3, c.bandFocusCall);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(e.station.ownCallTag, c.tag);
    }
    // The own callsign takes a callsign's characters, upper-case, up to a callsign's length.
    int key = 0xE0;  // cp1251 "а"
    engine.TXTNCALL_KeyPress(key);
    EXPECT_EQ(key, 0);
    key = 'q';
    engine.TXTNCALL_KeyPress(key);
    EXPECT_EQ(key, 'Q');
    engine.station.ownCall = "UA3ABCDEFGHIJK";
    key = 'q';
    engine.TXTNCALL_KeyPress(key);
    EXPECT_EQ(key, 0);
}

// Enter on a band button in "chemp": the next second-multiplier number, unless the last mark was
// made on this band.
TEST_F(QuentaEngineTest, ChempSecondMarkOnEnter) {
    using Mark = ContestTotalsLog::LastMark;
    struct Case {
        const char* name;
        std::optional<Mark> last;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"no mark yet", std::nullopt, "7", "1"},
        {"last mark on another band", Mark{"7", "2"}, "", "3"},
        {"last mark on this band", Mark{"14", "2"}, "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuentaEngine e(clock, log);
        e.chooseContest(*quenta::findContestItem(u"chemp"), std::nullopt);
        log.lastMark = c.last;
        e.cmbband_Click(3);
        e.row.txtmult2 = c.before;
        e.cmbband_KeyPress(3, 13);
        EXPECT_EQ(e.row.txtmult2, c.after);
    }
    // Other contests leave the box alone.
    engine.chooseContest(*quenta::findContestItem(u"cqww"), QStringLiteral("16"));
    engine.row.txtmult2 = "x";
    engine.cmbband_KeyPress(3, 13);
    EXPECT_EQ(engine.row.txtmult2, "x");
}

// The mode button sets both reports and the default report; in "chemp" the title follows the
// mode and the totals are read again, and the reports are those of the championship.
TEST_F(QuentaEngineTest, ModeSwitch) {
    engine.settings.display.lblrstr = "579";  // typed by the operator
    engine.cmbmod_Click();
    EXPECT_EQ(engine.station.modeCaption, "SSB");
    EXPECT_EQ(engine.station.defaultReport, "59");
    EXPECT_EQ(engine.settings.display.lblrstr, "59");
    EXPECT_EQ(engine.settings.display.lblrsts, "59");
    engine.cmbmod_Click();
    EXPECT_EQ(engine.station.modeCaption, "CW");
    EXPECT_EQ(engine.settings.display.lblrsts, "599");
    EXPECT_TRUE(log.asked.isEmpty());

    log.qsos = 9;
    const quenta::ContestChoiceSteps steps =
        engine.chooseContest(*quenta::findContestItem(u"chemp"), std::nullopt);
    EXPECT_EQ(steps.focusButton, quenta::kButton14);
    EXPECT_EQ(engine.settings.display.LBLCONTEST, "Чемпионат России   CW");
    EXPECT_EQ(engine.row.txtrsts, "010");
    engine.cmbband_Click(1);
    log.qsos = 10;
    engine.cmbmod_Click();
    EXPECT_EQ(engine.settings.display.LBLCONTEST, "Чемпионат России   SSB");
    EXPECT_EQ(engine.station.defaultReport, "59");
    EXPECT_EQ(engine.settings.display.lblrstr, "");
    EXPECT_EQ(engine.settings.display.lblrsts, "1");
    EXPECT_EQ(engine.row.txtrsts, "011");
    EXPECT_EQ(engine.shown.totals.qsoband[3], "10");
    EXPECT_EQ(engine.station.bandText, "3,5");
}

}  // namespace

// A log that cannot be read leaves the numbers shown as they were and says why once.
TEST_F(QuentaEngineTest, UnreadableLogKeepsTheShownNumbers) {
    log.qsos = 9;
    engine.qsonr();
    engine.inform();
    EXPECT_EQ(engine.takeError(), "");
    log.broken = true;
    engine.qsonr();
    engine.inform();
    EXPECT_EQ(engine.row.txtrsts, "010");
    EXPECT_EQ(engine.row.TXTRSTS2, "9");
    EXPECT_EQ(engine.shown.totals.qsoband[3], "9");
    EXPECT_EQ(engine.takeError(), "dbcontest.mdb: disk I/O error");
    EXPECT_EQ(engine.takeError(), "");
}
