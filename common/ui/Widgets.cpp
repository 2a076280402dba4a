/*
 * Builders that create a widget or action under its parent, which owns it, and give it the object
 * name windows and tests look it up by. Each also applies the one setting it takes.
 */
#include "Widgets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace widgets {

QLineEdit* makeBox(QWidget* parent, const QString& name, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Zero or a negative width leaves the box to size with its layout.
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

QPushButton* makeButton(QWidget* parent, const QString& text, const QString& name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name) {
    auto* label = new QLabel(text, parent);
    // An empty name is never set, so such a label stays only a caption.
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const QString& title, const QString& name) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

QAction* makeAction(QObject* parent, const QString& text, const QString& name, bool enabled) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    // Actions may start disabled until a window's state enables them.
    action->setEnabled(enabled);
    return action;
}

void showText(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

}  // namespace widgets
