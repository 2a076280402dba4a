// A store that waits for a file another program holds: the operator's keys and clicks meanwhile
// are held and arrive in order after the wait, what other events ask for comes after it too,
// and a wait the operator gives up lets the held input go without a message.
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "FileWaiting.h"
#include "ProgramFolder.h"
#include "WindowTesting.h"
#include "db/Database.h"
#include "db/FileWait.h"
#include "db/RowTableModel.h"
#include "ui/FileWaitDialog.h"
#include "ui/Form.h"
#include "ui/GridView.h"

namespace {

const QString kLog = QStringLiteral("dbiaru.mdb");
// Generous: the machine may be loaded.
constexpr int kDeadlineMs = 60000;

// A window of the program: a box whose Enter stores what it holds, a button that marks the box,
// and a grid of the log.
class EntryWindow : public Form {
public:
    EntryWindow(AppContext& ctx, std::function<void(const QString&)> store) : Form(ctx) {
        auto* layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        mark = new QPushButton(QStringLiteral("!"), this);
        mark->setFocusPolicy(Qt::NoFocus);  // a click leaves the focus in the box
        other = new QLineEdit(this);
        grid = new GridView(this);
        layout->addWidget(box);
        layout->addWidget(mark);
        layout->addWidget(other);
        layout->addWidget(grid);
        connect(box, &QLineEdit::returnPressed, this, [this, store] {
            store(box->text());
            box->clear();
        });
        connect(mark, &QPushButton::clicked, this, [this] { box->insert(QStringLiteral("!")); });
    }
    void Form_Activate() override { activations.push_back(db::fileWaitUnderWay()); }

    QLineEdit* box;
    QPushButton* mark;
    QLineEdit* other;
    GridView* grid;
    std::vector<bool> activations;  // each: whether it ran inside a wait
};

// Runs `handler` for each press of `key` in `watched`, in place of the key.
class KeyHandler : public QObject {
public:
    KeyHandler(QObject* watched, Qt::Key key, std::function<void()> handler)
        : QObject(watched), m_key(key), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != m_key)
            return false;
        m_handler();
        return true;
    }

private:
    Qt::Key m_key;
    std::function<void()> m_handler;
};

class FileWaitTest : public ProgramFolderTest {
protected:
    FileWaitTest() {
        wait.install();
        exec(kLog, "INSERT INTO TBLLOG1 (ccall, QTH) VALUES ('DL1ABC', 'BONN'), ('UA1A', 'OMSK')");
    }

