#include "PeriodFrame.h"

#include "ui/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PeriodFrame::PeriodFrame(QWidget* parent)
    : QGroupBox(QStringLiteral("Вывод QSO за период"), parent) {
    using widgets::makeBox;
    using widgets::makeButton;
    using widgets::makeLabel;
    setObjectName(QStringLiteral("Frexpo"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    txtdatmin = makeBox(this, QStringLiteral("txtdatmin"), 80);
    txtdatmax = makeBox(this, QStringLiteral("txtdatmax"), 80);
    cmbwtabl = makeButton(this, QStringLiteral("в Таблицу"), QStringLiteral("cmbwtabl"));
    cbmotchet = makeButton(this, QStringLiteral("ADIF"), QStringLiteral("cbmotchet"));
    cmbpecat = makeButton(this, QStringLiteral("Печать"), QStringLiteral("cmbpecat"));
    cmbzakr = makeButton(this, QStringLiteral("Закрыть"), QStringLiteral("cmbzakr"));
    grid->addWidget(makeLabel(this, QStringLiteral("с")), 0, 0);
    grid->addWidget(txtdatmin, 0, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("по")), 0, 2);
    grid->addWidget(txtdatmax, 0, 3);
    grid->addWidget(cmbwtabl, 0, 4);
    grid->addWidget(cbmotchet, 0, 5);
    grid->addWidget(cmbpecat, 1, 4);
    grid->addWidget(cmbzakr, 1, 5);
    Frame1 = widgets::makeFrame(this, QStringLiteral("  Где будет ADIF файл"), QStringLiteral("Frame1"));
    auto* path = new QHBoxLayout(Frame1);
    path->setContentsMargins(4, 2, 4, 2);
    txtput = makeBox(Frame1, QStringLiteral("txtput"), 200);
    cmbput = makeButton(Frame1, QStringLiteral("Выбрать путь"), QStringLiteral("cmbput"));
    path->addWidget(txtput);
    path->addWidget(cmbput);
    grid->addWidget(Frame1, 1, 0, 2, 4);
}
