/*
 * Builds the contest conditions group box at fixed places and turns its clicks into signals that
 * carry the index of the clicked widget. Check boxes 0..3 pick the repeat rules and 4..8 the
 * multipliers; the five radio buttons pick the exchange, three of them with a box beside them for
 * a fixed part. The window reads the state back through checks(), fixedPartBox() and the public
 * widget lists, while the txtXX boxes filter their own keys and pastes.
 */
#include "ConditionsPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "contest/engine/EntryRow.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// Vertical pitch of one row of check boxes or options: row 3 sits at 26 + 3 * 24 = 98.
constexpr int kRow = 24;

// txtXX(2) .. (4) hold the fixed parts of the exchange types "RST + ", "001 + " and "зона".
bool isFixedPart(int index) {
    // Boxes 0 and 1 hold the repeat interval and the round length; only boxes 2, 3 and 4 are held
    // to the entry field's length.
    return index >= 2;
}

}  // namespace

ConditionsPanel::ConditionsPanel(QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("Frame4_0"));
    // Fixed places: the panel shows over its own area and moves nothing.
    setFixedSize(600, 180);

    label(9, QStringLiteral("Повтор по :"), 8, 6);
    const QString repeats[] = {QStringLiteral("Диапазонам"), QStringLiteral("Виду модуляции"),
                               QStringLiteral("Через"), QStringLiteral("Туры по")};
    const QString mults[] = {QStringLiteral("DXCC"), QStringLiteral("Префикс"),
                             QStringLiteral("Зона"), QStringLiteral("Номер"),
                             QStringLiteral("Нет")};
    for (int i = 0; i < 9; ++i) {
        // Indices 0..3 take the repeat captions in the left column and 4..8 the multiplier
        // captions in the column at x 245, so Check1[i] is tick i of checks().
        auto* box = new QCheckBox(i < 4 ? repeats[i] : mults[i - 4], this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        if (i < 4)
            box->setGeometry(8, 26 + i * kRow, 130, 22);
        else
            box->setGeometry(245, 26 + (i - 4) * kRow, 95, 22);
        connect(box, &QCheckBox::clicked, this, [this, i] { emit Check1_Click(i); });
        Check1 << box;
    }
    // Starts with the first repeat rule and the first multiplier ticked.
    Check1[0]->setChecked(true);
    Check1[4]->setChecked(true);

    const QString startTexts[] = {QStringLiteral("60"), QStringLiteral("10"), QStringLiteral("16"),
                                  QString(), QStringLiteral("1")};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = widgets::makeBox(this, QStringLiteral("txtXX_%1").arg(i), 60);
        box->setText(startTexts[i]);
        // Each typed key goes through txtXX_KeyPress together with the box's index.
        KeyEvents::of(box)->onKeyPress([this, i](int& k) { txtXX_KeyPress(i, k); });
        // A paste is what typing it gives: a fixed part becomes the sent exchange of the QSOs.
        keyfilter::keepTyped(box, i == 2 ? QString() : keyfilter::kDigits,
                             isFixedPart(i) ? korvan::kFieldMaximum : 0, false);
        txtXX << box;
    }
    // Boxes 0 and 1 stand on the rows of check boxes 2 and 3, to their right.
    txtXX[0]->move(140, 26 + 2 * kRow);
    txtXX[1]->move(140, 26 + 3 * kRow);
    label(10, QStringLiteral("Мин."), 204, 30 + 2 * kRow);
    label(11, QStringLiteral("Мин."), 204, 30 + 3 * kRow);
    label(15, QStringLiteral("Множители"), 245, 6);

    label(12, QStringLiteral("Контрольный нр. "), 345, 6);
    const QString options[] = {QStringLiteral("RST + 001"), QStringLiteral("RST + "),
                               QStringLiteral(" 001+Прин."), QStringLiteral("001 + "),
                               QStringLiteral("зона")};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(options[i], this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(345, 26 + i * kRow, 100, 22);
        connect(option, &QRadioButton::clicked, this, [this, i] { emit Option1_Click(i); });
        Option1 << option;
    }
    Option1[0]->setChecked(true);
    // Each fixed-part box is on the row of its option: box 2 beside option 1, box 3 beside option
    // 3 and box 4 beside option 4, the pairing that fixedPartBox() reads.
    txtXX[2]->move(450, 26 + 1 * kRow);
    txtXX[3]->move(450, 26 + 3 * kRow);
    txtXX[3]->setFixedWidth(110);
    txtXX[4]->move(450, 26 + 4 * kRow);
    label(13, QStringLiteral("+ 001"), 515, 30 + 4 * kRow);

    label(18, QStringLiteral("Очки"), 8, 152);
    TXTOCHI = widgets::makeBox(this, QStringLiteral("TXTOCHI"), 50);
    TXTOCHI->setText(QStringLiteral("1"));
    TXTOCHI->move(50, 148);
    label(19, QStringLiteral("за QSO"), 106, 152);
    TXTNAZW = widgets::makeBox(this, QStringLiteral("TXTNAZW"), 250);
    TXTNAZW->setText(QStringLiteral("Название ?"));
    TXTNAZW->move(245, 148);

    cmbWyh_0 = widgets::makeButton(this, QStringLiteral("X"), QStringLiteral("cmbWyh_0"));
    cmbWyh_0->setGeometry(560, 8, 30, 26);
    keyfilter::enterClicks(cmbWyh_0);
    connect(cmbWyh_0, &QPushButton::clicked, this, &ConditionsPanel::cmbWyh_Click);
}

// Labels are named LblWwod_<index>; a width of 0 leaves the label at its own size.
QLabel* ConditionsPanel::label(int index, const QString& text, int x, int y, int width) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("LblWwod_%1").arg(index));
    l->move(x, y);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// Copies the nine ticks in index order for the engine's choice of conditions.
std::array<bool, 9> ConditionsPanel::checks() const {
    std::array<bool, 9> ticks{};
    for (int i = 0; i < 9; ++i)
        ticks[i] = Check1[i]->isChecked();
    return ticks;
}

// Options 0 and 2 have no box beside them and give an empty string, as does any other number.
QString ConditionsPanel::fixedPartBox(int option) const {
    switch (option) {
        case 1:
            return txtXX[2]->text();
        case 3:
            return txtXX[3]->text();
        case 4:
            return txtXX[4]->text();
        default:
            return {};
    }
}

// Key codes up to 26 are control keys such as Backspace (8) and Enter (13), and both tests let
// them pass; setting keyAscii to 0 drops the key. Boxes 0, 1, 3 and 4 take only digits. A
// fixed-part box that already holds kFieldMaximum characters takes no further character, but
// Backspace still erases it.
void ConditionsPanel::txtXX_KeyPress(int index, int& keyAscii) {
    // The fixed part beside "RST + " takes any text; the others are numbers.
    if (keyAscii > 26 && index != 2 && !keyfilter::kDigits.contains(KeyEvents::charOf(keyAscii)))
        keyAscii = 0;
    // A fixed part fills a field of the entry row: no longer than the field takes.
    if (keyAscii > 26 && isFixedPart(index) && txtXX[index]->text().size() >= korvan::kFieldMaximum)
        keyAscii = 0;
}
