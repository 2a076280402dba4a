#pragma once

#include <QGroupBox>

class QCheckBox;
class QPushButton;

// The place of the transceiver frame `frCAT` ("FT 1000 MP") in Korvan's main window, hidden at
// start. It holds its close button and the hidden "connected" box; the transceiver controls
// come with the transceiver link.
class RadioFrame : public QGroupBox {
public:
    explicit RadioFrame(QWidget* parent);

    QPushButton* cmbWyh_1 = nullptr;
    QCheckBox* Check1_9 = nullptr;
};
