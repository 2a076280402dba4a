#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace quenta {

// The frame "Время :" (`Frame4`) of Quenta's main window: the times since the last band change
// and since the last QSO, the QSO rate of the hour, the country of the typed call and the hint
// of the QTC key.
class ClockFrame : public QGroupBox {
public:
    explicit ClockFrame(QWidget* parent);

    void showTimes(const QString& sinceBandChange, const QString& sinceLastQso,
                   const QString& rate);

    QLabel* Label9 = nullptr;
    QLineEdit* txtposx1 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* txtposq1 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* txttemp = nullptr;
    QLineEdit* txtstran5 = nullptr;
    QLabel* lblqtc = nullptr;
};

}  // namespace quenta
