#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// A progress dialog for work that runs on the window's thread: it appears only once the work
// has run for about a second, and closes when this object goes. The work cannot be cancelled
// half-way, so the dialog has no Cancel button.
class LongWorkProgress {
public:
    // `total` 0: the amount is not known beforehand; the dialog then shows the count alone.
    LongWorkProgress(QWidget* parent, QString label, qint64 total = 0);
    ~LongWorkProgress();

    void step(qint64 done);
    bool shown() const { return m_dialog != nullptr; }

private:
    QWidget* m_parent;
    QString m_label;
    qint64 m_total;
    QElapsedTimer m_started;
    std::unique_ptr<QProgressDialog> m_dialog;
};
