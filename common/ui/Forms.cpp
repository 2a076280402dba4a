#include "ui/Forms.h"

#include <QApplication>
#include <QWindow>
#include <utility>

#include "db/FileWait.h"

QString Forms::kindOf(const QMetaObject& meta) {
    return QString::fromLatin1(meta.className()).section(QLatin1String("::"), -1);
}

Forms::Forms() {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::focusWindowChanged, this, &Forms::focusWindowChanged);
}

void Forms::focusWindowChanged() {
    // Only our own top-level windows count; a dialog or another program in between does not
    // change which window was active last.
    QWidget* active = QApplication::activeWindow();
    auto* form = qobject_cast<Form*>(active);
    if (!form) {
        // Another program or a box has the focus now.
        m_away = true;
        return;
    }
    if (form != m_lastActive) {
        activated(form);
        return;
    }
    if (!std::exchange(m_away, false))
        return;
    // Another program may have written the shared files meanwhile. Not in the middle of the
    // handler whose box closed, nor while a box of the program still asks.
    db::later(form, [form] {
        if (!QApplication::activeModalWidget())
            form->activatedAgain();
    });
}

void Forms::activated(Form* form) {
    if (m_lastActive == form)
        return;
    m_lastActive = form;
    m_away = false;
    // Its hook reads and writes the databases: during a store's wait it runs after the wait.
    db::afterFileWait([form = QPointer<Form>(form)] {
        if (form)
            form->Form_Activate();
    });
}