    // The program's store: waits while another program holds the log.
    bool store(const QString& call) {
        QSqlQuery q(database(kLog));
        q.prepare(QStringLiteral("INSERT INTO TBLLOG1 (ccall) VALUES (?)"));
        q.addBindValue(call);
        const bool ok = q.exec();
        m_storeError = q.lastError().text();
        return ok;
    }
    QStringList calls() { return column(kLog, "SELECT ccall FROM TBLLOG1 ORDER BY id"); }
    // Read on a connection of its own: the program's waits inside a statement.
    QStringList places() {
        QString error;
        QSqlQuery q(db::open(dir(), kLog, &error, QStringLiteral("reader")));
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT QTH FROM TBLLOG1 WHERE ccall <> 'WAITED' ORDER BY id")))
            << error.toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    EntryWindow* openWindow() {
        auto* w = new EntryWindow(ctx, [this](const QString& call) { store(call); });
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->box->setFocus();
        m_windows.emplace_back(w);
        return w;
    }

    // Inside the wait of the next store, once the dialog shows: runs `during`, then waits until
    // `settled` holds (events are handled between) and lets the file go.
    void duringTheWait(
        HeldWriteLock& other, std::function<void()> during,
        std::function<bool()> settled = [] { return true; }) {
        auto deadline = std::make_shared<QDeadlineTimer>(kDeadlineMs);
        auto done = std::make_shared<bool>(false);
        whileWaiting([&other, during, settled, deadline, done] {
            if (deadline->hasExpired()) {
                ADD_FAILURE() << "the wait was not shown or did not settle";
                other.release();
                return true;
            }
            if (!waitDialog() || !db::fileWaitUnderWay())
                return false;
            if (!*done) {
                *done = true;
                during();
            }
            if (!settled())
                return false;
            other.release();
            return true;
        });
    }

    FileWaitDialog wait;
    std::vector<QPointer<QWidget>> m_windows;
    QPointer<EntryWindow> second;
    QString m_storeError;

    ~FileWaitTest() override {
        for (auto& w : m_windows)
            delete w.data();
    }
};

// Keys typed before the wait showed, keys and a click during it, and a key between the wait's end
// and the hand-over reach the box after the wait in the order they were typed; a window the
// operator closed meanwhile closes then.
TEST_F(FileWaitTest, HeldInputArrivesInOrderAfterTheWait) {
    QPointer<EntryWindow> closed = openWindow();
    EntryWindow* w = openWindow();
    HeldWriteLock otherProgram(dir(), kLog);
    postKeys(w, "ab");
    QString duringWait;
    bool closedDuringWait = false;
    duringTheWait(otherProgram, [&] {
        sendKeys(w, "c");
        QTest::mouseClick(w->mark, Qt::LeftButton);
        sendKeys(w, "d");
        duringWait = w->box->text();
        QCloseEvent close;
        QCoreApplication::sendEvent(closed->windowHandle(), &close);
        closedDuringWait = !closed->isVisible();
    });
    ASSERT_TRUE(store("WAITED"));
    EXPECT_EQ(duringWait, "");
    EXPECT_FALSE(closedDuringWait);
    sendKeys(w, "e");
    EXPECT_EQ(w->box->text(), "");
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_EQ(w->box->text(), "abc!de");
    deleteClosed();
    EXPECT_TRUE(closed.isNull());
    // Nothing is held any more.
    sendKeys(w, "f");
    EXPECT_EQ(w->box->text(), "abc!def");
}

// A held Enter whose store waits again: the rest of the held keys stay ahead of the keys typed
// during the second wait, and nothing is handed on twice.
TEST_F(FileWaitTest, HeldEnterThatWaitsAgainKeepsTheRestInOrder) {
    EntryWindow* w = openWindow();
    auto otherProgram = std::make_unique<HeldWriteLock>(dir(), kLog);
    duringTheWait(*otherProgram, [&] { sendKeys(w, "a\rb"); });
    ASSERT_TRUE(store("FIRST"));

    auto again = std::make_unique<HeldWriteLock>(dir(), kLog);
    duringTheWait(*again, [&] { sendKeys(w, "c"); });
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_EQ(calls(), (QStringList{"DL1ABC", "UA1A", "FIRST", "a"}));
    EXPECT_EQ(w->box->text(), "bc");
}

// A held key whose handler runs an event loop of its own (as a CW memory key does while it is
// keyed): the keys that arrive meanwhile, posted or from the window system, come after the keys
// held before them, however the loop is run.
TEST_F(FileWaitTest, KeysArrivingWhileAHeldKeyRunsAnEventLoopComeAfterTheHeldKeys) {
    const struct {
        const char* name;
        std::function<void()> runLoop;
    } cases[] = {
        {"events processed", [] { QCoreApplication::processEvents(); }},
        {"an event loop",
         [] {
             QEventLoop loop;
             QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
             loop.exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWindow* w = openWindow();
        int loops = 0;
        new KeyHandler(w->box, Qt::Key_F2, [&] {
            ++loops;
            postKeys(w, "xy");
            QMetaObject::invokeMethod(
                w, [w] { QTest::keyClick(w->box, Qt::Key_Z); }, Qt::QueuedConnection);
            c.runLoop();
        });
        HeldWriteLock otherProgram(dir(), kLog);
        duringTheWait(otherProgram, [&] {
            sendKeys(w, "a");
            sendKey(w, Qt::Key_F2);
            sendKeys(w, "bc");
        });
        ASSERT_TRUE(store("WAITED"));
        ASSERT_TRUE(waitDialogCloses());
        EXPECT_EQ(loops, 1);
        EXPECT_EQ(w->box->text(), "abcxyz");
        // Nothing is held any more.
        sendKeys(w, "d");
        EXPECT_EQ(w->box->text(), "abcxyzd");
        closeOpenForms();
    }
}

// A held key that puts up a box or a menu of its own, which waits for the operator: the keys for
// it reach it while it is up, and the keys held after the one that put it up come once it is gone.
TEST_F(FileWaitTest, BoxOrMenuPutUpByAHeldKeyTakesTheOperatorsKeys) {
    const struct {
        const char* name;
        // Puts it up, has the operator answer it and returns the answer.
        std::function<QString(EntryWindow*)> ask;
        QString typed;
    } cases[] = {
        {"a box",
         [](EntryWindow* w) {
             QDialog box(w);
             auto* answer = new QLineEdit(&box);
             QObject::connect(answer, &QLineEdit::returnPressed, &box, &QDialog::accept);
             QTimer::singleShot(kDeadlineMs, &box, &QDialog::reject);
             QMetaObject::invokeMethod(
                 answer,
                 [answer] {
                     QTest::keyClicks(answer, "q");
                     QTest::keyClick(answer, Qt::Key_Return);
                 },
                 Qt::QueuedConnection);
             box.exec();
             return answer->text();
         },
         "aqb"},
        {"a menu",
         [](EntryWindow* w) {
             QMenu menu(w);
             menu.addAction(QStringLiteral("one"));
             menu.addAction(QStringLiteral("two"));
             QTimer::singleShot(kDeadlineMs, &menu, &QMenu::hide);
             QMetaObject::invokeMethod(
                 &menu,
                 [&menu] {
                     QTest::keyClick(&menu, Qt::Key_Down);
                     QTest::keyClick(&menu, Qt::Key_Return);
                 },
                 Qt::QueuedConnection);
             QAction* chosen = menu.exec(w->mapToGlobal(QPoint(10, 10)));
             return chosen ? chosen->text() : QString();
         },
         "aoneb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWindow* w = openWindow();
        new KeyHandler(w->box, Qt::Key_F2, [&] { w->box->insert(c.ask(w)); });
        HeldWriteLock otherProgram(dir(), kLog);
        duringTheWait(otherProgram, [&] {
            sendKeys(w, "a");
            sendKey(w, Qt::Key_F2);
            sendKeys(w, "b");
        });
        ASSERT_TRUE(store("WAITED"));
        ASSERT_TRUE(waitDialogCloses());
        EXPECT_EQ(w->box->text(), c.typed);
        closeOpenForms();
    }
}

// Something handled inside the wait runs an event loop in which the look for the wait's end
// comes: the held keys are still handed on once the wait is over.
TEST_F(FileWaitTest, HeldInputIsHandedOnWhenAnEventLoopRanInsideTheWait) {
    EntryWindow* w = openWindow();
    HeldWriteLock otherProgram(dir(), kLog);
    duringTheWait(otherProgram, [&] {
        sendKeys(w, "ab");
        // Its timers run: the look for the wait's end, started before, comes first.
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    });
    ASSERT_TRUE(store("WAITED"));
    EXPECT_EQ(w->box->text(), "");
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_EQ(w->box->text(), "ab");
    sendKeys(w, "c");
    EXPECT_EQ(w->box->text(), "abc");
}

// Cancel gives the store up: it fails, no message says so, and the keys typed meanwhile are let
// go; keys typed afterwards arrive as usual.
TEST_F(FileWaitTest, CancelledWaitLetsTheHeldInputGo) {
    EntryWindow* w = openWindow();
    w->box->setText("UA3ABC");
    HeldWriteLock otherProgram(dir(), kLog);
    whileWaiting([&] {
        QDialog* d = waitDialog();
        if (!d)
            return false;
        sendKeys(w, "xy\r");
        QTest::mouseClick(d->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(store("CANCELLED"));
    ctx.dialogs.message(w, kLog + ": " + db::waitCancelledText(), "Ошибка !!!");
    ASSERT_TRUE(waitDialogCloses());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(w->box->text(), "UA3ABC");
    EXPECT_EQ(calls(), (QStringList{"DL1ABC", "UA1A"}));
    sendKeys(w, "z");
    EXPECT_EQ(w->box->text(), "UA3ABCz");
}

// What the events handled during a wait ask for runs after it: nothing inside the wait runs a
// statement on the waiting connection or opens a box that could take no keys there.
TEST_F(FileWaitTest, WorkAskedDuringAWaitRunsAfterIt) {
    using Buttons = Dialogs::Buttons;
    struct Case {
        const char* name;
        // Set up before the wait, asked during it, settled once events have been handled.
        std::function<void(EntryWindow*)> setUp;
        std::function<void(EntryWindow*)> during;
        std::function<bool(EntryWindow*)> settled;
        // What shows of it, before the wait, inside it and after it.
        std::function<QString(EntryWindow*)> shown;
        QString before, after;
    };
    auto recorded = [this](EntryWindow*) {
        QStringList out;
        for (const auto& m : dialogs.messages())
            out << m.title + ": " + m.text + (m.buttons == Buttons::Ok ? "" : " (question)");
        return out.join('\n');
    };
    auto withEdit = [this](EntryWindow* w) {
        auto* rows = new db::RowTableModel(database(kLog), "TBLLOG1", {"ccall", "QTH"}, w);
        ASSERT_TRUE(rows->setQuery("ORDER BY id"));
        w->grid->setRowModel(rows);
        w->grid->setStoreOnFocusOut(true);
        w->grid->setCurrentIndex(rows->index(0, 1));
        w->grid->setFocus();
        ASSERT_TRUE(rows->setData(rows->index(0, 1), "BERLIN", Qt::EditRole));
    };
    auto storedPlaces = [this](EntryWindow* w) {
        const QString error = w->grid->rowModel()->lastError();
        return places().join(',') + (error.isEmpty() ? "" : " " + error);
    };
    auto always = [](EntryWindow*) { return true; };
    QString laterRan;
    int rounds = 0;
    const Case cases[] = {
        // Settled once the wait has handled the events of a few more rounds.
        {"work a handler left for later",
         [&](EntryWindow*) {
             laterRan.clear();
             rounds = 0;
         },
         [&](EntryWindow* w) {
             db::later(w, [&] { laterRan = db::fileWaitUnderWay() ? "inside" : "after"; });
         },
         [&](EntryWindow*) { return ++rounds > 3; }, [&](EntryWindow*) { return laterRan; }, "",
         "after"},
        {"a message", [](EntryWindow*) {},
         [this](EntryWindow* w) { ctx.dialogs.message(w, "Готово", "Журнал"); }, always, recorded,
         "", "Журнал: Готово"},
        {"a question", [](EntryWindow*) {},
         [this](EntryWindow* w) {
             EXPECT_EQ(ctx.dialogs.message(w, "Удалить?", "Журнал", Buttons::YesNo),
                       Dialogs::Answer::No);
         },
         always, recorded, "", "Журнал: Удалить?" + Dialogs::answeredInWait(true)},
        {"another window activated",
         [this](EntryWindow* w) {
             second = openWindow();
             second->activations.clear();
             w->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(w));
         },
         [this](EntryWindow*) { second->activateWindow(); },
         [this](EntryWindow*) { return QApplication::activeWindow() == second; },
         [this](EntryWindow*) {
             QString out;
             for (bool inside : second->activations)
                 out += inside ? "inside " : "after ";
             return out;
         },
         "", "after "},
        {"the grid hidden", withEdit, [](EntryWindow* w) { w->grid->hide(); }, always, storedPlaces,
         "BONN,OMSK", "BERLIN,OMSK"},
        {"the grid's row left", withEdit,
         [](EntryWindow* w) { w->grid->setCurrentIndex(w->grid->model()->index(1, 1)); }, always,
         storedPlaces, "BONN,OMSK", "BERLIN,OMSK"},
        {"the focus gone from the grid", withEdit, [](EntryWindow* w) { w->other->setFocus(); },
         always, storedPlaces, "BONN,OMSK", "BERLIN,OMSK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        exec(kLog, "DELETE FROM TBLLOG1 WHERE ccall = 'WAITED'");
        exec(kLog, "UPDATE TBLLOG1 SET QTH = CASE ccall WHEN 'DL1ABC' THEN 'BONN' ELSE 'OMSK' END");
        EntryWindow* w = openWindow();
        c.setUp(w);
        ASSERT_EQ(c.shown(w), c.before);
        HeldWriteLock otherProgram(dir(), kLog);
        QString inside;
        duringTheWait(
            otherProgram, [&] { c.during(w); },
            [&] {
                if (!c.settled(w))
                    return false;
                inside = c.shown(w);
                return true;
            });
        ASSERT_TRUE(store("WAITED")) << m_storeError.toStdString();
        EXPECT_EQ(inside, c.before);
        ASSERT_TRUE(waitDialogCloses());
        EXPECT_EQ(c.shown(w), c.after);
        closeOpenForms();
    }
}

}  // namespace
