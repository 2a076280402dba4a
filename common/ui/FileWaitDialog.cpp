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

// What the operator does with keys and the mouse, and what the window system asks of a window.
bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::InputMethod:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

FileWaitDialog::FileWaitDialog() {
    m_over.setSingleShot(true);
    m_over.setInterval(0);
    connect(&m_over, &QTimer::timeout, this, [this] {
        m_cancelled = false;
        if (!m_dialog || !m_dialog->isVisible())
            return;
        m_dialog->hide();
        // The operator goes on where the wait began, unless a message about it is up.
        if (m_returnTo && !QApplication::activeModalWidget())
            m_returnTo->activateWindow();
    });
}

FileWaitDialog::~FileWaitDialog() {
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
    // The store waits on the program's only thread: no other window may act meanwhile.
    m_dialog->setWindowModality(Qt::ApplicationModal);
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
    m_over.start();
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
        m_dialog->show();
        m_dialog->raise();
        m_dialog->activateWindow();
    }
    m_over.start();
    // Timers and serial-port notifiers stay off: their handlers read the databases. Posted
    // events (painting, the dialog's own) run, and the filter keeps input off other windows.
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers |
                                    QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(this);
    return !m_cancelled;
}

bool FileWaitDialog::inDialog(QObject* object) const {
    if (!m_dialog)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget == m_dialog.get() || m_dialog->isAncestorOf(widget);
    if (auto* window = qobject_cast<QWindow*>(object))
        return window == m_dialog->windowHandle();
    return false;
}

bool FileWaitDialog::eventFilter(QObject* watched, QEvent* event) {
    // Dropped, not kept for later: a key meant for the entry row would start another store.
    if (isInput(event->type()) && !inDialog(watched))
        return true;
    return QObject::eventFilter(watched, event);
}
