/*
 * Checks what the bureau window and the print window do when closed with edits pending. One
 * table-driven test opens each window and makes one edit, then holds that edit's file locked and
 * closes twice: No keeps the window and the typed text, and Yes closes the window while the file
 * keeps its old value. Further tests close after edits that can be stored and expect no question,
 * and check that PrintHeaderRow names an unopened file in its error and leaves the typed text in
 * its box.
 */
#include <QLineEdit>
#include <QSqlDatabase>
#include <functional>

#include "BureauFixture.h"
#include "PrintHeaderRow.h"
#include "db/RowTableModel.h"
#include "frmdipin.h"

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

const QString kContest = QStringLiteral("dbcontest.mdb");
const QString kHelp = QStringLiteral("dbhelp.mdb");

class ClosingWithEditsTest : public BureauFixture {
protected:
    frmdipin* openPrint() { return showActive<frmdipin>(); }
};

// Each window keeps an edit it cannot store: one question, No keeps the window and the edit,
// Yes closes without it.
TEST_F(ClosingWithEditsTest, WindowKeepsAnEditItCannotStoreUntilTheOperatorDropsIt) {
    const ShortBusyTimeout shortWait;
    log({"DL1AA", "14", "01.05.24", "12:00", "59", "", "SSB", "VL", "GERMANY"});
    blank("F5XX", "7", "02.05.24");
    setOwnCall("QX4VL");
    exec(kHelp, "UPDATE tbltitul SET contest = 'TNX', award = 'WAE'");

    // Each case names the locked file, the text typed, and the value the file holds throughout. It
    // also gives callbacks that open and edit the window, read the window's copy, and read the
    // file.
    struct Case {
        const char* name;
        QString file;    // the file another program holds locked
        QString typed;   // what the edit shows
        QString stored;  // what the file holds before and after
        std::function<QWidget*()> openAndEdit;
        std::function<QString(QWidget*)> shown;
        std::function<QString()> inFile;
    };
    const Case cases[] = {
        {"bureau: own callsign", kContest, "UA3XYZ", "UA3XY",
         [this] {
             QSLburo* w = open();
             retype(w->txtnewcall, "UA3XYZ");  // each key stores the text before it
             return w;
         },
         [](QWidget* w) { return static_cast<QSLburo*>(w)->txtnewcall->text(); },
         [this] { return column(kContest, "SELECT ccall FROM tbltit").join(','); }},
        {"bureau: card line", kHelp, "TNX QSO", "TNX",
         [this] {
             QSLburo* w = open();
             retype(w->txtps1, "TNX QSO");
             return w;
         },
         [](QWidget* w) { return static_cast<QSLburo*>(w)->txtps1->text(); },
         [this] { return column(kHelp, "SELECT contest FROM tbltitul").join(','); }},
        {"bureau: log grid", kLog, "57", "59",
         [this] {
             QSLburo* w = open();
             typeIntoCell(w->DBGrid1, 0, "rsts", "57");
             return w;
         },
         [](QWidget* w) { return static_cast<QSLburo*>(w)->logRows()->value(0, "rsts"); },
         [this] { return column(kLog, "SELECT rsts FROM TBLLOG1").join(','); }},
        {"bureau: blank grid", kLog, "3,5", "7",
         [this] {
             QSLburo* w = open();
             typeIntoCell(w->DBGrid2, 0, "bband", "3,5");
             return w;
         },
         [](QWidget* w) { return static_cast<QSLburo*>(w)->blankRows()->value(0, "bband"); },
         [this] { return column(kLog, "SELECT bband FROM tbllogTEMP").join(','); }},
        {"application: header", kHelp, "WAE II", "WAE",
         [this] {
             frmdipin* w = openPrint();
             retype(w->txtaward, "WAE II");
             return w;
         },
         [](QWidget* w) { return static_cast<frmdipin*>(w)->txtaward->text(); },
         [this] { return column(kHelp, "SELECT award FROM tbltitul").join(','); }},
        {"application: blank grid", kLog, "3,5", "7",
         [this] {
             frmdipin* w = openPrint();
             typeIntoCell(w->DBGrid1, 0, "bband", "3,5");
             return w;
         },
         [](QWidget* w) { return static_cast<frmdipin*>(w)->blankRows()->value(0, "bband"); },
         [this] { return column(kLog, "SELECT bband FROM tbllogTEMP").join(','); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        QWidget* w = c.openAndEdit();
        ASSERT_TRUE(dialogs.messages().empty());
        // The edit asks nothing, and the file still holds the old value. In the own-callsign case
        // the file holds UA3XY because each key stores the text before it, which leaves only the
        // last character pending.
        ASSERT_EQ(c.inFile(), c.stored);

        HeldWriteLock otherProgram(dir(), c.file);
        dialogs.answerNext(Answer::No);
        // No to the close question keeps the window open with the unstored text still shown.
        closeNow(w);
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(Then::Close, "locked"));
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(c.shown(w), c.typed);

        // The lock is released only after this close, so the file still cannot take the edit when
        // Yes is given.
        dialogs.answerNext(Answer::Yes);
        closeNow(w);
        otherProgram.release();
        // There are two questions in all, one for each close.
        EXPECT_EQ(dialogs.messages().size(), 2u);
        // Both window kinds are checked, since each case opens only one of them.
        EXPECT_FALSE(forms.find<QSLburo>());
        EXPECT_FALSE(forms.find<frmdipin>());
        EXPECT_EQ(c.inFile(), c.stored);
    }
}

TEST_F(ClosingWithEditsTest, StoredEditsCloseWithoutAQuestion) {
    blank("F5XX", "7", "02.05.24");
    QSLburo* bureau = open();
    retype(bureau->txtnewcall, "UA3XYZ");
    retype(bureau->txtps1, "TNX QSO");
    closeNow(bureau);
    frmdipin* print = openPrint();
    retype(print->txtaward, "WAE II");
    typeIntoCell(print->DBGrid1, 0, "bband", "3,5");
    // With the files free, both windows store their edits on close, so no question is asked.
    closeNow(print);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});
    EXPECT_EQ(column(kHelp, "SELECT contest || '|' || award FROM tbltitul"),
              QStringList{"TNX QSO|WAE II"});
    EXPECT_EQ(column(kLog, "SELECT bband FROM tbllogTEMP"), QStringList{"3,5"});
}

// A file without the own-station row: the callsign typed in the bureau makes it.
TEST_F(ClosingWithEditsTest, OwnCallsignTypedWithoutAStoredRowMakesTheRow) {
    exec(kContest, "DELETE FROM tbltit");
    QSLburo* w = open();
    retype(w->txtnewcall, "UA3XYZ");
    closeNow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(column(kContest, "SELECT ccall FROM tbltit"), QStringList{"UA3XYZ"});
}

TEST_F(ClosingWithEditsTest, PrintHeaderRowStoreFailsWhenItsFileIsNotOpen) {
    QLineEdit award;
    // A default-constructed QSqlDatabase is an invalid connection that is not open.
    PrintHeaderRow header(QSqlDatabase(), {"award"}, {&award});
    header.load();
    QString error;
    EXPECT_TRUE(header.store(&error)) << "nothing typed, nothing to store";
    award.setText("WAE");
    // With text typed, the store fails, the error names dbhelp.mdb, and the box keeps WAE.
    EXPECT_FALSE(header.store(&error));
    EXPECT_EQ(error, "Файл dbhelp.mdb не открыт.");
    EXPECT_EQ(award.text(), "WAE");
}

}  // namespace
