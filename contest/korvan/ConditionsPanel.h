#pragma once

#include <QGroupBox>
#include <QVector>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The conditions panel `Frame4`(0) of Korvan's main window: the repeat and multiplier check
// boxes, the exchange options with their fixed parts, the repeat interval, round length and
// points boxes, the contest name and the close button "X". It owns its widgets and filters its
// number boxes; what a click means is the window's (it passes it to the engine).
class ConditionsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ConditionsPanel(QWidget* parent);

    // Ticks of `Check1` 0..8.
    std::array<bool, 9> checks() const;
    // The box beside an exchange option: `txtXX` 2, 3 or 4 for the options 1, 3 and 4.
    QString fixedPartBox(int option) const;

    // `txtXX` 0..4: repeat interval, round length and the three fixed parts.
    QVector<QLineEdit*> txtXX;
    QVector<QCheckBox*> Check1;  // 0..8
    QVector<QRadioButton*> Option1;
    QLineEdit* TXTOCHI = nullptr;
    QLineEdit* TXTNAZW = nullptr;
    QPushButton* cmbWyh_0 = nullptr;

signals:
    void Check1_Click(int index);
    void Option1_Click(int index);
    void cmbWyh_Click();

private:
    void txtXX_KeyPress(int index, int& keyAscii);
    QLabel* label(int index, const QString& text, int x, int y, int width = 0);
};
