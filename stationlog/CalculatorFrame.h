#pragma once

#include <QGroupBox>
#include <QHash>

#include "Calculator.h"

struct AppContext;
class LocatorFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The calculator frame `frkalc` of the station log window: the worked position with its
// locator (converted by LocatorFrame), the own position bound to the own-station row, and a
// pocket calculator with its display `txtrzK` and memory `txtMr`.
class CalculatorFrame : public QGroupBox {
    Q_OBJECT
public:
    CalculatorFrame(AppContext& ctx, QWidget* parent);

    AppContext& context() const { return m_ctx; }
    LocatorFrame& locator() const { return *m_locator; }

    // Shows the frame (and starts the calculator afresh) or hides it.
    void mnucalk_Click();
    void cmbnr_Click(int Index);   // digits 0..9, the comma 10
    void cmbdej_Click(int Index);  // "/" "*" "-" "+" 0..3, "C" 17
    void cmbsum_Click();
    void cmbdej1_Click(int Index);  // "кор" 0, "M+" 7, "M-" 8, "+/-" 9, "00>0" 11
    void cmbmc_Click();
    void txtrzK_KeyPress(int& KeyAscii);
    void txtMr_KeyPress(int& KeyAscii);

    // Worked position and locator.
    QLineEdit* TXTSIRG = nullptr;
    QLineEdit* TXTSHIRM = nullptr;
    QLineEdit* TSHIR = nullptr;
    QLineEdit* TXTDG = nullptr;
    QLineEdit* TXTDN = nullptr;
    QLineEdit* TDOLG = nullptr;
    QLineEdit* TXTLOK = nullptr;
    QPushButton* cmbkoor = nullptr;
    QPushButton* cmblok = nullptr;
    // Own position.
    QLineEdit* txtGradN = nullptr;
    QLineEdit* txtMinN = nullptr;
    QLineEdit* txtGradE = nullptr;
    QLineEdit* txtMinE = nullptr;
    QLineEdit* txtShir = nullptr;
    QLineEdit* txtDolg = nullptr;
    // Calculator.
    QLineEdit* txtrzK = nullptr;
    QLineEdit* txtMr = nullptr;
    QLabel* mmr = nullptr;
    QHash<int, QPushButton*> cmbnr;
    QHash<int, QPushButton*> cmbdej;
    QHash<int, QPushButton*> cmbdej1;
    QPushButton* cmbsum = nullptr;
    QPushButton* cmbmc = nullptr;

private:
    void buildPosition();
    void buildPad();
    void showBoxes();

    AppContext& m_ctx;
    Calculator m_calculator;
    LocatorFrame* m_locator = nullptr;
};
