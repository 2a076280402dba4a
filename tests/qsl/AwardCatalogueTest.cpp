/*
 * Drives the award catalogue window with mouse clicks and typed keys over a program folder, then
 * checks the rows of tbldiplom after each step. The fixture seeds awards straight into
 * dbdiplom.mdb, opens the window and reads the catalogue back as "country|name|rules|region" rows
 * in id order, so each expectation is tied to the file and not only to what the window shows. The
 * tests cover adding an award with two presses of the add button, Russian awards bound to the
 * chosen region, deleting behind an OK/Cancel question, storing rules when another award is
 * chosen, and keeping a rules edit while another program holds the file locked.
 */
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmDIPLOM.h"

namespace {

using Answer = Dialogs::Answer;

class AwardCatalogueTest : public ProgramFolderTest {
protected:
    // Every catalogue read and write in these tests goes to this file, and the lock tests hold
    // this same file so that a store fails.
    static inline const QString kAwards = QStringLiteral("dbdiplom.mdb");

    frmDIPLOM* open() { return showActive<frmDIPLOM>(); }
    // An absent region is stored as an empty string rather than NULL, because in SQLite a NULL
    // joined with || turns the whole catalogue() row into NULL; with an empty region,
    // award("Австрия", "WAA", "50 QSO") reads back as "Австрия|WAA|50 QSO|".
    void award(const QString& country, const QString& name, const QString& rules,
               const QString& region = {}) {
        exec(kAwards, "INSERT INTO tbldiplom (strana, diplom, diptext, pref) VALUES (?, ?, ?, ?)",
             {country, name, rules, region.isNull() ? QStringLiteral("") : region});
    }
    QStringList catalogue() {
        return column(kAwards,
                      "SELECT strana||'|'||diplom||'|'||diptext||'|'||pref "
                      "FROM tbldiplom ORDER BY id");
    }
    // Clicks the centre of the first row whose display text matches exactly, so the view's own
    // click handling runs as it would for the operator. If no row matches, it records a non-fatal
    // failure and the test goes on.
    static void clickEntry(QListView* list, const QString& text) {
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex index = list->model()->index(r, 0);
            if (index.data().toString() == text) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(AwardCatalogueTest, NewPressedTwiceAddsAnAwardOfANewCountry) {
    award("Украина", "УРКА", "Правила УРКА");
    frmDIPLOM* w = open();
    EXPECT_EQ(w->windowTitle(), "Diplom");
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"Украина"}));
    EXPECT_EQ(w->TXTDIPTEXT->toPlainText(), "Правила УРКА");
    EXPECT_FALSE(w->txtstran1->isVisible());

    click(w->cmbadd);
    EXPECT_TRUE(w->txtstran1->isVisible());
    EXPECT_TRUE(w->txtpol1->isVisible());
    EXPECT_FALSE(w->TXTDIPTEXT->isVisible());
    EXPECT_EQ(focused(), w->txtstran1);
    // Return moves the focus from country to name to rules, so one typed string fills the first
    // two fields.
    typeFocused(QStringLiteral("Австрия\rWAA\r"));
    EXPECT_EQ(focused(), w->txtpol1);
    typeFocused(QStringLiteral("50 QSO"));
    // The second press stores the typed award and brings the rules view back.
    click(w->cmbadd);

    EXPECT_EQ(catalogue(), QStringList({"Украина|УРКА|Правила УРКА|", "Австрия|WAA|50 QSO|"}));
    EXPECT_FALSE(w->txtstran1->isVisible());
    EXPECT_TRUE(w->TXTDIPTEXT->isVisible());
    // Russian order: А before У.
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"Австрия", "Украина"}));
    clickEntry(w->DBList1, "Австрия");
    EXPECT_EQ(listEntries(w->DBList2), QStringList({"WAA"}));
    clickEntry(w->DBList2, "WAA");
    EXPECT_EQ(w->TXTDIPTEXT->toPlainText(), "50 QSO");

    // Without a name nothing is stored, and the country typed stays for the next try.
    click(w->cmbadd);
    EXPECT_EQ(w->txtstran1->text(), "Австрия");
    // This press comes with the name left empty: the row count stays at two and no message box
    // appears.
    click(w->cmbadd);
    EXPECT_EQ(catalogue().size(), 2);
    EXPECT_FALSE(w->txtstran1->isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AwardCatalogueTest, RussianAwardsFollowTheRegionChosen) {
    award("Россия", "Без региона", "");
    frmDIPLOM* w = open();
    // The region shown first is the first tblrus row by id, so the test reads it from the file
    // instead of fixing a name.
    const QString firstRegion =
        column("dbrusdx.mdb", "SELECT gorod FROM tblrus ORDER BY id").first();
    clickEntry(w->DBList1, "Россия");
    EXPECT_TRUE(w->DBList6->isVisible());
    EXPECT_EQ(w->Label1->text(), "Россия");
    EXPECT_EQ(w->Label2->text(), firstRegion);
    EXPECT_EQ(listEntries(w->DBList2), QStringList({"Без региона"}));

    // Choosing 3A selects the region Москва, and because no award carries that region yet, the
    // award list empties.
    clickEntry(w->DBList6, "3A");
    EXPECT_EQ(w->Label2->text(), "Москва");
    EXPECT_EQ(listEntries(w->DBList2), QStringList());
    click(w->cmbadd);
    EXPECT_EQ(w->txtstran1->text(), "Россия");
    w->TXTDIPL1->setText(QStringLiteral("Москва-850"));
    click(w->cmbadd);
    // The new award takes the region code chosen in DBList6 as its pref and gets empty rules.
    EXPECT_EQ(catalogue().last(), "Россия|Москва-850||3A");
    EXPECT_EQ(listEntries(w->DBList2), QStringList({"Москва-850"}));
    EXPECT_EQ(focused(), w->DBList6);

    // Back to the countries.
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    EXPECT_EQ(w->Label1->text(), "Страна");
    EXPECT_EQ(w->Label2->text(), "Дипломы");
    EXPECT_FALSE(w->DBList6->isVisible());
}

