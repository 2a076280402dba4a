#pragma once

#include <QGroupBox>
#include <QVector>

class QLineEdit;
class QPushButton;

namespace quenta {

// The multiplier window `multwid` of Quenta's main window: 12 rows of 10 boxes (box index = 10 x
// row + column), each wide enough for four characters, and the band button `cmbwsego` below.
class MultiplierFrame : public QGroupBox {
public:
    explicit MultiplierFrame(QWidget* parent);

    QVector<QLineEdit*> txtMwid;
    QPushButton* cmbwsego = nullptr;
};

}  // namespace quenta
