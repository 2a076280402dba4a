#pragma once

class QLabel;
class QPushButton;
class QWidget;

// Controls of the station log window that nothing in the program shows; tests and the
// window's procedures press them.
struct HiddenControls {
    static HiddenControls build(QWidget* window);

    QPushButton* cmbaddbuk = nullptr;
    QPushButton* cmbruskey = nullptr;
    QPushButton* cmbcalbuk = nullptr;
    QPushButton* cmbxls = nullptr;
    QLabel* lblmin = nullptr;  // "Минутку !!!" while the callsign sheet is copied
};
