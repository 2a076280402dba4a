/*
 * Builds the main window's menu bar and returns pointers to its menus and actions, all made as
 * children of `window`, so Qt ownership stays with the window. The contest menu is filled from
 * contestItems(), with items flagged underMore placed in a nested submenu. Four plain actions, a
 * service menu and the exit action follow on the bar in that order. Every widget gets an object
 * name that the window can look it up by, and three service actions start disabled.
 */
#include "ContestMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "ContestItems.h"
#include "ui/Widgets.h"

namespace quenta {

ContestMenus ContestMenus::build(QWidget* window) {
    ContestMenus m;
    m.menuBar = new QMenuBar(window);
    m.menuBar->setObjectName(QStringLiteral("menuBar"));
    // The width is read once from the window at build time. Nothing here resizes the bar when the
    // window later changes size.
    m.menuBar->setGeometry(0, 0, window->width(), 24);
    auto action = [window](const QString& text, const char* name, bool enabled = true) {
        return widgets::makeAction(window, text, QString::fromLatin1(name), enabled);
    };
    auto menu = [window](const QString& title, const char* name) {
        auto* made = new QMenu(title, window);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };

    m.cmbadd1 = menu(QStringLiteral("Соревнования"), "cmbadd1");
    m.mnudal = menu(QStringLiteral("Далее"), "mnudal");
    for (const quenta::ContestItem& item : quenta::contestItems()) {
        // The action is named as its handler without "_Click".
        const QByteArray handler(item.handler);
        // For example, a handler of "cmbwpx_Click" gives the action name "cmbwpx". Without
        // "_Click", indexOf gives -1 and left(-1) keeps the whole handler name.
        const QByteArray name = handler.left(handler.indexOf("_Click"));
        QAction* a = action(QString::fromUtf16(item.caption), name.constData());
        (item.underMore ? m.mnudal : m.cmbadd1)->addAction(a);
        // contests follows contestItems() order whichever menu the action went to, so an index
        // into it matches an index into contestItems().
        m.contests << a;
    }
    // The submenu is added after the loop, so it sits below every direct contest item.
    m.cmbadd1->addMenu(m.mnudal);
    m.menuBar->addMenu(m.cmbadd1);

    m.mnupol = action(QStringLiteral("Результаты"), "mnupol");
    m.cmbotchet = action(QStringLiteral("Отчет"), "cmbotchet");
    m.cmbvur = action(QStringLiteral("В журнал"), "cmbvur");
    m.mnudxcc = action(QStringLiteral("DXCC"), "mnudxcc");
    for (QAction* a : {m.mnupol, m.cmbotchet, m.cmbvur, m.mnudxcc})
        m.menuBar->addAction(a);

    m.mnuserw = menu(QStringLiteral("Сервис"), "mnuserw");
    m.mnuawto = action(QStringLiteral("Дата-Время ручн."), "mnuawto");
    m.mnumzone = action(QStringLiteral("Множители Zone "), "mnumzone");
    m.mnumdxcc = action(QStringLiteral("Множители DXCC"), "mnumdxcc");
    m.mnudelet = action(QStringLiteral("Очистить базу"), "mnudelet");
    // mnuQTC, mnuprow and mnuCAT are the only actions built disabled.
    m.mnuQTC = action(QStringLiteral("Очистить QTC"), "mnuQTC", false);
    m.mnuprow = action(QStringLiteral("Проверка"), "mnuprow", false);
    m.mnuwindos = action(QStringLiteral("Перевод  Win  *.txt в DOS *.txt "), "mnuwindos");
    m.MNUCW = action(QStringLiteral("CW"), "MNUCW");
    m.mnuCAT = action(QStringLiteral("CAT FT1000MP выкл"), "mnuCAT", false);
    for (QAction* a : {m.mnuawto, m.mnumzone, m.mnumdxcc, m.mnudelet, m.mnuQTC, m.mnuprow,
                       m.mnuwindos, m.MNUCW, m.mnuCAT})
        m.mnuserw->addAction(a);
    m.menuBar->addMenu(m.mnuserw);

    m.CMBEXIT = action(QStringLiteral("Выход"), "CMBEXIT");
    m.menuBar->addAction(m.CMBEXIT);
    return m;
}

}  // namespace quenta
