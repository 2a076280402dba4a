#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "StationLookup.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/RowTableModel.h"
#include "db/Transaction.h"
#include "frmlog.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
const QString kPrefixes = QStringLiteral("dbdxcc1.mdb");
const QString kRegions = QStringLiteral("dbrusdx.mdb");
const QString kNames = QStringLiteral("dbname.mdb");
const QString kCallbook = QStringLiteral("dbcalbuk.mdb");
const QString kContest = QStringLiteral("dbcontest.mdb");

class CallLookupsTest : public ProgramFolderTest {
protected:
    CallLookupsTest() {
        clock.setUtc(QDateTime(QDate(2003, 2, 1), QTime(14, 5, 33), Qt::UTC));
        exec(kPrefixes, "DELETE FROM tbldxcc");
        exec(kRegions, "DELETE FROM tblrus");
        exec(kContest, "UPDATE tbltit SET GradN = '50', MinN = '0', GradE = '30', MinE = '0'");
    }

    // prf, strana, PREF, GradN, Dolg, GradE, Shir
    void prefixRow(const char* prf, const char* strana, const char* pref, const char* gradN = "",
                   const char* dolg = "", const char* gradE = "", const char* shir = "") {
        exec(kPrefixes,
             "INSERT INTO tbldxcc (prf, strana, PREF, GradN, Dolg, GradE, Shir) VALUES "
             "(?,?,?,?,?,?,?)",
             {prf, strana, pref, gradN, dolg, gradE, shir});
    }

    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        w->Timer1_Timer();
        return w;
    }

    // The call box emptied and the call typed key by key, as the operator does.
    void typeCall(frmlog* w, const QString& call) {
        w->entry().txtcall->clear();
        w->entry().txtcall->setFocus();
        QTest::keyClicks(w->entry().txtcall, call);
    }
};

