#include "CONTEST.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>

#include "ClockFrame.h"
#include "ContestItems.h"
#include "CwFrame.h"
#include "EntryRow.h"
#include "FRMHELP.h"
#include "MultiplierFrame.h"
#include "OwnStationRow.h"
#include "QtcFrame.h"
#include "QuentaEngine.h"
#include "SqliteContestTotals.h"
#include "TotalsPanel.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "dxcc1.h"
#include "otchet.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyEvents.h"
#include "ui/KeyPreview.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

using quenta::kBandButtons;

namespace {

const QString kError = QStringLiteral("Ошибка !!!");
const QString kTotalsProgress = QStringLiteral("Подсчет итогов журнала соревнований...");
const QColor kBandOther(255, 0, 0);
const QColor kBandCurrent(224, 224, 224);
const QColor kBoxOnBand(192, 192, 192);  // QBColor 7

// The window's client area: with a title bar and a border it fits a 1024x768 screen.
constexpr int kWidth = 1012;
constexpr int kHeight = 726;
constexpr int kRight = kWidth - 10;
constexpr int kListsY = 80;
constexpr int kListsHeight = 196;

void setBase(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    if (p.color(QPalette::Base) == colour)
        return;
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void setCaption(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

std::unique_ptr<quenta::ContestTotalsLog> openSqliteTotals(AppContext& ctx, QWidget* window) {
    QString error;
    QSqlDatabase contest = db::open(ctx.programDir, db::files::kContest, &error);
    auto totals =
        std::make_unique<quenta::SqliteContestTotals>(contest, db::files::kContest, error);
    if (contest.isOpen()) {
        // Without the kept totals (a read-only file) the totals are counted from the log.
        LongWorkProgress progress(window, kTotalsProgress);
        QString ignored;
        totals->keepTotals(&ignored, progress.steps());
    }
    return totals;
}

}  // namespace

CONTEST::CONTEST(AppContext& ctx, QWidget* parent) : CONTEST(ctx, openSqliteTotals, parent) {}

CONTEST::CONTEST(AppContext& ctx, const TotalsOpener& openTotals, QWidget* parent)
    : Form(ctx, parent) {
    setObjectName(QStringLiteral("CONTEST"));
    setWindowTitle(QStringLiteral("Программа для соревнований по радиосвязи на КВ от QX4VL"));
    setFixedSize(kWidth, kHeight);

    m_totals = openTotals(ctx, this);
    QString error;
    QSqlDatabase contest = db::open(ctx.programDir, db::files::kContest, &error);
    m_ownStation = std::make_unique<korvan::OwnStationRow>(contest, db::files::kContest, error);
    m_engine = std::make_unique<quenta::QuentaEngine>(ctx.clock, *m_totals);

    build();
    connectMenus();
    wireKeys();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &CONTEST::Timer1_Timer);

    loadOwnStation();
    // The clock boxes show the time at once, not a second after the window opens.
    m_engine->Timer1_Timer();
    showEngine();
    Timer1->start();
    keypreview::enable(this, {}, {},
                       [this](int keyCode, int shift) { return Form_KeyDown(keyCode, shift); });
    focusCall();
}

CONTEST::~CONTEST() = default;

void CONTEST::build() {
    m_menus = ContestMenus::build(this);
    entry = new EntryRow(this);
    entry->move(0, 28);

    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setModel(new QStringListModel(this));
    DBList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBList1->setGeometry(10, kListsY, 150, kListsHeight);
    // The time list takes the place of the partial-call list in the contests that show it.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* times = new QStandardItemModel(0, 2, this);
    times->setHorizontalHeaderLabels({QStringLiteral("CALL"), QStringLiteral("UTC")});
    DBGrid1->setModel(times);
    DBGrid1->setGeometry(DBList1->geometry());
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(60);
    DBGrid1->hide();
    DBGrid3 = new QTableView(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setModel(new QStandardItemModel(this));
    DBGrid3->setGeometry(166, kListsY, 296, kListsHeight);
    DBGrid3->verticalHeader()->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(468, kListsY, 66, kListsHeight);
    List1->hide();

    multwid = new MultiplierFrame(this);
    multwid->move(kRight - multwid->width(), kListsY);
    multwid->hide();
    FRQTC = new QtcFrame(this);
    FRQTC->move(kRight - FRQTC->width(), multwid->geometry().bottom() + 6);
    FRQTC->hide();

    totals = new TotalsPanel(this);
    totals->move(10, kListsY + kListsHeight + 6);
    Frame4 = new ClockFrame(this);
    Frame4->move(10, totals->geometry().bottom() + 6);
    frCW = new CwFrame(this);
    frCW->move(Frame4->geometry().right() + 8, Frame4->y());
}

void CONTEST::connectMenus() {
    for (int i = 0; i < int(m_menus.contests.size()); ++i)
        connect(m_menus.contests[i], &QAction::triggered, this,
                [this, i] { contestItem_Click(i); });
    connect(m_menus.mnupol, &QAction::triggered, this, &CONTEST::mnupol_Click);
    connect(m_menus.cmbotchet, &QAction::triggered, this, &CONTEST::cmbotchet_Click);
    connect(m_menus.mnudxcc, &QAction::triggered, this, &CONTEST::mnudxcc_Click);
    connect(m_menus.mnuawto, &QAction::triggered, this, &CONTEST::mnuawto_Click);
    connect(m_menus.MNUCW, &QAction::triggered, this, &CONTEST::MNUCW_Click);
    connect(m_menus.CMBEXIT, &QAction::triggered, this, &CONTEST::CMBEXIT_Click);
}

void CONTEST::wireKeys() {
    connect(entry->cmbmod, &QPushButton::clicked, this, &CONTEST::cmbmod_Click);
    KeyEvents::of(entry->TXTNCALL)->onKeyPress([this](int& k) { TXTNCALL_KeyPress(k); });
    for (int i = 0; i < kBandButtons; ++i) {
        QLineEdit* band = totals->cmbband[i];
        band->installEventFilter(this);
        KeyEvents* keys = KeyEvents::of(band);
        keys->onKeyDown([this, i](int& code, int) { cmbband_KeyDown(i, code); });
        keys->onKeyPress([this, i](int& k) { cmbband_KeyPress(i, k); });
    }
    entry->Label4->installEventFilter(this);
}

// The function keys of the CW memories and the QTC frame come with the keyer; until then the
// focused box gets every key.
bool CONTEST::Form_KeyDown(int, int) {
    return false;
}

void CONTEST::loadOwnStation() {
    const std::optional<korvan::OwnStationRow::Values> own = m_ownStation->read();
    if (!own) {
        if (const QString error = m_ownStation->takeError(); !error.isEmpty())
            context().dialogs.message(nullptr, error, kError);
        return;
    }
    m_ownStationRead = true;
    m_storedOwnCall = own->ccall;
    entry->TXTNCALL->setText(own->ccall);
    entry->tcont->setText(own->contest);
}

void CONTEST::readInputs() {
    quenta::QuentaEngine& e = *m_engine;
    e.row.txtdate = entry->txtdate->text();
    e.row.txttime = entry->txttime->text();
    e.row.txtrsts = entry->txtrsts->text();
    e.row.txtmult2 = entry->txtmult2->text();
    e.settings.display.lblrstr = entry->lblrstr->text();
    e.settings.display.lblrsts = entry->lblrsts->text();
    e.station.ownCall = entry->TXTNCALL->text();
}

void CONTEST::showEngine() {
    const quenta::QuentaEngine& e = *m_engine;
    widgets::showText(entry->txtdate, e.row.txtdate);
    widgets::showText(entry->txttime, e.row.txttime);
    widgets::showText(entry->txtrsts, e.row.txtrsts);
    widgets::showText(entry->TXTRSTS2, e.row.TXTRSTS2);
    widgets::showText(entry->txtmult2, e.row.txtmult2);
    setCaption(entry->Label4, e.Label4());
    m_menus.mnuawto->setText(e.mnuawto());
    if (entry->cmbmod->text() != e.station.modeCaption)
        entry->cmbmod->setText(e.station.modeCaption);
    Frame4->showTimes(e.shown.txtposx1, e.shown.txtposq1, e.shown.txttemp);
    totals->showTotals(e.shown.totals);
    showDisplay();
    showBands();
}

void CONTEST::showDisplay() {
    const quenta::ContestDisplay& d = m_engine->settings.display;
    setCaption(totals->LBLCONTEST, d.LBLCONTEST);
    setCaption(entry->lbldxcc, d.lbldxcc);
    setCaption(entry->lblzone, d.lblzone);
    setCaption(entry->lblpoint, d.lblpoint);
    setCaption(totals->lblmult, d.lblmult);
    setCaption(totals->lblmult1, d.lblmult1);
    entry->txtmult->setVisible(d.txtmultShown);
    entry->txtmult2->setVisible(d.txtmult2Shown);
    entry->lbldxcc->setVisible(d.lbldxccShown);
    totals->lblmult1->setVisible(d.lblmult1Shown);
    entry->txtpoint2->setVisible(d.txtpoint2Shown);
    Frame4->lblqtc->setVisible(d.lblqtcShown);
    DBList1->setVisible(d.DBList1Shown);
    DBGrid1->setVisible(d.DBGrid1Shown);
    widgets::showText(entry->lblrstr, d.lblrstr);
    widgets::showText(entry->lblrsts, d.lblrsts);

    const quenta::MultiplierWindow& w = m_engine->settings.multiplierWindow;
    if (multwid->title() != w.caption)
        multwid->setTitle(w.caption);
    // Once a contest has shown the multiplier window it stays, whatever contest comes next.
    if (w.multwidShown)
        multwid->show();
    multwid->cmbwsego->setVisible(w.cmbwsegoShown);
    for (int i = 0; i < quenta::kMultiplierBoxes; ++i)
        widgets::showText(multwid->txtMwid[i], w.txtMwid[i]);
}

void CONTEST::showBands() {
    const quenta::QuentaEngine& e = *m_engine;
    for (int i = 0; i < kBandButtons; ++i)
        setBase(totals->cmbband[i], i == e.station.currentBand ? kBandCurrent : kBandOther);
    setCaption(totals->Label1, e.shown.Label1);
    if (multwid->cmbwsego->text() != e.shown.cmbwsego)
        multwid->cmbwsego->setText(e.shown.cmbwsego);
}

void CONTEST::reportError() {
    if (const QString error = m_engine->takeError(); !error.isEmpty())
        context().dialogs.message(this, error, kError);
}

void CONTEST::focusCall() {
    entry->txtcall->setFocus(Qt::OtherFocusReason);
}

void CONTEST::Timer1_Timer() {
    m_engine->Timer1_Timer();
    const quenta::QuentaEngine& e = *m_engine;
    if (!e.clockState.manual) {
        widgets::showText(entry->txttime, e.row.txttime);
        widgets::showText(entry->txtdate, e.row.txtdate);
    }
    Frame4->showTimes(e.shown.txtposx1, e.shown.txtposq1, e.shown.txttemp);
}

void CONTEST::Label4_Click() {
    m_engine->Label4_Click();
    setCaption(entry->Label4, m_engine->Label4());
}

void CONTEST::mnuawto_Click() {
    readInputs();
    m_engine->mnuawto_Click();
    showEngine();
    focusCall();
}

void CONTEST::contestItem_Click(int index) {
    const quenta::ContestItem& item = quenta::contestItems()[index];
    std::optional<QString> answer;
    if (item.prompt)
        answer = context().dialogs.input(this, QString::fromUtf16(item.prompt->text),
                                         QString::fromUtf16(item.prompt->title),
                                         QString::fromUtf16(item.prompt->preset));
    readInputs();
    const quenta::ContestChoiceSteps steps = m_engine->chooseContest(item, answer);
    showEngine();
    reportError();
    if (steps.focusButton)
        focusBand(*steps.focusButton);
}

void CONTEST::cmbmod_Click() {
    readInputs();
    m_engine->cmbmod_Click();
    showEngine();
    reportError();
    focusCall();
}

void CONTEST::cmbband_Click(int index) {
    m_engine->cmbband_Click(index);
    showBands();
}

void CONTEST::bandFocused(int index, Qt::FocusReason reason) {
    m_engine->cmbband_GotFocus(index, entry->TXTNCALL->text());
    m_bandClickedByFocus = false;
    if (m_engine->station.currentBand != index) {
        cmbband_Click(index);
        // The press that gave the focus has made the click its release would make.
        m_bandClickedByFocus = reason == Qt::MouseFocusReason;
    }
}

void CONTEST::focusBand(int index) {
    bandFocused(index, Qt::OtherFocusReason);
    totals->cmbband[index]->setFocus(Qt::OtherFocusReason);
}

void CONTEST::cmbband_KeyDown(int index, int& keyCode) {
    if (keyCode == vk::Right || keyCode == vk::Down)
        focusBand((index + 1) % kBandButtons);
    else if (keyCode == vk::Left || keyCode == vk::Up)
        focusBand((index + kBandButtons - 1) % kBandButtons);
    else
        return;
    keyCode = 0;
}

void CONTEST::cmbband_KeyPress(int index, int& keyAscii) {
    readInputs();
    if (!m_engine->cmbband_KeyPress(index, keyAscii))
        return;
    keyAscii = 0;
    multiplierWindowOnBand();
    workedListOnBand();
    showEngine();
    reportError();
    focusCall();
}

void CONTEST::multiplierWindowOnBand() {
    const quenta::MultiplierWindow& w = m_engine->settings.multiplierWindow;
    if (multwid->isHidden() || w.multiplierWindowSwitch != u"1")
        return;
    for (int i = 0; i <= w.size && i < quenta::kMultiplierBoxes; ++i)
        setBase(multwid->txtMwid[i], kBoxOnBand);
    multwidshow();
}

void CONTEST::multwidshow() {
    // The marks of the multipliers worked come with the multiplier window's queries.
}

void CONTEST::workedListOnBand() {
    // The worked-multiplier list is filled by the multiplier window's queries, when it is shown.
}

void CONTEST::TXTNCALL_KeyPress(int& keyAscii) {
    m_engine->station.ownCall = entry->TXTNCALL->text();
    if (keyAscii != vk::Enter) {
        m_engine->TXTNCALL_KeyPress(keyAscii);
        return;
    }
    const bool accepted = m_engine->TXTNCALL_KeyPress(keyAscii);
    keyAscii = 0;
    if (!accepted)
        return;
    QString error;
    if (!storeOwnCall(&error))
        context().dialogs.message(this, error, kError);
    focusCall();
}

bool CONTEST::storeOwnCall(QString* error) {
    const QString call = entry->TXTNCALL->text();
    if (!m_ownStationRead || call == m_storedOwnCall)
        return true;
    if (!m_ownStation->storeCall(call)) {
        *error = m_ownStation->takeError();
        return false;
    }
    m_storedOwnCall = call;
    return true;
}

void CONTEST::mnudxcc_Click() {
    context().forms.show<dxcc1>();
}

void CONTEST::cmbotchet_Click() {
    const QString title = m_engine->settings.display.LBLCONTEST;
    entry->tcont->setText(title);
    if (!m_ownStation->storeContestWhole(title))
        context().dialogs.message(this, m_ownStation->takeError(), kError);
    // The report window works with its default report kind: no Tag is handed over.
    context().forms.show<otchet>();
}

void CONTEST::mnupol_Click() {
    setTag(m_engine->settings.key);
    showRulesAndResults();
}

void CONTEST::showRulesAndResults() {
    // The rules and results window reads the contest key from this window's Tag.
    context().forms.show<FRMHELP>();
}

void CONTEST::MNUCW_Click() {
    if (frCW->isHidden()) {
        frCW->LblPoz->setText(entry->TXTNCALL->text());
        frCW->show();
    } else {
        frCW->hide();
    }
}

void CONTEST::CMBEXIT_Click() {
    close();
}

bool CONTEST::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (const int band = int(totals->cmbband.indexOf(qobject_cast<QLineEdit*>(watched)));
        band >= 0) {
        if (type == QEvent::FocusIn) {
            // Coming back to the window is no band choice.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason)
                bandFocused(band, reason);
        } else if (type == QEvent::MouseButtonRelease) {
            if (!m_bandClickedByFocus)
                cmbband_Click(band);
            m_bandClickedByFocus = false;
        }
    }
    if (watched == entry->Label4 && type == QEvent::MouseButtonRelease)
        Label4_Click();
    return Form::eventFilter(watched, event);
}

void CONTEST::closeEvent(QCloseEvent* event) {
    readInputs();
    Form::closeEvent(event);
}

PendingEdits CONTEST::pendingEdits() {
    return PendingEdits().add([this](QString* error) { return storeOwnCall(error); },
                              [this] { entry->TXTNCALL->setText(m_storedOwnCall); });
}
