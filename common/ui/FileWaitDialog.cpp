#include "ui/FileWaitDialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// How often the end of a wait is looked at again while the held input cannot be handed on yet: a
// message box put up right after the wait blocks the windows it is for, or an event loop run
// inside the wait or by a handed-on key fired the look.
constexpr int kLookAgainMs = 50;

enum class Input {
    None,
    Held,     // acts: kept and handed on after the wait
    Dropped,  // only moves: nothing to keep
};

// What the operator does with keys and the mouse, and what the window system asks of a window.
// ShortcutOverride only asks the focused box whether it takes a key itself; the key, or the
// shortcut it then fires, is held.
Input inputOf(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::Close:
            return Input::Held;
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return Input::Dropped;
        default:
            return Input::None;
    }
}

bool within(const QWidget* top, QObject* object) {
    if (!top)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget == top || top->isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(object))
        return window == top->windowHandle();
    return false;
}

}  // namespace

FileWaitDialog::FileWaitDialog() {
    m_over.setSingleShot(true);
    m_over.setInterval(0);
    connect(&m_over, &QTimer::timeout, this, &FileWaitDialog::over);
}

FileWaitDialog::~FileWaitDialog() {
    *m_heldLetGo = true;
    // Nothing kept waits for another FileWait: what the events asked for runs now.
    if (!db::fileWaitUnderWay())
        db::runAfterFileWait();
    watchInput(false);
    if (m_installed)
        db::setFileWait(nullptr);
}

void FileWaitDialog::install() {
    db::setFileWait(this);
    m_installed = true;
}

QString FileWaitDialog::text(const QStringList& files) {
    QStringList names;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        if (!names.contains(name))
            names << name;
    }
    return QStringLiteral(
               "Файл %1 занят другой программой.\n"
               "Запись будет сделана, как только он освободится.")
        .arg(names.join(QStringLiteral(", ")));
}

void FileWaitDialog::build() {
    m_dialog = std::make_unique<QDialog>();
    m_dialog->setObjectName(QStringLiteral("FileWaitDialog"));
    m_dialog->setWindowTitle(QStringLiteral("Ожидание"));
    // Not modal: the window system would drop the keys for the blocked windows before they could
    // be held. The input filter keeps the other windows still instead.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    m_dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_label = new QLabel(m_dialog.get());
    m_label->setObjectName(QStringLiteral("lblWait"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), m_dialog.get());
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &FileWaitDialog::cancel);
    // Escape and the close box give the wait up too.
    connect(m_dialog.get(), &QDialog::rejected, this, &FileWaitDialog::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(m_dialog.get());
    layout->addWidget(m_label);
    layout->addLayout(buttons);
}

void FileWaitDialog::cancel() {
    m_cancelled = true;
    // The operator gave the store up: what they typed meanwhile is not for the entry line that
    // stays as it was.
    *m_heldLetGo = true;
    m_heldLetGo = std::make_shared<bool>(false);
    m_over.start(0);
}

bool FileWaitDialog::keepWaiting(const QStringList& files) {
    if (m_cancelled)
        return false;
    if (!m_dialog)
        build();
    const QString shown = text(files);
    if (m_label->text() != shown)
        m_label->setText(shown);
    if (!m_dialog->isVisible()) {
        m_returnTo = QApplication::activeWindow();
        m_modalAtStart = QApplication::activeModalWidget();
        m_popupAtStart = QApplication::activePopupWidget();
        // Kept above the window the operator works in, which keeps the focus.
        m_dialog->winId();
        m_dialog->windowHandle()->setTransientParent(m_returnTo ? m_returnTo->windowHandle()
                                                                : nullptr);
        m_dialog->show();
        m_dialog->raise();
    }
    m_over.start(0);
    // Timers and serial-port notifiers stay off: their handlers read the databases. Posted
    // events (painting, the dialog's own) run, and the filter holds the input for other windows.
    watchInput(true);
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
    return !m_cancelled;
}