TEST_F(AwardCatalogueTest, DeleteAsksAndRemovesOnlyTheChosenCountrysAward) {
    award("Австрия", "DX", "");
    award("Украина", "DX", "");
    frmDIPLOM* w = open();
    clickEntry(w->DBList1, "Австрия");
    clickEntry(w->DBList2, "DX");

    // Cancel leaves both rows in place, and the question shows the award name under the title
    // DELETE.
    dialogs.answerNext(Answer::Cancel);
    click(w->cmbdel);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "DX");
    EXPECT_EQ(dialogs.messages()[0].title, "DELETE");
    EXPECT_EQ(dialogs.messages()[0].buttons, Dialogs::Buttons::OkCancel);
    EXPECT_EQ(catalogue().size(), 2);

    dialogs.answerNext(Answer::Ok);
    click(w->cmbdel);
    EXPECT_EQ(catalogue(), QStringList({"Украина|DX||"}));
    EXPECT_EQ(listEntries(w->DBList1), QStringList({"Украина"}));
    EXPECT_EQ(listEntries(w->DBList2), QStringList());
    // Nothing chosen: nothing asked.
    click(w->cmbdel);
    // The count stays at two because the third press asked nothing after the deletion left no
    // award chosen.
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(AwardCatalogueTest, RulesEditedAreStoredWhenAnotherAwardIsChosen) {
    award("Австрия", "A1", "old");
    award("Австрия", "A2", "two");
    frmDIPLOM* w = open();
    clickEntry(w->DBList1, "Австрия");
    clickEntry(w->DBList2, "A1");
    w->TXTDIPTEXT->setPlainText(QStringLiteral("new rules"));
    // Choosing A2 is what stores A1's edited rules; no store button is pressed.
    clickEntry(w->DBList2, "A2");
    EXPECT_EQ(w->TXTDIPTEXT->toPlainText(), "two");
    EXPECT_EQ(catalogue().first(), "Австрия|A1|new rules|");
    w->TXTDIPTEXT->setPlainText(QStringLiteral("two, edited"));
    // Command1 stores the rules of the award that is still chosen.
    click(w->Command1);
    EXPECT_EQ(catalogue().last(), "Австрия|A2|two, edited|");
}

// A rules edit that cannot be stored keeps its award, and the country, until it is dropped.
TEST_F(AwardCatalogueTest, RulesEditThatCannotBeStoredKeepsItsAwardUntilDropped) {
    const ShortBusyTimeout shortWait;
    award("Австрия", "A1", "old");
    award("Австрия", "A2", "two");
    award("Бельгия", "B1", "belgian");
    frmDIPLOM* w = open();
    clickEntry(w->DBList1, "Австрия");
    clickEntry(w->DBList2, "A1");
    w->TXTDIPTEXT->setPlainText(QStringLiteral("new rules"));

    struct Case {
        const char* name;
        QListView* list;
        const char* kept;
        const char* chosen;
        const char* shownAfterYes;
    };
    // Both lists are tried, once leaving the edited award for another award and once leaving its
    // country for another country. On No, each list stays on the kept entry and the edit stays on
    // screen.
    const Case cases[] = {{"award", w->DBList2, "A1", "A2", "two"},
                          {"country", w->DBList1, "Австрия", "Бельгия", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a fresh lock and releases it at the end of the iteration, so the next
        // case and the store after the loop find the file free.
        HeldWriteLock otherProgram(dir(), kAwards);
        dialogs.clear();
        dialogs.answerNext(Answer::No);
        clickEntry(c.list, c.chosen);
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(PendingEdits::Then::Move, "locked"));
        EXPECT_EQ(c.list->currentIndex().data().toString(), c.kept);
        EXPECT_EQ(w->TXTDIPTEXT->toPlainText(), "new rules");
        otherProgram.release();
    }
    // Stored, once the file is free, by the next choice.
    clickEntry(w->DBList2, "A2");
    EXPECT_EQ(catalogue().first(), "Австрия|A1|new rules|");

    w->TXTDIPTEXT->setPlainText(QStringLiteral("two, edited"));
    HeldWriteLock otherProgram(dir(), kAwards);
    dialogs.clear();
    // Yes drops the pending "two, edited": the window moves to Бельгия, and A2 keeps its stored
    // "two".
    dialogs.answerNext(Answer::Yes);
    clickEntry(w->DBList1, "Бельгия");
    otherProgram.release();
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(w->DBList1->currentIndex().data().toString(), "Бельгия");
    EXPECT_EQ(w->TXTDIPTEXT->toPlainText(), "");
    EXPECT_EQ(catalogue().at(1), "Австрия|A2|two|");
}

TEST_F(AwardCatalogueTest, RulesTypedWithNoAwardChosenSayWhyTheyCannotBeStored) {
    frmDIPLOM* w = open();
    w->TXTDIPTEXT->setPlainText(QStringLiteral("rules"));
    dialogs.answerNext(Answer::No);
    // Closing with rules typed but no award chosen asks once, and No keeps the window open.
    closeNow(w);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Диплом не выбран"));
    EXPECT_TRUE(forms.find<frmDIPLOM>());
}

}  // namespace
