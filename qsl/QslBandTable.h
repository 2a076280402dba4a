#pragma once

#include <QVector>
#include <QWidget>
#include <optional>

#include "QslCounts.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The per-band QSL table of the QSL bureau window: cards sent, cards received and QSOs per band
// with a totals column, the overall numbers of QSOs, stations and QSLs, the buttons that count
// them and the label that asks the operator to wait while they do.
class QslBandTable : public QWidget {
    Q_OBJECT
public:
    explicit QslBandTable(QWidget* parent = nullptr);

    // The three band rows; the totals column keeps its contents.
    void showBands(const qslcounts::BandTable& table);
    void clearBands();
    void showTotals(int sent, int received, int worked);
    // Each number is written only when it counts something; 0 leaves the box as it was.
    void showOverall(const qslcounts::Overall& numbers);
    void setHeading(const QString& heading);
    // Shows or hides the wait label, painted at once (the counting that follows holds the loop).
    void setWaiting(bool waiting);
    QString band(int column) const;

    QLabel* lblnazw = nullptr;
    QVector<QLabel*> lblband;
    QVector<QLineEdit*> txtotpr;
    QVector<QLineEdit*> TXTPOL;
    QVector<QLineEdit*> txtQSO;
    QVector<QLineEdit*> txttot;
    QLineEdit* TQSO = nullptr;
    QLineEdit* TCAL = nullptr;
    QLineEdit* txttotqsl = nullptr;
    QPushButton* cmbinfo = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* txtas = nullptr;

signals:
    void bandClicked(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
