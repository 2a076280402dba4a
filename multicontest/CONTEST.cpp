/*
 * Runs the contest entry window: the entry line, the log lists, totals, clock, CW and multiplier
 * frames, around a QuentaEngine that holds the entry logic. The constructor opens the totals
 * through an exchangeable opener, then the own-station row, the multiplier log and the entry
 * files, and builds the engine on them. Most handlers copy the boxes into the engine with
 * readInputs, call one engine step, write the engine state back with showEngine, showEntry or
 * showBands, and report errors with reportError. Focus then moves through moveFocus or focusCall.
 * Log changes from activation, grid edits, stores and log closing run checkLog or followLog, which
 * refresh the multiplier window and the worked list. The own callsign is stored on Enter, before
 * the report opens and at close through pendingEdits.
 */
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
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTimer>

#include "ClockFrame.h"
#include "ContestItems.h"
#include "ContestLogGrid.h"
#include "CwMemoryKeys.h"
#include "DosConversion.h"
#include "FRMHELP.h"
#include "LogClosing.h"
#include "MultiplierFrame.h"
#include "OwnStationRow.h"
#include "QtcFrame.h"
#include "QtcLog.h"
#include "QuentaEngine.h"
#include "ReceivedExchange.h"
#include "SqliteChempHourLog.h"
#include "SqliteContestTotals.h"
#include "SqlitePrefixTable.h"
#include "SqliteQsoStore.h"
#include "SqliteRegionTable.h"
#include "SqliteWorkedBeforeLog.h"
#include "SqliteWorkedMultipliersLog.h"
#include "StatementCache.h"
#include "TextRowsModel.h"
#include "TotalsPanel.h"
#include "WorkedMultipliers.h"
#include "db/Database.h"
#include "db/FileWait.h"
#include "db/Schema.h"
#include "dxcc1.h"
#include "multicontest/CwFrame.h"
#include "multicontest/EntryRow.h"
#include "otchet.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyPreview.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

namespace quenta {

using quenta::kBandButtons;

namespace {

// Title of every error box this window raises.
const QString kError = QStringLiteral("Ошибка !!!");
// storeOwnCall treats the own-call box holding this text as nothing to store while the own-station
// row was never read.
const QString kOwnCallPrompt = QStringLiteral("Ваш CL ?");
const QString kTotalsProgress = QStringLiteral("Подсчет итогов журнала соревнований...");
// Band boxes: the current band grey, every other band red, set by showBands.
const QColor kBandOther(255, 0, 0);
const QColor kBandCurrent(224, 224, 224);
const QColor kBoxNotWorked(192, 192, 192);  // QBColor 7
const QColor kBoxWorked(0, 255, 0);         // QBColor 10

// The window's client area: with a title bar and a border it fits a 1024x768 screen.
constexpr int kWidth = 1012;
constexpr int kHeight = 726;
// Right edge, 10 pixels inside the window, to which the multiplier and QTC frames are aligned.
constexpr int kRight = kWidth - 10;
constexpr int kListsY = 80;
// The totals panel sits 6 pixels below the lists, at 80 + 196 + 6 = 282.
constexpr int kListsHeight = 196;

// Skips equal colours, so repeated refreshes do not reset the palette.
void setBase(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    if (p.color(QPalette::Base) == colour)
        return;
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// Sets the text only when it changes, so each refresh does not relayout the label.
void setCaption(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// The default totals opener. The totals object is made even when the database failed to open,
// carrying the open error. Keeping the totals runs only on an open database, under a progress bar
// sized by its foreseen steps.
std::unique_ptr<quenta::ContestTotalsLog> openSqliteTotals(AppContext& ctx, QWidget* window) {
    QString error;
    QSqlDatabase contest = db::open(ctx.programDir, db::files::kContest, &error);
    auto totals =
        std::make_unique<quenta::SqliteContestTotals>(contest, db::files::kContest, error);
    if (contest.isOpen()) {
        // Without the kept totals (a read-only file) the totals are counted from the log.
        LongWorkProgress progress(window, kTotalsProgress);
        // The error of keeping the totals is not shown.
        QString ignored;
        totals->keepTotals(&ignored, progress.foreseenSteps());
    }
    return totals;
}

// A focus that Qt hands over (the window or a popup came back, a frame hid) is no move along the
// entry line.
bool movedHere(QObject* watched, QEvent* event) {
    // Uses Form::handedOver to tell such a handed-over focus apart from one the operator moved.
    return !Form::handedOver(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event));
}

}  // namespace

// The files the entry line reads and stores into; the log's questions and the store share one
// statement cache on dbcontest.mdb.
struct CONTEST::EntryFiles {
    // Members are built in declaration order, not in the order written here. contestError is
    // declared before contest so it exists when db::open writes into it, and sql before the three
    // logs that take it. Reordering the fields would break this.
    explicit EntryFiles(const QString& programDir)
        : contest(db::open(programDir, db::files::kContest, &contestError)),
          sql(contest, db::files::kContest, contestError),
          worked(sql),
          chemp(sql),
          store(sql),
          prefixes(db::open(programDir, db::files::kPrefixes)),
          regions(db::open(programDir, db::files::kRegions)) {}

    // The returned set refers to these members, so this object must outlive whatever keeps the
    // set.
    quenta::EntryLogs logs() { return {worked, chemp, prefixes, regions, store}; }

