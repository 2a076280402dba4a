#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

// The frame `Frexpo` of the station log window: the QSOs of a period and the ADIF file's path.
class PeriodFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PeriodFrame(QWidget* parent);

    QLineEdit* txtdatmin = nullptr;
    QLineEdit* txtdatmax = nullptr;
    QPushButton* cmbwtabl = nullptr;
    QPushButton* cbmotchet = nullptr;
    QPushButton* cmbpecat = nullptr;
    QPushButton* cmbzakr = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtput = nullptr;
    QPushButton* cmbput = nullptr;
};
