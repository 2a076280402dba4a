/*
 * Checks the score computation and the otchet window that shows it, over the contest log in
 * dbcontest.mdb. computeScore and readDateRange are called on the database directly. The window is
 * opened with a report kind as its tag and recomputes when activated. It fills the per-band rows,
 * the totals, the date range and the file-name boxes, and stores them in the rezult table.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ReportsFixture.h"
#include "ScoreTable.h"
#include "WindowTesting.h"
#include "frmimp.h"
#include "otchet.h"

using namespace reports;

namespace {

class ScoreTableTest : public ReportsTest {
protected:
    // Three multiplier marks, two zone marks and 40 points on 14 MHz.
    void addFourRows() {
        addQso({.ccall = "DL1A", .bband = "14", .mult = "DL", .ps = "14", .point = "10"});
        addQso({.ccall = "OH2B", .bband = "14", .mult = "OH", .ps = "15", .point = "10"});
        addQso({.ccall = "SM3C", .bband = "14", .mult = "SM", .point = "10"});
        addQso({.ccall = "DL2D", .bband = "14", .point = "10"});
    }

    otchet* open(const QString& kind) {
        forms.setTag("otchet", kind);
        return showActive<otchet>();
    }

    // Leaves the report window for another window of the program and comes back.
    void returnTo(otchet* w, const QString& kind) {
        forms.setTag("otchet", kind);
        forms.activated(forms.show<frmimp>());
        forms.activated(w);
    }

    static QStringList band(otchet* w, int row) {
        return {w->tq[row]->text(), w->tdx[row]->text(), w->tz[row]->text(), w->tp[row]->text()};
    }
    static QStringList totals(otchet* w) {
        return {w->tqtot->text(), w->tdxtot->text(), w->tztot->text(), w->tptot->text(),
                w->trezult->text()};
    }
};

TEST_F(ScoreTableTest, FactorsAndResultByReportKind) {
    addFourRows();
    struct Case {
        QString kind;
        qint64 mults, zones, claimed;
    };
    // The kind sets both the factors and the formula. The default kind and 7 count marks: (3 + 2)
    // * 40 = 200. chemp uses 300 and 20 and adds them: 300 + 20 + 40 = 360. 45 gives (45 + 10) *
    // 40 = 2200, and 32 gives (30 + 2) * 40 = 1280.
    const Case cases[] = {
        {"", 3, 2, 200},     {"chemp", 300, 20, 360}, {"45", 45, 10, 2200},
        {"32", 30, 2, 1280}, {"7", 3, 2, 200},
    };
    for (const Case& c : cases) {
        const auto score = computeScore(database(kContest), c.kind);
        ASSERT_TRUE(score);
        // Index 3 is the 14 MHz band; the other five HF slots must stay at zero QSOs.
        const BandScore& b = score->bands[3];
        EXPECT_EQ(b.qsos, 4) << c.kind.toStdString();
        EXPECT_EQ(b.mults, c.mults) << c.kind.toStdString();
        EXPECT_EQ(b.zones, c.zones) << c.kind.toStdString();
        EXPECT_EQ(b.points, "40");
        EXPECT_EQ(score->totalQsos, 4);
        EXPECT_EQ(score->totalMults, c.mults);
        EXPECT_EQ(score->totalZones, c.zones);
        EXPECT_EQ(score->totalPoints, 40);
        EXPECT_EQ(score->claimed, c.claimed) << c.kind.toStdString();
        for (int other : {0, 1, 2, 4, 5})
            EXPECT_EQ(score->bands[static_cast<size_t>(other)].qsos, 0);
    }
}

TEST_F(ScoreTableTest, QuoteRowsAndOtherBandsAndFractionalPoints) {
    // A '"' row: out of the QSO count, its marks and points counted.
    addQso({.ccall = "\"", .bband = "7", .mult = "UA", .ps = "16", .point = "5"});
    // Points accept both a decimal comma and a point. 5 + 2,5 + 1.25 gives 8,75 for the band, and
    // only its whole part 8 goes into the totals, so the claim is (1 + 1) * 8 = 16.
    addQso({.ccall = "UA1A", .bband = "7", .point = "2,5"});
    addQso({.ccall = "UA1B", .bband = "7", .point = "1.25"});
    // Counted nowhere.
    addQso({.ccall = "UA1C", .bband = "144", .mult = "KO", .ps = "1", .point = "100"});
    addQso({.ccall = "UA1D", .bband = "sat", .point = "100"});
    const auto score = computeScore(database(kContest), "");
    ASSERT_TRUE(score);
    // Index 2 is 7 MHz. It has two QSOs because the quote row is left out of the count.
    const BandScore& b = score->bands[2];
    EXPECT_EQ(b.qsos, 2);
    EXPECT_EQ(b.mults, 1);
    EXPECT_EQ(b.zones, 1);
    EXPECT_EQ(b.points, "8,75");
    EXPECT_EQ(b.pointsWhole, 8);
    EXPECT_EQ(score->totalQsos, 2);
    EXPECT_EQ(score->totalPoints, 8);
    EXPECT_EQ(score->claimed, 16);
}

TEST_F(ScoreTableTest, DateRangeSkipsUnreadableDates) {
    EXPECT_FALSE(readDateRange(database(kContest)));
    addQso({.ccall = "A1", .ddate = "06.03.24", .ttime = "00:10"});
    addQso({.ccall = "A2", .ddate = "bad"});
    addQso({.ccall = "A3", .ddate = "5.3.24", .ttime = "23:00"});
    addQso({.ccall = "A4", .ddate = "31.12.99", .ttime = "10:00"});  // 1999: first
    const auto range = readDateRange(database(kContest));
    ASSERT_TRUE(range);
    // The range runs from the earliest to the latest readable date. The two-digit year is compared
    // as 1999 or 2024 rather than as text, and the row dated "bad" is passed over.
    EXPECT_EQ(range->text(), "31.12.99-06.03.24");
}

TEST_F(ScoreTableTest, ActivationShowsAndStoresTheTable) {
    addFourRows();
    // This 3,5 MHz row is the only one with a date, so the range shown starts and ends on it.
    addQso({.ccall = "UA3A", .ddate = "05.03.24", .bband = "3,5", .point = "2"});
    exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC', nname = 'Ivan'");
    otchet* w = open("chemp");

    EXPECT_EQ(w->windowTitle(), "Результат");
    EXPECT_EQ(w->ld->text(), "зоны");
    EXPECT_EQ(w->lz->text(), "корр");
    EXPECT_EQ(band(w, 3), (QStringList{"4", "300", "20", "40"}));
    EXPECT_EQ(band(w, 1), (QStringList{"1", "0", "0", "2"}));
    EXPECT_EQ(band(w, 0), (QStringList{"0", "0", "0", "0"}));
    // Under chemp the result adds its parts: 300 + 20 + 42 = 362. The 42 is 40 on 14 MHz plus 2 on
    // 3,5 MHz.
    EXPECT_EQ(totals(w), (QStringList{"5", "300", "20", "42", "362"}));
    EXPECT_EQ(w->Text3->text(), "300");
    EXPECT_EQ(w->Text2->text(), "20");
    EXPECT_EQ(w->Text1->text(), "42");
    EXPECT_EQ(w->Text4->text(), "05.03.24-05.03.24");
    EXPECT_EQ(w->tcall->text(), "UA3ABC");
    EXPECT_EQ(w->cmbreport->text(), "UA3ABC.LOG");
    EXPECT_EQ(w->cmbtit->text(), "UA3ABC.SUM");
    EXPECT_EQ(w->Ccabrila->text(), "UA3ABC");
    EXPECT_EQ(w->cmbAdif->text(), "UA3ABC");
    // Activation also stores the table: the 14 MHz columns, five QSOs in all, the result 362, and
    // the single 3,5 MHz QSO in qso80.
    EXPECT_EQ(column(kContest,
                     "SELECT qso20||'|'||md20||'|'||mz20||'|'||p20||'|'||totq||'|'||"
                     "totrez||'|'||qso80 FROM rezult"),
              QStringList{"4|300|20|40|5|362|1"});
    EXPECT_TRUE(dialogs.messages().empty());

    // Back from another window under the default kind: headings, factors and sums change,
    // and a heading edit is stored.
    w->tname->setText("Пётр");
    addQso({.ccall = "UA3B", .ddate = "07.03.24", .bband = "3,5", .point = "3"});
    returnTo(w, "");
    EXPECT_EQ(w->reportKind(), "");
    EXPECT_EQ(w->ld->text(), "Dxcc");
    EXPECT_EQ(w->lz->text(), "Zone");
    EXPECT_EQ(band(w, 3), (QStringList{"4", "3", "2", "40"}));
    // Under the default kind the factors count marks again: (3 + 2) * 45 = 225.
    EXPECT_EQ(totals(w), (QStringList{"6", "3", "2", "45", "225"}));
    EXPECT_EQ(w->Text4->text(), "05.03.24-07.03.24");
    EXPECT_EQ(column(kContest, "SELECT nname FROM tbltit"), QStringList{"Пётр"});
    // The date range shown reaches the row with the next store.
    EXPECT_EQ(column(kContest, "SELECT ps1 FROM rezult"), QStringList{"05.03.24-05.03.24"});
    w->close();
    // Closing stores again, and only then does the stored range reach the new latest date.
    EXPECT_EQ(column(kContest, "SELECT ps1 FROM rezult"), QStringList{"05.03.24-07.03.24"});
}

TEST_F(ScoreTableTest, EmptyLogGivesZerosAndKeepsTheDateRange) {
    exec(kContest, "UPDATE rezult SET ps1 = '01.01.24-02.01.24', qsosat = '7'");
    // With no rows, every band and total is zero. The date range and satellite count already in
    // rezult are shown as stored instead of being cleared.
    otchet* w = open("45");
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(band(w, row), (QStringList{"0", "0", "0", "0"})) << row;
    EXPECT_EQ(totals(w), (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(w->Text4->text(), "01.01.24-02.01.24");
    EXPECT_EQ(w->tq[6]->text(), "7");  // the satellite row as stored
}

TEST_F(ScoreTableTest, OwnErrorBoxDoesNotRecompute) {
    addFourRows();
    otchet* w = open("");
    EXPECT_EQ(w->tq[3]->text(), "4");
    addQso({.ccall = "UA3B", .bband = "14"});
    w->txtput->setText(path("missing"));
    // A target folder that does not exist makes the Cabrillo action raise one message.
    w->Ccabrila_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Activation that follows the window's own message box skips recomputing. The fifth 14 MHz row
    // added since opening therefore stays uncounted.
    forms.activated(w);  // the box closed and the window is active again
    EXPECT_EQ(w->tq[3]->text(), "4");
}

}  // namespace