    QString contestError;
    QSqlDatabase contest;
    korvan::StatementCache sql;
    quenta::SqliteWorkedBeforeLog worked;
    quenta::SqliteChempHourLog chemp;
    quenta::SqliteQsoStore store;
    korvan::SqlitePrefixTable prefixes;
    korvan::SqliteRegionTable regions;
};

// The default window counts its totals on the contest file; the second constructor takes another
// opener in its place.
CONTEST::CONTEST(AppContext& ctx, QWidget* parent) : CONTEST(ctx, openSqliteTotals, parent) {}

CONTEST::CONTEST(AppContext& ctx, const TotalsOpener& openTotals, QWidget* parent)
    : Form(ctx, parent) {
    setObjectName(QStringLiteral("CONTEST"));
    setWindowTitle(QStringLiteral("Программа для соревнований по радиосвязи на КВ от QX4VL"));
    setFixedSize(kWidth, kHeight);

    // The totals come first, since the engine is built on them.
    m_totals = openTotals(ctx, this);
    QString error;
    // One connection serves the own-station row and the multiplier statements, and both receive
    // the same open error.
    QSqlDatabase contest = db::open(ctx.programDir, db::files::kContest, &error);
    m_ownStation = std::make_unique<korvan::OwnStationRow>(contest, db::files::kContest, error);
    m_multipliersSql =
        std::make_unique<korvan::StatementCache>(contest, db::files::kContest, error);
    m_multipliers = std::make_unique<quenta::SqliteWorkedMultipliersLog>(*m_multipliersSql);
    m_entryFiles = std::make_unique<EntryFiles>(ctx.programDir);
    // Built last among the data objects, from the clock, the totals and the entry logs made above.
    m_engine = std::make_unique<quenta::QuentaEngine>(ctx.clock, *m_totals, m_entryFiles->logs());

    // build must run before the wiring steps, which connect to the widgets it creates.
    build();
    connectMenus();
    wireKeys();
    wireEntry();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks once a second; every tick advances the engine's clock and refreshes the time boxes.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &CONTEST::Timer1_Timer);

    // The own-station row is read before the first display, so the own-call and contest boxes
    // start filled.
    loadOwnStation();
    // The clock boxes show the time at once, not a second after the window opens.
    m_engine->Timer1_Timer();
    showEngine();
    Timer1->start();
    // Form_KeyDown sees keys before the focused box; returning true consumes the key.
    keypreview::enable(this, {}, {},
                       [this](int keyCode, int shift) { return Form_KeyDown(keyCode, shift); });
    // Comes after every other step, so preparing the first QSO sees the loaded own call and the
    // engine's state.
    focusCall();
}

// Defined here, where EntryFiles is a complete type, as its unique_ptr requires.
CONTEST::~CONTEST() = default;

void CONTEST::build() {
    m_menus = ContestMenus::build(this);
    entry = new EntryRow(this);
    // The entry row sits under the menu bar, at y = 28.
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
    m_times = new TextRowsModel({QStringLiteral("CALL"), QStringLiteral("UTC")}, this);
    DBGrid1->setModel(m_times);
    // The time list takes DBList1's place; showDisplay shows at most the one the contest asks for
    // through the two flags.
    DBGrid1->setGeometry(DBList1->geometry());
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setDefaultSectionSize(60);
    DBGrid1->hide();
    DBGrid3 = new ContestLogGrid(m_entryFiles->contest, db::files::kContest, this);
    // The grid is registered for the program's QSO-write notices on the contest file's path.
    context().forms.qsoWrites().listen(DBGrid3, context().filePath(db::files::kContest));
    DBGrid3->setGeometry(166, kListsY, 296, kListsHeight);
    // A corrected QSO changes the totals and may make the typed call a repeat or no longer one;
    // the next sent exchange follows with the call box.
    connect(DBGrid3, &ContestLogGrid::qsoChanged, this, &CONTEST::DBGrid3_qsoChanged);
    connect(DBGrid3, &ContestLogGrid::failed, this,
            [this](const QString& message) { context().dialogs.message(this, message, kError); });
    // A log check put off while a grid cell was being edited runs once the editor closes, deferred
    // by db::later. The flag is tested again inside, because a check that ran meanwhile clears it.
    connect(DBGrid3, &ContestLogGrid::editorClosed, this, [this] {
        if (m_checkPostponed)
            db::later(this, [this] {
                if (m_checkPostponed)
                    checkLog();
            });
    });
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(468, kListsY, 66, kListsHeight);
    List1->hide();

    multwid = new MultiplierFrame(this);
    // Right-aligned at kRight, with the QTC frame placed 6 pixels below it.
    multwid->move(kRight - multwid->width(), kListsY);
    multwid->hide();
    FRQTC = new QtcFrame(this);
    FRQTC->move(kRight - FRQTC->width(), multwid->geometry().bottom() + 6);
    FRQTC->hide();

    totals = new TotalsPanel(this);
    // The totals panel, the clock frame and the CW frame are stacked from the lists down, each 6
    // or 8 pixels from the one before.
    totals->move(10, kListsY + kListsHeight + 6);
    Frame4 = new ClockFrame(this);
    Frame4->move(10, totals->geometry().bottom() + 6);
    frCW = new CwFrame(context(), this);
    frCW->move(Frame4->geometry().right() + 8, Frame4->y());
}

void CONTEST::connectMenus() {
    // Menu item i opens entry i of contestItems(), so both lists must keep the same order.
    for (int i = 0; i < int(m_menus.contests.size()); ++i)
        connect(m_menus.contests[i], &QAction::triggered, this,
                [this, i] { contestItem_Click(i); });
    connect(m_menus.mnupol, &QAction::triggered, this, &CONTEST::mnupol_Click);
    connect(m_menus.cmbotchet, &QAction::triggered, this, &CONTEST::cmbotchet_Click);
    connect(m_menus.mnudxcc, &QAction::triggered, this, &CONTEST::mnudxcc_Click);
    connect(m_menus.mnuawto, &QAction::triggered, this, &CONTEST::mnuawto_Click);
    connect(m_menus.MNUCW, &QAction::triggered, this, &CONTEST::MNUCW_Click);
    connect(m_menus.mnumzone, &QAction::triggered, this, &CONTEST::mnumzone_Click);
    connect(m_menus.mnumdxcc, &QAction::triggered, this, &CONTEST::mnumdxcc_Click);
    connect(multwid->cmbwsego, &QPushButton::clicked, this, &CONTEST::cmbwsego_Click);
    // The event filter turns a click on the multiplier frame into multwid_Click, which hides it.
    multwid->installEventFilter(this);
    connect(m_menus.cmbvur, &QAction::triggered, this, &CONTEST::cmbvur_Click);
    connect(m_menus.mnudelet, &QAction::triggered, this, &CONTEST::mnudelet_Click);
    connect(m_menus.mnuwindos, &QAction::triggered, this, &CONTEST::mnuwindos_Click);
    connect(m_menus.CMBEXIT, &QAction::triggered, this, &CONTEST::CMBEXIT_Click);
}

void CONTEST::wireKeys() {
    connect(entry->cmbmod, &QPushButton::clicked, this, &CONTEST::cmbmod_Click);
    KeyEvents::of(entry->TXTNCALL)->onKeyPress([this](int& k) { TXTNCALL_KeyPress(k); });
    // The own-call box accepts only callsign characters, up to kCallMaximum of them.
    keyfilter::keepTyped(entry->TXTNCALL, keyfilter::kCallsign, quenta::kCallMaximum);
    for (int i = 0; i < kBandButtons; ++i) {
        QLineEdit* band = totals->cmbband[i];
        // Each band box is filtered for focus and mouse release, takes the arrow keys on KeyDown
        // and sends its other keys to the engine on KeyPress.
        band->installEventFilter(this);
        KeyEvents* keys = KeyEvents::of(band);
        keys->onKeyDown([this, i](int& code, int) { cmbband_KeyDown(i, code); });
        keys->onKeyPress([this, i](int& k) { cmbband_KeyPress(i, k); });
    }
    entry->Label4->installEventFilter(this);
    connect(FRQTC, &QtcFrame::storeAsked, this, &CONTEST::cmbqtc1_Click);
}

void CONTEST::wireEntry() {
    KeyEvents* call = KeyEvents::of(entry->txtcall);
    call->onKeyPress([this](int& k) { txtcall_KeyPress(k); });
    call->onKeyUp([this](int& code, int) { txtcall_KeyUp(code); });
    entry->txtcall->installEventFilter(this);
    KeyEvents* report = KeyEvents::of(entry->lblrstr);
    report->onKeyPress([this](int& k) { lblrstr_KeyPress(k); });
    report->onKeyUp([this](int& code, int) { lblrstr_KeyUp(code); });
    KeyEvents* exchange = KeyEvents::of(entry->txtrstr);
    exchange->onKeyPress([this](int& k) { txtrstr_KeyPress(k); });
    exchange->onKeyUp([this](int& code, int) { txtrstr_KeyUp(code); });
    entry->txtrstr->installEventFilter(this);
    // What the operator changes in these boxes, by keys, pastes, cuts or Delete, stays there
    // when the steps that fill them run again.
    const std::pair<QLineEdit*, bool quenta::QuentaEngine::Row::*> keptBoxes[] = {
        {entry->txtrstr, &quenta::QuentaEngine::Row::txtrstrTyped},
        {entry->lblrstr, &quenta::QuentaEngine::Row::lblrstrTyped},
        {entry->txtrsts, &quenta::QuentaEngine::Row::txtrstsTyped},
        {entry->lblrsts, &quenta::QuentaEngine::Row::lblrstsTyped},
    };
    for (const auto& [box, typed] : keptBoxes)
        connect(box, &QLineEdit::textEdited, this,
                [this, typed = typed] { m_engine->row.*typed = true; });
    KeyEvents::of(entry->txtdate)->onKeyPress([this](int& k) { txtdate_KeyPress(k); });
    KeyEvents::of(entry->txttime)->onKeyPress([this](int& k) { txttime_KeyPress(k); });
    // The sent report takes an RST, or the serial of the contests that send it there; the sent
    // exchange what the received one takes.
    KeyEvents::of(entry->lblrsts)->onKeyPress([this](int& k) {
        // This handler runs without readInputs, so the box's text is copied into the engine before
        // the key is judged.
        m_engine->settings.display.lblrsts = entry->lblrsts->text();
        // A key typed over a selection replaces it: "599" selected takes "579".
        m_engine->lblrsts_KeyPress(k, int(entry->lblrsts->selectedText().size()));
    });
    KeyEvents::of(entry->txtrsts)->onKeyPress([this](int& k) {
        m_engine->row.txtrsts = entry->txtrsts->text();
        m_engine->txtrsts_KeyPress(k, int(entry->txtrsts->selectedText().size()));
    });
    // Pasted text goes through the rule of the box's typed keys.
    const std::pair<QLineEdit*, quenta::EntryBox> typedBoxes[] = {
        {entry->txtcall, quenta::EntryBox::Call},
        {entry->lblrstr, quenta::EntryBox::Report},
        {entry->txtrstr, quenta::EntryBox::Exchange},
        {entry->txtdate, quenta::EntryBox::Date},
        {entry->txttime, quenta::EntryBox::Time},
        {entry->lblrsts, quenta::EntryBox::SentReport},
        {entry->txtrsts, quenta::EntryBox::SentExchange},
    };
    // keepTyped hands each insertion and the length kept to the engine, which returns what the box
    // may take.
    for (const auto& [box, kind] : typedBoxes)
        keyfilter::keepTyped(box, [this, kind](const QString& inserted, int kept) {
            return m_engine->pasted(kind, inserted, kept);
        });
    // However the call changes (keys, the box's menu, a middle-click paste, a drop), it is
    // decided as its key release decides it; after the paste filter above has mended it.
    call->onKeyDown([this](int&, int) { m_engine->callKeyDown(); });
    connect(entry->txtcall, &QLineEdit::textEdited, this, &CONTEST::callEdited);
    connect(entry->cmbAdd, &QPushButton::clicked, this, &CONTEST::cmbAdd_Click);
    // A click and a double click both put the chosen call into the entry line.
    const auto listClicked = [this](const QModelIndex& index) {
        DBList1_Click(index.data().toString());
    };
    connect(DBList1, &QListView::clicked, this, listClicked);
    connect(DBList1, &QListView::doubleClicked, this, listClicked);
}

// F1 opens the QTC frame in the WAE contest; F2..F9 step a memory's factor or send it. The
// focused box still gets a memory key.
bool CONTEST::Form_KeyDown(int keyCode, int shift) {
    // The engine maps the key code, shift state and contest key to a function-key action.
    const quenta::FunctionKey key = quenta::functionKey(keyCode, shift, m_engine->settings.key);
    if (key.action == quenta::FunctionKey::Action::OpenQtc) {
        // The frame gets the call, only the first five characters of the time box, and the band.
        FRQTC->open(entry->txtcall->text(), entry->txttime->text().left(5),
                    m_engine->station.bandText);
        return true;
    }
    // The memory text is filled from the own call, the call, the sent report and the sent exchange
    // as they stand.
    frCW->memoryKey(key, {entry->TXTNCALL->text(), entry->txtcall->text(), entry->lblrsts->text(),
                          entry->txtrsts->text()});
    return false;
}

void CONTEST::cmbqtc1_Click() {
    QString error;
    // Each store opens its own connection and log; the records combine the frame header, which
    // takes the date box, with the frame's lines.
    QSqlDatabase contest = db::open(context().programDir, db::files::kContest, &error);
    quenta::QtcLog log(contest, error);
    const std::vector<quenta::QtcRecord> records =
        quenta::qtcRecords(FRQTC->header(entry->txtdate->text()), FRQTC->lines());
    // A block that could not be stored stays in the frame for another try.
    if (!log.store(records, &error)) {
        context().dialogs.message(this, error, kError);
        return;
    }
    // The focus leaves the frame before it hides, or Qt would hand it on to the next widget.
    entry->txtrstr->setFocus(Qt::OtherFocusReason);
    // Hides the frame, which the store just emptied.
    FRQTC->closeEmptied();
}

// A missing row without an error shows nothing. The error box gets no parent window, since this
// runs in the constructor.
void CONTEST::loadOwnStation() {
    const std::optional<korvan::OwnStationRow::Values> own = m_ownStation->read();
    if (!own) {
        if (const QString error = m_ownStation->takeError(); !error.isEmpty())
            context().dialogs.message(nullptr, error, kError);
        return;
    }
    // Set only after a successful read; storeOwnCall uses it to recognise an unread row.
    m_ownStationRead = true;
    m_storedOwnCall = own->ccall;
    entry->TXTNCALL->setText(own->ccall);
    entry->tcont->setText(own->contest);
}

// Only the boxes the engine reads are copied; the repeat box, TXTRSTS2 and the country box are
// shown but never read back.
void CONTEST::readInputs() {
    quenta::QuentaEngine& e = *m_engine;
    e.row.txtdate = entry->txtdate->text();
    e.row.txttime = entry->txttime->text();
    e.row.txtrsts = entry->txtrsts->text();
    e.row.txtmult2 = entry->txtmult2->text();
    e.row.txtcall = entry->txtcall->text();
    e.row.txtrstr = entry->txtrstr->text();
    e.row.txtmult = entry->txtmult->text();
    e.row.txtpoint = entry->txtpoint->text();
    e.row.txtpoint2 = entry->txtpoint2->text();
    e.settings.display.lblrstr = entry->lblrstr->text();
    e.settings.display.lblrsts = entry->lblrsts->text();
    e.station.ownCall = entry->TXTNCALL->text();
}

void CONTEST::showEngine() {
    const quenta::QuentaEngine& e = *m_engine;
    widgets::showText(entry->txtdate, e.row.txtdate);
    widgets::showText(entry->txttime, e.row.txttime);
    widgets::showText(entry->txtrsts, e.row.txtrsts);
    // TXTRSTS2 is only shown, never read into the engine.
    widgets::showText(entry->TXTRSTS2, e.row.TXTRSTS2);
    showEntry();
    setCaption(entry->Label4, e.Label4());
    m_menus.mnuawto->setText(e.mnuawto());
    if (entry->cmbmod->text() != e.station.modeCaption)
        entry->cmbmod->setText(e.station.modeCaption);
    // Clock-frame times are refreshed on every full redraw as well as on each timer tick.
    Frame4->showTimes(e.shown.txtposx1, e.shown.txtposq1, e.shown.txttemp);
    totals->showTotals(e.shown.totals);
    showDisplay();
    showBands();
}

void CONTEST::showEntry() {
    const quenta::QuentaEngine& e = *m_engine;
    widgets::showText(entry->txtcall, e.row.txtcall);
    widgets::showText(entry->txtrstr, e.row.txtrstr);
    widgets::showText(entry->txtrsts, e.row.txtrsts);
    widgets::showText(entry->txtmult, e.row.txtmult);
    widgets::showText(entry->txtmult2, e.row.txtmult2);
    widgets::showText(entry->txtpoint, e.row.txtpoint);
    widgets::showText(entry->txtpoint2, e.row.txtpoint2);
    widgets::showText(entry->lblrstr, e.settings.display.lblrstr);
    widgets::showText(entry->lblrsts, e.settings.display.lblrsts);
    widgets::showText(entry->txtrepit, e.row.txtrepit);
    // The repeat box is shown or hidden by the engine's flag, not by whether it holds text.
    entry->txtrepit->setVisible(e.row.txtrepitShown);
    widgets::showText(Frame4->txtstran5, e.row.txtstran5);

    const quenta::QuentaEngine::Lists& lists = e.lists;
    auto* calls = static_cast<QStringListModel*>(DBList1->model());
    // The list is replaced only when its contents changed, keeping scroll position and selection
    // otherwise.
    if (calls->stringList() != lists.DBList1)
        calls->setStringList(lists.DBList1);
    // Selects the entry equal to DBList1Text; with no such entry, index -1, the selection stays as
    // it was.
    if (const int current = int(lists.DBList1.indexOf(lists.DBList1Text)); current >= 0)
        DBList1->setCurrentIndex(calls->index(current));
    std::vector<QStringList> times;
    times.reserve(lists.DBGrid1.size());
    // Each time row becomes a two-column row, call then time, for the time grid.
    for (const quenta::TimeRow& r : lists.DBGrid1)
        times.push_back({r.ccall, r.ttime});
    m_times->setRows(std::move(times));
    // m_gridFollowing is true while the grid follows the call box and is restored afterwards; a
    // QSO change signalled meanwhile is deferred by DBGrid3_qsoChanged.
    const QScopedValueRollback following(m_gridFollowing, true);
    DBGrid3->follow(lists.DBGrid3Fills, lists.DBGrid3Scope);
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
    // The report captions are set again from the display, after showEntry wrote the same engine
    // values.
    widgets::showText(entry->lblrstr, d.lblrstr);
    widgets::showText(entry->lblrsts, d.lblrsts);

    const quenta::MultiplierWindow& w = m_engine->settings.multiplierWindow;
    if (multwid->title() != w.caption)
        multwid->setTitle(w.caption);
    // Once a contest has shown the multiplier window it stays, whatever contest comes next,
    // until the operator hides it.
    multwid->setVisible(w.multwidShown);
    // The "all bands" button is shown only when the contest's multiplier window asks for it.
    multwid->cmbwsego->setVisible(w.cmbwsegoShown);
    showMultiplierBoxes();
}

void CONTEST::showMultiplierBoxes() {
    const quenta::MultiplierWindow& w = m_engine->settings.multiplierWindow;
    // Each box shows its text and turns green when worked, grey when not.
    for (int i = 0; i < quenta::kMultiplierBoxes; ++i) {
        widgets::showText(multwid->txtMwid[i], w.txtMwid[i]);
        setBase(multwid->txtMwid[i], w.worked[i] ? kBoxWorked : kBoxNotWorked);
    }
}

void CONTEST::showBands() {
    const quenta::QuentaEngine& e = *m_engine;
    for (int i = 0; i < kBandButtons; ++i)
        setBase(totals->cmbband[i], i == e.station.currentBand ? kBandCurrent : kBandOther);
    setCaption(totals->Label1, e.shown.Label1);
    if (multwid->cmbwsego->text() != e.shown.cmbwsego)
        multwid->cmbwsego->setText(e.shown.cmbwsego);
}

void CONTEST::reportError(Report report) {
    // Both sources are read on every call, whichever is shown: the totals and engine first, then
    // the lookups.
    QString told = toTell(report, m_engine->takeError(), m_totals->takeReads(m_failures));
    const QString lookups =
        toTell(report, m_entryFiles->sql.takeError(), m_entryFiles->sql.takeReads(m_failures));
    // One box at the most: the log's failure before the questions'.
    if (told.isEmpty())
        told = lookups;
    if (!told.isEmpty())
        context().dialogs.message(this, told, kError);
}

QString CONTEST::toTell(Report report, const QString& error, const korvan::ReadsDone& reads) {
    // Always reports through m_failures.asked and Once through m_failures.unasked; m_failures
    // decides which errors reach a box.
    return report == Report::Always ? m_failures.asked(error, reads)
                                    : m_failures.unasked(error, reads);
}

void CONTEST::focusCall() {
    // If the window is inactive, setFocus sends no focus event, so txtcall_GotFocus is called by
    // hand. If the box already had focus, nothing is repeated.
    const bool hadFocus = entry->txtcall->hasFocus();
    entry->txtcall->setFocus(Qt::OtherFocusReason);
    // A window that is not active gets no focus event, yet the next QSO must be prepared.
    if (!hadFocus && !entry->txtcall->hasFocus())
        txtcall_GotFocus();
}

void CONTEST::Timer1_Timer() {
    m_engine->Timer1_Timer();
    const quenta::QuentaEngine& e = *m_engine;
    // With a manual clock the date and time boxes keep what the operator typed; the clock frame is
    // refreshed either way.
    if (!e.clockState.manual) {
        widgets::showText(entry->txttime, e.row.txttime);
        widgets::showText(entry->txtdate, e.row.txtdate);
    }
    Frame4->showTimes(e.shown.txtposx1, e.shown.txtposq1, e.shown.txttemp);
}

void CONTEST::Label4_Click() {
    m_engine->Label4_Click();
    // Only the label changes; the rest of the entry line is not redrawn.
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
    // The prompt is asked before the boxes are read; the answer, or no answer for a cancelled
    // dialog, is passed to chooseContest.
    if (item.prompt)
        answer = context().dialogs.input(this, QString::fromUtf16(item.prompt->text),
                                         QString::fromUtf16(item.prompt->title),
                                         QString::fromUtf16(item.prompt->preset));
    readInputs();
    const quenta::ContestChoiceSteps steps = m_engine->chooseContest(item, answer);
    showEngine();
    reportError(Report::Always);
    // Some contests move the focus to a band box after being chosen.
    if (steps.focusButton)
        focusBand(*steps.focusButton);
}

void CONTEST::cmbmod_Click() {
    readInputs();
    m_engine->cmbmod_Click();
    showEngine();
    reportError(Report::Always);
    focusCall();
}

void CONTEST::cmbband_Click(int index) {
    readInputs();
    m_engine->cmbband_Click(index);
    // A band change redraws only the entry line and the bands, not the full window.
    showEntry();
    showBands();
    reportError(Report::Always);
}

void CONTEST::bandFocused(int index, Qt::FocusReason reason) {
    // The engine takes every band focus, with the own call; only a focus on another band makes a
    // band click.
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
    // The arrows wrap round: Right on the last band goes to band 0, and Left on band 0 goes to
    // band kBandButtons - 1.
    if (keyCode == vk::Right || keyCode == vk::Down)
        focusBand((index + 1) % kBandButtons);
    else if (keyCode == vk::Left || keyCode == vk::Up)
        focusBand((index + kBandButtons - 1) % kBandButtons);
    else
        return;
    // A handled arrow is consumed so the box does not act on it too.
    keyCode = 0;
}

void CONTEST::cmbband_KeyPress(int index, int& keyAscii) {
    readInputs();
    // When the engine does not take the key, the key goes on unchanged and nothing is redrawn.
    if (!m_engine->cmbband_KeyPress(index, keyAscii))
        return;
    keyAscii = 0;
    multiplierWindowOnBand();
    workedListOnBand();
    showEngine();
    reportError(Report::Always);
    focusCall();
}

void CONTEST::multiplierWindowOnBand() {
    quenta::MultiplierWindow& w = m_engine->settings.multiplierWindow;
    // Redrawn on a band change only while the frame is visible and the contest's switch reads "1".
    if (multwid->isHidden() || w.multiplierWindowSwitch != u"1")
        return;
    quenta::greyToSize(w);
    multwidshow();
}

void CONTEST::multwidshow() {
    const quenta::QuentaEngine& e = *m_engine;
    // Shows all bands when the button's caption equals kAllBands, otherwise only the current band.
    quenta::multwidshow(m_engine->settings.multiplierWindow, *m_multipliers, e.settings.key,
                        e.station.bandText, e.shown.cmbwsego == quenta::kAllBands);
    showMultiplierBoxes();
    reportMultiplierError();
}

void CONTEST::cmbwsego_Click() {
    quenta::QuentaEngine& e = *m_engine;
    // When the engine needs the boxes redrawn from the log, the frame is rebuilt; otherwise only
    // the box colours and texts are redrawn.
    if (quenta::cmbwsego_Click(e.shown.cmbwsego, e.settings.multiplierWindow, e.station.bandText))
        multwidshow();
    else
        showMultiplierBoxes();
    showBands();
    focusCall();
}

void CONTEST::mnumzone_Click() {
    bool& shown = m_engine->settings.multiplierWindow.multwidShown;
    // The flag follows the toggle, so showDisplay keeps the operator's choice.
    shown = multwid->isHidden();
    multwid->setVisible(shown);
}

void CONTEST::multwid_Click() {
    m_engine->settings.multiplierWindow.multwidShown = false;
    multwid->hide();
}

void CONTEST::mnumdxcc_Click() {
    // The list is refilled each time it opens, so it shows the current band's worked marks.
    if (!List1->isHidden()) {
        List1->hide();
        return;
    }
    List1->show();
    fillWorkedList();
}

void CONTEST::workedListOnBand() {
    if (!List1->isHidden())
        fillWorkedList();
}

void CONTEST::fillWorkedList() {
    // Cleared first, so a failed read leaves the list empty rather than stale.
    List1->clear();
    const quenta::QuentaEngine& e = *m_engine;
    const std::optional<QStringList> marks = m_multipliers->firstMarks(
        quenta::workedListScope(e.settings.key, e.station.bandText, entry->lblrsts->text()));
    reportMultiplierError();
    if (marks)
        List1->addItems(*marks);
}

void CONTEST::reportMultiplierError() {
    // m_multiplierReport is Once unless followLog has set it for the duration of its call.
    const QString told = toTell(m_multiplierReport, m_multipliersSql->takeError(),
                                m_multipliersSql->takeReads(m_failures));
    if (!told.isEmpty())
        context().dialogs.message(this, told, kError);
}

// The entry line.

void CONTEST::moveFocus(const quenta::FocusMove& move) {
    // The band is focused first, so a box named in the same move ends up with the focus.
    if (move.band)
        focusBand(*move.band);
    QWidget* box = nullptr;
    switch (move.box) {
        case quenta::EntryBox::Call:
            box = entry->txtcall;
            break;
        case quenta::EntryBox::Date:
            box = entry->txtdate;
            break;
        case quenta::EntryBox::Time:
            box = entry->txttime;
            break;
        case quenta::EntryBox::Report:
            box = entry->lblrstr;
            break;
        case quenta::EntryBox::Exchange:
            box = entry->txtrstr;
            break;
        case quenta::EntryBox::SentReport:
            box = entry->lblrsts;
            break;
        case quenta::EntryBox::SentExchange:
            box = entry->txtrsts;
            break;
        case quenta::EntryBox::None:
            break;
    }
    // EntryBox::None leaves the focus where it is.
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

void CONTEST::txtcall_KeyPress(int& keyAscii) {
    readInputs();
    const quenta::FocusMove move =
        m_engine->txtcall_KeyPress(keyAscii, int(entry->txtcall->selectedText().size()));
    // Enter is swallowed after the engine has acted on it, so the box does not react to it again.
    if (keyAscii == vk::Enter)
        keyAscii = 0;
    showEntry();
    moveFocus(move);
}

void CONTEST::txtcall_KeyUp(int keyCode) {
    readInputs();
    const quenta::FocusMove move = m_engine->txtcall_KeyUp(keyCode);
    showEntry();
    // Once: an error met while typing is reported by the Once rule rather than on every key.
    reportError(Report::Once);
    moveFocus(move);
}

void CONTEST::callEdited() {
    readInputs();
    m_engine->callEdited();
    showEntry();
    reportError(Report::Once);
}

void CONTEST::txtcall_GotFocus() {
    readInputs();
    // Preparing the next QSO may find the log changed, in which case the lists follow it.
    showLogCheck(m_engine->txtcall_GotFocus());
}

void CONTEST::Form_Activate() {
    checkLog();
}

void CONTEST::activatedAgain() {
    checkLog();
}

void CONTEST::checkLog() {
    // A cell being typed in the log grid would close with the grid's rows read again.
    m_checkPostponed = DBGrid3->isEditing();
    if (m_checkPostponed)
        return;
    readInputs();
    showLogCheck(m_engine->checkLog());
}

void CONTEST::showLogCheck(bool logChanged) {
    showEngine();
    // The multiplier window and worked list are refreshed only when the check found the log
    // changed.
    if (logChanged)
        followLog(Report::Once);
    reportError(Report::Once);
}

void CONTEST::followLog(Report report) {
    // The multiplier refreshes report by the given rule; the previous rule is restored when this
    // returns.
    const QScopedValueRollback telling(m_multiplierReport, report);
    multiplierWindowOnBand();
    workedListOnBand();
}

void CONTEST::DBGrid3_qsoChanged() {
    // A row stored while the grid follows the call box: the call is decided once that is done.
    if (m_gridFollowing) {
        // Runs again later until the grid has finished following.
        db::later(this, [this] { DBGrid3_qsoChanged(); });
        return;
    }
    readInputs();
    // The engine recomputes the totals and the call's repeat state after the grid's change.
    m_engine->qsoCorrected();
    showEntry();
    totals->showTotals(m_engine->shown.totals);
    followLog(Report::Once);
    reportError(Report::Once);
}

void CONTEST::DBList1_Click(const QString& call) {
    m_engine->DBList1_Click(call);
    showEntry();
    reportError(Report::Always);
}

void CONTEST::lblrstr_KeyPress(int& keyAscii) {
    readInputs();
    // A key typed over a selection replaces it: "599" selected takes "579".
    const quenta::FocusMove move =
        m_engine->lblrstr_KeyPress(keyAscii, int(entry->lblrstr->selectedText().size()));
    if (keyAscii == vk::Enter)
        keyAscii = 0;
    moveFocus(move);
}

void CONTEST::lblrstr_KeyUp(int keyCode) {
    moveFocus(m_engine->lblrstr_KeyUp(keyCode));
}

void CONTEST::txtrstr_KeyPress(int& keyAscii) {
    readInputs();
    // No outcome means the key stored nothing; the entry line is still redrawn.
    const std::optional<quenta::StoreOutcome> stored =
        m_engine->txtrstr_KeyPress(keyAscii, int(entry->txtrstr->selectedText().size()));
    if (keyAscii == vk::Enter)
        keyAscii = 0;
    showEntry();
    if (!stored)
        return;
    if (stored->failed) {
        // The line stays for another Enter once the file can take it.
        reportError(Report::Always);
        return;
    }
    // Only a successful store reaches the follow-up of the multiplier frame, worked list, clock
    // and call focus.
    afterStore(stored->newMark);
}

void CONTEST::cmbAdd_Click() {
    readInputs();
    const quenta::StoreOutcome stored = m_engine->wwodadd();
    showEntry();
    if (stored.failed) {
        reportError(Report::Always);
        return;
    }
    afterStore(stored.newMark);
}

void CONTEST::afterStore(bool newMark) {
    // The multiplier frame is rebuilt only for a new mark, with the switch at "1" and the frame
    // visible.
    if (newMark && m_engine->settings.multiplierWindow.multiplierWindowSwitch == u"1" &&
        !multwid->isHidden())
        multwidshow();
    workedListOnBand();
    Frame4->showTimes(m_engine->shown.txtposx1, m_engine->shown.txtposq1, m_engine->shown.txttemp);
    focusCall();
}

void CONTEST::txtrstr_KeyUp(int keyCode) {
    readInputs();
    const quenta::FocusMove move = m_engine->txtrstr_KeyUp(keyCode);
    showEntry();
    reportError(Report::Once);
    moveFocus(move);
}

void CONTEST::txtrstr_GotFocus() {
    readInputs();
    m_engine->txtrstr_GotFocus();
    showEntry();
    reportError(Report::Once);
}

void CONTEST::txtdate_KeyPress(int& keyAscii) {
    // Only the date is copied in; the other boxes are not read for this key.
    m_engine->row.txtdate = entry->txtdate->text();
    const quenta::FocusMove move =
        m_engine->txtdate_KeyPress(keyAscii, int(entry->txtdate->selectedText().size()));
    if (keyAscii == vk::Enter)
        keyAscii = 0;
    moveFocus(move);
}

void CONTEST::txttime_KeyPress(int& keyAscii) {
    m_engine->row.txttime = entry->txttime->text();
    const quenta::FocusMove move =
        m_engine->txttime_KeyPress(keyAscii, int(entry->txttime->selectedText().size()));
    if (keyAscii == vk::Enter)
        keyAscii = 0;
    moveFocus(move);
}

void CONTEST::TXTNCALL_KeyPress(int& keyAscii) {
    m_engine->station.ownCall = entry->TXTNCALL->text();
    // Ordinary keys are judged with the selection's length; Enter goes to the overload that
    // decides on the whole call.
    if (keyAscii != vk::Enter) {
        m_engine->TXTNCALL_KeyPress(keyAscii, int(entry->TXTNCALL->selectedText().size()));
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
    // A row that could not be read at load has only the prompt to store.
    if (call == m_storedOwnCall || (!m_ownStationRead && call == kOwnCallPrompt))
        return true;
    if (!m_ownStation->storeCall(call)) {
        *error = m_ownStation->takeError();
        return false;
    }
    // Remembered only after a successful store, so a failed store is tried again next time.
    m_storedOwnCall = call;
    return true;
}

void CONTEST::mnudxcc_Click() {
    context().forms.show<dxcc1>();
}

QStringList CONTEST::closedLogs() const {
    // Closing or clearing the log writes both the contest log and the station log.
    return {context().filePath(db::files::kContest), context().filePath(db::files::kStationLog)};
}

void CONTEST::cmbvur_Click() {
    // When aboutToWriteQsos declines, nothing is touched.
    if (!aboutToWriteQsos(closedLogs()))
        return;
    quenta::LogClosing closing(context().dialogs, this, context().programDir,
                               context().forms.writtenReports());
    const bool closed = closing.cmbvur_Click();
    // Sent whether or not closing succeeded, since part of it may have written.
    qsosWritten(closedLogs());
    if (!closed)
        return;
    readInputs();
    m_engine->contestLogClosed();
    showEngine();
    followLog(Report::Always);
    reportError(Report::Always);
}

// The totals and the sent exchange are left as shown until something recomputes them; a call
// in the call box is no repeat any more.
void CONTEST::mnudelet_Click() {
    if (!aboutToWriteQsos(closedLogs()))
        return;
    quenta::LogClosing closing(context().dialogs, this, context().programDir,
                               context().forms.writtenReports());
    // The QSO write is announced after this whether or not the log was cleared.
    closing.mnudelet_Click();
    qsosWritten(closedLogs());
    // Yes: whatever failed afterwards, deciding again shows what the log now holds.
    if (!closing.cleared())
        return;
    readInputs();
    m_engine->contestLogCleared();
    showEntry();
    followLog(Report::Always);
    reportError(Report::Always);
}

void CONTEST::mnuwindos_Click() {
    quenta::perewod(context().dialogs, this, context().programDir);
}

void CONTEST::cmbotchet_Click() {
    // The report heads its files with the own-station row: the own callsign as typed goes
    // there first, and a report is never opened under another call than the box shows.
    QString error;
    // Should the callsign fail to store, the report stays closed so it never heads its files with
    // a call other than the box's.
    if (!storeOwnCall(&error)) {
        context().dialogs.message(this,
                                  QStringLiteral("Позывной %1 не записан, отчет не открыт.\n%2")
                                      .arg(entry->TXTNCALL->text(), error),
                                  kError);
        return;
    }
    const QString title = m_engine->settings.display.LBLCONTEST;
    entry->tcont->setText(title);
    // A failed store of the contest title is reported, but the report still opens.
    if (!m_ownStation->storeContestWhole(title))
        context().dialogs.message(this, m_ownStation->takeError(), kError);
    // The report window works with its default report kind: no Tag is handed over.
    context().forms.show<otchet>();
}

void CONTEST::mnupol_Click() {
    // The contest key is put in the Tag before the help window opens.
    setTag(m_engine->settings.key);
    showRulesAndResults();
}

void CONTEST::showRulesAndResults() {
    // The rules and results window reads the contest key from this window's Tag.
    context().forms.show<FRMHELP>();
}

void CONTEST::MNUCW_Click() {
    // The CW frame toggles; on opening it shows the own call as it stands in the box.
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
    // The band index is found by looking up the watched object among the band boxes; any other
    // object gives -1.
    if (const int band = int(totals->cmbband.indexOf(qobject_cast<QLineEdit*>(watched)));
        band >= 0) {
        if (type == QEvent::FocusIn) {
            // Coming back to the window, or a frame hiding, is no band choice.
            const auto* focus = static_cast<QFocusEvent*>(event);
            if (!handedOver(totals->cmbband[band], focus))
                bandFocused(band, focus->reason());
        } else if (type == QEvent::MouseButtonRelease) {
            if (!m_bandClickedByFocus)
                cmbband_Click(band);
            m_bandClickedByFocus = false;
        }
    }
    if (watched == entry->Label4 && type == QEvent::MouseButtonRelease)
        Label4_Click();
    if (watched == multwid && type == QEvent::MouseButtonRelease)
        multwid_Click();
    // Only a focus the operator moved runs the entry line's got-focus steps.
    if (type == QEvent::FocusIn && movedHere(watched, event)) {
        if (watched == entry->txtcall)
            txtcall_GotFocus();
        else if (watched == entry->txtrstr)
            txtrstr_GotFocus();
    }
    // Every event still reaches Form's own filter.
    return Form::eventFilter(watched, event);
}

void CONTEST::closeEvent(QCloseEvent* event) {
    // The boxes are read first, so the engine holds their last text when Form handles the close.
    readInputs();
    Form::closeEvent(event);
}

QWidget* CONTEST::focusAfterHiding() {
    // Hiding a frame hands the focus to the call box.
    return entry->txtcall;
}

PendingEdits CONTEST::pendingEdits() {
    // The own call is the only pending edit; discarding it puts the last stored call back into the
    // box.
    return PendingEdits().add([this](QString* error) { return storeOwnCall(error); },
                              [this] { entry->TXTNCALL->setText(m_storedOwnCall); });
}

}  // namespace quenta
