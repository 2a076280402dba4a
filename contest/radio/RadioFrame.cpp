/*
 * Lays out the fixed-size transceiver group box: the band map grid over a BandMapModel, the close
 * and clear buttons, the four COM option buttons and the hidden check box. The widgets are public
 * pointers, so the window connects and drives them. portNumber reads the port choice back from
 * whichever option button is checked.
 */
#include "RadioFrame.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "BandMapTable.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

RadioFrame::RadioFrame(QWidget* parent) : QGroupBox(QStringLiteral("FT 1000 MP"), parent) {
    setObjectName(QStringLiteral("frCAT"));
    setFixedSize(247, 188);

    // The model is parented to the frame, which owns it. The grid shows it read-only, selecting
    // one whole row at a time.
    bandMap = new BandMapModel(this);
    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(bandMap);
    DBGrid2->setGeometry(6, 20, 162, 162);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->setDefaultSectionSize(18);
    DBGrid2->verticalHeader()->hide();
    DBGrid2->setColumnWidth(0, 80);
    DBGrid2->setColumnWidth(1, 62);

    cmbWyh_1 = widgets::makeButton(this, QStringLiteral("X"), QStringLiteral("cmbWyh_1"));
    cmbWyh_1->setGeometry(209, 14, 30, 26);
    keyfilter::enterClicks(cmbWyh_1);

    QGroupBox* com = widgets::makeFrame(this, QStringLiteral("COM"), QStringLiteral("Frame3"));
    com->setGeometry(174, 44, 66, 100);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::number(i + 1), com);
        option->setObjectName(QStringLiteral("Option3_%1").arg(i));
        option->setGeometry(8, 16 + i * 20, 50, 20);
        Option3 << option;
    }
    // COM2 is checked at start, which is also the default port of Ft1000Cat.
    Option3[1]->setChecked(true);

    Command1 = widgets::makeButton(this, QStringLiteral("Очистить"), QStringLiteral("Command1"));
    Command1->setGeometry(174, 150, 66, 26);
    keyfilter::enterClicks(Command1);

    Check1_9 = new QCheckBox(QStringLiteral("FT1000MP - подключен"), this);
    Check1_9->setObjectName(QStringLiteral("Check1_9"));
    Check1_9->setGeometry(8, 150, 160, 22);
    // The box stays hidden, but it is still created so the window can use its checked state.
    Check1_9->hide();
}

int RadioFrame::portNumber() const {
    for (int i = 0; i < int(Option3.size()); ++i)
        if (Option3[i]->isChecked())
            return i + 1;
    // This is the fallback when no option button is checked.
    return 2;
}
