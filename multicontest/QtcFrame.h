#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVector>

#include "QtcLog.h"

class QLineEdit;
class QPushButton;

namespace quenta {

// The QTC frame `FRQTC` of Quenta's main window: the number, callsign, time and band of a QTC
// block over its ten lines, and the button that stores the block. The window stores what the
// frame holds when it asks (storeAsked) and then closes it.
class QtcFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit QtcFrame(QWidget* parent);

    // Shows the frame with the header the window gives; the lines keep what they hold.
    void open(const QString& call, const QString& time, const QString& band);
    // The header as typed, with the date of storing.
    quenta::QtcHeader header(const QString& date) const;
    QStringList lines() const;
    // Hides the frame and empties its lines and header boxes.
    void closeEmptied();

    void txtqtcnr_KeyPress(int& keyAscii);
    void txtqtc_KeyPress(int index, int& keyAscii);
    void txtqtc_KeyUp(int index, int keyCode);

    QLineEdit* txtqtcnr = nullptr;
    QLineEdit* txtqtccall = nullptr;
    QLineEdit* txtqtctime = nullptr;
    QLineEdit* txtqtcband = nullptr;
    QVector<QLineEdit*> txtqtc;
    QPushButton* cmbqtc1 = nullptr;

signals:
    // "OK( F8 )" pressed, or Enter in the last line.
    void storeAsked();

private:
    void build();
};

}  // namespace quenta
