#pragma once

#include "serial/SerialLine.h"

// The device an old port name stands for: the entry `COMn` in the program folder when there is
// one (a link to a USB adapter, or to a pseudo-terminal in tests), else /dev/ttyS(n-1).
// A link is followed to its device, so every program locks the same device file; a link whose
// device is missing is still used (opening it fails) rather than falling back to another port.
// Empty for a name that is not COMn.
QString comPortPath(const QString& programDir, const QString& name);

// The programs' ports, over QSerialPort. No flow control.
class QtSerialPorts final : public SerialPorts {
public:
    explicit QtSerialPorts(QString programDir) : m_programDir(std::move(programDir)) {}

    SerialOpening open(const QString& name, const SerialSettings& settings = {}) override;

private:
    QString m_programDir;
};
