#pragma once

#include <QGroupBox>
#include <QVector>

class QPushButton;

// The mode frame `FMod` of the station log window: the buttons `CmbMod1(0)` to `CmbMod1(6)`.
class ModeFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ModeFrame(QWidget* parent);

    QVector<QPushButton*> CmbMod1;

signals:
    void CmbMod1_Click(int Index);
    // Enter on a mode button; the key goes no further.
    void CmbMod1_KeyPress(int Index);
};
