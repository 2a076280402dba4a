#pragma once

#include <QGroupBox>
#include <QSqlDatabase>

class NameTownLists;
class QListView;

// The frame `framgor` of the station log window: the town list `DBList2` and the name list
// `DBList3` over the town and name dictionaries.
class TownNameFrame : public QGroupBox {
    Q_OBJECT
public:
    TownNameFrame(QSqlDatabase names, QWidget* parent);

    NameTownLists& lists() const { return *m_lists; }

    QListView* DBList2 = nullptr;
    QListView* DBList3 = nullptr;

signals:
    // A click, or Enter in the list, is the list's selection.
    void DBList2_Click();
    void DBList3_Click();

private:
    NameTownLists* m_lists = nullptr;
};
