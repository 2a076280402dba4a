/*
 * Checks PendingEdits, which runs each added store and, if any fail, asks one yes/no question
 * naming the reasons. The first test drives it with scripted stores and answers. The second closes
 * a window whose two grids hold unsaved edits while another program holds the write lock on the
 * file.
 */
#include <QTest>
#include <QVBoxLayout>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "ui/Form.h"
#include "ui/GridView.h"
#include "ui/PendingEdits.h"

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

const QString kHelp = QStringLiteral("dbhelp.mdb");

// A reason that repeats appears only once in the text, so "locked", "locked", "gone" give
// "locked\ngone". The title is the error one except when the only reason is a given-up wait. Then
// picks the question that closes the text.
TEST(PendingEditsTest, OneQuestionForEveryFailedStoreAndOnlyTheFailedAreDropped) {
    struct Case {
        const char* name;
        std::vector<QString> failures;  // per store: "" stores, else the reason it fails with
        Then then;
        std::optional<Answer> answer;  // nothing: no question is asked
        bool goesOn;
        QString text;
        std::vector<bool> dropped;
        QString title;
    };
    const QString close = "\n\nИзменения не сохранены. Закрыть окно без них?";
    const QString move = "\n\nИзменения не сохранены. Продолжить без них?";
    const QString error = "Ошибка !!!";
    // A wait for a file that the operator gave up is no error: the box only asks.
    const QString givenUp = "dbcontest.mdb: " + db::waitCancelledText();
    const Case cases[] = {
        {"all stored", {"", ""}, Then::Close, {}, true, {}, {false, false}, {}},
        {"one fails, yes",
         {"", "locked"},
         Then::Close,
         Answer::Yes,
         true,
         "locked" + close,
         {false, true},
         error},
        {"one fails, no",
         {"locked", ""},
         Then::Close,
         Answer::No,
         false,
         "locked" + close,
         {false, false},
         error},
        {"one reason for one file",
         {"locked", "locked", "gone"},
         Then::Move,
         Answer::Yes,
         true,
         "locked\ngone" + move,
         {true, true, true},
         error},
        {"a wait given up",
         {givenUp, ""},
         Then::Close,
         Answer::No,
         false,
         givenUp + close,
         {false, false},
         "Сохранение данных"},
        {"a wait given up and a fault",
         {givenUp, "gone"},
         Then::Move,
         Answer::No,
         false,
         givenUp + "\ngone" + move,
         {false, false},
         error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answerNext(*c.answer);
        // Records for each store whether its drop callback ran, so a case can check that edits
        // that were stored are never dropped.
        std::vector<bool> dropped(c.failures.size(), false);
        PendingEdits edits;
        for (size_t i = 0; i < c.failures.size(); ++i)
            edits.add(
                [&c, i](QString* error) {
                    *error = c.failures[i];
                    // A store succeeds only when its reason is empty, and it writes that reason
                    // through the pointer either way.
                    return c.failures[i].isEmpty();
                },
                [&dropped, i] { dropped[i] = true; });
        // With no failure the call returns true without asking. On a failure, Yes drops the failed
        // edits and goes on, while No drops nothing and stops.
        EXPECT_EQ(edits.storeOrAsk(dialogs, nullptr, c.then), c.goesOn);
        EXPECT_EQ(dropped, c.dropped);
        ASSERT_EQ(dialogs.messages().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(dialogs.messages()[0].title, c.title);
            EXPECT_EQ(dialogs.messages()[0].buttons, Dialogs::Buttons::YesNo);
            EXPECT_EQ(dialogs.messages()[0].text, c.text);
        }
    }
}

// A window whose grids sit in a frame of their own: the close stores them without being told.
class FramedGrids : public Form {
public:
    // Both grids show the CONTEST and TXTHELP columns of TBLHELP, ordered by id. They sit in a
    // frame inside the form rather than directly in it.
    FramedGrids(AppContext& ctx, QSqlDatabase help) : Form(ctx) {
        auto* frame = new QWidget(this);
        auto* layout = new QVBoxLayout(frame);
        for (GridView*& grid : grids) {
            grid = new GridView(frame);
            auto* rows = new db::RowTableModel(help, "TBLHELP", {"CONTEST", "TXTHELP"}, grid);
            grid->setRowModel(rows);
            rows->setQuery("ORDER BY id");
            layout->addWidget(grid);
        }
        (new QVBoxLayout(this))->addWidget(frame);
    }
    GridView* grids[2] = {};
};

class PendingGridsTest : public ProgramFolderTest {};

// Typing B into each grid's first cell and then moving to another column leaves an edit pending in
// each model. The held lock makes both stores fail for the same reason. No keeps the window and
// its edits. Yes closes and deletes the window, and the hide that follows asks nothing more.
TEST_F(PendingGridsTest, ClosingWindowAsksOnceForItsGridsAndItsHideStoresNothingDropped) {
    const ShortBusyTimeout shortWait;
    exec(kHelp, "DELETE FROM TBLHELP");
    exec(kHelp, "INSERT INTO TBLHELP (CONTEST, TXTHELP) VALUES ('A', 'x')");
    auto* w = new FramedGrids(ctx, database(kHelp));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QPointer<FramedGrids> alive(w);
    for (GridView* grid : w->grids) {
        grid->setCurrentIndex(grid->rowModel()->index(0, 0));
        grid->setFocus();
        typeFocused("B");
        grid->setCurrentIndex(grid->rowModel()->index(0, 1));  // the edit stays pending
    }

    HeldWriteLock otherProgram(dir(), kHelp);
    dialogs.answerNext(Answer::No);
    closeNow(w);
    ASSERT_TRUE(alive);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text.count("locked"), 1) << "one reason for one file";
    for (GridView* grid : w->grids)
        EXPECT_EQ(grid->rowModel()->value(0, "CONTEST"), "B");

    dialogs.answerNext(Answer::Yes);
    closeNow(w);
    otherProgram.release();
    // The QPointer is null here because the Yes answer let the window be deleted.
    EXPECT_FALSE(alive);
    EXPECT_EQ(dialogs.messages().size(), 2u) << "the grids' hide reported nothing";
    // The other program's open added the shipped rules rows the emptied table lacked.
    EXPECT_EQ(column(kHelp, "SELECT CONTEST FROM TBLHELP WHERE TXTHELP = 'x'"), QStringList{"A"});
}

}  // namespace
