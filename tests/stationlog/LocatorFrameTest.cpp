/*
 * Drives the locator calculator frame of the log window through its boxes and buttons. A six-sign
 * grid locator, typed or pasted, is turned into degrees, minutes and hemisphere letters, and the
 * position is turned back into a locator. Incomplete or out-of-grid input is refused with a
 * message and every box keeps its value. A call typed into the entry line fills the distance and
 * bearing from the own station, set in the contest file, to its country's position in the prefix
 * file.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmlog.h"

namespace {

const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
const QString kContest = QStringLiteral("dbcontest.mdb");

class LocatorFrameTest : public ProgramFolderTest {
protected:
    // Puts the own station at 50°0' N 30°0' E, the point every distance and bearing below is
    // measured from. Empties the prefix table so that only the rows a test inserts can match a
    // call.
    LocatorFrameTest() {
        exec(kContest, "UPDATE tbltit SET GradN = '50', MinN = '0', GradE = '30', MinE = '0'");
        exec(kPrefixes, "DELETE FROM tbldxcc");
    }

    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        // Shown so that its boxes can take keyboard focus and the typed keys.
        w->frames().frkalc->show();
        return w;
    }

    // Degrees, minutes and letter of the latitude, then of the longitude.
    static QString position(frmlog* w) {
        return QStringList{
            w->frames().frkalc->TXTSIRG->text(), w->frames().frkalc->TXTSHIRM->text(),
            w->frames().frkalc->TSHIR->text(),   w->frames().frkalc->TXTDG->text(),
            w->frames().frkalc->TXTDN->text(),   w->frames().frkalc->TDOLG->text()}
            .join(' ');
    }

    static void setPosition(frmlog* w, const QString& boxes) {
        const QStringList parts = boxes.split(' ');
        QLineEdit* order[] = {w->frames().frkalc->TXTSIRG, w->frames().frkalc->TXTSHIRM,
                              w->frames().frkalc->TSHIR,   w->frames().frkalc->TXTDG,
                              w->frames().frkalc->TXTDN,   w->frames().frkalc->TDOLG};
        // parts.value(i) gives an empty string past the end of parts, and two spaces in a row give
        // an empty part, so "48  N 11 37 E" leaves the latitude's minutes box empty.
        for (int i = 0; i < 6; ++i)
            order[i]->setText(parts.value(i));
    }

    std::vector<std::pair<QString, QString>> messages() {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& m : dialogs.messages())
            out.emplace_back(m.text, m.title);
        // Cleared after reading, so the next call returns only the messages shown since this one.
        dialogs.clear();
        return out;
    }
};

TEST_F(LocatorFrameTest, LocatorToPositionAndBack) {
    frmlog* w = open();
    struct Case {
        const char* locator;
        const char* position;
        const char* distance;      // from the centre of the sub-square
        const char* backDistance;  // from the whole minutes in the boxes
    };
    // The two distances differ by a kilometre because the boxes hold whole minutes. For JN58TD the
    // centre gives 1251, while 48 8 N 11 37 E gives 1252.
    const Case cases[] = {
        {"jn58td", "48 8 N 11 37 E", "1251", "1252"},
        {"aa00aa", "89 58 S 179 57 W", "20801", "20800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        w->entry().txtaz->setText("77");
        w->frames().frkalc->TXTLOK->clear();
        w->frames().frkalc->TXTLOK->setFocus();
        QTest::keyClicks(w->frames().frkalc->TXTLOK, c.locator);
        // Typed in lower case but shown in upper case: the key filter converts each letter as it
        // is typed.
        EXPECT_EQ(w->frames().frkalc->TXTLOK->text(), QString(c.locator).toUpper());
        QTest::keyClick(w->frames().frkalc->TXTLOK, Qt::Key_Return);
        EXPECT_EQ(position(w), c.position);
        EXPECT_EQ(w->entry().txtdist->text(), c.distance);
        EXPECT_EQ(w->entry().txtaz->text(), "77");  // the conversion leaves the bearing

        w->frames().frkalc->TXTLOK->clear();
        // Emptied first, so that the locator seen after the click can only come from converting
        // the position boxes back.
        QTest::mouseClick(w->frames().frkalc->cmblok, Qt::LeftButton);
        EXPECT_EQ(w->frames().frkalc->TXTLOK->text(), QString(c.locator).toUpper());
        EXPECT_EQ(w->entry().txtdist->text(), c.backDistance);
    }
    // Pasted text has not been upper-cased by the key filter.
    w->frames().frkalc->TXTLOK->setText("jn58td");
    QTest::mouseClick(w->frames().frkalc->cmbkoor, Qt::LeftButton);
    EXPECT_EQ(position(w), "48 8 N 11 37 E");
    // Neither the conversions nor the paste showed any dialog.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LocatorFrameTest, WrongLocatorsAndPositionsAreRefused) {
    frmlog* w = open();
    const std::pair<QString, QString> badLocator = {"НЕВЕРНЫЙ ВВОД ЛОКАТОРА", "ОШИБКА !!!"};
    const std::pair<QString, QString> badPosition = {"Координаты нужно вводить полностью ",
                                                     "Ошибка ввода"};
    setPosition(w, "48 8 N 11 37 E");
    w->entry().txtdist->setText("5");
    // Each locator is a sign short or long, has a letter or digit out of place or range, has a
    // sign outside the alphabet, or is empty. Each one gives the locator message once and changes
    // neither the position nor the distance set above.
    for (const char* locator : {"JN58T", "JN58TDX", "JN5XTD", "SN58TD", "JN58TZ", "JN58T%", ""}) {
        SCOPED_TRACE(locator);
        w->frames().frkalc->TXTLOK->setText(locator);
        QTest::mouseClick(w->frames().frkalc->cmbkoor, Qt::LeftButton);
        EXPECT_EQ(messages(), (std::vector{badLocator}));
        EXPECT_EQ(position(w), "48 8 N 11 37 E");
        EXPECT_EQ(w->entry().txtdist->text(), "5");
    }

    struct Case {
        const char* position;
        bool message;
    };
    // "90 0 N" and "180 0 E" are refused while "90 0 S 180 0 W" below gives AA00AA: the north and
    // east edges lie outside the grid. "179 75 W" has minutes over 59.
    const Case cases[] = {
        {"48  N 11 37 E", true},   // a box left empty
        {"91 0 N 11 37 E", true},  // beyond the grid
        {"90 0 N 11 37 E", true},  {"48 8 N 180 0 E", true},
        {"48 8 N 179 75 W", true}, {"48 8 N elf 37 E", false},  // no number: nothing is computed
        {"1e300 0 N 0 0 E", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        setPosition(w, c.position);
        // A known locator is set before each click, so the check after it shows that a refused
        // position leaves it unchanged.
        w->frames().frkalc->TXTLOK->setText("KN00AA");
        QTest::mouseClick(w->frames().frkalc->cmblok, Qt::LeftButton);
        const auto expected =
            c.message ? std::vector{badPosition} : std::vector<std::pair<QString, QString>>{};
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(w->frames().frkalc->TXTLOK->text(), "KN00AA");
        EXPECT_EQ(w->entry().txtdist->text(), "5");
    }
    // The southern and western edges belong to the grid.
    setPosition(w, "90 0 S 180 0 W");
    QTest::mouseClick(w->frames().frkalc->cmblok, Qt::LeftButton);
    EXPECT_EQ(w->frames().frkalc->TXTLOK->text(), "AA00AA");
}

TEST_F(LocatorFrameTest, DistanceAndBearingOfTheStationTyped) {
    const char* rows[][5] = {
        {"XA", "51.00", "N", "31.00", "E"},
        {"XB", "49.00", "N", "28.00", "E"},
        {"XC", "51.00", "N", "30.00", "E"},
        {"XD", "49.00", "N", "30.00", "E"},
        {"XE", "50.00", "N", "31.00", "E"},
        {"XF", "50.00", "N", "29.00", "E"},
        {"XG", "50.00", "N", "30.00", "E"},
        // West and south are no mirror images of east and north.
        {"XH", "50.00", "N", "30.00", "W"},
        {"XI", "50.00", "S", "30.00", "E"},
        {"XJ", "40.50", "N", "74.00", "W"},
        {"XK", "12.00", "N", "34.00", "E"},  // no position: see below
    };
    // Each row stores the prefix, the country name "<prefix> LAND" and the position. For XK the
    // last value, a hemisphere letter, is stored empty, which leaves its country with no position.
    for (const auto& r : rows)
        exec(kPrefixes,
             "INSERT INTO tbldxcc (prf, strana, PREF, GradN, Dolg, GradE, Shir) VALUES "
             "(?,?,?,?,?,?,?)",
             {r[0], QString(r[0]) + " LAND", r[0], r[1], r[2], r[3],
              r[0] == QString("XK") ? "" : r[4]});
    frmlog* w = open();
    auto typeCall = [&](const QString& call) {
        w->entry().txtcall->clear();
        w->entry().txtcall->setFocus();
        QTest::keyClicks(w->entry().txtcall, call);
    };
    // Pasted, so that no shorter call without a position empties the results first.
    auto pasteCall = [&](const QString& call) {
        w->entry().txtcall->setText(call);
        QTest::keyClick(w->entry().txtcall, Qt::Key_End);
    };
    struct Case {
        const char* call;
        const char* distance;
        const char* bearing;
    };
    // XC and XD lie one degree due north and south of the own station, both 109 away with bearings
    // 0 and 180. XE and XF lie one degree east and west, both 67 away with bearings 90 and 270.
    const Case cases[] = {
        {"XA1A", "128", "32"},
        {"XB1A", "173", "231"},
        {"XC1A", "109", "0"},
        {"XD1A", "109", "180"},
        {"XE1A", "67", "90"},
        {"XF1A", "67", "270"},
        {"XH1A", "4032", "270"},
        {"XI1A", "10920", "180"},
        {"XJ1A", "7065", "262"},
        // A country without a position: no distance from the station before.
        {"XK1A", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        typeCall(c.call);
        EXPECT_EQ(w->entry().txtdist->text(), c.distance);
        EXPECT_EQ(w->entry().txtaz->text(), c.bearing);
    }

    // The own position: distance 0, the bearing stays.
    pasteCall("XJ1A");
    // XG's position equals the own station's, so the distance is 0 and the bearing 262 stays from
    // XJ.
    pasteCall("XG1A");
    EXPECT_EQ(w->entry().txtdist->text(), "0");
    EXPECT_EQ(w->entry().txtaz->text(), "262");

    // An own position that is no number computes nothing.
    pasteCall("XA1A");
    w->frames().frkalc->txtGradN->setText("север");
    pasteCall("XB1A");
    // Distance and bearing stay those of XA, yet the position boxes show XB's position below: the
    // country's position is filled in even when nothing can be computed from it.
    EXPECT_EQ(w->entry().txtdist->text(), "128");
    EXPECT_EQ(w->entry().txtaz->text(), "32");
    EXPECT_EQ(position(w), "49 0 N 28 0 E");
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(LocatorFrameTest, HemisphereBoxesTakeOnlyTheirLetters) {
    frmlog* w = open();
    struct Step {
        QLineEdit* box;
        const char* typed;
        const char* text;
        QLineEdit* focus;
    };
    // A letter the box does not take leaves it empty and keeps the focus there. A letter it takes,
    // in either case, is shown in upper case and moves the focus to the other hemisphere box.
    const Step steps[] = {
        {w->frames().frkalc->TSHIR, "x", "", w->frames().frkalc->TSHIR},
        {w->frames().frkalc->TSHIR, "s", "S", w->frames().frkalc->TDOLG},
        {w->frames().frkalc->TDOLG, "e", "E", w->frames().frkalc->TSHIR},
        {w->frames().frkalc->TSHIR, "N", "N", w->frames().frkalc->TDOLG},
        {w->frames().frkalc->TDOLG, "1", "", w->frames().frkalc->TDOLG},
        {w->frames().frkalc->TDOLG, "W", "W", w->frames().frkalc->TSHIR},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box->objectName().toStdString() + " " + s.typed);
        s.box->setText("N");
        s.box->setFocus();
        QTest::keyClicks(s.box, s.typed);
        EXPECT_EQ(s.box->text(), s.text);
        EXPECT_EQ(QApplication::focusWidget(), s.focus);
    }
}

}  // namespace