TEST_F(CallLookupsTest, LongestPrefixGivesTheCountry) {
    prefixRow("D", "FROM D", "DL");
    prefixRow("DL", "FROM DL", "DL");
    prefixRow("DL1", "FROM DL1", "DL");
    prefixRow("DL2", "", "DL");  // no country: no match
    prefixRow("DA", "FIRST DA", "DA");
    prefixRow("DA", "SECOND DA", "DB");
    frmlog* w = open();
    struct Case {
        const char* call;
        const char* country;
        const char* entity;
    };
    const Case cases[] = {
        {"DL1ABC", "FROM DL1", "DL"},
        {"DL5ABC", "FROM DL", "DL"},
        {"D4ABC", "FROM D", "DL"},
        {"DL2ABC", "FROM DL", "DL"},
        {"DA1X", "FIRST DA", "DA"},
        {"D", "FROM D", "DL"},
        // No prefix row: nothing of the call before stays.
        {"QQ1ABC", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        typeCall(w, c.call);
        EXPECT_EQ(w->entry().txtstran->text(), c.country);
        EXPECT_EQ(w->entityPrefix(), c.entity);
    }

    // While the CW frame is shown, its call macro follows the call box.
    w->frames().FRCW->show();
    typeCall(w, "DL1AB");
    EXPECT_EQ(w->frames().FRCW->TXTF11->text(), "DL1AB");
    w->frames().FRCW->hide();

    // The call that matches nothing is stored without the previous call's country.
    typeCall(w, "DL5ABC");
    typeCall(w, "QQ1ABC");
    QTest::keyClick(w->entry().txtcall, Qt::Key_F4);
    EXPECT_EQ(column(kLog, "SELECT ccall || '|' || CONTR FROM TBLLOG1"), QStringList{"QQ1ABC|"});
}

TEST_F(CallLookupsTest, CountsOfStationsWorkedAndConfirmed) {
    prefixRow("DL", "GERMANY", "DL");
    prefixRow("F", "FRANCE", "F");
    const char* rows[][3] = {
        {"DL1AAA", "GERMANY", "Y"}, {"DL1AAA", "GERMANY", ""},  {"DL1BBB", "GERMANY", ""},
        {"dl1bbb", "germany", ""},  {"DL1CCC", "GERMANY", "1"}, {"F5XX", "FRANCE", ""},
        {"DL1DDD", "", "Y"},
    };
    for (const auto& r : rows)
        exec(kLog, "INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES (?,?,?)", {r[0], r[1], r[2]});
    frmlog* w = open();

    // What the counts mean: different callsigns of the country, all and with a QSL received.
    auto expected = [&](const QString& country) {
        const QStringList all = column(
            kLog, "SELECT count(*) FROM (SELECT DISTINCT ccall FROM TBLLOG1 WHERE CONTR = ?)",
            {country});
        const QStringList qsl = column(kLog,
                                       "SELECT count(*) FROM (SELECT DISTINCT ccall FROM TBLLOG1 "
                                       "WHERE CONTR = ? AND QSLP <> '')",
                                       {country});
        return all.value(0) + "/" + qsl.value(0);
    };
    auto shown = [&](const QString& call) {
        typeCall(w, call);
        return w->entry().txtQSO->text() + "/" + w->entry().TXTQSL->text();
    };
    EXPECT_EQ(shown("DL9ZZ"), "3/2");
    EXPECT_EQ(shown("F6ZZ"), "1/0");
    EXPECT_EQ(shown("QQ1ZZ"), "/");

    // Another program edits the log; the next key shows the log as it is now.
    struct Edit {
        const char* sql;
        const char* call;
    };
    const Edit edits[] = {
        {"UPDATE TBLLOG1 SET QSLP = 'Y' WHERE ccall = 'DL1BBB'", "DL9ZZ"},
        {"UPDATE TBLLOG1 SET QSLP = '' WHERE ccall = 'DL1AAA'", "DL9ZZ"},
        {"DELETE FROM TBLLOG1 WHERE ccall = 'DL1CCC'", "DL9ZZ"},
        {"INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES ('DL2EEE', 'GERMANY', 'Y')", "DL9ZZ"},
        {"UPDATE TBLLOG1 SET CONTR = 'FRANCE' WHERE ccall = 'DL1AAA'", "F6ZZ"},
        {"UPDATE TBLLOG1 SET ccall = 'F5XX' WHERE ccall = 'DL2EEE'", "DL9ZZ"},
        {"UPDATE TBLLOG1 SET CONTR = 'GERMANY' WHERE CONTR = ''", "DL9ZZ"},
        {"DELETE FROM TBLLOG1", "DL9ZZ"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.sql);
        exec(kLog, e.sql);
        const QString country = e.call[0] == 'F' ? "FRANCE" : "GERMANY";
        EXPECT_EQ(shown(e.call), expected(country));
        EXPECT_EQ(shown(e.call == QString("DL9ZZ") ? "F6ZZ" : "DL9ZZ"),
                  expected(country == "FRANCE" ? "GERMANY" : "FRANCE"));
    }

    // A QSO stored here counts at once.
    typeCall(w, "DL7QQ");
    QTest::keyClick(w->entry().txtcall, Qt::Key_F4);
    EXPECT_EQ(shown("DL7QQ"), "1/0");

    // Another program stores a QSO of the same country while a call is typed: the next key
    // counts it.
    typeCall(w, "DL9Z");
    EXPECT_EQ(w->entry().txtQSO->text(), "1");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "another program");
        other.setDatabaseName(QDir(dir()).filePath(kLog));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        EXPECT_TRUE(
            q.exec("INSERT INTO TBLLOG1 (ccall, CONTR, QSLP) VALUES "
                   "('DL4FF', 'GERMANY', 'Y')"));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("another program");
    QTest::keyClicks(w->entry().txtcall, "Z");
    EXPECT_EQ(w->entry().txtQSO->text() + "/" + w->entry().TXTQSL->text(), "2/1");
}

TEST(DistrictKeyTest, FromTheCallArea) {
    const std::pair<const char*, const char*> cases[] = {
        {"UA3ABC", "3A"}, {"R3ABC", "3A"}, {"R9AB", "9A"}, {"RAEM", "A"}, {"UA3A", "3A"},
        {"UA3", ""},      {"R3A", ""},     {"U", ""},      {"", ""},      {"UA3ABC/P", "3A"},
    };
    for (const auto& [call, key] : cases)
        EXPECT_EQ(StationLookup::districtKey(call), key) << call;
}

