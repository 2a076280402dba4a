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
// file, with "Отмена" to give the write up (it then fails with a message, and what the operator
// typed stays where it was). It closes by itself when the wait ends.
//
// The program's thread is inside SQLite while it waits: the dialog keeps the windows painted
// but lets nothing else run that could reach a database. The other windows take no keys or
// clicks (they could start another store), and timers and serial-port data wait until the
// wait is over.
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
    void cancel();

    std::unique_ptr<QDialog> m_dialog;
    QLabel* m_label = nullptr;
    QPointer<QWidget> m_returnTo;  // the window active when the wait began
    // Fires once the program's event loop runs again, which it does only after the wait.
    QTimer m_over;
    // Given up: every wait ends at once until the program's event loop runs again.
    bool m_cancelled = false;
    bool m_installed = false;
};
