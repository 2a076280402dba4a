// The band map of Korvan's radio frame: F1 spots at the radio's frequency, the grid, tuning by
// a double click, and "Очистить".
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "BandMapTable.h"
#include "CwMemoryFrame.h"
#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "RadioFrame.h"
#include "WindowTesting.h"

namespace {

// A status reply carrying a frequency in 10 Hz.
QByteArray replyAt(quint32 tenHz) {
    // The reply is sixteen zero bytes with only bytes 1 to 4 set, most significant first. For
    // 1402500 the count is 22440000, written as 01 56 68 40, which the reply decoder in the blocks
    // tests reads back as 1402500.
    QByteArray r(16, '\x00');
    // There are sixteen steps per 10 Hz unit. The product wraps in 32 bits for values above
    // 268435455, far beyond any frequency used here.
    const quint32 count = tenHz * 16;
    for (int i = 0; i < 4; ++i)
        r[1 + i] = char(count >> (24 - 8 * i));
    return r;
}

class BandMapTest : public ProgramFolderTest {
protected:
    // Runs before each test, so every window opened below finds this call sign in tbltit.
    BandMapTest() { exec("dbcontest.mdb", "UPDATE tbltit SET ccall = 'UA3ABC'"); }

    // Timer1 is stopped so it cannot fire during a test. The records are cleared after the radio
    // frame is shown, so each test sees only the traffic and messages of its own steps.
    KorvanNew* open(bool radioShown = true) {
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        if (radioShown)
            w->menus().mnuCat->trigger();
        serialPorts.clear();
        dialogs.clear();
        return w;
    }
    // Rows come in insert order as call|frequency|mode. An empty frequency gives two adjacent
    // bars, as in "DL1AA||CW".
    QStringList spots() {
        return column("dbrezultat.mdb",
                      "SELECT ccall || '|' || mesto || '|' || bband FROM tbldx ORDER BY id");
    }
    // Reads the first two columns of the grid as shown, which need not follow the table's order or
    // hold all its rows.
    QStringList grid(KorvanNew* w) {
        QStringList out;
        QAbstractItemModel* m = w->frCAT->DBGrid2->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString() + u'|' + m->index(r, 1).data().toString();
        return out;
    }
    // Without a frequency no reply is queued, so the status read that F1 makes gets no answer, as
    // from a silent radio.
    void spot(KorvanNew* w, const QString& call, std::optional<quint32> tenHz) {
        retype(w->entry().txtWwod[0], call);
        if (tenHz)
            serialPorts.reply(replyAt(*tenHz));
        press(Qt::Key_F1);
    }
    void doubleClick(KorvanNew* w, int row) {
        QTableView* g = w->frCAT->DBGrid2;
        const QRect cell = g->visualRect(g->model()->index(row, 0));
        // The press picks the row; the second press of the pair is the double click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // filter matches the text anywhere in an entry, so opens, reads and closes are dropped and
    // only written blocks stay.
    QStringList writes() { return serialPorts.timeline().filter("write "); }
};

TEST_F(BandMapTest, F1StoresOneRowPerCallAndFrequency) {
    KorvanNew* w = open();
    spot(w, "DL1AA", 1402500);
    spot(w, "DL1AA", 1402500);
    EXPECT_EQ(spots(), QStringList{"DL1AA|1402500|CW"});
    spot(w, "G4XX", 2101000);
    w->cmbMod_Click();
    // After the switch to SSB, the same call at a new frequency gets a third row with the new
    // mode.
    spot(w, "DL1AA", 1403000);
    EXPECT_EQ(spots(), (QStringList{"DL1AA|1402500|CW", "G4XX|2101000|CW", "DL1AA|1403000|SSB"}));
    // The grid lists rows by call and then frequency, while spots() keeps insert order.
    EXPECT_EQ(grid(w), (QStringList{"DL1AA|1402500", "DL1AA|1403000", "G4XX|2101000"}));
    EXPECT_TRUE(dialogs.calls().empty());
    // Each F1 press reads the radio once, the repeated spot included, and each read starts with
    // the status request block.
    EXPECT_EQ(serialPorts.timeline().filter("write ").size(), 4);
    EXPECT_EQ(serialPorts.timeline().filter("write ").first(), "write 00 00 00 02 10");
}

TEST_F(BandMapTest, SilentRadioStoresTheCallWithoutFrequency) {
    KorvanNew* w = open();
    spot(w, "DL1AA", 1402500);
    spot(w, "DL1AA", std::nullopt);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "FT 1000 MP не отвечает.");
    EXPECT_EQ(dialogs.messages()[0].title, "Ошибка");
    spot(w, "DL1AA", std::nullopt);
    // The two silent spots leave a single row with an empty frequency beside the earlier row.
    EXPECT_EQ(spots(), (QStringList{"DL1AA|1402500|CW", "DL1AA||CW"}));
}

TEST_F(BandMapTest, F1DoesNothingWithoutACallOrWithTheFrameHidden) {
    KorvanNew* w = open(false);
    spot(w, "DL1AA", 1402500);
    w->menus().mnuCat->trigger();
    // Showing the frame may itself talk to the radio, so the record is cleared before the
    // empty-call press.
    serialPorts.clear();
    spot(w, "", 1402500);
    EXPECT_TRUE(spots().isEmpty());
    // An empty call stops F1 before any status read.
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(BandMapTest, DoubleClickTunesTheRadioToTheSpot) {
    // The last two rows have no frequency and a letter O among the digits, and both must tune
    // nothing.
    exec("dbrezultat.mdb",
         "INSERT INTO tbldx (ccall, mesto, bband) VALUES ('DL1AA', '1402500', 'CW'), "
         "('EA8XX', '1806800', 'SSB'), ('OK1AB', '351000', 'CW'), ('R1ZZ', '', 'CW'), "
         "('T7AA', '14O2500', 'CW')");
    KorvanNew* w = open();
    // The window is put in SSB here, so the first double click on a CW spot has to change the
    // mode.
    w->cmbMod_Click();
    ASSERT_EQ(w->entry().cmbMod->text(), "SSB");
    // Band 0 takes the focus first, so the colour checks below can show that band 0 is not left
    // marked after the double click.
    w->entry().cmbBand[0]->setFocus();
    w->entry().txtWwod[0]->setFocus();
    serialPorts.clear();

    doubleClick(w, 0);
    // The CW presets of band 3, the same blocks as in the preset table of the blocks tests, then
    // the spot's own 1402500 packed.
    EXPECT_EQ(writes(), (QStringList{"write 00 10 40 01 0A", "write 00 00 00 02 0C",
                                     "write 01 00 00 02 8C", "write 00 25 40 01 0A"}));
    EXPECT_EQ(w->entry().cmbMod->text(), "CW");
    // Changing the mode from SSB to CW sets both reports to 599.
    EXPECT_EQ(w->entry().txtWwod[1]->text(), "599");
    EXPECT_EQ(w->entry().txtWwod[3]->text(), "599");
    EXPECT_EQ(w->entry().LblBand->text(), "14 MHz");
    EXPECT_EQ(w->entry().cmbBand[3]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_NE(w->entry().cmbBand[0]->palette().color(QPalette::Base), QColor(192, 255, 255));
    EXPECT_EQ(w->entry().txtWwod[0]->text(), "DL1AA");
    // The call's lookups ran: F6 sends this call.
    EXPECT_EQ(w->frCW->txtCWtext[4]->text(), "DL1AA");
    EXPECT_EQ(focused(), w->entry().txtWwod[0]);

    // Same mode: the mode and the reports stay.
    w->entry().txtWwod[1]->setText("579");
    serialPorts.clear();
    doubleClick(w, 0);
    EXPECT_EQ(w->entry().txtWwod[1]->text(), "579");
    // The presets and the frequency are sent again although nothing changes.
    EXPECT_EQ(writes().size(), 4);

    // 18.068 MHz has no band button: the 1.8 MHz presets of the spot's mode, then the spot.
    serialPorts.clear();
    doubleClick(w, 1);
    EXPECT_EQ(w->entry().cmbMod->text(), "SSB");
    // Band 0's SSB presets, then 1806800 packed. The mode follows the spot's SSB.
    EXPECT_EQ(writes(), (QStringList{"write 00 40 18 00 0A", "write 00 00 00 00 0C",
                                     "write 01 00 00 00 8C", "write 00 68 80 01 0A"}));
    serialPorts.clear();
    doubleClick(w, 2);
    // 351000 is band 1's CW default, so its packed block equals that preset's frequency block.
    EXPECT_EQ(writes().last(), "write 00 10 35 00 0A");
    EXPECT_EQ(w->entry().LblBand->text(), "3,5 MHz");

    // No frequency, or one that is not digits: the call only.
    for (int row : {3, 4}) {
        serialPorts.clear();
        doubleClick(w, row);
        EXPECT_TRUE(serialPorts.timeline().isEmpty());
        // The CW memory still follows the call box, so the lookups ran for these calls too. The
        // band label keeps the value from the previous row.
        EXPECT_EQ(w->frCW->txtCWtext[4]->text(), w->entry().txtWwod[0]->text());
        EXPECT_EQ(w->entry().LblBand->text(), "3,5 MHz");
    }
    EXPECT_EQ(w->entry().txtWwod[0]->text(), "T7AA");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(BandMapTest, ClearingAsksAndEmptiesTheWholeTable) {
    exec("dbrezultat.mdb",
         "INSERT INTO tbldx (ccall, mesto, bband) VALUES ('DL1AA', '1402500', 'CW'), "
         "('\"', '', '')");
    KorvanNew* w = open();
    // The row with a quote for its call and no frequency or mode is not shown, yet spots() counts
    // it.
    EXPECT_EQ(grid(w), QStringList{"DL1AA|1402500"});
    dialogs.answerNext(Dialogs::Answer::No);
    w->frCAT->Command1->click();
    // Answering No leaves both rows in place.
    EXPECT_EQ(spots().size(), 2);
    dialogs.answerNext(Dialogs::Answer::Yes);
    w->frCAT->Command1->click();
    EXPECT_TRUE(spots().isEmpty());
    EXPECT_TRUE(grid(w).isEmpty());
    // After clearing, the focus goes back to the call box.
    EXPECT_EQ(focused(), w->entry().txtWwod[0]);
}

TEST_F(BandMapTest, BandChoiceTunesOnlyWhileTheFrameIsShown) {
    KorvanNew* w = open(false);
    w->entry().cmbBand[1]->setFocus();
    // With the frame hidden, choosing a band sends nothing.
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
    w->menus().mnuCat->trigger();
    w->cmbMod_Click();
    w->entry().cmbBand[1]->setFocus();
    // Band 1's SSB presets: three blocks, with no separate spot frequency.
    EXPECT_EQ(writes(), (QStringList{"write 00 00 36 00 0A", "write 00 00 00 00 0C",
                                     "write 01 00 00 00 8C"}));
    // Its close button hides it again.
    w->frCAT->cmbWyh_1->click();
    serialPorts.clear();
    w->entry().cmbBand[2]->setFocus();
    // Once hidden by its close button, the frame again keeps band choices from tuning.
    EXPECT_TRUE(serialPorts.timeline().isEmpty());
}

}  // namespace