TEST_F(CallLookupsTest, RussianStationsShowRegionTownsAndLists) {
    prefixRow("UA", "RUSSIAN", "UA", "55.00", "N", "37.00", "E");
    prefixRow("UA9", "RUSSIAN", "UA9", "55.00", "N", "61.00", "E");
    prefixRow("R", "RUSSIAN", "UA", "55.00", "N", "37.00", "E");
    prefixRow("UR", "UKRAINE", "UR", "50.00", "N", "30.00", "E");
    prefixRow("EU", "BELARUS", "EU", "53.90", "N", "27.57", "E");
    prefixRow("DL", "GERMANY", "DL", "51.00", "N", "10.00", "E");
    const char* regions[][7] = {
        {"3A", "Москва", "MA", "55.75", "N", "37.62", "E"},
        {"9A", "Челябинская обл.", "CB", "55.16", "N", "61.40", "E"},
        {"A", "Антарктида", "", "", "", "", ""},
    };
    for (const auto& r : regions)
        exec(kRegions,
             "INSERT INTO tblrus (pref, gorod, prf, gradN, dolg, gradE, Shir) VALUES "
             "(?,?,?,?,?,?,?)",
             {r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    for (const auto& t : {std::pair{"Москва", "MA"}, {"Зеленоград", "MA"}, {"Челябинск", "CB"}})
        exec(kNames, "INSERT INTO tblgorod (gorod, prf) VALUES (?, ?)", {t.first, t.second});
    frmlog* w = open();
    // A store hides the lists and both labels.
    auto store = [&] {
        typeCall(w, "DL1ZZ");
        QTest::keyClick(w->entry().txtcall, Qt::Key_F4);
        ASSERT_TRUE(w->frames().framgor->isHidden());
        ASSERT_TRUE(w->entry().lblqth->isHidden());
    };

    struct Case {
        const char* call;
        const char* key;
        const char* region;
        QStringList towns;
        const char* position;  // degrees minutes letter, latitude then longitude
        const char* distance;
    };
    const Case cases[] = {
        {"UA3ABC", "3A", "Москва", {"Зеленоград", "Москва"}, "55 45 N 37 37,2 E", "810"},
        {"R3ABC", "3A", "Москва", {"Зеленоград", "Москва"}, "55 45 N 37 37,2 E", "810"},
        // Asiatic Russia has its own entity prefix and is Russian all the same.
        {"UA9AA", "9A", "Челябинская обл.", {"Челябинск"}, "55 9,6 N 61 24 E", "2184"},
        // No region position, no region: no distance from the station before (DL1ZZ).
        {"RAEM", "A", "Антарктида", {}, "51 0 N 10 0 E", ""},
        {"UA3", "", "", {}, "51 0 N 10 0 E", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        store();
        typeCall(w, c.call);
        EXPECT_EQ(w->districtKey(), c.key);
        EXPECT_EQ(w->lastLookup().region.value_or(station::RegionRow{}).gorod, c.region);
        EXPECT_EQ(listEntries(w->frames().framgor->DBList2), c.towns);
        for (QWidget* shown : std::initializer_list<QWidget*>{
                 w->frames().framgor, w->entry().lblqth, w->entry().lblname})
            EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
        const QString position =
            QStringList{w->frames().frkalc->TXTSIRG->text(), w->frames().frkalc->TXTSHIRM->text(),
                        w->frames().frkalc->TSHIR->text(),   w->frames().frkalc->TXTDG->text(),
                        w->frames().frkalc->TXTDN->text(),   w->frames().frkalc->TDOLG->text()}
                .join(' ');
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(w->entry().txtdist->text(), c.distance);
    }

    // Ukraine and Belarus: the lists for the name only; other countries: no lists.
    for (const char* call : {"UR5ABC", "EU1AB"}) {
        SCOPED_TRACE(call);
        store();
        typeCall(w, call);
        EXPECT_FALSE(w->frames().framgor->isHidden());
        EXPECT_FALSE(w->entry().lblname->isHidden());
        EXPECT_TRUE(w->entry().lblqth->isHidden());
    }
    typeCall(w, "UA3ABC");
    typeCall(w, "DL1ABC");
    EXPECT_TRUE(w->frames().framgor->isHidden());
    EXPECT_EQ(w->frames().frkalc->TXTDG->text(), "10");
}

TEST_F(CallLookupsTest, CallbookFillsAndEmptiesAsTheCallIsTyped) {
    prefixRow("DL", "GERMANY", "DL");
    exec(kCallbook,
         "INSERT INTO tblcalbuk (ccall, fam, nname, qth, qslvia, telefon) VALUES "
         "('DL1ABC', 'MUELLER', 'HANS', 'BERLIN', 'DL0QSL', '030'), ('dl2abc', '', 'OTTO', 'BONN', "
         "'', '')");
    exec(kNames, "INSERT INTO tblNAME (nname) VALUES ('PETER')");
    frmlog* w = open();
    auto entry = [&] {
        return QStringList{w->entry().txtqth->text(), w->entry().txtname->text(),
                           w->entry().txtqslvia->text()}
            .join('|');
    };
    struct Case {
        const char* call;
        const char* entry;
        bool frame;
        const char* surname;
    };
    const Case cases[] = {
        {"DL1AB", "||", false, ""},
        {"DL1ABC", "BERLIN|HANS|DL0QSL", true, "MUELLER"},
        {"DL1ABCD", "||", false, ""},
        {"DL2ABC", "||", false, ""},  // a record written in other letters is not this call's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        const QString call = QString::fromLatin1(c.call);
        typeCall(w, call.chopped(1));
        w->entry().txtqth->setText("TYPED");  // one more letter shows the callbook again
        QTest::keyClicks(w->entry().txtcall, call.right(1));
        EXPECT_EQ(entry(), c.entry);
        EXPECT_EQ(w->frames().frmbuk->isHidden(), !c.frame);
        EXPECT_EQ(w->frames().frmbuk->Text1->text(), c.surname);
    }

    // F5 and F6 have just taken a town or a name: the callbook leaves them.
    typeCall(w, "DL1ABC");
    QTest::keyClick(w->entry().txtcall, Qt::Key_F6);
    EXPECT_EQ(w->entry().txtname->text(), "PETER");
    EXPECT_EQ(w->entry().txtqth->text(), "BERLIN");

    // Emptying the call box empties what the lookups showed.
    w->entry().txtstran->setText("GERMANY");
    w->entry().txtdist->setText("500");
    w->entry().txtaz->setText("270");
    w->entry().txtQSO->setText("3");
    w->entry().TXTQSL->setText("1");
    w->entry().txtcall->setFocus();
    while (!w->entry().txtcall->text().isEmpty())
        QTest::keyClick(w->entry().txtcall, Qt::Key_Backspace);
    for (QLineEdit* box :
         {w->entry().txtstran, w->entry().txtqth, w->entry().txtname, w->entry().txtqslvia,
          w->entry().TXTQSL, w->entry().txtQSO, w->entry().txtaz, w->entry().txtdist})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_TRUE(w->frames().frmbuk->isHidden());
}

// The callbook step follows the call: a key that leaves the call as it was keeps what the
// operator typed into QTH, name and QSL route, also over a callbook record's values and in an
// empty call box; a changed call, typed or pasted, empties or fills them.
TEST_F(CallLookupsTest, AKeyThatLeavesTheCallAsItWasKeepsWhatTheOperatorTyped) {
    prefixRow("DL", "GERMANY", "DL");
    exec(kCallbook,
         "INSERT INTO tblcalbuk (ccall, nname, qth, qslvia) VALUES "
         "('DL1ABC', 'HANS', 'BERLIN', 'DL0QSL')");
    exec(kNames, "INSERT INTO tblgorod (gorod, prf) VALUES ('POTSDAM', '')");
    frmlog* w = open();
    QLineEdit* call = w->entry().txtcall;
    const auto entry = [&] {
        return QStringList{w->entry().txtqth->text(), w->entry().txtname->text(),
                           w->entry().txtqslvia->text()}
            .join('|');
    };
    const auto typeEntry = [&](const char* qth, const char* name, const char* via) {
        w->entry().txtqth->setText(qth);
        w->entry().txtname->setText(name);
        w->entry().txtqslvia->setText(via);
    };
    // The call box emptied by keys, then the call typed, as the operator does.
    const auto typeCallByKeys = [&](const QString& text) {
        call->setFocus();
        selectAllByKeys(call);
        QTest::keyClick(call, Qt::Key_Backspace);
        QTest::keyClicks(call, text);
    };
    // Keys whose release the call box sees. Tab and Shift+Tab went down in the box before,
    // which they left for the call box.
    struct Key {
        const char* what;
        std::function<void()> send;
    };
    const auto click = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return [&call, key, modifiers] { QTest::keyClick(call, key, modifiers); };
    };
    const auto arriving = [&](Qt::KeyboardModifiers modifiers) {
        return [&call, modifiers] {
            QTest::sendKeyEvent(QTest::Release, call, Qt::Key_Tab, QStringLiteral("\t"), modifiers);
        };
    };
    const Key keys[] = {
        {"End", click(Qt::Key_End)},
        {"Left", click(Qt::Key_Left)},
        {"Shift", click(Qt::Key_Shift)},
        {"Ctrl", click(Qt::Key_Control)},
        {"Ctrl+C",
         [&call] {
             QTest::sendKeyEvent(QTest::Click, call, Qt::Key_C, QString(QChar(3)),
                                 Qt::ControlModifier);
         }},
        {"Tab arriving", arriving(Qt::NoModifier)},
        {"Shift+Tab arriving", arriving(Qt::ShiftModifier)},
    };
    struct State {
        const char* call;
        const char* stepped;  // what the callbook step shows for the call
        const char* typed;    // what the operator then typed
    };
    const State states[] = {
        {"", "||", "KOELN|KLAUS|DL9QSL"},
        {"DL7XX", "||", "KOELN|KLAUS|DL9QSL"},
        {"DL1ABC", "BERLIN|HANS|DL0QSL", "KOELN|HANS|DL0QSL"},  // the record's QTH edited
    };
    for (const State& s : states) {
        typeCallByKeys(QString::fromLatin1(s.call));
        ASSERT_EQ(entry(), s.stepped) << s.call;
        const QStringList typed = QString::fromLatin1(s.typed).split('|');
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(s.call) + ", " + k.what);
            typeEntry(qPrintable(typed[0]), qPrintable(typed[1]), qPrintable(typed[2]));
            call->setFocus();
            k.send();
            EXPECT_EQ(call->text(), s.call);
            EXPECT_EQ(entry(), s.typed);
        }
    }

    // One more letter is another call: its record fills the boxes, no record empties them.
    typeCallByKeys("DL1AB");
    typeEntry("KOELN", "KLAUS", "DL9QSL");
    QTest::keyClicks(call, "C");
    EXPECT_EQ(entry(), "BERLIN|HANS|DL0QSL");
    w->entry().txtqth->setText("KOELN");
    QTest::keyClicks(call, "D");
    EXPECT_EQ(entry(), "||");

    // A paste is decided at the next key, End included.
    typeCallByKeys("DL7XX");
    typeEntry("KOELN", "KLAUS", "DL9QSL");
    QApplication::clipboard()->setText("DL1ABC");
    call->selectAll();
    call->paste();
    EXPECT_EQ(entry(), "KOELN|KLAUS|DL9QSL");
    QTest::keyClick(call, Qt::Key_End);
    EXPECT_EQ(entry(), "BERLIN|HANS|DL0QSL");

    // F5 takes a town for the pasted call; an End after it keeps the town.
    typeCallByKeys("DL7XX");
    typeEntry("KOELN", "KLAUS", "DL9QSL");
    call->selectAll();
    call->paste();
    QTest::keyClick(call, Qt::Key_F5);
    EXPECT_EQ(entry(), "POTSDAM|KLAUS|DL9QSL");
    call->setFocus();
    QTest::keyClick(call, Qt::Key_End);
    EXPECT_EQ(entry(), "POTSDAM|KLAUS|DL9QSL");
}

