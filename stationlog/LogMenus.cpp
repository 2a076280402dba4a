/*
 * Builds the station log window's menu bar and all of its items, and returns their pointers in a
 * LogMenus value so the window can connect them to its procedures. The bar shows four actions,
 * then the service menu, then the exit action; the service menu lists eleven actions followed by
 * an import submenu that holds the ADIF action. The captions that procedures switch between are
 * shared constants, so that setting a caption and comparing it use the same text.
 */
#include "LogMenus.h"

#include <QMenu>
#include <QMenuBar>

#include "ui/Widgets.h"

// The two captions of the mnuwwod item; build starts it on kStoreByEnter.
const QString LogMenus::kStoreByF4 = QStringLiteral("F4 - Ввод");
const QString LogMenus::kStoreByEnter = QStringLiteral("Enter - Ввод");
// The two captions of the mnulog item; build starts it on kRecordOff.
const QString LogMenus::kRecordOff = QStringLiteral("Записывать в  log.mdb");
const QString LogMenus::kRecordOn = QStringLiteral("Прекратиь запись в log.mdb");
// The two captions of the cmbawto item; build starts it on kAutoClock.
const QString LogMenus::kAutoClock = QStringLiteral("Руч");
const QString LogMenus::kManualClock = QStringLiteral("Авто");

LogMenus LogMenus::build(QWidget* window) {
    using widgets::makeAction;
    // The bar and both menus are created with window as their parent, so the returned struct only
    // carries pointers and copying it out costs nothing.
    LogMenus m;
    m.menuBar = new QMenuBar(window);
    m.menuBar->setObjectName(QStringLiteral("menuBar"));

    // Items whose windows and frames come later stay disabled until they exist.
    m.mnuqsl = makeAction(window, QStringLiteral("QSL-бюро"), QStringLiteral("mnuqsl"));
    m.mnudipl = makeAction(window, QStringLiteral("Дипломы"), QStringLiteral("mnudipl"));
    m.mnudxcc = makeAction(window, QStringLiteral("DXCC"), QStringLiteral("mnudxcc"));
    m.mnubuk = makeAction(window, QStringLiteral("Callbuk"), QStringLiteral("mnubuk"));
    m.mnucerw = new QMenu(QStringLiteral("Сервис"), window);
    m.mnucerw->setObjectName(QStringLiteral("mnucerw"));
    m.mnuexit = makeAction(window, QStringLiteral("Выход"), QStringLiteral("mnuexit"));

    // The caption set here is the one the window's procedures later compare against the store-key
    // constants.
    m.mnuwwod = makeAction(window, kStoreByEnter, QStringLiteral("mnuwwod"));
    m.MNUCW = makeAction(window, QStringLiteral("CW"), QStringLiteral("MNUCW"));
    m.mnurewiz = makeAction(window, QStringLiteral("Ревизия"), QStringLiteral("mnurewiz"));
    m.mnucalk = makeAction(window, QStringLiteral("Калькулятор"), QStringLiteral("mnucalk"));
    m.mnulist = makeAction(window, QStringLiteral("Лист"), QStringLiteral("mnulist"));
    m.mnuhelp = makeAction(window, QStringLiteral("Помощь"), QStringLiteral("mnuhelp"));
    m.mnulog = makeAction(window, kRecordOff, QStringLiteral("mnulog"));
    m.mnuzaglog =
        makeAction(window, QStringLiteral("Загрузка из log.mdb"), QStringLiteral("mnuzaglog"));
    m.cmbawto = makeAction(window, kAutoClock, QStringLiteral("cmbawto"));
    m.mnuvur = makeAction(window, QStringLiteral("QSO за период"), QStringLiteral("mnuvur"));
    m.mnuDob = makeAction(window, QStringLiteral("Добавить QSO"), QStringLiteral("mnuDob"));
    m.mnuexpo = new QMenu(QStringLiteral("Импорт"), window);
    m.mnuexpo->setObjectName(QStringLiteral("mnuexpo"));
    m.mnuadex = makeAction(window, QStringLiteral("ADIF > LOG"), QStringLiteral("mnuadex"));
    // The import submenu holds only the ADIF action and is added last to the service menu.
    m.mnuexpo->addAction(m.mnuadex);

    // The service menu lists its items in the order of this list.
    for (QAction* item : {m.mnuwwod, m.MNUCW, m.mnurewiz, m.mnucalk, m.mnulist, m.mnuhelp, m.mnulog,
                          m.mnuzaglog, m.cmbawto, m.mnuvur, m.mnuDob})
        m.mnucerw->addAction(item);
    m.mnucerw->addMenu(m.mnuexpo);

    // The bar shows its items in the order they are added here.
    m.menuBar->addAction(m.mnuqsl);
    m.menuBar->addAction(m.mnudipl);
    m.menuBar->addAction(m.mnudxcc);
    m.menuBar->addAction(m.mnubuk);
    m.menuBar->addMenu(m.mnucerw);
    m.menuBar->addAction(m.mnuexit);
    return m;
}
