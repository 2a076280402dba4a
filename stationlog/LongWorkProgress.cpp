/*
 * Creates its progress dialog only on the first step() that comes at least a second after
 * construction; steps before that do nothing. The dialog's range is fixed when it is created, and
 * each step() afterwards refreshes its label and value.
 */
#include "LongWorkProgress.h"

#include <QProgressDialog>

namespace {

constexpr qint64 kShowAfterMs = 1000;
constexpr int kScale = 1000;  // the bar counts in thousandths of the total

}  // namespace

LongWorkProgress::LongWorkProgress(QWidget* parent, QString label, qint64 total)
    : m_parent(parent), m_label(std::move(label)), m_total(total) {
    m_started.start();
}

LongWorkProgress::~LongWorkProgress() = default;

void LongWorkProgress::step(qint64 done) {
    if (!m_dialog) {
        if (m_started.elapsed() < kShowAfterMs)
            return;
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        // A range of 0..0 makes QProgressDialog a busy indicator when the total is unknown.
        m_dialog->setRange(0, m_total > 0 ? kScale : 0);
        // Without these, reaching the maximum would hide or reset the dialog while the work still
        // runs.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
    }
    if (m_total > 0) {
        m_dialog->setLabelText(m_label);
        // Example: done 3 of total 8 gives 3 * 1000 / 8 = 375 thousandths, which keeps a 64-bit
        // count within setValue's int range.
        m_dialog->setValue(static_cast<int>(done * kScale / m_total));
    } else {
        m_dialog->setLabelText(m_label + QStringLiteral(" ") + QString::number(done));
        m_dialog->setValue(0);
    }
}
