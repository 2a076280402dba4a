#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include "LogWindow.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmcalbuk.h"
#include "frmlog.h"

namespace {

const QString kNames = QStringLiteral("dbname.mdb");
using Layout = KeyboardLayout::Layout;

class RecordingLayout final : public KeyboardLayout {
public:
    void activate(Layout layout) override { switches.push_back(layout); }
    std::vector<Layout> switches;
};

class DictionariesTest : public ProgramFolderTest {
protected:
    DictionariesTest() {
        clock.setUtc(QDateTime(QDate(2003, 2, 1), QTime(14, 5, 33), Qt::UTC));
        forms.setContext(recordingCtx);
    }

    // The forms use recordingCtx, which goes before the base class closes them.
    ~DictionariesTest() override { closeOpenForms(); }

    frmlog* open() {
        frmlog* w = openLogWindow(forms);
        w->Timer1_Timer();
        return w;
    }

    QStringList towns() {
        return column(kNames,
                      QStringLiteral("SELECT gorod || '|' || prf FROM tblgorod ORDER BY id"));
    }

    RecordingLayout recording;
    AppContext recordingCtx{dir(), clock, dialogs,     recording,
                            delay, forms, serialPorts, reportPrinter};
};

TEST_F(DictionariesTest, KeyboardMapTurnsKeysIntoTheLettersTheStationNeeds) {
    frmlog* w = open();
    struct Case {
        const char* entity;
        QLineEdit* box;
        const char* typed;
        const char* shown;
        std::vector<Layout> switches;
    };
    const Case cases[] = {
        // Cyrillic stations: Latin keys become the Cyrillic letters of the same keys.
        {"UA", w->entry().txtname, "b", "И", {Layout::Russian}},
        {"UA", w->entry().txtname, "и", "И", {}},
        {"UA", w->entry().txtqth, "1", "1", {}},  // no row for the key: as typed
        {"UA",
         w->entry().txtqth,
         "[;'",
         "ХЖЭ",
         {Layout::Russian, Layout::Russian, Layout::Russian}},
        {"UR", w->entry().txtname, "f", "А", {Layout::Russian}},
        {"UA9", w->entry().txtname, "f", "А", {Layout::Russian}},
        {"UA2", w->entry().txtqth, "f", "А", {Layout::Russian}},
        {"EU", w->entry().txtqth, "Ab", "ФИ", {Layout::Russian, Layout::Russian}},
        // Every other station: Cyrillic letters become the Latin ones.
        {"DL", w->entry().txtname, "ц", "W", {Layout::Latin}},
        {"DL", w->entry().txtname, "w", "W", {}},
        {"", w->entry().txtqth, "я", "Z", {Layout::Latin}},
        {"DL", w->entry().txtqth, "ё", "Ё", {}},  // Ё is no key of the map's Cyrillic side
        // Calls, the own one too, and QSL routes are always Latin.
        {"UA", w->entry().txtqslvia, "йцу", "QWE", {Layout::Latin, Layout::Latin, Layout::Latin}},
        {"UA", w->entry().txtcall, "кц", "RW", {Layout::Latin, Layout::Latin}},
        {"UA",
         w->entry().txtNcall,
         "щл1еые",
         "OK1TST",
         {Layout::Latin, Layout::Latin, Layout::Latin, Layout::Latin, Layout::Latin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        w->setEntityPrefix(QString::fromLatin1(c.entity));
        recording.switches.clear();
        retype(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(recording.switches, c.switches);
    }

    // A Cyrillic letter the map lacks stays as typed in QTH and name, and is dropped from the
    // boxes that take callsign characters only.
    exec("dbcall.mdb", "DELETE FROM tblfont WHERE rus = 'Ц'");
    w->setEntityPrefix("DL");
    recording.switches.clear();
    retype(w->entry().txtname, "цw");
    EXPECT_EQ(w->entry().txtname->text(), "ЦW");
    retype(w->entry().txtqslvia, "цу");
    EXPECT_EQ(w->entry().txtqslvia->text(), "E");
    EXPECT_EQ(recording.switches, std::vector<Layout>{Layout::Latin});
}

TEST_F(DictionariesTest, TownListShowsTheRegionsTownsThatBeginWithTheTypedText) {
    exec(kNames,
         "INSERT INTO tblgorod (gorod, prf) VALUES ('МОСКВА', 'MA'), ('мытищи', 'MA'), "
         "('Можайск', 'MA'), ('DUBNA', 'MA'), ('МОРШАНСК', 'TA')");
    frmlog* w = open();
    EXPECT_EQ(listEntries(w->frames().framgor->DBList2),
              (QStringList{"DUBNA", "Можайск", "МОРШАНСК", "МОСКВА", "мытищи"}));

    w->showRegionTowns("MA");  // as the region lookup of a Moscow-region call does
    EXPECT_EQ(w->regionPrefix(), "MA");
    EXPECT_EQ(listEntries(w->frames().framgor->DBList2),
              (QStringList{"DUBNA", "Можайск", "МОСКВА", "мытищи"}));

    // Each key release filters, letter case aside; towns of other regions never show.
    w->setEntityPrefix("UA");
    struct Step {
        const char* typed;
        QStringList shown;
    };
    const Step steps[] = {
        {"м", {"Можайск", "МОСКВА", "мытищи"}},
        {"о", {"Можайск", "МОСКВА"}},
        {"с", {"МОСКВА"}},
        {"\b\b\b", {"DUBNA", "Можайск", "МОСКВА", "мытищи"}},
    };
    w->entry().txtqth->setFocus();
    for (const Step& s : steps) {
        type(w->entry().txtqth, QString::fromUtf8(s.typed));
        EXPECT_EQ(listEntries(w->frames().framgor->DBList2), s.shown) << s.typed;
    }
    w->entry().txtqth->setText("мо");  // pasted, so not upper-cased
    QTest::keyClick(w->entry().txtqth, Qt::Key_End);
    EXPECT_EQ(listEntries(w->frames().framgor->DBList2), (QStringList{"Можайск", "МОСКВА"}));
    w->setEntityPrefix("DL");
    retype(w->entry().txtqth, "du%");
    EXPECT_TRUE(listEntries(w->frames().framgor->DBList2).isEmpty());

    // F5 takes the list's current entry, the first one after each refill.
    retype(w->entry().txtqth, "d");
    QTest::keyClick(w->entry().txtqth, Qt::Key_F5);
    EXPECT_EQ(w->entry().txtqth->text(), "DUBNA");
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtname);
    // A click in the list takes the clicked town.
    w->frames().framgor->show();
    w->entry().txtqth->clear();
    w->showRegionTowns("MA");
    const QModelIndex moscow = w->frames().framgor->DBList2->model()->index(2, 0);
    QTest::mouseClick(w->frames().framgor->DBList2->viewport(), Qt::LeftButton, {},
                      w->frames().framgor->DBList2->visualRect(moscow).center());
    EXPECT_EQ(w->entry().txtqth->text(), "МОСКВА");
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtname);
}

TEST_F(DictionariesTest, NameListFollowsTheNameBoxAndF6TakesTheName) {
    exec(kNames,
         "INSERT INTO tblNAME (nname) VALUES ('иннокентий'), ('ИВАН'), ('PETER'), ('Игорь')");
    frmlog* w = open();
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3),
              (QStringList{"PETER", "ИВАН", "Игорь", "иннокентий"}));

