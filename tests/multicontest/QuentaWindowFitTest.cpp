// Quenta's main window fits the small screen with everything it can show at once, every frame in
// a place of its own, and its entry line and grids stay where they are as frames show and hide.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "CONTEST.h"
#include "ClockFrame.h"
#include "MultiplierFrame.h"
#include "ProgramFolder.h"
#include "QtcFrame.h"
#include "ScreenFit.h"
#include "TotalsPanel.h"
#include "multicontest/CwFrame.h"
#include "multicontest/EntryRow.h"

using quenta::CONTEST;

namespace {

class QuentaWindowFitTest : public ProgramFolderTest {
protected:
    CONTEST* open() {
        CONTEST* w = showActive<CONTEST>();
        w->Timer1->stop();
        return w;
    }
};

QRect placeIn(QWidget* window, QWidget* control) {
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// What shows and hides in the window: the frames, the lists and the boxes of the entry row that
// the contests switch.
QList<QWidget*> switching(CONTEST* w) {
    return screenfit::controls(w->multwid, w->FRQTC, w->frCW, w->List1, w->DBList1, w->DBGrid1,
                               w->entry->txtmult2, w->entry->txtpoint2, w->entry->txtrepit,
                               w->entry->txtmult, w->entry->lbldxcc, w->totals->lblmult1,
                               w->Frame4->lblqtc);
}

TEST_F(QuentaWindowFitTest, FitsTheSmallScreenAndStaysStill) {
    using screenfit::as;
    screenfit::expectAllFit({{"CONTEST", [&] { return open(); },
                              [](QWidget* w) {
                                  CONTEST* c = as<CONTEST>(w);
                                  return screenfit::controls(c->entry->txtcall, c->entry->txtrstr,
                                                             c->entry->txtrsts, c->entry->txtpoint,
                                                             c->DBGrid3, c->DBList1, c->totals);
                              },
                              [](QWidget* w) { return switching(as<CONTEST>(w)); }}});
}

// Everything that can be shown at once, shown: no frame, list or box lies over another, and the
// two lists that share a place and the two boxes that share one are the only pairs that do.
TEST_F(QuentaWindowFitTest, EveryPlaceIsReservedWithAllShown) {
    CONTEST* w = open();
    for (QWidget* part : switching(w))
        part->show();
    w->DBGrid1->hide();
    w->entry->txtpoint2->hide();
    QCoreApplication::processEvents();
    screenfit::expectFits(w);

    const QList<QWidget*> places =
        screenfit::controls(w->entry, w->DBList1, w->DBGrid3, w->List1, w->multwid, w->FRQTC,
                            w->totals, w->Frame4, w->frCW);
    for (int i = 0; i < places.size(); ++i)
        for (int j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(placeIn(w, places[i]).intersects(placeIn(w, places[j])))
                << places[i]->objectName().toStdString() << " and "
                << places[j]->objectName().toStdString()
                << testing::PrintToString(placeIn(w, places[i]))
                << testing::PrintToString(placeIn(w, places[j]));
    EXPECT_EQ(placeIn(w, w->DBGrid1), placeIn(w, w->DBList1));
    EXPECT_EQ(placeIn(w, w->entry->txtpoint2), placeIn(w, w->entry->txtmult2));

    // The entry row's boxes and the labels over them each have their own place.
    QList<QWidget*> row;
    for (QWidget* c : w->entry->findChildren<QWidget*>())
        if (c->isVisible())
            row << c;
    for (int i = 0; i < row.size(); ++i)
        for (int j = i + 1; j < row.size(); ++j)
            EXPECT_FALSE(row[i]->geometry().intersects(row[j]->geometry()))
                << row[i]->objectName().toStdString() << " and "
                << row[j]->objectName().toStdString();
    screenfit::expectNoLabelOverlaps(w);

    // The multiplier window's 120 boxes each show four characters.
    ASSERT_EQ(w->multwid->txtMwid.size(), 120);
    for (QLineEdit* box : w->multwid->txtMwid) {
        box->setText("UA9A");
        const int room = box->contentsRect().width() - 4;
        EXPECT_GE(room, box->fontMetrics().horizontalAdvance("UA9A"))
            << box->objectName().toStdString();
    }
    EXPECT_EQ(w->multwid->txtMwid[119]->objectName(), "txtMwid_119");
    EXPECT_EQ(w->FRQTC->txtqtc.size(), 10);
}

}  // namespace
