#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <memory>

#include "WorkProgress.h"

class QProgressDialog;
class QWidget;

// A progress dialog for work that runs on the program's thread: it appears at a step once the
// work has run for a while (a second), and closes when this object goes. The work cannot be
// cancelled half-way, so the dialog has no Cancel button.
class LongWorkProgress {
public:
    // `total` 0: the amount is not known beforehand; the dialog then shows the count alone.
    LongWorkProgress(QWidget* parent, QString label, qint64 total = 0);
    ~LongWorkProgress();
    LongWorkProgress(const LongWorkProgress&) = delete;
    LongWorkProgress& operator=(const LongWorkProgress&) = delete;

    void setTitle(const QString& title) { m_title = title; }
    // Work known to take seconds (a build on a program's open) shows the dialog sooner, so that
    // the operator sees it within a second of the start: after `milliseconds` at most.
    void showAfterAtMost(qint64 milliseconds) { m_showAfter = std::min(m_showAfter, milliseconds); }
    void step(qint64 done);
    // A step of work whose total is learnt as it runs.
    void step(qint64 done, qint64 total);
    bool shown() const { return m_dialog != nullptr; }
    // Steps of headless work, for as long as this object lives.
    WorkProgress steps();

    // How long work runs before the dialog appears, in milliseconds, for every LongWorkProgress
    // made afterwards; tests set 0 to see the dialog on a small amount of work.
    static void setShowAfter(qint64 milliseconds);
    static qint64 showAfter();

private:
    QWidget* m_parent;
    QString m_label;
    QString m_title;
    qint64 m_total;
    qint64 m_showAfter;
    QElapsedTimer m_started;
    std::unique_ptr<QProgressDialog> m_dialog;
};