    w->setEntityPrefix("UA");
    retype(w->entry().txtname, "и");
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3),
              (QStringList{"ИВАН", "Игорь", "иннокентий"}));
    type(w->entry().txtname, "г");
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3), QStringList{"Игорь"});
    QTest::keyClick(w->entry().txtname, Qt::Key_F6);
    EXPECT_EQ(w->entry().txtname->text(), "Игорь");
    EXPECT_EQ(QApplication::focusWidget(), w->entry().txtqth);

    // F6 works from any box, also while the lists are hidden; with nothing listed it takes the
    // empty entry.
    ASSERT_TRUE(w->frames().framgor->isHidden());
    retype(w->entry().txtname, "ъ");
    EXPECT_TRUE(listEntries(w->frames().framgor->DBList3).isEmpty());
    w->entry().txtrstr->setFocus();
    QTest::keyClick(w->entry().txtrstr, Qt::Key_F6);
    EXPECT_EQ(w->entry().txtname->text(), "");

    // A store shows every name again.
    w->entry().txtcall->setText("UA3ABC");
    QTest::keyClick(w->entry().txtqth, Qt::Key_F4);
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3),
              (QStringList{"PETER", "ИВАН", "Игорь", "иннокентий"}));
}

TEST_F(DictionariesTest, DoubleClickAddsATownOrANameTheDictionaryLacks) {
    exec(kNames, "INSERT INTO tblgorod (gorod, prf) VALUES ('МОСКВА', 'MA'), ('ТВЕРЬ', 'TV')");
    exec(kNames, "INSERT INTO tblNAME (nname) VALUES ('ИВАН')");
    frmlog* w = open();
    w->showRegionTowns("MA");
    w->setEntityPrefix("UA");

    retype(w->entry().txtqth, "клин");
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    EXPECT_EQ(towns(), (QStringList{"МОСКВА|MA", "ТВЕРЬ|TV", "КЛИН|MA"}));
    EXPECT_EQ(listEntries(w->frames().framgor->DBList2),
              (QStringList{"МОСКВА", "КЛИН"}));  // the region, table order
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    w->entry().txtqth->setText("ТВЕРЬ");  // held for another region
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    w->entry().txtqth->clear();
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    EXPECT_EQ(towns().size(), 3);

    // Only the exact text counts as held; a later station of any country adds under the region
    // of the last region lookup.
    w->setEntityPrefix("DL");
    w->entry().txtqth->setText("Клин");
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    retype(w->entry().txtqth, "berlin");
    QTest::mouseDClick(w->entry().txtqth, Qt::LeftButton);
    EXPECT_EQ(towns(), (QStringList{"МОСКВА|MA", "ТВЕРЬ|TV", "КЛИН|MA", "Клин|MA", "BERLIN|MA"}));
    // The next lookup of the region lists what was added, though it asks for the same region.
    w->showRegionTowns("MA");
    EXPECT_EQ(listEntries(w->frames().framgor->DBList2).size(), 4);
    EXPECT_TRUE(listEntries(w->frames().framgor->DBList2).contains("BERLIN"));

    w->setEntityPrefix("UA");
    retype(w->entry().txtname, "олег");
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3), QStringList{});
    QTest::mouseDClick(w->entry().txtname, Qt::LeftButton);
    QTest::mouseDClick(w->entry().txtname, Qt::LeftButton);
    EXPECT_EQ(column(kNames, "SELECT nname FROM tblNAME ORDER BY id"),
              (QStringList{"ИВАН", "ОЛЕГ"}));
    EXPECT_EQ(listEntries(w->frames().framgor->DBList3), (QStringList{"ИВАН", "ОЛЕГ"}));
}

TEST_F(DictionariesTest, CallbukMenuItemOpensTheCallbookWindow) {
    frmlog* w = open();
    ASSERT_TRUE(w->menus().mnubuk->isEnabled());
    w->menus().mnubuk->trigger();
    frmcalbuk* callbook = forms.find<frmcalbuk>();
    ASSERT_NE(callbook, nullptr);
    EXPECT_TRUE(callbook->isVisible());
    EXPECT_FALSE(callbook->isModal());
}

}  // namespace
