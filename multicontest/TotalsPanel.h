#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace quenta {
struct BandTotals;
}

namespace quenta {

// The contest title, the band buttons and under each the band's totals: QSOs, first and second
// multipliers, with the sums in the column "Итого". The band buttons are read-only boxes that
// the window paints and watches.
class TotalsPanel : public QWidget {
public:
    explicit TotalsPanel(QWidget* parent);

    void showTotals(const quenta::BandTotals& totals);

    QLabel* LBLCONTEST = nullptr;
    QLabel* Label1 = nullptr;
    QVector<QLineEdit*> cmbband;
    QLabel* Label2 = nullptr;
    QLabel* lblqso = nullptr;
    QLabel* lblmult = nullptr;
    QLabel* lblmult1 = nullptr;
    QVector<QLineEdit*> qsoband;
    QVector<QLineEdit*> multband;
    QVector<QLineEdit*> multband1;
    QLineEdit* qsotot = nullptr;
    QLineEdit* multtot = nullptr;
    QLineEdit* multtot1 = nullptr;
};

}  // namespace quenta
