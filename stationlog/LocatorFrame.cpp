/*
 * Links the calculator frame's position boxes and locator box. Both conversion buttons, locator to
 * degrees and minutes and the reverse, store the worked position in `m_latitude`/`m_longitude` in
 * signed degrees and then call `Dist1`. `Dist1` measures from the own position boxes in minutes.
 * `Distanc` instead takes the distance and bearing from `StationLookup::aimAt` and stores the
 * position the same way. Key handlers drop hemisphere letters that do not fit and run the locator
 * conversion on Enter.
 */
#include "LocatorFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "CalculatorFrame.h"
#include "locator/Locator.h"
#include "text/VbText.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

const QString kLocatorMessage = QStringLiteral("НЕВЕРНЫЙ ВВОД ЛОКАТОРА");
const QString kLocatorTitle = QStringLiteral("ОШИБКА !!!");
const QString kPositionMessage = QStringLiteral("Координаты нужно вводить полностью ");
const QString kPositionTitle = QStringLiteral("Ошибка ввода");

// Beyond this many minutes a position is far outside the grid; also keeps the whole-minute
// arithmetic in range whatever number is typed.
constexpr double kMinutesLimit = 1e9;

// `static_cast` truncates toward zero, so 52.9 gives "52" and -3.7 gives "-3". Callers pass values
// already floored.
QString wholeText(double value) {
    // Whatever number a box holds: no conversion out of range.
    if (!std::isfinite(value) || std::fabs(value) >= 1e18)
        return QString::number(value, 'f', 0);
    return QString::number(static_cast<long long>(value));
}

// Whole degrees and the whole minutes of the fraction, of a value made positive.
void showDegrees(double degrees, QLineEdit* whole, QLineEdit* minutes) {
    // For example, -37.625 gives 37 in the degree box and floor(0.625·60) = 37 in the minute box;
    // the sign lives in the hemisphere box.
    const double a = std::fabs(degrees);
    const double d = std::floor(a);
    whole->setText(wholeText(d));
    minutes->setText(wholeText(std::floor((a - d) * 60)));
}

// Empty when the text does not parse as a number.
std::optional<double> number(const QLineEdit* box) {
    return vb::parseNumber(box->text());
}

