// Korvan's main window closes only with its own callsign stored, or dropped by the operator.
#include <QLineEdit>
#include <QTimer>

#include "KorvanNew.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

const QString kContest = QStringLiteral("dbcontest.mdb");

class KorvanClosingTest : public ProgramFolderTest {
protected:
    KorvanNew* open() {
        KorvanNew* w = showActive<KorvanNew>();
        w->Timer1->stop();
        return w;
    }
    QStringList ownCall() { return column(kContest, "SELECT ccall FROM tbltit"); }
};

TEST_F(KorvanClosingTest, OwnCallsignThatCannotBeStoredKeepsTheWindowUntilDropped) {
    const ShortBusyTimeout shortWait;
    exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    KorvanNew* w = open();
    // However it was typed, the box holds a callsign not stored yet.
    w->entry().txtNcall->setText("UA3XYZ");

    HeldWriteLock otherProgram(dir(), kContest);
    dialogs.answerNext(Answer::No);
    closeNow(w);
    ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(Then::Close, "locked"));
    ASSERT_TRUE(forms.find<KorvanNew>());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->entry().txtNcall->text(), "UA3XYZ");

    dialogs.answerNext(Answer::Yes);
    closeNow(w);
    otherProgram.release();
    EXPECT_FALSE(forms.find<KorvanNew>());
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(ownCall(), QStringList{"UA3ABC"});

    // Stored at the close, without a word, when it can be.
    dialogs.clear();
    w = open();
    w->entry().txtNcall->setText("UA3XYZ");
    closeNow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(ownCall(), QStringList{"UA3XYZ"});
}

}  // namespace
