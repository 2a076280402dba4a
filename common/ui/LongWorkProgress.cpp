#include "LongWorkProgress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <atomic>

#include "db/StatementTicks.h"

namespace {

std::atomic<qint64> g_showAfterMs{1000};
constexpr int kScale = 1000;  // the bar counts in thousandths of the total

}  // namespace

LongWorkProgress::LongWorkProgress(QWidget* parent, QString label, qint64 total)
    : m_parent(parent), m_label(std::move(label)), m_total(total), m_showAfter(g_showAfterMs) {
    m_started.start();
}

LongWorkProgress::~LongWorkProgress() = default;

void LongWorkProgress::setShowAfter(qint64 milliseconds) {
    g_showAfterMs = milliseconds;
}

qint64 LongWorkProgress::showAfter() {
    return g_showAfterMs;
}

WorkProgress LongWorkProgress::steps() {
    return [this](qint64 done, qint64 total) { step(done, total); };
}

ForeseenProgress LongWorkProgress::foreseenSteps() {
    return {steps(), [this] { showAfterAtMost(0); }};
}

void LongWorkProgress::step(qint64 done, qint64 total) {
    m_total = total;
    step(done);
}

void LongWorkProgress::step(qint64 done) {
    const bool insideStatement = db::StatementTicks::ticking();
    if (insideStatement && m_sincePaint.isValid() && m_sincePaint.elapsed() < kPaintMs)
        return;
    if (!m_dialog) {
        if (m_started.elapsed() < m_showAfter)
            return;
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        if (!m_title.isEmpty())
            m_dialog->setWindowTitle(m_title);
        // The work holds the program's only thread: no other window may act meanwhile.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_bar = new QProgressBar(m_dialog.get());
        m_dialog->setBar(m_bar);
    }
    int value = 0;
    if (m_total > 0) {
        m_dialog->setRange(0, kScale);
        m_dialog->setLabelText(m_label);
        value = static_cast<int>(qBound<qint64>(0, done, m_total) * kScale / m_total);
    } else {
        m_dialog->setRange(0, 0);
        m_dialog->setLabelText(m_label + QStringLiteral(" ") + QString::number(done));
    }
    if (!m_dialog->isVisible())
        m_dialog->show();
    m_sincePaint.start();
    if (insideStatement) {
        // The dialog's own setValue() would handle every pending event, being modal.
        m_bar->setValue(value);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers |
                                        QEventLoop::ExcludeSocketNotifiers);
        return;
    }
    m_dialog->setValue(value);
    // The dialog repaints itself only for values past its minimum; a count must show too.
    QCoreApplication::processEvents();
}
