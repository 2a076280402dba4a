/*
 * Drives the results archive window frRez through its widgets against the tblRezus table of
 * dbrezultat.mdb. The fixture opens the window with a contest code as its tag and adds rows by
 * SQL. It enters results the way a user would: open the add panel, fill the boxes, press the store
 * button. Checks then read the table back in id order and compare the boxes, the lists and any
 * message the window raised.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frRez.h"
#include "frmimp.h"

namespace {

const QString kResults = QStringLiteral("dbrezultat.mdb");

class ResultsArchiveTest : public ProgramFolderTest {
protected:
    // The tag is set first, so the window opens on this contest code.
    frRez* open(const QString& code) {
        forms.setTag("frRez", code);
        return showActive<frRez>();
    }

    void addRow(int code, int year, const QString& mode, const QString& conditions,
                const QString& result) {
        exec(kResults, "INSERT INTO tblRezus (code, god, mmod, uslow, rezultat) VALUES (?,?,?,?,?)",
             {code, year, mode, conditions, result});
    }

    // Follows the user's order. mnuadd opens the add panel frRezDob, the mode, year, conditions
    // and result boxes are filled, and cmbRezNew_Click then either stores the row or raises a
    // message.
    static void enter(frRez* w, const QString& mode, const QString& year, const QString& result,
                      const QString& conditions = {}) {
        w->mnuadd->trigger();
        w->txtWmmod->setText(mode);
        w->txtWgod->setText(year);
        w->Text6->setPlainText(conditions);
        w->Text5->setPlainText(result);
        w->cmbRezNew_Click();
    }

    // Joins each row's five columns with '|' so a whole row compares as one string. Empty
    // conditions show as two bars side by side.
    QStringList stored() {
        return column(kResults,
                      "SELECT code||'|'||god||'|'||mmod||'|'||uslow||'|'||rezultat FROM tblRezus "
                      "ORDER BY id");
    }

    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Clicks the centre of the single exact match, so the window reacts as it would to a real
    // selection. The assertion stops the helper when the name is missing or appears more than
    // once.
    static void pick(frRez* w, const QString& name) {
        const auto found = w->DBList1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect rect = w->DBList1->visualItemRect(found.first());
        QTest::mouseClick(w->DBList1->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(ResultsArchiveTest, StoresANewResultAndShowsIt) {
    frRez* w = open("7");
    EXPECT_EQ(w->windowTitle(), "Результаты");
    // With an empty table, the year and mode start at 1998 and CW.
    EXPECT_EQ(w->currentYear(), "1998");
    EXPECT_EQ(w->currentMode(), "CW");
    EXPECT_TRUE(w->Text3->toPlainText().isEmpty());

    enter(w, "CW", "2023", "1 место", "Правила");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(stored(), QStringList{"7|2023|CW|Правила|1 место"});
    EXPECT_EQ(w->Text3->toPlainText(), "1 место");
    EXPECT_EQ(w->Text2->toPlainText(), "Правила");
    // A successful store hides the add panel, clears the result box, keeps the year and adds that
    // year to the year list.
    EXPECT_FALSE(w->frRezDob->isVisible());
    EXPECT_TRUE(w->Text5->toPlainText().isEmpty());
    EXPECT_EQ(w->txtWgod->text(), "2023");
    EXPECT_EQ(items(w->DBCombo2), QStringList{"2023"});
}

TEST_F(ResultsArchiveTest, RefusesDuplicatesAndMissingOrNonNumericEntries) {
    addRow(7, 2023, "CW", "", "1 место");
    frRez* w = open("7");
    struct Case {
        QString mode, year, result, text, title;
    };
    // Each case must raise exactly one message and leave the add panel open. A mode that differs
    // only in letter case counts as a duplicate, and a year containing a letter is treated like a
    // missing field.
    const Case cases[] = {
        {"cw", "2023", "2 место", "Результаты уже внесены", "!!!"},  // mode without case
        {"", "2024", "2 место", "Что то забыли ввести", "Ошибка !"},
        {"SSB", "", "2 место", "Что то забыли ввести", "Ошибка !"},
        {"SSB", "2024", "", "Что то забыли ввести", "Ошибка !"},
        {"SSB", "20x4", "2 место", "Что то забыли ввести", "Ошибка !"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        enter(w, c.mode, c.year, c.result);
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.year.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, c.text);
        EXPECT_EQ(dialogs.messages()[0].title, c.title);
        EXPECT_TRUE(w->frRezDob->isVisible());
    }
    EXPECT_EQ(stored(), QStringList{"7|2023|CW||1 место"});

    // A new year of the same mode is stored.
    dialogs.clear();
    enter(w, "CW", "2024", "3 место");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(w->Text3->toPlainText(), "3 место");
}

// A row whose result is a lone quote mark adds neither its year nor its mode to the lists. Rows of
// other contest codes are left out as well.
TEST_F(ResultsArchiveTest, QuoteRowsStayOutOfTheYearAndModeLists) {
    addRow(7, 2020, "CW", "Правила", "1 место");
    addRow(7, 2021, "SSB", "", "\"");
    addRow(6, 2019, "RTTY", "", "5 место");
    frRez* w = open("7");
    EXPECT_EQ(items(w->DBCombo2), QStringList{"2020"});
    EXPECT_EQ(items(w->DBCombo1), QStringList{"CW"});
    EXPECT_EQ(w->Text2->toPlainText(), "Правила");
}

TEST_F(ResultsArchiveTest, PickingAContestAndGoingBackToTheList) {
    addRow(7, 1998, "CW", "Правила чемпионата", "1 место");
    addRow(6, 1998, "CW", "UBA rules", "10 место");
    // Code 6 opens on the contest list rather than on a result. Picking a name switches the window
    // to that contest's code.
    frRez* w = open("6");
    EXPECT_TRUE(w->DBList1->isVisible());
    EXPECT_FALSE(w->Text2->isVisible());

    pick(w, "Чемпионат России");
    EXPECT_EQ(w->currentCode(), "7");
    EXPECT_FALSE(w->DBList1->isVisible());
    EXPECT_TRUE(w->Text2->isVisible());
    EXPECT_TRUE(w->Text3->isVisible());
    EXPECT_EQ(w->Text1->text(), "Чемпионат России");
    EXPECT_EQ(w->Text2->toPlainText(), "Правила чемпионата");
    EXPECT_EQ(w->Text3->toPlainText(), "1 место");

    // Back from the main window: its contest again.
    forms.activated(forms.show<frmimp>());
    forms.activated(w);
    EXPECT_EQ(w->currentCode(), "6");
    EXPECT_EQ(w->Text3->toPlainText(), "10 место");

    // Clicking the contest name goes back to the list and hides both result boxes.
    QTest::mouseClick(w->Text1, Qt::LeftButton);
    EXPECT_TRUE(w->DBList1->isVisible());
    EXPECT_FALSE(w->Text2->isVisible());
    EXPECT_FALSE(w->Text3->isVisible());
}

TEST_F(ResultsArchiveTest, EditsOfTheResultBoxAreStored) {
    addRow(7, 1998, "CW", "", "1 место");
    frRez* w = open("7");
    w->Text3->setPlainText("1 место, 1500 очков");
    // Closing the window stores the text of the result box into the current row.
    w->close();
    EXPECT_EQ(stored(), QStringList{"7|1998|CW||1 место, 1500 очков"});
}

TEST_F(ResultsArchiveTest, CodeThatIsNoNumberSelectsAndStoresNothing) {
    addRow(7, 1998, "CW", "Правила", "1 место");
    // A code that is not a number loads nothing. Storing with it raises a message and adds no row.
    frRez* w = open("7 or 1=1");
    EXPECT_TRUE(w->Text2->toPlainText().isEmpty());
    EXPECT_TRUE(w->Text3->toPlainText().isEmpty());
    enter(w, "CW", "2024", "2 место");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(stored().size(), 1);
}

}  // namespace
