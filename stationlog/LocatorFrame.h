#pragma once

#include <QObject>
#include <QString>
#include <optional>

class frmlog;

// The position boxes, locator and results of the log window: the locator conversion both ways,
// the flat distance from the own position and the bearing. The own position has no hemisphere
// (north and east); the worked position's hemisphere boxes count, south and west negative.
class LocatorFrame : public QObject {
    Q_OBJECT
public:
    explicit LocatorFrame(frmlog& window);

    // A position as the prefix and region tables hold it: decimal degrees without sign, the
    // latitude's letter in `dolg`, the longitude's in `shir`.
    struct TablePosition {
        QString gradN;
        QString dolg;
        QString gradE;
        QString shir;
    };
    // Fills the position boxes from a table row; false (boxes unchanged) when the row has no
    // position.
    bool showPosition(const TablePosition& position);
    // Empties the distance and bearing.
    void clearResult();

    void Dist1();
    void Distanc();
    void cmbkoor_Click();
    void cmblok_Click();
    void TDOLG_KeyPress(int& KeyAscii);
    void TSHIR_KeyPress(int& KeyAscii);
    void TXTLOK_KeyPress(int& KeyAscii);

private:
    struct Minutes {
        double latitude = 0;
        double longitude = 0;
    };
    std::optional<Minutes> ownPosition() const;
    void hemisphereKey(int& KeyAscii, const QString& letters, class QLineEdit* box,
                       class QLineEdit* next);

    frmlog& w;
    // The worked station's position in degrees, as the last conversion or lookup left it.
    double m_latitude = 0;
    double m_longitude = 0;
};
