#pragma once

#include "Calculator.h"

#include <QObject>

class frmlog;

// Binds the calculator frame `frkalc` of the station log window to a Calculator: its keys,
// its display `txtrzK`, its memory box `txtMr` and the menu item `mnucalk` that shows it.
class CalculatorFrame : public QObject {
public:
    explicit CalculatorFrame(frmlog& window);

    void mnucalk_Click();
    void cmbnr_Click(int Index);    // digits 0..9, the comma 10
    void cmbdej_Click(int Index);   // "/" "*" "-" "+" 0..3, "C" 17
    void cmbsum_Click();
    void cmbdej1_Click(int Index);  // "кор" 0, "M+" 7, "M-" 8, "+/-" 9, "00>0" 11
    void cmbmc_Click();
    void txtrzK_KeyPress(int& KeyAscii);
    void txtMr_KeyPress(int& KeyAscii);

private:
    void showBoxes();

    frmlog& m_window;
    Calculator m_calculator;
};
