#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "db/FileWait.h"

class QDialog;
class QLabel;
class QWidget;

// Shows the operator that a write waits for a database file another program holds, naming the
// file, with "Отмена" to give the write up (it then fails, and what the operator typed stays
// where it was). It closes by itself when the wait ends.
//
// The program's thread is inside SQLite while it waits: the dialog keeps the windows painted but
// lets nothing else run that could reach a database. Keys and clicks for the program's windows
// are held and handed on in order once the wait is over (let go when the operator cancels);
// what other events ask for comes back then too (db::afterFileWait), and timers and serial-port
// data wait. Input that arrives before the hand-on has ended joins the end of what is held, also
// when a handed-on key runs an event loop of its own. The dialog shows without taking the focus:
// the box the operator types into keeps it.
class FileWaitDialog final : public QObject, public db::FileWait {
public:
    FileWaitDialog();
    ~FileWaitDialog() override;
    FileWaitDialog(const FileWaitDialog&) = delete;
    FileWaitDialog& operator=(const FileWaitDialog&) = delete;

    // Told of the waits of the calling thread from now on, until it goes.
    void install();

    bool keepWaiting(const QStringList& files) override;

    // The text the dialog shows while it waits for `files`.
    static QString text(const QStringList& files);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    bool inDialog(QObject* object) const;
    bool inBoxSinceWait(QObject* object) const;
    bool sentByHandOn() const;
    void hold(QObject* receiver, const QEvent* event);
    void cancel();
    void over();
    void watchInput(bool on);

    std::unique_ptr<QDialog> m_dialog;
    QLabel* m_label = nullptr;
    QPointer<QWidget> m_returnTo;      // the window active when the wait began
    QPointer<QWidget> m_modalAtStart;  // the modal window the operator worked in, if any
    QPointer<QWidget> m_popupAtStart;  // the menu or list that was up, if any
    // Fires once the program's event loop runs again, which it does only after the wait.
    QTimer m_over;
    // Given up: every wait ends at once until the program's event loop runs again.
    bool m_cancelled = false;
    bool m_installed = false;
    bool m_watching = false;
    // Set when the input held so far is let go; each held event reads the flag of its time.
    std::shared_ptr<bool> m_heldLetGo = std::make_shared<bool>(false);
    // Set when an event loop runs while the held input is handed on; each handed-on event clears
    // it: input delivered from such a loop is new, not what the event being handed on sends.
    std::shared_ptr<bool> m_loopInHandOn = std::make_shared<bool>(false);
    QMetaObject::Connection m_loopWatch;
    QMetaObject::Connection m_blockWatch;
};