TEST_F(CallLookupsTest, HiddenAddCallbookButton) {
    exec(kCallbook,
         "INSERT INTO tblcalbuk (ccall, nname, qth, qslvia) VALUES ('DL1ABC', 'HANS', 'BERLIN', "
         "'DL0QSL')");
    frmlog* w = open();
    auto records = [&] {
        return column(kCallbook,
                      "SELECT ccall || '|' || qth || '|' || nname || '|' || qslvia FROM tblcalbuk "
                      "ORDER BY id");
    };
    auto entry = [&](const char* qth, const char* name, const char* via) {
        w->entry().txtqth->setText(qth);
        w->entry().txtname->setText(name);
        w->entry().txtqslvia->setText(via);
    };

    // A call without a record gets one from the entry line.
    typeCall(w, "DL2XYZ");
    entry("BONN", "OTTO", "");
    w->hidden().cmbaddbuk->click();
    EXPECT_EQ(records(), (QStringList{"DL1ABC|BERLIN|HANS|DL0QSL", "DL2XYZ|BONN|OTTO|"}));
    EXPECT_EQ(w->frames().frmbuk->txtbukcal->text(), "DL2XYZ");
    EXPECT_TRUE(dialogs.calls().empty());

    // The call's own record: Cancel keeps it; OK takes the QTH and the route, keeps the name
    // left empty, and asks for it.
    typeCall(w, "DL1ABC");
    for (const auto answer : {Dialogs::Answer::Cancel, Dialogs::Answer::Ok}) {
        entry("POTSDAM", "", "");
        dialogs.clear();
        dialogs.answerNext(answer);
        w->hidden().cmbaddbuk->click();
        const auto asked = dialogs.messages();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].text, "Такой позывной есть в calbuk.Изменить данные ?");
        EXPECT_EQ(asked[0].title, "ХА ХА");
        EXPECT_EQ(asked[0].buttons, Dialogs::Buttons::OkCancel);
        EXPECT_EQ(asked[1].text, "Введите QTH или Имя ");
        EXPECT_EQ(asked[1].title, "ХИ ХИ");
    }
    EXPECT_EQ(records(), (QStringList{"DL1ABC|POTSDAM|HANS|", "DL2XYZ|BONN|OTTO|"}));
    EXPECT_EQ(w->frames().frmbuk->txtbukqth->text(), "POTSDAM");
}

