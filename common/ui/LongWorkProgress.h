#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <memory>

#include "WorkProgress.h"

class QProgressBar;
class QProgressDialog;
class QWidget;

// A progress dialog for work that runs on the program's thread: it appears at a step once the
// work has run for a while (a second), and closes when this object goes. The work cannot be
// cancelled half-way, so the dialog has no Cancel button.
// A step may come from inside a statement of the work (db::StatementTicks, while one statement
// runs for seconds): the dialog then only paints, at most every kPaintMs, and handles no input and
// runs no timer, since nothing may use the statement's connection from there. Other steps handle
// every pending event.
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
    // The same, for work that tells beforehand when it will be long: the dialog then shows at the
    // next step.
    ForeseenProgress foreseenSteps();

    // How often, at most, steps from inside a statement paint the dialog.
    static constexpr qint64 kPaintMs = 100;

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
    QElapsedTimer m_sincePaint;
    std::unique_ptr<QProgressDialog> m_dialog;
    QProgressBar* m_bar = nullptr;  // the dialog's
};
