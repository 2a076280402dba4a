/*
 * Builds the frame's fixed layout of labels and read-only boxes, three rows for the times and the
 * hour's rate, then the country box with the QTC hint beside it, hidden at first. Once built,
 * showTimes is the only writer of the three time boxes.
 */
#include "ClockFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ui/Widgets.h"

namespace quenta {

ClockFrame::ClockFrame(QWidget* parent) : QGroupBox(QStringLiteral("Время :"), parent) {
    setObjectName(QStringLiteral("Frame4"));
    Label9 = widgets::makeLabel(this, QStringLiteral("Последнего переключения диапазона"),
                                QStringLiteral("Label9"));
    Label10 = widgets::makeLabel(this, QStringLiteral("Последнего QSO"), QStringLiteral("Label10"));
    Label11 = widgets::makeLabel(this, QStringLiteral("Темп текущего часа  (QSO/час)"),
                                 QStringLiteral("Label11"));
    // Every box starts at one x, found from the widest of the three label hints, so the boxes line
    // up whatever the labels' font; 8 is the left margin and 6 the gap.
    const int labelWidth = std::max(
        {Label9->sizeHint().width(), Label10->sizeHint().width(), Label11->sizeHint().width()});
    const int boxX = 8 + labelWidth + 6;
    // A label sits 3 pixels below its 22-pixel box so its 16-pixel text looks level with it; the
    // boxes take no focus, so Tab never stops on them.
    auto line = [&](QLabel* label, const char* name, const QString& text, int y) {
        label->setGeometry(8, y + 3, labelWidth, 16);
        QLineEdit* box = widgets::makeBox(this, QString::fromLatin1(name));
        box->setGeometry(boxX, y, 76, 22);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setText(text);
        return box;
    };
    txtposx1 = line(Label9, "txtposx1", QStringLiteral("00"), 20);
    txtposq1 = line(Label10, "txtposq1", QStringLiteral("00"), 46);
    txttemp = line(Label11, "txttemp", QStringLiteral("0"), 72);

    txtstran5 = widgets::makeBox(this, QStringLiteral("txtstran5"));
    txtstran5->setGeometry(8, 100, 160, 22);
    txtstran5->setReadOnly(true);
    txtstran5->setFocusPolicy(Qt::NoFocus);
    lblqtc = widgets::makeLabel(this, QStringLiteral(" F1 - QTC"), QStringLiteral("lblqtc"));
    lblqtc->setGeometry(180, 103, std::max(90, lblqtc->sizeHint().width()), 16);
    lblqtc->hide();
    // The width follows the box column: boxX + 76 box width + 8 margin; the height of 130 leaves
    // room for the country row at y 100.
    setFixedSize(boxX + 76 + 8, 130);
}

void ClockFrame::showTimes(const QString& sinceBandChange, const QString& sinceLastQso,
                           const QString& rate) {
    widgets::showText(txtposx1, sinceBandChange);
    widgets::showText(txtposq1, sinceLastQso);
    widgets::showText(txttemp, rate);
}

}  // namespace quenta
