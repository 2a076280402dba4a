/*
 * Tests of the window framework. forms.show and forms.find keep one window of each kind until it
 * is closed and deleted. The Tag belongs to the kind and is read back by a reloaded window.
 * Form_Activate runs on a window's first show and when it comes from another of the program's
 * windows, and activatedAgain runs when it comes back from another program. A focus Qt hands over
 * is told apart from a chosen one. The scripted dialogs answer from their script, then from
 * defaults, and record every call. The logs are static, so they outlive each window and are reset
 * before each test.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <vector>

#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "ui/Form.h"
#include "ui/QtTranslations.h"

// What the framework did to the windows of one kind, over all their instances.
struct FormLog {
    int constructed = 0;
    int destroyed = 0;
    std::vector<QString> activations;  // the Tag seen by each Form_Activate
    // Counts the activatedAgain hook apart from Form_Activate, so a return from another program
    // can be told from a fresh activation.
    int activatedAgain = 0;
};

class LogForm : public Form {
    Q_OBJECT
public:
    explicit LogForm(AppContext& ctx) : Form(ctx) { ++log.constructed; }
    ~LogForm() override { ++log.destroyed; }
    void Form_Activate() override { log.activations.push_back(Tag()); }
    void activatedAgain() override { ++log.activatedAgain; }
    // Static so the counts survive the window: destroyed is read only after the instance is
    // deleted.
    static inline FormLog log;
};

class OtherLogForm : public Form {
    Q_OBJECT
public:
    explicit OtherLogForm(AppContext& ctx) : Form(ctx) {}
    void Form_Activate() override { ++activations; }
    // Static like LogForm::log and reset in SetUp, because static state stays between tests in one
    // process.
    static inline int activations = 0;
};

class FormsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        // Static logs keep the previous test's counts unless they are cleared here.
        LogForm::log = {};
        OtherLogForm::activations = 0;
    }
    void TearDown() override {
        // qobject_cast gives null for a top-level widget that is not a Form, and deleting null
        // does nothing, so only Forms are removed.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete qobject_cast<Form*>(w);
    }
    // A reference to the static log, so the tests read it as log.constructed and so on.
    const FormLog& log = LogForm::log;
};

TEST_F(FormsTest, OneInstancePerKindUntilClosed) {
    LogForm* first = forms.show<LogForm>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // A second show hands back the existing instance: constructed stays at 1.
    EXPECT_EQ(forms.show<LogForm>(), first);
    EXPECT_EQ(forms.find<LogForm>(), first);
    EXPECT_EQ(log.constructed, 1);
    EXPECT_EQ(forms.find<OtherLogForm>(), nullptr);

    QPointer<LogForm> closed = first;
    first->close();
    // The test expects the instance gone only after deleteClosed, not on close alone.
    deleteClosed();
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(log.destroyed, 1);
    EXPECT_EQ(forms.find<LogForm>(), nullptr);

    LogForm* second = forms.show<LogForm>();
    EXPECT_EQ(log.constructed, 2);
    EXPECT_EQ(forms.find<LogForm>(), second);
    // One activation per constructed instance, so 2 after the reload.
    EXPECT_EQ(log.activations.size(), 2u);  // a reloaded window activates afresh
}

TEST_F(FormsTest, TagIsHandedOverThroughForms) {
    // The kind's key is the class name from the meta-object, the same key forms.tag reads later.
    forms.setTag(LogForm::staticMetaObject.className(), "UA1A");
    LogForm* form = forms.show<LogForm>();
    ASSERT_EQ(log.activations, std::vector<QString>{"UA1A"});
    EXPECT_EQ(form->Tag(), "UA1A");

    // Setting the Tag on the window writes through to the per-kind Tag kept by forms.
    form->setTag("RA3X");
    EXPECT_EQ(forms.tag(LogForm::staticMetaObject.className()), "RA3X");
    // The Tag belongs to the kind: a reloaded window still reads it.
    form->close();
    deleteClosed();
    EXPECT_EQ(forms.show<LogForm>()->Tag(), "RA3X");
}

TEST_F(FormsTest, ActivateRunsOnFirstShowAndWhenComingFromAnotherWindowOnly) {
    LogForm* form = forms.show<LogForm>();
    EXPECT_EQ(log.activations.size(), 1u);

    OtherLogForm* other = forms.show<OtherLogForm>();
    EXPECT_EQ(OtherLogForm::activations, 1);
    // The window is already the active one, so a second report changes nothing and the count stays
    // 1.
    forms.activated(other);  // the platform reports it active as well
    EXPECT_EQ(OtherLogForm::activations, 1);

    forms.setTag(LogForm::staticMetaObject.className(), "back");
    // Coming from OtherLogForm counts as a switch. The entries are "" from the first show, with no
    // Tag set, then "back".
    forms.activated(form);
    EXPECT_EQ(log.activations, (std::vector<QString>{"", "back"}));

    // Its own message box closing gives the focus back to it: no second activation.
    forms.activated(form);
    form->hide();
    form->show();
    EXPECT_EQ(log.activations.size(), 2u);
}

// The same through the platform's focus changes, as the running program gets them.
TEST_F(FormsTest, FocusChangesActivateOnlyWhenComingFromAnotherWindow) {
    auto activate = [](QWidget* w) {
        w->activateWindow();
        // Lets the platform deliver the activation and focus events before the counts are checked.
        QCoreApplication::processEvents();
    };
    LogForm* form = forms.show<LogForm>();
    activate(form);
    ASSERT_EQ(log.activations.size(), 1u);

    // A dialog owned by the form: going back to the form from it is not a move from another
    // window, so the count stays 1.
    auto* box = new QDialog(form);  // a message box of its own
    box->show();
    activate(box);
    ASSERT_EQ(QApplication::activeWindow(), box);
    delete box;
    activate(form);
    EXPECT_EQ(log.activations.size(), 1u);

    OtherLogForm* other = forms.show<OtherLogForm>();
    activate(other);
    activate(form);
    EXPECT_EQ(log.activations.size(), 2u);
    EXPECT_EQ(OtherLogForm::activations, 1);
}

// Back from another program, the window reads what it shows again, without its activation.
TEST_F(FormsTest, ComingBackFromAnotherProgramRunsTheActiveAgainHookOnly) {
    LogForm* form = forms.show<LogForm>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Only the activatedAgain hook runs. Form_Activate stays at the one call from the first show.
    comeBackFrom(form);
    EXPECT_EQ(log.activations.size(), 1u);
    EXPECT_EQ(log.activatedAgain, 1);
}

// A box inside a frame, then a box that takes a focus as a choice (as a band button does), then
// the box a window names for the focus of a frame that hides.
class HandOverForm : public Form {
    Q_OBJECT
public:
    // inFrame sits inside frame, so hiding the frame takes the focus away from inFrame. The moves
    // keep chooser and call apart, so a click on chooser lands on it.
    explicit HandOverForm(AppContext& ctx) : Form(ctx) {
        frame = new QWidget(this);
        inFrame = new QLineEdit(frame);
        chooser = new QLineEdit(this);
        chooser->move(0, 40);
        call = new QLineEdit(this);
        call->move(0, 80);
        // The filter on chooser lets eventFilter see each FocusIn it gets.
        chooser->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // One entry per FocusIn: true when the focus was a choice, false when handedOver says Qt
        // moved it there.
        if (watched == chooser && event->type() == QEvent::FocusIn)
            chosen.push_back(!handedOver(chooser, static_cast<QFocusEvent*>(event)));
        // Passes every event on, so Form's own filtering still runs.
        return Form::eventFilter(watched, event);
    }
    QWidget* focusAfterHiding() override { return afterHiding; }

    QWidget* frame;
    QLineEdit* inFrame;
    QLineEdit* chooser;
    QLineEdit* call;
    QWidget* afterHiding = nullptr;
    std::vector<bool> chosen;
};

TEST_F(FormsTest, AFocusQtHandsOverIsNoChoice) {
    const struct {
        const char* how;
        std::function<void(HandOverForm*)> leave;
        bool chosen;
    } cases[] = {
        {"Tab", [](HandOverForm*) { press(Qt::Key_Tab); }, true},
        {"click", [](HandOverForm* f) { QTest::mouseClick(f->chooser, Qt::LeftButton); }, true},
        {"the window's own move", [](HandOverForm* f) { f->chooser->setFocus(); }, true},
        {"the frame hides", [](HandOverForm* f) { f->frame->hide(); }, false},
        {"the box hides", [](HandOverForm* f) { f->inFrame->hide(); }, false},
        {"the box is disabled", [](HandOverForm* f) { f->inFrame->setEnabled(false); }, false},
        {"the window comes back",
         [](HandOverForm* f) { f->chooser->setFocus(Qt::ActiveWindowFocusReason); }, false},
        {"a popup closes", [](HandOverForm* f) { f->chooser->setFocus(Qt::PopupFocusReason); },
         false},
    };
    // Each case takes a fresh window with the focus in inFrame, then leaves inFrame one way and
    // expects exactly one entry in chosen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HandOverForm* f = forms.show<HandOverForm>();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->inFrame->setFocus();
        ASSERT_EQ(focused(), f->inFrame);
        c.leave(f);
        EXPECT_EQ(focused(), f->chooser);
        EXPECT_EQ(f->chosen, std::vector<bool>{c.chosen});
        closeNow(f);
    }

    // A window that names a box for it gives the focus there, past the chooser.
    HandOverForm* f = forms.show<HandOverForm>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // With a box named, hiding the frame puts the focus on call, skips chooser, and chooser
    // records nothing.
    f->afterHiding = f->call;
    f->inFrame->setFocus();
    f->frame->hide();
    EXPECT_EQ(focused(), f->call);
    EXPECT_TRUE(f->chosen.empty());
    // The operator's Tab still goes along the chain.
    f->frame->show();
    f->inFrame->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), f->chooser);
    EXPECT_EQ(f->chosen, std::vector<bool>{true});
}

// ---------------------------------------------------------------- scripted dialogs

TEST(ScriptedDialogs, AnswersFromTheScriptThenTheDefaultsAndRecordsEveryCall) {
    using Answer = Dialogs::Answer;
    using Buttons = Dialogs::Buttons;
    using Kind = ScriptedDialogs::Kind;
    // Answers and texts are queued apart and used up in the order they were queued.
    ScriptedDialogs dialogs;
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::Cancel);
    dialogs.textNext("UA1A");
    dialogs.textNext("/tmp/log.adi");

    // Asked through the Dialogs base, as the program's windows ask.
    Dialogs& asked = dialogs;  // windows ask through the interface and its defaults
    EXPECT_EQ(asked.message(nullptr, "Delete?", "Log", Buttons::YesNo), Answer::No);
    EXPECT_EQ(asked.message(nullptr, "Print?", "Log", Buttons::OkCancel), Answer::Cancel);
    // input takes its text from the text queue, not from the answer queue.
    EXPECT_EQ(asked.input(nullptr, "Call", "Find", "R"), "UA1A");
    EXPECT_EQ(asked.openFile(nullptr, "Open", "/home"), "/tmp/log.adi");
    // Script used up: the first button, an empty text (as Cancel gives).
    EXPECT_EQ(asked.message(nullptr, "Sure?", "Log", Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(asked.message(nullptr, "Done", "Log", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(asked.message(nullptr, "Go?", "Log", Buttons::OkCancel), Answer::Ok);
    EXPECT_EQ(asked.input(nullptr, "Call", "Find"), "");
    EXPECT_EQ(asked.saveFile(nullptr, "Save", "/home"), "");

    // Every call is recorded in order with its kind and text, the defaulted ones included.
    const std::vector<std::pair<Kind, QString>> want = {
        {Kind::Message, "Delete?"}, {Kind::Message, "Print?"}, {Kind::Input, "Call"},
        {Kind::OpenFile, "Open"},   {Kind::Message, "Sure?"},  {Kind::Message, "Done"},
        {Kind::Message, "Go?"},     {Kind::Input, "Call"},     {Kind::SaveFile, "Save"},
    };
    ASSERT_EQ(dialogs.calls().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(dialogs.calls()[i].kind, want[i].first) << i;
        EXPECT_EQ(dialogs.calls()[i].text, want[i].second) << i;
    }
    EXPECT_EQ(dialogs.calls()[0].title, "Log");
    EXPECT_EQ(dialogs.calls()[0].buttons, Buttons::YesNo);
    // For openFile the recorded title field holds the folder argument, "/home".
    EXPECT_EQ(dialogs.calls()[3].title, "/home");

    // messages() keeps only the Message calls: 5 of the 9 recorded.
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[4].text, "Go?");
    dialogs.clear();
    EXPECT_TRUE(dialogs.calls().empty());
}

#include "FormsTest.moc"

TEST(QtDialogs, StandardButtonsInRussianAndTitlesInFull) {
    // Loads Qt's translations so the standard buttons show Russian text. The '&' of the mnemonic
    // is removed before comparing.
    ASSERT_TRUE(installQtTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Да");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Отмена");

    box.setWindowTitle("Ошибка открытия порта COM1: устройство занято другой программой");
    box.setText("!");
    // fitTitle must widen the box past the long title's advance in the box's own font, which the
    // width check then compares against.
    fitTitle(box);
    box.show();
    EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(box.windowTitle()));
}
