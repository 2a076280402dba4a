/*
 * Helps tests of the file wait dialog. It finds the dialog among the top-level widgets, waits
 * until the dialog and the work it keeps are gone, runs a step again and again from queued events,
 * and hands synthetic key events to a window's native window handle.
 */
#include "FileWaiting.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "db/FileWait.h"

QDialog* waitDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FileWaitDialog") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

bool waitDialogCloses() {
    // Waits up to 60 seconds, and both conditions must hold, so a dialog closed while
    // db::fileWaitWorkKept() is still true keeps the wait going.
    return QTest::qWaitFor([] { return !waitDialog() && !db::fileWaitWorkKept(); }, 60000);
}

void whileWaiting(const std::function<bool()>& step) {
    QMetaObject::invokeMethod(
        qApp,
        [step] {
            // Queues itself again after each false result, so the step runs once per pass of the
            // event loop until it returns true; the lambda holds its own copy of `step`.
            if (!step())
                whileWaiting(step);
        },
        Qt::QueuedConnection);
}

namespace {

std::vector<std::unique_ptr<QKeyEvent>> keysOf(const QString& text) {
    std::vector<std::unique_ptr<QKeyEvent>> keys;
    for (const QChar ch : text) {
        int key = Qt::Key_unknown;
        if (ch == QLatin1Char('\r'))
            key = Qt::Key_Return;
        else if (ch.isLetter() && ch.unicode() < 128)
            key = Qt::Key_A + (ch.toLower().unicode() - 'a');
        else if (ch.isDigit())
            key = Qt::Key_0 + (ch.unicode() - '0');
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            keys.push_back(std::make_unique<QKeyEvent>(type, key, Qt::NoModifier, QString(ch)));
    }
    return keys;
}

}  // namespace

void sendKeys(QWidget* window, const QString& text) {
    for (const auto& key : keysOf(text))
        QCoreApplication::sendEvent(window->windowHandle(), key.get());
}

void postKeys(QWidget* window, const QString& text) {
    // postEvent takes ownership of each event, hence release() out of the unique_ptr.
    for (auto& key : keysOf(text))
        QCoreApplication::postEvent(window->windowHandle(), key.release());
}

void sendKey(QWidget* window, Qt::Key key) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
}
