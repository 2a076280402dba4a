/*
 * Lays out the frame as four caption-and-box rows in one loop, each box read-only at x 256 with
 * its caption to its left, 24 pixels below the row before (y 20, 44, 68, 92). The rows' box
 * members are filled through the pointers in the table, so show() may only run after construction.
 */
#include "TimeFrame.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/Widgets.h"

TimeFrame::TimeFrame(QWidget* parent) : QGroupBox(QStringLiteral("Время :"), parent) {
    setObjectName(QStringLiteral("Frame4_1"));
    setFixedSize(330, 120);
    const struct {
        QLineEdit** box;
        const char* name;
        QString caption;
    } rows[] = {
        {&txtposx1, "txtposx1", QStringLiteral("Последнего переключения диапазона")},
        {&txtposq1, "txtposq1", QStringLiteral("Последнего QSO")},
        {&txttemp, "txttemp", QStringLiteral("Темп текущего часа  (QSO/час)")},
        {&txtWwod1_24, "txtWwod1_24", QStringLiteral("Страна")},
    };
    int y = 20;
    for (const auto& row : rows) {
        auto* caption = new QLabel(row.caption, this);
        caption->setGeometry(6, y + 3, 250, 18);
        *row.box = widgets::makeBox(this, QString::fromLatin1(row.name), 68);
        (*row.box)->setReadOnly(true);
        (*row.box)->move(256, y);
        y += 24;
    }
    // findChildren lists children in creation order, and the last label made is the country
    // caption, so that caption alone takes this name.
    findChildren<QLabel*>().back()->setObjectName(QStringLiteral("LblWwod_16"));
}

void TimeFrame::show(const QString& sinceBandChange, const QString& sinceLastQso,
                     const QString& rate, const QString& country) {
    widgets::showText(txtposx1, sinceBandChange);
    widgets::showText(txtposq1, sinceLastQso);
    widgets::showText(txttemp, rate);
    widgets::showText(txtWwod1_24, country);
}
