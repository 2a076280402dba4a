// The rules and results window: results stored and replaced per year and mode, the rules edit
// stored before it could be lost, Esc, the small screen, and the way CONTEST opens it.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "CONTEST.h"
#include "CalendarFixture.h"
#include "ContestMenus.h"
#include "ScreenFit.h"
#include "WindowTesting.h"

using quenta::CONTEST;

namespace {

using Answer = Dialogs::Answer;
using Then = PendingEdits::Then;

class FRMHELPTest : public CalendarFixture {
protected:
    QStringList results() {
        return column(kHelp,
                      "SELECT CONTEST||'|'||rezgod||'|'||rezmod||'|'||rezul FROM TBLHELP "
                      "WHERE rezul <> '' ORDER BY id");
    }
    static QStringList years(const FRMHELP* w) {
        QStringList out;
        for (int i = 0; i < w->DBCombo1->count(); ++i)
            out << w->DBCombo1->itemText(i);
        return out;
    }
    static void pickYear(FRMHELP* w, const QString& year) {
        w->DBCombo1->setCurrentText(year);
        w->DBCombo1_Click();
    }
    // "Сохранить ввод" with the result typed and the year answered.
    void save(FRMHELP* w, const QString& result, const QString& year) {
        w->mnunew->trigger();
        w->txtrez->setPlainText(result);
        dialogs.textNext(year);
        w->mnusave->trigger();
    }
};

TEST_F(FRMHELPTest, ResultsAreStoredPerYearAndModeAndReplacedOnlyOnOk) {
    FRMHELP* w = open("wpx");
    EXPECT_EQ(w->windowTitle(), "Условия и результаты соревнований по р/связи на КВ");
    EXPECT_FALSE(w->kalendar->isVisible());
    EXPECT_EQ(w->Text1->toPlainText(), "CQ WW WPX DX Contest");

    save(w, "1 место", "2023");
    EXPECT_EQ(dialogs.calls()[0].text, "Введите год ");
    EXPECT_EQ(dialogs.calls()[0].title, "Ввод года");
    EXPECT_EQ(results(), QStringList{"wpx|2023|CW|1 место"});
    EXPECT_EQ(years(w), QStringList{"2023"});
    EXPECT_EQ(w->txtrez->toPlainText(), "") << "the year box's year shows, not the one typed";
    pickYear(w, "2023");
    EXPECT_EQ(w->txtrez->toPlainText(), "1 место");

    // SSB lists only its own years; the year box keeps its text.
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    EXPECT_EQ(w->currentMode(), "SSB");
    EXPECT_EQ(years(w), QStringList{});
    EXPECT_EQ(w->txtrez->toPlainText(), "");
    save(w, "2 место", "2023");
    EXPECT_EQ(w->txtrez->toPlainText(), "2 место");

    const struct {
        Answer answer;
        const char* typed;
        const char* stored;
    } replies[] = {{Answer::Cancel, "3 место", "2 место"}, {Answer::Ok, "4 место", "4 место"}};
    for (const auto& r : replies) {
        SCOPED_TRACE(r.typed);
        dialogs.clear();
        dialogs.answerNext(r.answer);
        save(w, QString::fromUtf8(r.typed), "2023");
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, "Результаты уже внесены. Изменить ?");
        EXPECT_EQ(dialogs.messages()[0].title, " Ошибка");
        EXPECT_EQ(dialogs.messages()[0].buttons, Dialogs::Buttons::OkCancel);
        EXPECT_EQ(results(), (QStringList{"wpx|2023|CW|1 место",
                                          "wpx|2023|SSB|" + QString::fromUtf8(r.stored)}));
        EXPECT_EQ(w->txtrez->toPlainText(), QString::fromUtf8(r.stored));
    }
}

TEST_F(FRMHELPTest, KeysFindRowsStoredUnderEitherCase) {
    FRMHELP* w = open("ha");
    save(w, "под ha", "2021");
    closeNow(w);
    w = open("HA");
    EXPECT_EQ(w->Text1->toPlainText(), "HA DX Contest");
    EXPECT_EQ(years(w), QStringList{"2021"});
    pickYear(w, "2021");
    EXPECT_EQ(w->txtrez->toPlainText(), "под ha");
}

// An empty or cancelled year stores nothing and leaves the typed result for another try; an
// empty result box is refused with its message.
TEST_F(FRMHELPTest, SaveWithoutYearOrResultStoresNothing) {
    FRMHELP* w = open("cqww");
    save(w, "мой результат", "");
    EXPECT_EQ(results(), QStringList{});
    EXPECT_EQ(w->txtrez->toPlainText(), "мой результат");
    EXPECT_TRUE(dialogs.messages().empty());

    save(w, "", "2020");
    EXPECT_EQ(results(), QStringList{});
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Внесите результаты ");
    EXPECT_EQ(dialogs.messages()[0].title, " Ошибка");
}