bool isLetter(const QLineEdit* box, QChar letter) {
    // Spaces and letter case are ignored, so " s" counts as south.
    return box->text().trimmed().compare(QString(letter), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Each handler takes the key by reference; setting it to 0 drops the key.
LocatorFrame::LocatorFrame(CalculatorFrame& frame) : QObject(&frame), w(frame) {
    KeyEvents::of(w.TDOLG)->onKeyPress([this](int& k) { TDOLG_KeyPress(k); });
    KeyEvents::of(w.TSHIR)->onKeyPress([this](int& k) { TSHIR_KeyPress(k); });
    KeyEvents::of(w.TXTLOK)->onKeyPress([this](int& k) { TXTLOK_KeyPress(k); });
    connect(w.cmbkoor, &QPushButton::clicked, this, &LocatorFrame::cmbkoor_Click);
    connect(w.cmblok, &QPushButton::clicked, this, &LocatorFrame::cmblok_Click);
}

void LocatorFrame::showPosition(const StationLookup::Position& p) {
    widgets::showText(w.TXTSIRG, p.latitudeDegrees);
    widgets::showText(w.TXTSHIRM, p.latitudeMinutes);
    widgets::showText(w.TSHIR, p.latitudeLetter);
    widgets::showText(w.TXTDG, p.longitudeDegrees);
    widgets::showText(w.TXTDN, p.longitudeMinutes);
    widgets::showText(w.TDOLG, p.longitudeLetter);
}

StationLookup::OwnPosition LocatorFrame::ownPosition() const {
    return {w.txtGradN->text(), w.txtMinN->text(), w.txtGradE->text(), w.txtMinE->text()};
}

StationLookup::Position LocatorFrame::boxes() const {
    return {w.TXTSIRG->text(), w.TXTSHIRM->text(), w.TSHIR->text(),
            w.TXTDG->text(),   w.TXTDN->text(),    w.TDOLG->text()};
}

// For example, 55° 45' gives 3345 minutes. If any own box is not a number, nothing is returned,
// and `Dist1` then shows nothing.
std::optional<LocatorFrame::Minutes> LocatorFrame::ownMinutes() const {
    const auto gradN = number(w.txtGradN);
    const auto minN = number(w.txtMinN);
    const auto gradE = number(w.txtGradE);
    const auto minE = number(w.txtMinE);
    if (!gradN || !minN || !gradE || !minE)
        return std::nullopt;
    return Minutes{*gradN * 60 + *minN, *gradE * 60 + *minE};
}

void LocatorFrame::Dist1() {
    const auto own = ownMinutes();
    if (!own)
        return;
    // The stored degrees are multiplied by 60 so that both points are in minutes, the unit
    // `locator::flatDistance` gets here.
    const double distance =
        locator::flatDistance(own->latitude, own->longitude, m_latitude * 60, m_longitude * 60);
    emit distanceShown(wholeText(std::floor(distance)));
}

void LocatorFrame::Distanc() {
    const StationLookup::Position p = boxes();
    // Any empty degree or minute box ends the calculation with no message.
    for (const QString& box :
         {p.latitudeDegrees, p.latitudeMinutes, p.longitudeDegrees, p.longitudeMinutes})
        if (box.isEmpty())
            return;
    const auto aim = StationLookup::aimAt(p, ownPosition());
    if (!aim)
        return;
    // Unlike `cmblok_Click`, the parts are not floored here, so fractional minutes stay in the
    // stored position.
    const double latitude = vb::parseNumber(p.latitudeDegrees).value_or(0) * 60 +
                            vb::parseNumber(p.latitudeMinutes).value_or(0);
    const double longitude = vb::parseNumber(p.longitudeDegrees).value_or(0) * 60 +
                             vb::parseNumber(p.longitudeMinutes).value_or(0);
    // The sign comes from the hemisphere boxes: south and west make the value negative.
    m_latitude = (isLetter(w.TSHIR, u'S') ? -latitude : latitude) / 60;
    m_longitude = (isLetter(w.TDOLG, u'W') ? -longitude : longitude) / 60;
    emit distanceShown(aim->distance);
    if (aim->bearing)
        emit bearingShown(*aim->bearing);
}

void LocatorFrame::cmbkoor_Click() {
    // Pasted text has not passed the key filter.
    const QString text = w.TXTLOK->text().toUpper();
    if (text != w.TXTLOK->text())
        w.TXTLOK->setText(text);
    if (!locator::isValid(text)) {
        w.context().dialogs.message(&w, kLocatorMessage, kLocatorTitle, Dialogs::Buttons::Ok);
        return;
    }
    // `isValid` was checked just above, so `centre` is taken to hold a value.
    const locator::Position p = *locator::centre(text);
    w.TSHIR->setText(p.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N"));
    w.TDOLG->setText(p.longitude < 0 ? QStringLiteral("W") : QStringLiteral("E"));
    showDegrees(p.latitude, w.TXTSIRG, w.TXTSHIRM);
    showDegrees(p.longitude, w.TXTDG, w.TXTDN);
    // These stay signed, unlike the boxes, which show only magnitudes.
    m_latitude = p.latitude;
    m_longitude = p.longitude;
    Dist1();
}

void LocatorFrame::cmblok_Click() {
    for (const QLineEdit* box : {w.TXTSIRG, w.TXTSHIRM, w.TXTDG, w.TXTDN}) {
        if (box->text().isEmpty()) {
            w.context().dialogs.message(&w, kPositionMessage, kPositionTitle, Dialogs::Buttons::Ok);
            return;
        }
    }
    const auto latDegrees = number(w.TXTSIRG);
    const auto latMinutes = number(w.TXTSHIRM);
    const auto lonDegrees = number(w.TXTDG);
    const auto lonMinutes = number(w.TXTDN);
    if (!latDegrees || !latMinutes || !lonDegrees || !lonMinutes)
        return;
    // Fractions are dropped from each part. For example, 55.7° 30.9' gives 55·60 + 30 = 3330
    // minutes.
    double latitude = std::floor(*latDegrees) * 60 + std::floor(*latMinutes);
    double longitude = std::floor(*lonDegrees) * 60 + std::floor(*lonMinutes);
    if (isLetter(w.TSHIR, u'S'))
        latitude = -latitude;
    if (isLetter(w.TDOLG, u'W'))
        longitude = -longitude;
    std::optional<QString> locator;
    // Outside this range, the cast to long long is not attempted and the same error message
    // appears.
    if (std::fabs(latitude) < kMinutesLimit && std::fabs(longitude) < kMinutesLimit)
        locator = locator::fromMinutes(static_cast<long long>(latitude),
                                       static_cast<long long>(longitude));
    if (!locator) {
        w.context().dialogs.message(&w, kPositionMessage, kPositionTitle, Dialogs::Buttons::Ok);
        return;
    }
    w.TXTLOK->setText(*locator);
    m_latitude = latitude / 60;
    m_longitude = longitude / 60;
    Dist1();
}

void LocatorFrame::hemisphereKey(int& KeyAscii, const QString& letters, QLineEdit* box,
                                 QLineEdit* next) {
    // The box is cleared first, so a typed letter replaces the old one instead of adding to it.
    box->clear();
    // Control codes such as backspace pass through unchecked and leave the box empty.
    if (KeyAscii <= 26)
        return;
    KeyAscii = keyfilter::upperCase(KeyAscii);
    if (!letters.contains(KeyEvents::charOf(KeyAscii))) {
        KeyAscii = 0;
        return;
    }
    // An accepted letter moves the focus to the other hemisphere box; the two boxes point at each
    // other.
    next->setFocus();
}

void LocatorFrame::TDOLG_KeyPress(int& KeyAscii) {
    hemisphereKey(KeyAscii, QStringLiteral("EW"), w.TDOLG, w.TSHIR);
}

void LocatorFrame::TSHIR_KeyPress(int& KeyAscii) {
    hemisphereKey(KeyAscii, QStringLiteral("NS"), w.TSHIR, w.TDOLG);
}

void LocatorFrame::TXTLOK_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::upperCase(KeyAscii);
    // Enter runs the conversion and is dropped, so the box never receives it.
    if (KeyAscii == vk::Enter) {
        cmbkoor_Click();
        KeyAscii = 0;
    }
}
