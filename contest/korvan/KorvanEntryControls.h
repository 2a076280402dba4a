#pragma once

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The entry row of Korvan's main window with its heads, the own callsign, the clock boxes, the
// band buttons and the mode button; each widget's objectName is its name here. The window
// connects them to its procedures and watches their keys.
struct KorvanEntryControls {
    // Builds the controls as children of `window`, each at its place.
    static KorvanEntryControls build(QWidget* window);

    QVector<QLineEdit*> txtWwod;  // the entry row 0..8
    QVector<QLabel*> LblWwod;     // 0..5 heads of the row, 17 the contest label (others null)
    QLineEdit* txtPowtor = nullptr;
    QLineEdit* txtTime = nullptr;
    QLineEdit* txtDate = nullptr;
    QPushButton* cmbMod = nullptr;
    QVector<QLineEdit*> cmbBand;  // read-only band buttons 0..5
    QLabel* LblBand = nullptr;
    QLineEdit* txtNcall = nullptr;
    QLineEdit* txtWwod1_32 = nullptr;  // the contest code, hidden
    QLineEdit* txtWwod1_36 = nullptr;  // the contest name of the own-station row, hidden

private:
    void buildRow(QWidget* window);
    void buildBands(QWidget* window);
};
