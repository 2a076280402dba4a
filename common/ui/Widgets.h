#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// Windows find their boxes and buttons by object name (and so do the tests).
namespace widgets {

// A text box; a width above 0 fixes it.
QLineEdit* makeBox(QWidget* parent, const QString& name, int width = 0);
QPushButton* makeButton(QWidget* parent, const QString& text, const QString& name);

}  // namespace widgets
