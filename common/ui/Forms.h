#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/AppContext.h"
#include "ui/Form.h"
#include "ui/QsoWrites.h"
#include "ui/WrittenReports.h"

// The open windows of one program: one instance per window kind, created on first show,
// raised on a later show, forgotten when closed. Also tracks which window was active last,
// which decides when a window's activation hook runs.
class Forms : public QObject {
    Q_OBJECT
public:
    Forms();

    void setContext(AppContext& ctx) {
        m_ctx = &ctx;
        m_qsoWrites.setDialogs(&ctx.dialogs);
    }

    // Shows the window of kind T, creating it when none is open, and brings it to the front.
    template <class T>
    T* show() {
        T* form = find<T>();
        if (!form) {
            form = new T(*m_ctx);
            m_open.insert(kindOf(T::staticMetaObject), form);
        }
        form->show();
        form->raise();
        form->activateWindow();
        return form;
    }

    template <class T>
    T* find() const {
        return qobject_cast<T*>(m_open.value(kindOf(T::staticMetaObject)).data());
    }

    // A window's kind is its class name without the namespace, the name other windows use
    // for its Tag.
    static QString kindOf(const QMetaObject& meta);

    QString tag(const QString& kind) const { return m_tags.value(kind); }
    void setTag(const QString& kind, const QString& tag) { m_tags.insert(kind, tag); }

    // The program's commands that rewrite QSOs tell the grids that show them through this.
    QsoWrites& qsoWrites() { return m_qsoWrites; }
    // The report files this run of the program wrote, which its commands replace without asking.
    WrittenReports& writtenReports() { return m_writtenReports; }

    // Called when a window becomes the active window of the program (or is first shown). Its
    // Form_Activate runs at once, or after the wait when a store waits for a file.
    void activated(Form* form);

private:
    void focusWindowChanged();

    AppContext* m_ctx = nullptr;
    QHash<QString, QPointer<Form>> m_open;
    QHash<QString, QString> m_tags;
    QPointer<Form> m_lastActive;
    // The window active last has lost the focus since it got it.
    bool m_away = false;
    QsoWrites m_qsoWrites;
    WrittenReports m_writtenReports;
};
