/*
 * Paints the calendar tree's icons on demand into a transparent 16-pixel pixmap: calendarIcon
 * picks a helper by key, the helper draws with the shared colour constants, and the finished
 * pixmap becomes the icon.
 */
#include "CalendarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace calendar {

namespace {

constexpr int kSize = 16;
const QColor kYellow(255, 255, 0);
const QColor kDarkYellow(128, 128, 0);
const QColor kBlack(0, 0, 0);

// Both states share the back with its tab; open adds a darker tilted front that reaches x=15,
// while closed only marks the front's top edge with a line at y=6.
void folder(QPainter& p, bool open) {
    p.setPen(kDarkYellow);
    p.setBrush(kYellow);
    // The back with its tab.
    p.drawPolygon(QPolygon({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}}));
    if (open) {
        // The front leans out towards the viewer.
        p.setBrush(kYellow.darker(115));
        p.drawPolygon(QPolygon({{1, 13}, {4, 7}, {15, 7}, {12, 13}}));
    } else {
        p.drawLine(1, 6, 14, 6);
    }
}

enum class Mouth { Smile, Frown, Straight };

void face(QPainter& p, Mouth mouth) {
    p.setPen(kBlack);
    p.setBrush(kYellow);
    p.drawEllipse(1, 1, 13, 13);
    p.setBrush(kBlack);
    p.drawRect(5, 5, 1, 1);
    p.drawRect(9, 5, 1, 1);
    p.setBrush(Qt::NoBrush);
    switch (mouth) {
        case Mouth::Smile:
            // Angles are in sixteenths of a degree: the smile spans 200° to 340°, the lower part
            // of its ellipse, and the frown spans 20° to 160°, the upper part, set three pixels
            // lower.
            p.drawArc(4, 6, 7, 5, 200 * 16, 140 * 16);
            break;
        case Mouth::Frown:
            p.drawArc(4, 9, 7, 5, 20 * 16, 140 * 16);
            break;
        case Mouth::Straight:
            p.drawLine(5, 10, 10, 10);
            break;
    }
}

}  // namespace

QIcon calendarIcon(QStringView key) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    if (key == u"closed" || key == u"open")
        folder(p, key == u"open");
    else if (key == u"lux")
        face(p, Mouth::Smile);
    else if (key == u"bek")
        face(p, Mouth::Frown);
    else if (key == u"net")
        face(p, Mouth::Straight);
    else
        return {};
    p.end();
    return QIcon(pixmap);
}

}  // namespace calendar
