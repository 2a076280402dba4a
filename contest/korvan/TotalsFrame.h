#pragma once

#include <QVector>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;

// The per-band totals of Korvan's main window: QSOs, first and second multipliers of the six
// bands and their sums (index 6), with the row heads the presets rename.
class TotalsFrame : public QWidget {
public:
    explicit TotalsFrame(QWidget* parent);

    void show(const std::array<QString, 7>& qsos, const std::array<QString, 7>& dxcc,
              const std::array<QString, 7>& zone);
    // Heads of the multiplier rows (`LblWwod` 6 and 7).
    void setHeads(const QString& first, const QString& second);

    QVector<QLineEdit*> txtQSO;
    QVector<QLineEdit*> TxtDxccBand;
    QVector<QLineEdit*> TxtZoneBand;
    QLabel* LblWwod_6 = nullptr;
    QLabel* LblWwod_7 = nullptr;
};
