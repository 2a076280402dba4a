#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "StationLookup.h"

class CalculatorFrame;
class QLineEdit;

// The position boxes and locator of the calculator frame: the locator conversion both ways,
// the flat distance from the own position and the bearing. The own position has no hemisphere
// (north and east); the worked position's hemisphere boxes count, south and west negative.
// The results go to the window's information line through distanceShown and bearingShown.
class LocatorFrame : public QObject {
    Q_OBJECT
public:
    explicit LocatorFrame(CalculatorFrame& frame);

    // Fills the position boxes with a looked-up position and takes it as the worked position.
    void showPosition(const StationLookup::Position& position);
    StationLookup::OwnPosition ownPosition() const;

    void Dist1();
    void Distanc();
    void cmbkoor_Click();
    void cmblok_Click();
    void TDOLG_KeyPress(int& KeyAscii);
    void TSHIR_KeyPress(int& KeyAscii);
    void TXTLOK_KeyPress(int& KeyAscii);

signals:
    void distanceShown(const QString& km);
    void bearingShown(const QString& degrees);

private:
    struct Minutes {
        double latitude = 0;
        double longitude = 0;
    };
    std::optional<Minutes> ownMinutes() const;
    StationLookup::Position boxes() const;
    void hemisphereKey(int& KeyAscii, const QString& letters, QLineEdit* box, QLineEdit* next);

    CalculatorFrame& w;
    // The worked station's position in degrees, as the last conversion or lookup left it.
    double m_latitude = 0;
    double m_longitude = 0;
};
