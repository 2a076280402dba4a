#pragma once

#include <QGroupBox>

class QLineEdit;

// The frame "Время :" (`Frame4`(1)) of Korvan's main window: the times since the last band
// change and since the last QSO, the QSO rate of the hour and the country of the typed call.
class TimeFrame : public QGroupBox {
public:
    explicit TimeFrame(QWidget* parent);

    void show(const QString& sinceBandChange, const QString& sinceLastQso, const QString& rate,
              const QString& country);

    QLineEdit* txtposx1 = nullptr;
    QLineEdit* txtposq1 = nullptr;
    QLineEdit* txttemp = nullptr;
    QLineEdit* txtWwod1_24 = nullptr;
};
