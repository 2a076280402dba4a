#pragma once

#include <QString>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

// Windows find their boxes and buttons by object name (and so do the tests).
namespace widgets {

// A text box; a width above 0 fixes it.
QLineEdit* makeBox(QWidget* parent, const QString& name, int width = 0);
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& name);
// A label; without a name it is only a caption.
QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name = {});
QGroupBox* makeFrame(QWidget* parent, const QString& title, const QString& name);
QAction* makeAction(QObject* parent, const QString& text, const QString& name, bool enabled = true);

// Shows `text` in the box unless it shows it already: setting a line edit's text lays the text out
// anew and resets its cursor, which the lookups run on every key would pay for nothing.
void showText(QLineEdit* box, const QString& text);

}  // namespace widgets
