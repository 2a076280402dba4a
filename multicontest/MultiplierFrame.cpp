/*
 * Builds a fixed grid of read-only, unfocusable multiplier boxes with a button below it. All
 * geometry is computed from the font, so each box fits four characters and the frame size follows.
 */
#include "MultiplierFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ContestSettings.h"
#include "ui/Widgets.h"

namespace quenta {

namespace {

constexpr int kColumns = 10;
// Integer division gives the number of full rows, which sets where the button goes and how tall
// the frame is.
constexpr int kRows = quenta::kMultiplierBoxes / kColumns;
constexpr int kBoxHeight = 20;
constexpr int kGap = 2;

}  // namespace

MultiplierFrame::MultiplierFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Multipliers"), parent) {
    setObjectName(QStringLiteral("multwid"));
    // Four characters of a prefix, a zone or a region code, and the box's own margins.
    const QFontMetrics metrics = fontMetrics();
    // The wider of an all-digit sample and a letter-and-digit sample, because in a proportional
    // font these widths differ. The extra 10 pixels cover the box frame.
    const int boxWidth = std::max(metrics.horizontalAdvance(QStringLiteral("0000")),
                                  metrics.horizontalAdvance(QStringLiteral("UA9A"))) +
                         10;
    for (int i = 0; i < quenta::kMultiplierBoxes; ++i) {
        QLineEdit* box = widgets::makeBox(this, QStringLiteral("txtMwid_%1").arg(i));
        // Box i goes to column i % 10 and row i / 10. For example, box 23 sits in column 3 of row
        // 2: x = 6 + 3·(w + 2) and y = 20 + 2·22 = 64.
        box->setGeometry(6 + (i % kColumns) * (boxWidth + kGap),
                         20 + (i / kColumns) * (kBoxHeight + kGap), boxWidth, kBoxHeight);
        box->setTextMargins(0, 0, 0, 0);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        txtMwid << box;
    }
    const int boxesBottom = 20 + kRows * (kBoxHeight + kGap);
    cmbwsego = widgets::makeButton(this, QStringLiteral("Всего"), QStringLiteral("cmbwsego"));
    cmbwsego->setGeometry(6, boxesBottom + 2, 100, 24);
    // The width leaves 4 pixels after the last gap. The height leaves 32 pixels below the boxes
    // for the 24-pixel button and its 2-pixel offset.
    setFixedSize(6 + kColumns * (boxWidth + kGap) + 4, boxesBottom + 32);
}

}  // namespace quenta
