/*
 * Builds the town-and-name group box. Two fixed-size lists sit side by side under their labels,
 * and their clicks and Enter are re-emitted as the frame's own signals. A NameTownLists built over
 * the given database fills both lists.
 */
#include "TownNameFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>

#include "NameTownLists.h"
#include "ui/Widgets.h"

TownNameFrame::TownNameFrame(QSqlDatabase names, QWidget* parent) : QGroupBox(parent) {
    setObjectName(QStringLiteral("framgor"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    DBList2 = new QListView(this);
    DBList2->setObjectName(QStringLiteral("DBList2"));
    DBList3 = new QListView(this);
    DBList3->setObjectName(QStringLiteral("DBList3"));
    for (QListView* list : {DBList2, DBList3})
        list->setFixedSize(150, 170);
    // Both signals go to the same frame signal, so a mouse click and Enter on a list item are
    // handled alike.
    for (auto signal : {&QListView::clicked, &QListView::activated}) {
        connect(DBList2, signal, this, &TownNameFrame::DBList2_Click);
        connect(DBList3, signal, this, &TownNameFrame::DBList3_Click);
    }
    grid->addWidget(widgets::makeLabel(this, QStringLiteral("Город")), 0, 0);
    grid->addWidget(widgets::makeLabel(this, QStringLiteral("Имя")), 0, 1);
    grid->addWidget(DBList2, 1, 0);
    grid->addWidget(DBList3, 1, 1);
    m_lists = new NameTownLists(std::move(names), DBList2, DBList3, this);
}
