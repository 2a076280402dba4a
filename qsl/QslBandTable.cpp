/*
 * Builds the per-band QSL table widget: a grid with one clickable header label per band from
 * qslcounts::bands(), three read-only count rows (sent, received, QSOs) and a totals column,
 * beside a side column with the Инфо and Итого buttons, the overall QSO, Call and QSL boxes and a
 * hidden wait label. The constructor appends to lblband, txtotpr, TXTPOL and txtQSO in step, so
 * one index names the same band in all four. The widget runs no queries itself: callers pass
 * qslcounts results to showBands, showTotals and showOverall, and a header click comes back as
 * bandClicked with that same index.
 */
#include "QslBandTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// Every count cell is a centred, read-only box that only code fills; the default width of 40 fits
// a band count, while totals pass 48 and the overall numbers 64.
QLineEdit* countBox(QWidget* parent, const QString& name, int width = 40) {
    QLineEdit* box = widgets::makeBox(parent, name, width);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

}  // namespace

QslBandTable::QslBandTable(QWidget* parent) : QWidget(parent) {
    using widgets::makeButton;
    using widgets::makeLabel;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // Column 0 holds the row captions, columns 1 to kBands the bands and column kBands + 1 the
    // totals; row r + 1 holds caption r, so row 1 is Отпр. (sent), row 2 Пол. (received) and row 3
    // QSO.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    lblnazw = makeLabel(this, QStringLiteral("DXCC"), QStringLiteral("lblnazw"));
    grid->addWidget(lblnazw, 0, 0);
    const QStringList rows = {QStringLiteral("Отпр."), QStringLiteral("Пол."),
                              QStringLiteral("QSO")};
    for (int r = 0; r < rows.size(); ++r)
        grid->addWidget(makeLabel(this, rows[r]), r + 1, 0);
    for (int i = 0; i < qslcounts::kBands; ++i) {
        QLabel* head = makeLabel(this, qslcounts::bands()[i], QStringLiteral("lblband_%1").arg(i));
        head->setAlignment(Qt::AlignCenter);
        head->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so the header's release is caught in eventFilter, where
        // its position in lblband becomes the column number.
        head->installEventFilter(this);
        // All four vectors grow once in each pass, which is what lets showBands and clearBands
        // address one band with one index i.
        lblband << head;
        txtotpr << countBox(this, QStringLiteral("txtotpr_%1").arg(i));
        TXTPOL << countBox(this, QStringLiteral("TXTPOL_%1").arg(i));
        txtQSO << countBox(this, QStringLiteral("txtQSO_%1").arg(i));
        grid->addWidget(head, 0, i + 1);
        grid->addWidget(txtotpr[i], 1, i + 1);
        grid->addWidget(TXTPOL[i], 2, i + 1);
        grid->addWidget(txtQSO[i], 3, i + 1);
    }
    grid->addWidget(makeLabel(this, QStringLiteral("Итого")), 0, qslcounts::kBands + 1,
                    Qt::AlignCenter);
    // txttot[0] is sent, [1] received and [2] worked, in the same rows as the band counts,
    // matching the order showTotals writes them.
    for (int r = 0; r < 3; ++r) {
        txttot << countBox(this, QStringLiteral("txttot_%1").arg(r), 48);
        grid->addWidget(txttot[r], r + 1, qslcounts::kBands + 1);
    }
    outer->addLayout(grid);

    auto* side = new QGridLayout;
    side->setVerticalSpacing(2);
    cmbinfo = makeButton(this, QStringLiteral("Инфо"), QStringLiteral("cmbinfo"));
    cmbinfo->setToolTip(QStringLiteral("информация о  стране"));
    Command1 = makeButton(this, QStringLiteral("Итого"), QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Информация о странах DXCC"));
    Command3 = makeButton(this, QStringLiteral("Полученные"), QStringLiteral("Command3"));
    Command3->hide();
    for (QPushButton* b : {cmbinfo, Command1, Command3})
        keyfilter::enterClicks(b);
    side->addWidget(cmbinfo, 0, 0, 1, 2);
    side->addWidget(Command1, 1, 0, 1, 2);
    TQSO = countBox(this, QStringLiteral("TQSO"), 64);
    TCAL = countBox(this, QStringLiteral("TCAL"), 64);
    txttotqsl = countBox(this, QStringLiteral("txttotqsl"), 64);
    side->addWidget(makeLabel(this, QStringLiteral("QSO")), 0, 2);
    side->addWidget(TQSO, 0, 3);
    side->addWidget(makeLabel(this, QStringLiteral("Call")), 1, 2);
    side->addWidget(TCAL, 1, 3);
    side->addWidget(makeLabel(this, QStringLiteral("QSL")), 2, 2);
    side->addWidget(txttotqsl, 2, 3);
    txtas = makeLabel(this, QStringLiteral("Ждать !!!"), QStringLiteral("txtas"));
    txtas->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    txtas->hide();
    side->addWidget(txtas, 2, 0, 1, 2);
    side->addWidget(Command3, 3, 0, 1, 2);
    outer->addLayout(side);
    outer->addStretch(1);
}

// Only a left-button release on a band header is consumed; for any other watched object
// qobject_cast gives null or indexOf finds nothing and gives -1, and the event goes on to the base
// filter. A release on the third header emits bandClicked(2).
bool QslBandTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int column = static_cast<int>(lblband.indexOf(qobject_cast<QLabel*>(watched)));
        if (column >= 0) {
            emit bandClicked(column);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// BandTable's arrays use the order of bands(), the order in which the counting code fills them, so
// table.sent[i] lands under header i.
void QslBandTable::showBands(const qslcounts::BandTable& table) {
    for (int i = 0; i < qslcounts::kBands; ++i) {
        txtotpr[i]->setText(QString::number(table.sent[i]));
        TXTPOL[i]->setText(QString::number(table.received[i]));
        txtQSO[i]->setText(QString::number(table.worked[i]));
    }
}

// Only the three band rows are emptied; the totals column, the overall boxes and the heading keep
// their text.
void QslBandTable::clearBands() {
    for (int i = 0; i < qslcounts::kBands; ++i) {
        txtotpr[i]->clear();
        TXTPOL[i]->clear();
        txtQSO[i]->clear();
    }
}

void QslBandTable::showTotals(int sent, int received, int worked) {
    txttot[0]->setText(QString::number(sent));
    txttot[1]->setText(QString::number(received));
    txttot[2]->setText(QString::number(worked));
}

void QslBandTable::showOverall(const qslcounts::Overall& numbers) {
    if (numbers.qslCalls > 0)
        txttotqsl->setText(QString::number(numbers.qslCalls));
    if (numbers.qsos > 0)
        TQSO->setText(QString::number(numbers.qsos));
    if (numbers.calls > 0)
        TCAL->setText(QString::number(numbers.calls));
}

void QslBandTable::setHeading(const QString& heading) {
    lblnazw->setText(heading);
}

void QslBandTable::setWaiting(bool waiting) {
    txtas->setVisible(waiting);
    if (waiting)
        txtas->repaint();
}

// QVector::value gives nullptr for an index out of range, so band(-1) or a column past the last
// header returns an empty string rather than reading outside the vector.
QString QslBandTable::band(int column) const {
    return lblband.value(column) ? lblband[column]->text() : QString();
}
