/*
 * Builds the window's menu bar. It holds a calendar menu with one item for each entry of
 * calendarMonths() in that order, four items placed straight on the bar, and a service menu of
 * eleven items, three of them checkable. Each item is made by widgets::makeAction with its name as
 * the objectName.
 */
#include "KorvanMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "contest/engine/ContestCalendar.h"
#include "ui/Widgets.h"

KorvanMenus KorvanMenus::build(QWidget* window) {
    KorvanMenus m;
    m.menuBar = new QMenuBar(window);
    m.menuBar->setObjectName(QStringLiteral("menuBar"));
    m.menuBar->setGeometry(0, 0, window->width(), 24);
    // The Latin-1 name becomes the action's objectName.
    auto action = [window](const QString& text, const char* name) {
        return widgets::makeAction(window, text, QString::fromLatin1(name));
    };

    m.mnukal = new QMenu(QStringLiteral("Календарь"), window);
    m.mnukal->setObjectName(QStringLiteral("mnukal"));
    // months[m] belongs to calendarMonths()[m], the index that the window's month handler reads
    // back.
    for (const auto& month : korvan::calendarMonths()) {
        QAction* item = action(month.caption.toString(), month.item);
        m.mnukal->addAction(item);
        m.months << item;
    }
    m.menuBar->addMenu(m.mnukal);

    // Items whose work belongs to subsystems still to come are present and disabled.
    m.mnurez = action(QStringLiteral("Результат"), "mnurez");
    m.mnuvur = action(QStringLiteral("В журнал"), "mnuvur");
    m.mnuOtch = action(QStringLiteral("Отчет"), "mnuOtch");
    m.mnuDxcc = action(QStringLiteral("DXCC"), "mnuDxcc");
    // These four are actions of the bar itself, not of a menu.
    for (QAction* a : {m.mnurez, m.mnuvur, m.mnuOtch, m.mnuDxcc})
        m.menuBar->addAction(a);

    m.mnuser = new QMenu(QStringLiteral("Сервис"), window);
    m.mnuser->setObjectName(QStringLiteral("mnuser"));
    m.mnucw = action(QStringLiteral("CW"), "mnucw");
    m.mnuruch = action(QStringLiteral("Время-Дата руч."), "mnuruch");
    m.mnuUslo = action(QStringLiteral("Выбор условий"), "mnuUslo");
    m.mnunrqso = action(QStringLiteral("Проверка нр QSO(0,5сек)"), "mnunrqso");
    m.mnuper = action(QStringLiteral("Пересчет"), "mnuper");
    m.mnuDel = action(QStringLiteral("Очистить базу"), "mnuDel");
    m.mnuimp = action(QStringLiteral("Импорт"), "mnuimp");
    m.mnubez = action(QStringLiteral("Запись без прин. номера"), "mnubez");
    m.mnuCat = action(QStringLiteral("FT1000MP"), "mnuCat");
    m.mnunaz = action(QStringLiteral("Название"), "mnunaz");
    m.mnuex = action(QStringLiteral("Выход"), "mnuex");
    // The window reads their checked state in its handlers: one stops the clock, one runs the
    // half-second check timer, one sets storing without the exchange.
    for (QAction* a : {m.mnuruch, m.mnunrqso, m.mnubez})
        a->setCheckable(true);
    for (QAction* a : {m.mnucw, m.mnuruch, m.mnuUslo, m.mnunrqso, m.mnuper, m.mnuDel, m.mnuimp,
                       m.mnubez, m.mnuCat, m.mnunaz, m.mnuex})
        m.mnuser->addAction(a);
    m.menuBar->addMenu(m.mnuser);
    return m;
}
