/*
 * Tests of the frmhelplog window, which shows and stores the help text kept in the dbhelp TBLHELP
 * row whose CONTEST is exactly 'heLp'. The tests edit Text1 and check that the row changes when
 * the window is activated again after another window, or is left with Command1. They also check
 * that the row is created empty when it is missing.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "frmcalbuk.h"
#include "frmhelplog.h"

namespace {

class HelpWindowTest : public ProgramFolderTest {
protected:
    static inline const QString kHelp = QStringLiteral("dbhelp.mdb");

    frmhelplog* open() { return showActive<frmhelplog>(); }
    QStringList helpText() {
        // COLLATE BINARY makes the match case-sensitive, so rows with another spelling of the key
        // are not counted.
        return column(kHelp, "SELECT TXTHELP FROM TBLHELP WHERE CONTEST = 'heLp' COLLATE BINARY");
    }
};

TEST_F(HelpWindowTest, EditIsStoredWhenTheWindowIsActivatedAgainAndOnExit) {
    frmhelplog* w = open();
    EXPECT_EQ(w->windowTitle(), "Подсказки");
    ASSERT_EQ(helpText().size(), 1);
    EXPECT_EQ(w->Text1->toPlainText(), helpText().first());

    w->Text1->setPlainText(QStringLiteral("F4 - QSO"));
    // Activating another window and then this one again is what stores the edit.
    frmcalbuk* other = forms.show<frmcalbuk>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    forms.show<frmhelplog>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(helpText(), QStringList({"F4 - QSO"}));

    w->Text1->setPlainText(QStringLiteral("F4 - QSO\nF5 - город"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(helpText(), QStringList({"F4 - QSO\nF5 - город"}));
}

TEST_F(HelpWindowTest, AMissingHelpEntryIsCreated) {
    exec(kHelp, "DELETE FROM TBLHELP WHERE CONTEST = 'heLp'");
    frmhelplog* w = open();
    EXPECT_EQ(w->Text1->toPlainText(), "");
    // Opening the window inserted the missing row, with empty text.
    EXPECT_EQ(helpText(), QStringList({""}));
    w->Text1->setPlainText(QStringLiteral("hints"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(helpText(), QStringList({"hints"}));
    // Creating the row raises no message.
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