TEST_F(CallLookupsTest, EarlierQsosAndThePartialCallList) {
    const char* rows[][2] = {
        {"UA3ABC", "31.01.03"}, {"UA3XYZ", "01.02.03"}, {"UA3ABC", "01.02.03"},
        {"UA3AAA", "15.03.02"}, {"UA3ABC", "02.01.03"}, {"UA4AAA", "01.02.03"},
        {"UA3_XX", "01.01.03"},
    };
    for (const auto& r : rows)
        exec(kLog, "INSERT INTO TBLLOG1 (ccall, ddate) VALUES (?, ?)", {r[0], r[1]});
    frmlog* w = open();

    typeCall(w, "UA3ABC");
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), (QStringList{"UA3ABC", "UA3ABC", "UA3ABC"}));
    QTest::keyClick(w->entry().txtcall, Qt::Key_Backspace);
    EXPECT_TRUE(gridColumn(w->DBGrid2, "ccall").isEmpty());  // UA3AB was never worked
    w->entry().txtcall->selectAll();
    QTest::keyClick(w->entry().txtcall, Qt::Key_Backspace);
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"),
              (QStringList{"UA3XYZ", "UA3ABC", "UA4AAA"}));  // the date's QSOs

    w->menus().mnulist->trigger();
    typeCall(w, "UA3");
    EXPECT_EQ(listEntries(w->DBList1), (QStringList{"UA3_XX", "UA3AAA", "UA3ABC", "UA3XYZ"}));
    const QModelIndex xyz = w->DBList1->model()->index(3, 0);
    w->DBList1->scrollTo(xyz);
    QTest::mouseClick(w->DBList1->viewport(), Qt::LeftButton, {},
                      w->DBList1->visualRect(xyz).center());
    EXPECT_EQ(gridColumn(w->DBGrid2, "ccall"), QStringList{"UA3XYZ"});
    EXPECT_EQ(w->entry().txtcall->text(), "UA3");
    EXPECT_EQ(w->typedCall(), "UA3XYZ");

    // Pasted text is matched as it stands: "%" and "_" are no patterns.
    for (const auto& [pasted, calls] :
         {std::pair{"UA%", QStringList{}}, {"UA3_", QStringList{"UA3_XX"}}}) {
        SCOPED_TRACE(pasted);
        w->entry().txtcall->setText(pasted);
        QTest::keyClick(w->entry().txtcall, Qt::Key_End);
        EXPECT_EQ(listEntries(w->DBList1), calls);
    }
}

