#pragma once

#include <QGroupBox>
#include <QVector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

// The CW frame `frCW` of Quenta's main window: the rows of the function keys F2 to F9 with
// their macros and speed factors, the speed bar, the zero substitute and the keying port.
class CwFrame : public QGroupBox {
public:
    explicit CwFrame(QWidget* parent);

    QVector<QLabel*> Label25;  // "F2" .. "F9"
    QLineEdit* lbltest = nullptr;
    QLabel* LblPoz = nullptr;
    QLineEdit* txtf4 = nullptr;
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QLineEdit* txtf7 = nullptr;
    QLineEdit* txtf8 = nullptr;
    QLineEdit* txtf9 = nullptr;
    QVector<QLabel*> TXTSCOR;
    QLabel* Label13 = nullptr;
    QLabel* lblNul = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QVector<QRadioButton*> Option1;
};
