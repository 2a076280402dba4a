#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quenta {

// The entry row of Quenta's main window across its top: the call, the reports and exchanges,
// the multiplier and points boxes with their heads, the repeat marker, the clock boxes, the mode
// button and the own callsign. Every box has a place of its own (the second-multiplier box and
// the bonus points box share one), so nothing moves when boxes show and hide.
class EntryRow : public QWidget {
public:
    explicit EntryRow(QWidget* parent);

    QLineEdit* txtcall = nullptr;
    QLineEdit* lblrstr = nullptr;
    QLineEdit* txtrstr = nullptr;
    QLineEdit* lblrsts = nullptr;
    QLineEdit* txtrsts = nullptr;
    QLineEdit* txtmult = nullptr;
    QLineEdit* txtmult2 = nullptr;
    QLineEdit* txtpoint2 = nullptr;
    QLineEdit* txtpoint = nullptr;
    QLineEdit* txtrepit = nullptr;
    QLabel* lbldxcc = nullptr;
    QLabel* lblzone = nullptr;
    QLabel* lblpoint = nullptr;

    QLabel* Label4 = nullptr;
    QLineEdit* txttime = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtdate = nullptr;
    QPushButton* cmbmod = nullptr;
    QLineEdit* TXTNCALL = nullptr;

    // Hidden: the QSO count, the contest title of the own-station row, the store button.
    QLineEdit* TXTRSTS2 = nullptr;
    QLineEdit* tcont = nullptr;
    QPushButton* cmbAdd = nullptr;
};

}  // namespace quenta