// Esc closes only when it went down in this window; the rules edit is stored on every way out.
TEST_F(FRMHELPTest, RulesEditIsStoredOnEveryWayOut) {
    const std::pair<const char*, std::function<void(FRMHELP*)>> ways[] = {
        {"Esc",
         [](FRMHELP* w) {
             w->Text1->setFocus();
             QTest::keyRelease(w->Text1, Qt::Key_Escape);
             EXPECT_TRUE(w->isVisible()) << "a release without its press";
             QTest::keyClick(w->Text1, Qt::Key_Escape);
         }},
        {"Выход(Esc)", [](FRMHELP* w) { w->mnuexit->trigger(); }},
        {"close box", [](FRMHELP* w) { w->close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        FRMHELP* w = open("raem");
        QPointer<FRMHELP> alive(w);
        w->Text1->setPlainText(QString::fromUtf8(name));
        leave(w);
        deleteClosed();
        EXPECT_FALSE(alive);
        EXPECT_EQ(rules("raem"), QStringList{QString::fromUtf8(name)});
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// Whatever shows another rules row stores the edit first: an option, a calendar entry, and the
// activation that CONTEST's "Результаты" brings, which also hands over its contest.
TEST_F(FRMHELPTest, RulesEditIsStoredBeforeAnotherRowShows) {
    CONTEST* contest = showActive<CONTEST>();
    contest->Timer1->stop();
    contest->menus().mnupol->trigger();
    FRMHELP* w = forms.find<FRMHELP>();
    ASSERT_TRUE(w && QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->currentKey(), "hi hi");
    EXPECT_TRUE(w->kalendar->isVisible());

    w->tvwDb_NodeClick(2);  // AGCW Happy New Year Contest
    EXPECT_EQ(w->Text1->toPlainText(), "AGCW Happy New Year Contest");
    w->Text1->setPlainText("правила AGCW");
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    EXPECT_EQ(rules("agcw"), QStringList{"правила AGCW"});

    w->Text1->setPlainText("ещё AGCW");
    w->mnukalendar->trigger();
    w->tvwDb_NodeClick(66);  // Ukrainian DX Contest
    EXPECT_EQ(rules("agcw"), QStringList{"ещё AGCW"});
    EXPECT_EQ(w->Text1->toPlainText(), "Ukrainian DX Contest");

    w->Text1->setPlainText("правила UKR");
    for (QAction* a : contest->menus().contests)
        if (a->objectName() == QLatin1String("mnuaa"))
            a->trigger();
    contest->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(contest));
    contest->menus().mnupol->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(rules("ukr"), QStringList{"правила UKR"});
    EXPECT_EQ(w->currentKey(), "aa");
    EXPECT_EQ(w->currentMode(), "SSB");
    EXPECT_EQ(w->Text1->toPlainText(), "AA DX Contest");
    EXPECT_TRUE(dialogs.messages().empty());
}

// A rules edit that cannot be stored keeps the window as it is until the operator drops it.
TEST_F(FRMHELPTest, RulesEditThatCannotBeStoredIsKeptUntilDropped) {
    const ShortBusyTimeout shortWait;
    FRMHELP* w = open("sac");
    w->Text1->setPlainText("правила SAC");
    {
        HeldWriteLock otherProgram(dir(), kHelp);
        dialogs.answerNext(Answer::No);
        QTest::mouseClick(w->Option2, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(Then::Move, "locked"));
        EXPECT_EQ(w->currentMode(), "CW");
        EXPECT_TRUE(w->Option1->isChecked());
        EXPECT_EQ(w->Text1->toPlainText(), "правила SAC");

        dialogs.clear();
        dialogs.answerNext(Answer::No);
        QPointer<FRMHELP> alive(w);
        closeNow(w);
        ASSERT_TRUE(alive);
        ASSERT_NO_FATAL_FAILURE(expectEditsQuestion(Then::Close, "locked"));
    }
    closeNow(w);
    EXPECT_EQ(rules("sac"), QStringList{"правила SAC"});
}

// A window manager may place the window lower than the screen leaves room for: once framed,
// the window moves up so that its frame lies on the screen, bottom and title bar.
TEST_F(FRMHELPTest, PlacedWithItsBottomPastTheScreenItMovesOntoIt) {
    forms.setTag(FRMHELP::kContestWindow, "wpx");
    auto* w = new FRMHELP(ctx);
    const QRect area = w->screen()->availableGeometry();
    w->move(area.left(), area.bottom() - 100);
    w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->frameGeometry().bottom() <= area.bottom(); }));
    const QRect frame = w->frameGeometry();
    EXPECT_GE(frame.top(), area.top()) << testing::PrintToString(frame);
    EXPECT_LE(frame.bottom(), area.bottom()) << testing::PrintToString(frame);
    EXPECT_EQ(w->size(), w->sizeHint()) << "it keeps its size";
    closeNow(w);
}

TEST_F(FRMHELPTest, FitsTheSmallScreenWithAndWithoutTheCalendar) {
    using screenfit::as;
    screenfit::expectAllFit(
        {{"FRMHELP", [&] { return open("hi hi"); },
          [](QWidget* w) {
              FRMHELP* f = as<FRMHELP>(w);
              return screenfit::controls(f->Text1, f->txtrez, f->DBCombo1, f->Option1);
          },
          [](QWidget* w) { return screenfit::controls(as<FRMHELP>(w)->kalendar); }}});
}

}  // namespace
