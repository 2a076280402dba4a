// Korvan's main window closes only with its own callsign stored, or dropped by the operator.
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "KorvanNew.h"
#include "ProgramFolder.h"

namespace {

using Answer = Dialogs::Answer;

const QString kContest = QStringLiteral("dbcontest.mdb");

class KorvanClosingTest : public ProgramFolderTest {
protected:
    KorvanNew* open() {
        KorvanNew* w = forms.show<KorvanNew>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->Timer1->stop();
        return w;
    }
    static void closeWindow(QWidget* w) {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList ownCall() { return column(kContest, "SELECT ccall FROM tbltit"); }
};

TEST_F(KorvanClosingTest, OwnCallsignThatCannotBeStoredKeepsTheWindowUntilDropped) {
    const ShortBusyTimeout shortWait;
    exec(kContest, "UPDATE tbltit SET ccall = 'UA3ABC'");
    KorvanNew* w = open();
    // However it was typed, the box holds a callsign not stored yet.
    w->txtNcall->setText("UA3XYZ");

    HeldWriteLock otherProgram(dir(), kContest);
    dialogs.answerNext(Answer::No);
    closeWindow(w);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const auto asked = dialogs.messages()[0];
    EXPECT_EQ(asked.title, "Ошибка !!!");
    EXPECT_EQ(asked.buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(asked.text.contains("locked")) << asked.text.toStdString();
    EXPECT_TRUE(asked.text.endsWith("Изменения не сохранены. Закрыть окно без них?"));
    ASSERT_TRUE(forms.find<KorvanNew>());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtNcall->text(), "UA3XYZ");

    dialogs.answerNext(Answer::Yes);
    closeWindow(w);
    otherProgram.release();
    EXPECT_FALSE(forms.find<KorvanNew>());
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(ownCall(), QStringList{"UA3ABC"});

    // Stored at the close, without a word, when it can be.
    dialogs.clear();
    w = open();
    w->txtNcall->setText("UA3XYZ");
    closeWindow(w);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(ownCall(), QStringList{"UA3XYZ"});
}

}  // namespace
