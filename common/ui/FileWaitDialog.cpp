#include "ui/FileWaitDialog.h"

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

// A message box put up right after the wait blocks the windows the held input is for: the input
// waits until it is closed, looked at this often.
constexpr int kBoxLookMs = 50;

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
    m_cancelled = false;
    if (m_dialog && m_dialog->isVisible()) {
        const bool wasActive = m_dialog->isActiveWindow();
        m_dialog->hide();
        // The operator goes on where the wait began, unless a message about it is up.
        if (wasActive && m_returnTo && !QApplication::activeModalWidget())
            m_returnTo->activateWindow();
    }
    if (QWidget* box = QApplication::activeModalWidget(); box && box != m_modalAtStart) {
        m_over.start(kBoxLookMs);
        return;
    }
    db::runAfterFileWait();
    if (!db::fileWaitWorkKept() && !db::runningAfterFileWait())
        watchInput(false);
}

void FileWaitDialog::watchInput(bool on) {
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FileWaitDialog::inDialog(QObject* object) const {
    return within(m_dialog.get(), object);
}

bool FileWaitDialog::inBoxSinceWait(QObject* object) const {
    QWidget* box = QApplication::activeModalWidget();
    return box && box != m_modalAtStart && within(box, object);
}

void FileWaitDialog::hold(QObject* receiver, const QEvent* event) {
    if (auto* widget = qobject_cast<QWidget*>(receiver); widget && event->type() == QEvent::Close) {
        // The close event alone closes nothing: the close does, asking the window again.
        db::keepAfterFileWait([widget = QPointer<QWidget>(widget), letGo = m_heldLetGo] {
            if (!*letGo && widget)
                widget->close();
        });
        return;
    }
    std::shared_ptr<QEvent> copy(event->clone());
    db::keepAfterFileWait([to = QPointer<QObject>(receiver), copy, letGo = m_heldLetGo] {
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
        // After the wait, input joins what was held until that has been handed on; what the
        // held input itself starts, and a message box put up since, take theirs as usual.
        if (input == Input::Dropped || !db::fileWaitWorkKept() || db::runningAfterFileWait() ||
            inBoxSinceWait(watched))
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
