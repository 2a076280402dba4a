#pragma once

#include <QGroupBox>
#include <QVector>

class QLineEdit;

// The CW frame `frCW` of Korvan's main window with its macro boxes `txtCWtext` 0..7 for F2 to
// F9, shown at start. The window keeps boxes 1, 3 and 4 filled; the keyer that sends them comes
// with the transceiver and CW subsystem.
class CwMemoryFrame : public QGroupBox {
public:
    explicit CwMemoryFrame(QWidget* parent);

    // Sets box `index` unless it already holds the text.
    void setMemory(int index, const QString& text);

    QVector<QLineEdit*> txtCWtext;
};
