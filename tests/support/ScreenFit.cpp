/*
 * Checks windows against the 1024x768 limits. expectFits measures the window's size, its smallest
 * allowed size and its frame, and checks that each visible control lies inside and each laid-out
 * widget gets its minimum. expectNoLabelOverlaps checks labels for cut text and overlap.
 * expectStill toggles each optional part and checks the window and fixed controls do not move,
 * running the other two checks while the part shows. expectAllFit opens each case, runs all three
 * checks and closes it.
 */
#include "ScreenFit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

#include "Printing.h"
#include "WindowTesting.h"

namespace screenfit {
namespace {

QRect placeIn(QWidget* window, QWidget* control) {
    // The control's rectangle in the window's coordinates, so controls under different parents
    // compare directly.
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

bool isControl(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLabel*>(w);
}

QString nameOf(QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w))
        return QStringLiteral("label \"%1\"").arg(label->text());
    return QString::fromLatin1(w->metaObject()->className());
}

}  // namespace

void expectFits(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString());
    // The larger of the hint and the set minimum in each dimension: a hint of 600x400 and a
    // minimum of 700x300 give 700x400.
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
    for (const QSize& size : {window->size(), smallest}) {
        // The limits work out to 1016x730, from 1024 - 2*4 and 768 - 30 - 2*4.
        EXPECT_LE(size.width(), kMaxWidth);
        EXPECT_LE(size.height(), kMaxHeight);
    }
    // With a window manager the frame is real: it and the window in it lie on the screen.
    const QRect frame = window->frameGeometry();
    EXPECT_LE(frame.width(), kScreenWidth);
    EXPECT_LE(frame.height(), kScreenHeight);
    // The offscreen platform has no real screen placement, so the containment check is skipped
    // there.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && window->screen()) {
        EXPECT_TRUE(window->screen()->geometry().contains(frame)) << testing::PrintToString(frame);
    }

    const QRect inside = window->rect();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Hidden controls and separate windows are skipped; only visible children of this window
        // count.
        if (!control->isVisible() || control->isWindow())
            continue;
        if (isControl(control)) {
            EXPECT_TRUE(inside.contains(placeIn(window, control))) << nameOf(control).toStdString();
        }
        // A frame placed at a fixed size still holds what its layout needs.
        if (control->layout()) {
            // Holds for any visible widget with a layout, whether or not it counts as a control.
            const QSize needed = control->minimumSizeHint();
            EXPECT_GE(control->width(), needed.width()) << nameOf(control).toStdString();
            EXPECT_GE(control->height(), needed.height()) << nameOf(control).toStdString();
        }
    }
}

void expectNoLabelOverlaps(QWidget* area) {
    SCOPED_TRACE(area->objectName().toStdString());
    const QList<QWidget*> all = area->findChildren<QWidget*>();
    for (QWidget* w : all) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || !label->isVisible() || label->text().isEmpty())
            continue;
        if (!label->wordWrap()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width())
                << nameOf(label).toStdString() << " is cut";
        }
        const QRect place = placeIn(area, label);
        for (QWidget* other : all) {
            // Controls nested in the label, or holding it, are expected to overlap it and are
            // skipped.
            if (other == label || !other->isVisible() || !isControl(other) ||
                label->isAncestorOf(other) || other->isAncestorOf(label))
                continue;
            EXPECT_FALSE(place.intersects(placeIn(area, other)))
                << nameOf(label).toStdString() << " lies over " << nameOf(other).toStdString();
        }
    }
}

void expectStill(QWidget* window, const QList<QWidget*>& still, const QList<QWidget*>& shown) {
    const QSize size = window->size();
    QList<QRect> places;
    for (QWidget* control : still)
        places << placeIn(window, control);
    for (QWidget* part : shown) {
        // A part inside a hidden frame shows with its frame.
        QList<QWidget*> frames;
        // Collects each hidden ancestor up to the window, so the part can actually appear; they
        // are hidden again after the part's check.
        for (QWidget* p = part->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->isHidden())
                frames << p;
        for (QWidget* frame : frames)
            frame->show();
        const bool wasHidden = part->isHidden();
        // Flips the part to the other state and then back, so it ends as it began: a hidden part
        // is shown then hidden, a visible one hidden then shown.
        for (bool show : {wasHidden, !wasHidden}) {
            SCOPED_TRACE(nameOf(part).toStdString() + (show ? " shown" : " hidden"));
            part->setVisible(show);
            // Lets the layout apply the change before sizes and places are measured.
            QCoreApplication::processEvents();
            EXPECT_EQ(window->size(), size);
            for (int i = 0; i < still.size(); ++i)
                EXPECT_EQ(placeIn(window, still[i]), places[i]) << nameOf(still[i]).toStdString();
            if (show) {
                expectFits(window);
                expectNoLabelOverlaps(part);
            }
        }
        for (QWidget* frame : frames)
            frame->hide();
    }
}

void expectAllFit(const std::vector<WindowCase>& windows) {
    for (const WindowCase& c : windows) {
        SCOPED_TRACE(c.name.toStdString());
        QWidget* window = c.open();
        // A null window ends the whole loop, so the remaining cases go unchecked.
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        expectFits(window);
        expectNoLabelOverlaps(window);
        expectStill(window, c.still(window), c.shown(window));
        closeNow(window);
    }
}

}  // namespace screenfit
