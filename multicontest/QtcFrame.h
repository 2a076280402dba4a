#pragma once

#include <QGroupBox>
#include <QVector>

class QLineEdit;
class QPushButton;

// The QTC frame `FRQTC` of Quenta's main window: the number, callsign, time and band of a QTC
// block over its ten lines, and the button that stores the block.
class QtcFrame : public QGroupBox {
public:
    explicit QtcFrame(QWidget* parent);

    QLineEdit* txtqtcnr = nullptr;
    QLineEdit* txtqtccall = nullptr;
    QLineEdit* txtqtctime = nullptr;
    QLineEdit* txtqtcband = nullptr;
    QVector<QLineEdit*> txtqtc;
    QPushButton* cmbqtc1 = nullptr;
};
