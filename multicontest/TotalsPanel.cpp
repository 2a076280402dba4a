/*
 * Lays out a fixed-size grid by absolute geometry: a bold title, a row of band boxes, and three
 * rows of per-band counts, with their totals in column 7. The constructor creates every widget
 * once and keeps the pointers in the public members and vectors. showTotals then copies a
 * BandTotals into those boxes by index. The three count vectors hold kBandButtons boxes each, in
 * band order.
 */
#include "TotalsPanel.h"

#include <QLabel>
#include <QLineEdit>

#include "ContestTotals.h"
#include "ui/Widgets.h"

namespace quenta {

namespace {

constexpr int kHeadWidth = 66;
constexpr int kColumn = 55;
constexpr int kBoxWidth = 52;
// The first box column starts after the 4-pixel margin, the 66-pixel row heads and another 4
// pixels, at x = 74.
constexpr int kFirstColumn = 4 + kHeadWidth + 4;
constexpr int kRowHeight = 26;
constexpr int kBandsY = 26;

QLineEdit* cell(QWidget* parent, const QString& name, int column, int row) {
    QLineEdit* b = widgets::makeBox(parent, name);
    // Example: column 2, row 1 sits at x = 74 + 2*55 = 184 and y = 26 + 26 = 52. It is 52 wide and
    // 22 high, leaving 3 pixels between columns.
    b->setGeometry(kFirstColumn + column * kColumn, kBandsY + row * kRowHeight, kBoxWidth, 22);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAlignment(Qt::AlignCenter);
    return b;
}

QLabel* rowHead(QWidget* parent, const QString& text, const char* name, int row) {
    QLabel* l = widgets::makeLabel(parent, text, QString::fromLatin1(name));
    // The +3 centres the 16-pixel label against the 22-pixel box of the same row.
    l->setGeometry(4, kBandsY + row * kRowHeight + 3, kHeadWidth, 16);
    return l;
}

}  // namespace

TotalsPanel::TotalsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totalsPanel"));
    // Eight columns of 55 after x = 74 give a width of 514. Four rows of 26 below y = 26 give a
    // height of 130.
    setFixedSize(kFirstColumn + 8 * kColumn, kBandsY + 4 * kRowHeight);

    LBLCONTEST = widgets::makeLabel(this, QStringLiteral("Contest"), QStringLiteral("LBLCONTEST"));
    QFont title = LBLCONTEST->font();
    title.setBold(true);
    LBLCONTEST->setFont(title);
    LBLCONTEST->setGeometry(4, 2, width() - 8, 20);

    Label1 = rowHead(this, QStringLiteral("MHz"), "Label1", 0);
    for (int i = 0; i < quenta::kBandButtons; ++i) {
        QLineEdit* band = cell(this, QStringLiteral("cmbband_%1").arg(i), i, 0);
        band->setText(QString::fromUtf16(quenta::kBandTexts[i]));
        // Unlike the count boxes, band boxes take focus, although cell made them read-only.
        band->setFocusPolicy(Qt::StrongFocus);
        cmbband << band;
    }
    Label2 = widgets::makeLabel(this, QStringLiteral("Итого"), QStringLiteral("Label2"));
    // The total caption takes column 7 on the band row, above the three total boxes created at the
    // end.
    Label2->setGeometry(kFirstColumn + 7 * kColumn, kBandsY + 3, kBoxWidth, 16);
    Label2->setAlignment(Qt::AlignCenter);

    lblqso = rowHead(this, QStringLiteral("QSO"), "lblqso", 1);
    lblmult = rowHead(this, QStringLiteral("DXCC"), "lblmult", 2);
    lblmult1 = rowHead(this, QStringLiteral("Zone"), "lblmult1", 3);
    for (int i = 0; i < quenta::kBandButtons; ++i) {
        qsoband << cell(this, QStringLiteral("qsoband_%1").arg(i), i, 1);
        multband << cell(this, QStringLiteral("multband_%1").arg(i), i, 2);
        multband1 << cell(this, QStringLiteral("multband1_%1").arg(i), i, 3);
    }
    qsotot = cell(this, QStringLiteral("qsotot"), 7, 1);
    multtot = cell(this, QStringLiteral("multtot"), 7, 2);
    multtot1 = cell(this, QStringLiteral("multtot1"), 7, 3);
}

void TotalsPanel::showTotals(const quenta::BandTotals& totals) {
    for (int i = 0; i < quenta::kBandButtons; ++i) {
        widgets::showText(qsoband[i], totals.qsoband[i]);
        widgets::showText(multband[i], totals.multband[i]);
        widgets::showText(multband1[i], totals.multband1[i]);
    }
    widgets::showText(qsotot, totals.qsotot);
    widgets::showText(multtot, totals.multtot);
    widgets::showText(multtot1, totals.multtot1);
}

}  // namespace quenta
