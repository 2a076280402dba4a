#include "CwFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "morse/MemoryFactors.h"
#include "ui/Widgets.h"

namespace {

constexpr int kMemories = 8;
constexpr int kMacroX = 30;
constexpr int kMacroWidth = 116;

int rowY(int i) {
    return 18 + i * 22;
}

}  // namespace

CwFrame::CwFrame(QWidget* parent) : QGroupBox(QStringLiteral("CW"), parent) {
    setObjectName(QStringLiteral("frCW"));
    setFixedSize(206, 306);
    const QString factors[] = {QStringLiteral("0,5"),  QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("1"),
                               QStringLiteral("0,75"), QStringLiteral("0,75"),
                               QStringLiteral("0,75"), QStringLiteral("0,75")};
    for (int i = 0; i < kMemories; ++i) {
        QLabel* key = widgets::makeLabel(this, QStringLiteral("F%1").arg(i + 2),
                                         QStringLiteral("Label25_%1").arg(i));
        key->setGeometry(6, rowY(i) + 2, 22, 18);
        Label25 << key;
        QLabel* factor = widgets::makeLabel(this, factors[i], QStringLiteral("TXTSCOR_%1").arg(i));
        factor->setGeometry(kMacroX + kMacroWidth + 6, rowY(i) + 2, 48, 18);
        TXTSCOR << factor;
    }
    auto macro = [this](const char* name, const QString& text, int row) {
        QLineEdit* box = widgets::makeBox(this, QString::fromLatin1(name));
        box->setGeometry(kMacroX, rowY(row), kMacroWidth, 20);
        box->setText(text);
        return box;
    };
    auto caption = [this](const char* name, const QString& text, int row) {
        QLabel* label = widgets::makeLabel(this, text, QString::fromLatin1(name));
        label->setGeometry(kMacroX + 2, rowY(row) + 2, kMacroWidth - 2, 18);
        return label;
    };
    lbltest = macro("lbltest", QStringLiteral("TEST"), 0);
    LblPoz = caption("LblPoz", QStringLiteral("Позывной"), 1);
    txtf4 = macro("txtf4", QStringLiteral("TU"), 2);
    Label29 = caption("Label29", QStringLiteral("Контр.номер"), 3);
    Label30 = caption("Label30", QStringLiteral("Корреспондент"), 4);
    txtf7 = macro("txtf7", QStringLiteral("NR?"), 5);
    txtf8 = macro("txtf8", QStringLiteral("QSO B4"), 6);
    txtf9 = macro("txtf9", QStringLiteral("?"), 7);

    Label13 =
        widgets::makeLabel(this, QStringLiteral("CtrF +  ShiftF -"), QStringLiteral("Label13"));
    Label13->setToolTip(QStringLiteral("Ctr или Alt плюс F2-F9 изм.скорость передачи"));
    Label13->setGeometry(6, 196, 118, 16);
    lblNul =
        widgets::makeLabel(this, cwmemory::firstZeroSubstitute().caption, QStringLiteral("lblNul"));
    lblNul->setGeometry(128, 195, 72, 18);
    QLabel* speed = widgets::makeLabel(this, QStringLiteral("Скорость"), QStringLiteral("Label27"));
    speed->setGeometry(6, 216, 62, 16);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(1, 100);
    HScroll1->setValue(51);
    HScroll1->setGeometry(72, 216, 128, 16);
    QGroupBox* ports = widgets::makeFrame(this, QStringLiteral("   COM  "), QString());
    ports->setGeometry(4, 236, 198, 40);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), ports);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(6 + i * 46, 16, 40, 20);
        Option1 << option;
    }
    Option1[0]->setChecked(true);
    QLabel* lines = widgets::makeLabel(this, QStringLiteral("DTR > Ключ\nRTS > PTT(педаль)"),
                                       QStringLiteral("Label28"));
    QFont small = lines->font();
    if (small.pointSizeF() > 0) {
        small.setPointSizeF(small.pointSizeF() * 0.8);
        lines->setFont(small);
    }
    lines->setGeometry(6, 277, 194, 27);
}
