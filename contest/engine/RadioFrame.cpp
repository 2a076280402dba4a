#include "RadioFrame.h"

#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QPushButton>

RadioFrame::RadioFrame(QWidget* parent) : QGroupBox(QStringLiteral("FT 1000 MP"), parent) {
    setObjectName(QStringLiteral("frCAT"));
    setFixedSize(190, 180);
    cmbWyh_1 = widgets::makeButton(this, QStringLiteral("X"), QStringLiteral("cmbWyh_1"));
    cmbWyh_1->setGeometry(152, 16, 30, 26);
    keyfilter::enterClicks(cmbWyh_1);
    Check1_9 = new QCheckBox(QStringLiteral("FT1000MP - подключен"), this);
    Check1_9->setObjectName(QStringLiteral("Check1_9"));
    Check1_9->setGeometry(8, 150, 175, 22);
    Check1_9->hide();
}
