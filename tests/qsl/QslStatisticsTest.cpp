#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "LogCallList.h"
#include "QslBandTable.h"
#include "TenQsoLog.h"

namespace {

class QslStatisticsTest : public TenQsoLog {
protected:
    // One row of the table ("sent", "received" or "worked") over the nine bands and the totals.
    static QStringList row(QSLburo* w, const QVector<QLineEdit*>& boxes, int total) {
        QStringList texts;
        for (QLineEdit* box : boxes)
            texts << box->text();
        texts << w->statistics->txttot[total]->text();
        return texts;
    }
    static QStringList sent(QSLburo* w) { return row(w, w->statistics->txtotpr, 0); }
    static QStringList received(QSLburo* w) { return row(w, w->statistics->TXTPOL, 1); }
    static QStringList worked(QSLburo* w) { return row(w, w->statistics->txtQSO, 2); }
    // Computes the own-call tag as a key in the search box does, then empties the box again.
    static void computeTag(QSLburo* w) {
        type(w->txtserch, QStringLiteral("D\b"));
        ASSERT_EQ(w->ownTag(), "VL");
    }
};

// Bands: 1,8 3,5 7 14 21 28 10 18 24, then the totals column.
TEST_F(QslStatisticsTest, ListModeStepsThroughDxccRussiaAndAll) {
    QSLburo* w = open();
    struct Shown {
        const char* mode;
        bool prefixes, districts, country, region;
        const char* heading;
    };
    const Shown expected[] = {
        {"ALL", false, false, true, false, "DXCC"},     {"DXCC", true, false, true, false, "DXCC"},
        {"Россия", false, true, false, true, "Россия"}, {"ALL", false, false, true, false, "DXCC"},
        {"DXCC", true, false, true, false, "DXCC"},
    };
    for (int click = 0; click < 5; ++click) {
        if (click > 0)
            clickLabel(w->lbldxcc);
        const Shown& e = expected[click];
        SCOPED_TRACE(click);
        EXPECT_EQ(w->lbldxcc->text(), QString::fromUtf8(e.mode));
        EXPECT_EQ(w->DBList2->isVisible(), e.prefixes);
        EXPECT_EQ(w->DBList3->isVisible(), e.districts);
        EXPECT_EQ(w->txtstrana->isVisible(), e.country);
        EXPECT_EQ(w->LBLGOR->isVisible(), e.region);
        EXPECT_EQ(w->statistics->lblnazw->text(), QString::fromUtf8(e.heading));
    }
    EXPECT_EQ(w->lbldxcc->toolTip(), "Кликни меня");
    EXPECT_FALSE(w->statistics->txtas->isVisible());
    EXPECT_FALSE(w->statistics->Command3->isVisible());
}

TEST_F(QslStatisticsTest, InfoCountsTheQsosOfTheCountryOfAnEntityPrefix) {
    logTenQsos();
    QSLburo* w = open();
    clickLabel(w->lbldxcc);
    clickEntry(w->DBList2, "DL");
    EXPECT_EQ(w->shownCountry(), "GERMANY");
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"DL1AA", "DL2BB"}));

    QTest::mouseClick(w->statistics->cmbinfo, Qt::LeftButton);
    EXPECT_EQ(sent(w), QStringList({"0", "0", "0", "1", "0", "0", "0", "0", "0", ""}));
    EXPECT_EQ(received(w), QStringList({"0", "0", "0", "2", "0", "0", "0", "0", "0", ""}));
    EXPECT_EQ(worked(w), QStringList({"0", "0", "1", "3", "0", "0", "0", "0", "0", ""}));

    // Another entity empties the band rows before its own counts are asked for.
    clickEntry(w->DBList2, "F");
    EXPECT_EQ(w->shownCountry(), "FRANCE");
    EXPECT_EQ(worked(w), QStringList({"", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(QslStatisticsTest, TotalsCountCountriesButNotQuotesOrEmptyCountries) {
    logTenQsos();
    QSLburo* w = open();
    // With no shown country "Инфо" gives the totals.
    QTest::mouseClick(w->statistics->cmbinfo, Qt::LeftButton);
    EXPECT_EQ(sent(w), QStringList({"0", "0", "0", "2", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(received(w), QStringList({"0", "0", "1", "2", "0", "0", "0", "0", "0", "2"}));
    EXPECT_EQ(worked(w), QStringList({"0", "0", "2", "3", "0", "0", "0", "0", "0", "3"}));
    // The quote country counts as a QSO and a station, not as a country.
    EXPECT_EQ(w->statistics->TQSO->text(), "10");
    EXPECT_EQ(w->statistics->TCAL->text(), "7");
    EXPECT_EQ(w->statistics->txttotqsl->text(), "5");

    // A country shown before is emptied by "Итого".
    type(w->txtserch, QStringLiteral("DL"));
    ASSERT_EQ(w->shownCountry(), "GERMANY");
    QTest::mouseClick(w->statistics->Command1, Qt::LeftButton);
    EXPECT_EQ(w->shownCountry(), "");
    EXPECT_EQ(worked(w)[3], "3");
}

TEST_F(QslStatisticsTest, TotalsOfAnEmptyLogLeaveTheOverallNumbersAsTheyWere) {
    QSLburo* w = open();
    w->statistics->TQSO->setText(QStringLiteral("12"));
    QTest::mouseClick(w->statistics->Command1, Qt::LeftButton);
    EXPECT_EQ(worked(w), QStringList(10, QStringLiteral("0")));
    EXPECT_EQ(sent(w), QStringList(10, QStringLiteral("0")));
    EXPECT_EQ(w->statistics->TQSO->text(), "12");
    EXPECT_EQ(w->statistics->TCAL->text(), "");
}

TEST_F(QslStatisticsTest, DistrictCountsStationsOfTheThirdAndFourthCharacters) {
    logTenQsos();
    QSLburo* w = open();
    clickLabel(w->lbldxcc);
    clickLabel(w->lbldxcc);
    ASSERT_EQ(w->listMode(), 2);
    // No tag yet: the district lists no call.
    clickEntry(w->DBList3, "3A");
    EXPECT_EQ(w->LBLGOR->text(), "Москва");
    EXPECT_EQ(listEntries(w->DBList1), QStringList());

    computeTag(w);
    clickEntry(w->DBList3, "3A");
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"UA3AX"}));
    QTest::mouseClick(w->statistics->cmbinfo, Qt::LeftButton);
    // UA3AX twice on 14 is one station; R3AX falls under "AX", no district.
    EXPECT_EQ(worked(w), QStringList({"0", "0", "0", "1", "0", "0", "0", "0", "0", ""}));
    EXPECT_EQ(sent(w)[3], "1");
    EXPECT_EQ(received(w)[3], "1");
    // In this mode "Итого" gives the overall numbers only.
    QTest::mouseClick(w->statistics->Command1, Qt::LeftButton);
    EXPECT_EQ(worked(w)[3], "1");
    EXPECT_EQ(w->statistics->TQSO->text(), "10");
}

TEST_F(QslStatisticsTest, BandLabelsListTheCallsOfTheOwnTagByMode) {
    logTenQsos();
    exec(kLog,
         "INSERT INTO TBLLOG1 (ccall, bband, CONTR, PRF) VALUES ('DL9OT', '14', "
         "'GERMANY', 'OTHER')");
    QSLburo* w = open();
    QLabel* band14 = w->statistics->lblband[3];
    EXPECT_EQ(band14->text(), "14");
    // Before the tag is computed no call is listed.
    clickLabel(band14);
    EXPECT_EQ(listEntries(w->DBList1), QStringList());

    computeTag(w);
    clickLabel(band14);
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"DL1AA", "DL2BB", "F5XX", "UA3AX", "XX9XX"}));
    clickLabel(w->lbldxcc);
    clickEntry(w->DBList2, "DL");
    clickLabel(band14);
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"DL1AA", "DL2BB"}));
    // Back in ALL every call of the log is listed, whatever its tag.
    clickLabel(w->lbldxcc);
    clickLabel(w->lbldxcc);
    EXPECT_EQ(listEntries(w->DBList1).size(), 8);
}

TEST_F(QslStatisticsTest, ACallPickedInModeAllShowsItsQsosAndCountry) {
    logTenQsos();
    QSLburo* w = open();
    clickEntry(w->DBList1, "F5XX");
    EXPECT_EQ(shownCalls(w), QStringList({"F5XX"}));
    EXPECT_EQ(w->shownCountry(), "FRANCE");
    EXPECT_EQ(w->pickedCall(), "F5XX");
    // The country label then counts that country.
    clickLabel(w->txtstrana);
    EXPECT_EQ(w->statistics->txtQSO[3]->text(), "1");
}

}  // namespace
