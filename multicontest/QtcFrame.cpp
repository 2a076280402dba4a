#include "QtcFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ContestTotals.h"
#include "ReceivedExchange.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace quenta {

namespace {

constexpr int kLines = 10;
// A QTC line is "hhmm CALL nnn": the time in four digits, a callsign, a serial number of up to
// four digits, a blank between them. Its first 14 characters are kept in `ps2`, the rest in
// `contr`.
constexpr int kLineMaximum = 4 + 1 + kCallMaximum + 1 + 4;
// The header boxes hold what their columns take: the number as the report box (`rstr1`), the
// call as the call box, the time as the store keeps it ("hh:mm"), a band text.
constexpr int kNumberMaximum = kExchangeMaximum;
constexpr int kQtcTimeLength = 5;

int bandMaximum() {
    int longest = 0;
    for (const char16_t* band : kBandTexts)
        longest = std::max(longest, int(QStringView(band).size()));
    return longest;
}

// Keys typed beyond `maximum` are dropped; `upper` upper-cases them.
void limitTyped(QLineEdit* box, int maximum, bool upper) {
    KeyEvents::of(box)->onKeyPress([box, maximum, upper](int& keyAscii) {
        keyAscii = keyfilter::apply(keyAscii, {}, maximum, keyfilter::keptLength(box), upper);
    });
    keyfilter::keepTyped(box, {}, maximum, upper);
}

}  // namespace

QtcFrame::QtcFrame(QWidget* parent) : QGroupBox(QStringLiteral("QTC"), parent) {
    setObjectName(QStringLiteral("FRQTC"));
    build();
    KeyEvents::of(txtqtcnr)->onKeyPress([this](int& k) { txtqtcnr_KeyPress(k); });
    for (int i = 0; i < kLines; ++i) {
        KeyEvents* keys = KeyEvents::of(txtqtc[i]);
        keys->onKeyPress([this, i](int& k) { txtqtc_KeyPress(i, k); });
        keys->onKeyUp([this, i](int& code, int) { txtqtc_KeyUp(i, code); });
    }
    connect(cmbqtc1, &QPushButton::clicked, this, &QtcFrame::storeAsked);
    // Typed or pasted: the lines in capitals, no box beyond what its columns hold, no control
    // characters anywhere.
    for (QLineEdit* line : txtqtc)
        limitTyped(line, kLineMaximum, true);
    const std::pair<QLineEdit*, int> headers[] = {
        {txtqtcnr, kNumberMaximum},
        {txtqtccall, kCallMaximum},
        {txtqtctime, kQtcTimeLength},
        {txtqtcband, bandMaximum()},
    };
    for (const auto& [box, maximum] : headers)
        limitTyped(box, maximum, false);
}

void QtcFrame::build() {
    auto header = [this](const QString& caption, const char* name, int x, int width) {
        QLabel* label = widgets::makeLabel(this, caption);
        label->setGeometry(x, 18, width, 16);
        QLineEdit* box = widgets::makeBox(this, QString::fromLatin1(name));
        box->setGeometry(x, 34, width, 22);
        return box;
    };
    txtqtcnr = header(QStringLiteral("Nr"), "txtqtcnr", 8, 70);
    txtqtccall = header(QStringLiteral("Call"), "txtqtccall", 84, 120);
    txtqtctime = header(QStringLiteral("UTC"), "txtqtctime", 210, 70);
    txtqtcband = header(QStringLiteral("MHz"), "txtqtcband", 286, 60);
    for (int i = 0; i < kLines; ++i) {
        QLineEdit* line = widgets::makeBox(this, QStringLiteral("txtqtc_%1").arg(i));
        line->setGeometry(8, 62 + i * 22, 338, 20);
        txtqtc << line;
    }
    cmbqtc1 = widgets::makeButton(this, QStringLiteral("OK( F8 )"), QStringLiteral("cmbqtc1"));
    cmbqtc1->setGeometry(8, 62 + kLines * 22 + 4, 100, 24);
    setFixedSize(354, 62 + kLines * 22 + 34);
}

void QtcFrame::open(const QString& call, const QString& time, const QString& band) {
    show();
    txtqtccall->setText(call);
    txtqtctime->setText(time);
    txtqtcband->setText(band);
    txtqtcnr->setFocus(Qt::OtherFocusReason);
}

quenta::QtcHeader QtcFrame::header(const QString& date) const {
    return {txtqtcnr->text(), txtqtccall->text(), txtqtctime->text(), txtqtcband->text(), date};
}

QStringList QtcFrame::lines() const {
    QStringList out;
    for (const QLineEdit* line : txtqtc)
        out << line->text();
    return out;
}

void QtcFrame::closeEmptied() {
    hide();
    for (QLineEdit* line : txtqtc)
        line->clear();
    for (QLineEdit* box : {txtqtcnr, txtqtccall, txtqtctime, txtqtcband})
        box->clear();
}

void QtcFrame::txtqtcnr_KeyPress(int& keyAscii) {
    if (keyAscii != vk::Enter)
        return;
    keyAscii = 0;
    txtqtc[0]->setFocus(Qt::OtherFocusReason);
}

void QtcFrame::txtqtc_KeyPress(int index, int& keyAscii) {
    keyAscii = KeyEvents::asciiOf(KeyEvents::charOf(keyAscii).toUpper());
    if (keyAscii != vk::Enter)
        return;
    keyAscii = 0;
    if (index + 1 < kLines)
        txtqtc[index + 1]->setFocus(Qt::OtherFocusReason);
    else
        emit storeAsked();
}

void QtcFrame::txtqtc_KeyUp(int index, int keyCode) {
    if (keyCode == vk::Up && index > 0)
        txtqtc[index - 1]->setFocus(Qt::OtherFocusReason);
    else if (keyCode == vk::Down && index + 1 < kLines)
        txtqtc[index + 1]->setFocus(Qt::OtherFocusReason);
}

}  // namespace quenta
