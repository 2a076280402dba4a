/*
 * Tests how edits to contest results and to the report heading reach the database, and what
 * happens when they cannot. BoundRow ties editor widgets to columns of one table row. It refuses
 * to show another row while an unstored edit is pending, until that edit is stored or discarded.
 * The frRez results window (tblRezus in dbrezultat.mdb) and the otchet report window (heading in
 * tbltit) build on this. When a store fails, they ask through a question checked by
 * expectEditsQuestion before moving to another choice or closing. Failures are made either with
 * HeldWriteLock, standing for another program holding the file, or by deleting the row underneath.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <optional>

#include "BoundRow.h"
#include "ReportsFixture.h"
#include "ResultsArchive.h"
#include "WindowTesting.h"
#include "frRez.h"
#include "frmimp.h"
#include "otchet.h"

using namespace reports;

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

const QString kResults = QStringLiteral("dbrezultat.mdb");

class ReportEditsTest : public ReportsTest {
protected:
    // The column order here matches the fields of results(), so a row added as (7, 2023, "CW", "",
    // "2 место") reads back as "7|2023|CW||2 место".
    void addResult(int code, int year, const QString& mode, const QString& conditions,
                   const QString& result) {
        exec(kResults, "INSERT INTO tblRezus (code, god, mmod, uslow, rezultat) VALUES (?,?,?,?,?)",
             {code, year, mode, conditions, result});
    }
    // One string per row in id order; an empty conditions column shows as nothing between two
    // bars.
    QStringList results() {
        return column(kResults,
                      "SELECT code||'|'||god||'|'||mmod||'|'||uslow||'|'||rezultat FROM tblRezus "
                      "ORDER BY id");
    }

    // The tag is set per class name before the window is shown; the tests use it as the contest
    // code for frRez and as the report kind for otchet.
    template <class W>
    W* open(const QString& tag) {
        forms.setTag(W::staticMetaObject.className(), tag);
        return showActive<W>();
    }
    // Leaves the window for another window of the program and comes back.
    void returnTo(Form* w, const QString& tag) {
        // The tag is set before the window is activated again, so on coming back it sees a new
        // tag, as when the main window's contest changed meanwhile.
        forms.setTag(w->metaObject()->className(), tag);
        forms.activated(forms.show<frmimp>());
        forms.activated(w);
    }

    // Clicks the centre of the item's rectangle, so the list's own mouse handling runs; the name
    // must match exactly one item.
    static void pick(frRez* w, const QString& name) {
        const auto found = w->DBList1->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QRect rect = w->DBList1->visualItemRect(found.first());
        QTest::mouseClick(w->DBList1->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Sets the text and then calls the handler, as a selection in the combo box would.
    static void chooseYear(frRez* w, const QString& year) {
        w->DBCombo2->setEditText(year);
        w->DBCombo2_Click();
    }
    static void chooseMode(frRez* w, const QString& mode) {
        w->DBCombo1->setEditText(mode);
        w->DBCombo1_Click();
    }
    // Types keystrokes at the end rather than setting the text, so the edit is appended and goes
    // through the widget's normal editing.
    static void typeAtEnd(QPlainTextEdit* box, const QString& text) {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        type(box, text);
    }
};

// With no stored row for 7/2024/CW, show() succeeds but shown() stays false. The first store
// creates a row from the selection, and the second updates that same row, so one row remains. A
// year that is not a number fails the store. show() is then refused while the edit is pending;
// discard() drops the edit, and show() loads the stored text again.
TEST_F(ReportEditsTest, TextTypedWithoutARowMakesARowOfTheSelectionOrSaysWhyNot) {
    QPlainTextEdit box;
    BoundRow row(database(kResults), "tblRezus", {{"rezultat", &box}});
    QString error;
    ASSERT_TRUE(row.show(ResultsArchive::resultRows("7", "2024", "CW"), &error));
    EXPECT_FALSE(row.shown());

    box.setPlainText("1 место");
    ASSERT_TRUE(row.store(&error)) << error.toStdString();
    box.setPlainText("1 место, 1500 очков");
    ASSERT_TRUE(row.store(&error)) << error.toStdString();
    EXPECT_EQ(results(), QStringList{"7|2024|CW||1 место, 1500 очков"});

    // A year that is no number takes no row; the text stays, and stays shown.
    ASSERT_TRUE(row.show(ResultsArchive::resultRows("7", "20x4", "CW"), &error));
    box.setPlainText("2 место");
    EXPECT_FALSE(row.store(&error));
    EXPECT_EQ(error, "Год должен быть числом: 20x4");
    EXPECT_FALSE(row.show(ResultsArchive::resultRows("7", "2024", "CW"), &error));
    EXPECT_EQ(box.toPlainText(), "2 место");
    row.discard();
    ASSERT_TRUE(row.show(ResultsArchive::resultRows("7", "2024", "CW"), &error));
    EXPECT_EQ(box.toPlainText(), "1 место, 1500 очков");
    EXPECT_EQ(results().size(), 1);
}

// The shown row is deleted under the edit. store() reports the deletion, show() of another
// selection is refused, the typed text stays, and the store creates no row.
TEST_F(ReportEditsTest, StoreIntoARowThatHasGoneFailsAndTheEditStays) {
    addResult(7, 2024, "CW", "", "1 место");
    QPlainTextEdit box;
    BoundRow row(database(kResults), "tblRezus", {{"rezultat", &box}});
    QString error;
    ASSERT_TRUE(row.show(ResultsArchive::resultRows("7", "2024", "CW"), &error));
    ASSERT_TRUE(row.shown());
    box.setPlainText("2 место");
    exec(kResults, "DELETE FROM tblRezus");
    EXPECT_FALSE(row.store(&error));
    EXPECT_EQ(error, "Запись таблицы tblRezus удалена.");
    EXPECT_FALSE(row.show(ResultsArchive::resultRows("7", "2023", "CW"), &error));
    EXPECT_EQ(box.toPlainText(), "2 место");
    EXPECT_TRUE(results().isEmpty());
}

// A contest with no result rows: the conditions typed into Text2 and the result typed into Text3
// are stored as two rows for 7|1998|CW, each holding only its own text. Both show again when the
// window is reopened.
TEST_F(ReportEditsTest, ContestWithoutRowsTakesTheConditionsAndResultTypedForIt) {
    frRez* w = open<frRez>("7");
    pick(w, "Чемпионат России");
    typeAtEnd(w->Text2, "Правила");
    typeAtEnd(w->Text3, "1 место");
    closeNow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(results(), (QStringList{"7|1998|CW|Правила|", "7|1998|CW||1 место"}));

    w = open<frRez>("7");
    pick(w, "Чемпионат России");
    EXPECT_EQ(w->Text2->toPlainText(), "Правила");
    EXPECT_EQ(w->Text3->toPlainText(), "1 место");
}

// A result edit that cannot be stored keeps the contest, year and mode shown, and the window
// open, until the operator drops it.
TEST_F(ReportEditsTest, ResultsWindowKeepsAnEditItCannotStoreUntilDropped) {
    const ShortBusyTimeout shortWait;
    // Archive rows as "code|year|mode|conditions|result"; each case edits 7|2023|CW and then tries
    // to leave for one of the other rows.
    const QStringList archive = {"7|2023|CW|Правила|1 место", "7|2024|CW||2 место",
                                 "7|2023|SSB||3 место", "6|2023|CW||UBA 5 место"};

    // Locked keeps the edited row but blocks writing to the file; RowDeleted removes the row the
    // edit belongs to.
    enum class Failure { Locked, RowDeleted };
    struct Case {
        const char* name;
        Failure failure;
        std::function<void(frRez*)> leave;
        // After No, and after Yes.
        std::function<void(frRez*)> kept;
        std::function<void(frRez*)> left;
    };
    // After No, the window must still show contest 7, year 2023 and mode CW.
    const auto sameChoice = [](frRez* w) {
        EXPECT_EQ(w->currentCode(), "7");
        EXPECT_EQ(w->currentYear(), "2023");
        EXPECT_EQ(w->currentMode(), "CW");
    };
    // Each case names a way of leaving the edited row: another year, another mode, another contest
    // from the list or from the main window, a new result, or closing.
    const Case cases[] = {
        {"year", Failure::Locked, [](frRez* w) { chooseYear(w, "2024"); },
         [&](frRez* w) {
             sameChoice(w);
             EXPECT_EQ(w->DBCombo2->currentText(), "2023");
         },
         [](frRez* w) {
             EXPECT_EQ(w->currentYear(), "2024");
             EXPECT_EQ(w->Text3->toPlainText(), "2 место");
         }},
        {"year, row deleted", Failure::RowDeleted, [](frRez* w) { chooseYear(w, "2024"); },
         sameChoice, [](frRez* w) { EXPECT_EQ(w->Text3->toPlainText(), "2 место"); }},
        {"mode", Failure::Locked, [](frRez* w) { chooseMode(w, "SSB"); },
         [&](frRez* w) {
             sameChoice(w);
             EXPECT_EQ(w->DBCombo1->currentText(), "CW");
         },
         [](frRez* w) {
             EXPECT_EQ(w->currentMode(), "SSB");
             EXPECT_EQ(w->Text3->toPlainText(), "3 место");
         }},
        {"contest picked", Failure::Locked,
         [](frRez* w) {
             QTest::mouseClick(w->Text1, Qt::LeftButton);
             pick(w, "UBA DX Contest");
         },
         [&](frRez* w) {
             sameChoice(w);
             EXPECT_TRUE(w->DBList1->isVisible());
         },
         [](frRez* w) {
             EXPECT_EQ(w->currentCode(), "6");
             EXPECT_EQ(w->Text3->toPlainText(), "UBA 5 место");
         }},
        {"contest of the main window", Failure::Locked, [this](frRez* w) { returnTo(w, "6"); },
         sameChoice,
         [](frRez* w) {
             EXPECT_EQ(w->currentCode(), "6");
             EXPECT_EQ(w->Text3->toPlainText(), "UBA 5 место");
         }},
        {"new result", Failure::RowDeleted,
         [](frRez* w) {
             w->mnuadd->trigger();
             w->txtWmmod->setText("CW");
             w->txtWgod->setText("2025");
             w->Text5->setPlainText("4 место");
             w->cmbRezNew_Click();
         },
         [&](frRez* w) {
             sameChoice(w);
             EXPECT_TRUE(w->frRezDob->isVisible());
         },
         [](frRez* w) {
             EXPECT_EQ(w->currentYear(), "2025");
             EXPECT_EQ(w->Text3->toPlainText(), "4 место");
         }},
        {"close", Failure::Locked, closeNow, [](frRez* w) { EXPECT_TRUE(w->isVisible()); },
         [this](frRez*) { EXPECT_FALSE(forms.find<frRez>()); }},
        {"close, row deleted", Failure::RowDeleted, closeNow,
         [](frRez* w) { EXPECT_TRUE(w->isVisible()); },
         [this](frRez*) { EXPECT_FALSE(forms.find<frRez>()); }},
    };
    // Each case starts from the same archive and appends " (1500)" to the 2023 CW result, so there
    // is an unstored edit when the failure is set up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(kResults, "DELETE FROM tblRezus");
        for (const QString& row : archive) {
            const QStringList f = row.split(u'|');
            addResult(f[0].toInt(), f[1].toInt(), f[2], f[3], f[4]);
        }
        frRez* w = open<frRez>("7");
        pick(w, "Чемпионат России");
        chooseYear(w, "2023");
        ASSERT_EQ(w->Text3->toPlainText(), "1 место");
        typeAtEnd(w->Text3, " (1500)");
        dialogs.clear();

        // The failure is set up after typing, so the store tried on leaving is the one that fails.
        std::optional<HeldWriteLock> otherProgram;
        if (c.failure == Failure::Locked)
            otherProgram.emplace(dir(), kResults);
        else
            exec(kResults, "DELETE FROM tblRezus WHERE code = 7 AND god = 2023 AND mmod = 'CW'");
        // Cases whose names start with "close" expect the question for closing; the others expect
        // the one for moving.
        const bool closing = QString::fromLatin1(c.name).startsWith("close");
        // No first: the typed text and the choice stay, and each case checks its own widgets.
        dialogs.answerNext(Answer::No);
        c.leave(w);
        expectEditsQuestion(closing ? Then::Close : Then::Move,
                            c.failure == Failure::Locked ? "locked" : "удалена");
        EXPECT_EQ(w->Text3->toPlainText(), "1 место (1500)");
        c.kept(w);

        dialogs.clear();
        // Then Yes: the edit is dropped and the move or close goes ahead. The lock is released
        // only after leave(), so the store is still tried under it.
        dialogs.answerNext(Answer::Yes);
        c.leave(w);
        if (otherProgram)
            otherProgram->release();
        EXPECT_EQ(dialogs.messages().size(), 1u);
        c.left(w);
        // The edited text is stored in neither kind of failure, and a locked file keeps exactly
        // the archive.
        EXPECT_FALSE(results().contains("7|2023|CW|Правила|1 место (1500)"));
        if (c.failure == Failure::Locked) {
            EXPECT_EQ(results(), archive);
        }
        // Closing a window that is still open asks nothing, because Yes already dropped the edit.
        if (forms.find<frRez>()) {
            dialogs.clear();
            closeNow(w);
            EXPECT_TRUE(dialogs.messages().empty());
        }
    }
}

// The report heading behaves the same way: the name typed in tname cannot be stored while the
// contest file is locked.
TEST_F(ReportEditsTest, ReportHeadingEditThatCannotBeStoredIsKeptUntilDropped) {
    const ShortBusyTimeout shortWait;
    exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC', nname = 'Ivan'");
    otchet* w = open<otchet>("chemp");
    retype(w->tname, "Петр");

    // Another contest: No keeps the name typed; Yes shows the stored row again.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // The lock is taken anew in each pass. After No the edit is still pending, so the Yes pass
        // is asked again.
        HeldWriteLock otherProgram(dir(), kContest);
        dialogs.clear();
        dialogs.answerNext(answer);
        returnTo(w, "45");
        expectEditsQuestion(Then::Move, "locked");
        otherProgram.release();
        // The window moves to report kind 45 whatever the answer; only the name shown differs.
        EXPECT_EQ(w->reportKind(), "45");
        EXPECT_EQ(w->tname->text(), answer == Answer::No ? "Петр" : "Ivan");
        EXPECT_EQ(column(kContest, "SELECT nname FROM tbltit"), QStringList{"Ivan"});
    }

    // Yes dropped the edit, so the name is typed again before the closing passes; No keeps the
    // window, and Yes closes it.
    retype(w->tname, "Петр");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        HeldWriteLock otherProgram(dir(), kContest);
        dialogs.clear();
        dialogs.answerNext(answer);
        closeNow(w);
        expectEditsQuestion(Then::Close, "locked");
        otherProgram.release();
        EXPECT_EQ(forms.find<otchet>() != nullptr, answer == Answer::No);
        EXPECT_EQ(column(kContest, "SELECT nname FROM tbltit"), QStringList{"Ivan"});
    }

    // A file without the own-station row takes the heading typed into a row of its own.
    exec(kContest, "DELETE FROM tbltit");
    dialogs.clear();
    // With no tbltit row, closing stores the typed name into a new row without asking.
    w = open<otchet>("");
    retype(w->tname, "Петр");
    closeNow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT nname FROM tbltit"), QStringList{"Петр"});
}

}  // namespace
