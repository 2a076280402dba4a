#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QDialog;
class QWidget;

// The wait dialog of a store that waits for a file (FileWaitDialog) while it is on the screen;
// null when none is.
QDialog* waitDialog();
// Handles events until the wait dialog is gone and what the wait held has been handed on.
bool waitDialogCloses();
// Runs `step` from the events handled while a store waits, again until it returns true.
void whileWaiting(const std::function<bool()>& step);

// The keys of `text` (press and release of each character, Enter for "\r") as the window system
// hands the operator's keys to `window`: the window gives each to its focused box when it
// arrives. sendKeys delivers them now, postKeys when events are next handled.
void sendKeys(QWidget* window, const QString& text);
void postKeys(QWidget* window, const QString& text);
// A key that carries no text (a function key), pressed and released, as sendKeys() delivers.
void sendKey(QWidget* window, Qt::Key key);