void FileWaitDialog::over() {
    // Fired from an event loop that something handled inside the wait runs: the wait goes on, and
    // so must the look for its end.
    if (db::fileWaitUnderWay()) {
        m_over.start(kLookAgainMs);
        return;
    }
    m_cancelled = false;
    if (m_dialog && m_dialog->isVisible()) {
        const bool wasActive = m_dialog->isActiveWindow();
        m_dialog->hide();
        // The operator goes on where the wait began, unless a message about it is up.
        if (wasActive && m_returnTo && !QApplication::activeModalWidget())
            m_returnTo->activateWindow();
    }
    if (QWidget* box = QApplication::activeModalWidget(); box && box != m_modalAtStart) {
        m_over.start(kLookAgainMs);
        return;
    }
    // Fired from an event loop that a piece of the hand-on runs: the hand-on goes on once that
    // piece ends; look again then, whoever started it.
    if (db::runningAfterFileWait()) {
        m_over.start(kLookAgainMs);
        return;
    }
    db::runAfterFileWait();
    if (!db::fileWaitWorkKept())
        watchInput(false);
}

void FileWaitDialog::watchInput(bool on) {
    if (on == m_watching)
        return;
    m_watching = on;
    if (!on) {
        qApp->removeEventFilter(this);
        disconnect(m_loopWatch);
        disconnect(m_blockWatch);
        return;
    }
    qApp->installEventFilter(this);
    // Every event loop begins with one of the two, before it delivers anything.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        const auto loopRuns = [this] {
            if (db::runningAfterFileWait())
                *m_loopInHandOn = true;
        };
        m_loopWatch = connect(dispatcher, &QAbstractEventDispatcher::awake, this, loopRuns);
        m_blockWatch = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, loopRuns);
    }
}

bool FileWaitDialog::inDialog(QObject* object) const {
    return within(m_dialog.get(), object);
}

bool FileWaitDialog::inBoxSinceWait(QObject* object) const {
    // A menu put up since takes every key and click while it is up, whatever window they reach.
    if (QWidget* popup = QApplication::activePopupWidget(); popup && popup != m_popupAtStart)
        return true;
    QWidget* box = QApplication::activeModalWidget();
    return box && box != m_modalAtStart && within(box, object);
}

bool FileWaitDialog::sentByHandOn() const {
    // What a handed-on event sends in turn (a shortcut, a click routed to a button, a close)
    // arrives at once; input that comes from an event loop that its handler runs is new.
    return db::runningAfterFileWait() && !*m_loopInHandOn;
}

void FileWaitDialog::hold(QObject* receiver, const QEvent* event) {
    if (auto* widget = qobject_cast<QWidget*>(receiver); widget && event->type() == QEvent::Close) {
        // The close event alone closes nothing: the close does, asking the window again.
        db::keepAfterFileWait(
            [widget = QPointer<QWidget>(widget), letGo = m_heldLetGo, loop = m_loopInHandOn] {
                *loop = false;
                if (!*letGo && widget)
                    widget->close();
            });
        return;
    }
    std::shared_ptr<QEvent> copy(event->clone());
    db::keepAfterFileWait(
        [to = QPointer<QObject>(receiver), copy, letGo = m_heldLetGo, loop = m_loopInHandOn] {
            *loop = false;
            if (*letGo || !to)
                return;
            // A window of the program routes a key to the box that has the focus now.
            copy->setAccepted(true);
            QCoreApplication::sendEvent(to, copy.get());
        });
}

bool FileWaitDialog::eventFilter(QObject* watched, QEvent* event) {
    const Input input = inputOf(event->type());
    if (input == Input::None || inDialog(watched))
        return QObject::eventFilter(watched, event);
    if (!db::fileWaitUnderWay()) {
        // After the wait, input joins the end of what was held until all of that has been handed
        // on, input that a handed-on key's own event loop delivers included. What the held input
        // itself sends, and a message box or menu put up since, take theirs as usual.
        const bool handingOn = db::fileWaitWorkKept() || db::runningAfterFileWait();
        if (input == Input::Dropped || !handingOn || sentByHandOn() || inBoxSinceWait(watched))
            return QObject::eventFilter(watched, event);
    }
    if (input == Input::Held)
        hold(watched, event);
    // Taken: nothing falls back on it (a context menu for a right click, a hide for a close).
    if (event->type() == QEvent::Close)
        event->ignore();
    else
        event->accept();
    return true;
}