TEST_F(CallLookupsTest, PartialCallListReadsTheRestAsItScrolls) {
    {
        QSqlDatabase log = db::open(dir(), kLog);
        db::Transaction tx(log);
        QSqlQuery insert(log);
        insert.prepare("INSERT INTO TBLLOG1 (ccall) VALUES (?)");
        for (int i = 299; i >= 0; --i) {  // twice each, newest first
            for (int copy = 0; copy < 2; ++copy) {
                insert.bindValue(0, QStringLiteral("K1A%1").arg(i, 3, 10, QLatin1Char('0')));
                ASSERT_TRUE(insert.exec());
            }
        }
        ASSERT_TRUE(tx.commit());
    }
    frmlog* w = open();
    w->menus().mnulist->trigger();
    typeCall(w, "K1A");
    QAbstractItemModel* list = w->DBList1->model();
    EXPECT_LT(list->rowCount(), 300);  // a long list is read in steps
    for (int step = 0; step < 50 && list->canFetchMore({}); ++step) {
        w->DBList1->scrollToBottom();
        QCoreApplication::processEvents();
    }
    QStringList expected;
    for (int i = 0; i < 300; ++i)
        expected << QStringLiteral("K1A%1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList shown;  // what the scrolling brought in, without reading on here
    for (int r = 0; r < list->rowCount(); ++r)
        shown << list->index(r, 0).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(w->DBList1->currentIndex().row(), -1);  // "K1A" itself was never worked
}

}  // namespace
