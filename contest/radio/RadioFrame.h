#pragma once

#include <QGroupBox>
#include <QVector>

class BandMapModel;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableView;

// The transceiver frame `frCAT` ("FT 1000 MP") of Korvan's main window, hidden at start: the
// band map grid with its button "Очистить", the CAT port choice (COM2 at start), the close
// button and the hidden "connected" box. The window drives the radio and the band map.
class RadioFrame : public QGroupBox {
public:
    explicit RadioFrame(QWidget* parent);

    // The CAT port chosen with the option buttons, 1..4.
    int portNumber() const;

    QPushButton* cmbWyh_1 = nullptr;
    QCheckBox* Check1_9 = nullptr;
    QVector<QRadioButton*> Option3;
    QTableView* DBGrid2 = nullptr;
    BandMapModel* bandMap = nullptr;
    QPushButton* Command1 = nullptr;
};
