/*
 * Runs the main station log window. The QSO entry line is at the top, then a strip of frames
 * (period, mode, CW, towns and names, callbook, calculator), then the QSO grid with an optional
 * call list beside it. The constructor's order matters: openData creates m_log, m_grid, m_tables,
 * m_calls and m_own before buildFrames and buildLookupDisplay read them, and wireKeys needs the
 * frames. Keys in the call box drive LookupDisplay, which fills country, counts, QTH and name.
 * cmbadd_Click copies the entry line into a QsoRecord, stores it through ParallelLog, clears the
 * line and reshows the QSOs of the date box's day.
 */
#include "frmlog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "BandsModes.h"
#include "CalculatorFrame.h"
#include "CallbookFiling.h"
#include "CallbookFrame.h"
#include "EntryLineInput.h"
#include "EntryTexts.h"
#include "ExcelImport.h"
#include "ExcelMenus.h"
#include "Fdob.h"
#include "FrameArea.h"
#include "Frexpo.h"
#include "LocatorFrame.h"
#include "LogCounts.h"
#include "LogGridModel.h"
#include "LogRevisionMenu.h"
#include "LookupDisplay.h"
#include "LookupTables.h"
#include "ModeFrame.h"
#include "NameTownLists.h"
#include "OwnCallTag.h"
#include "OwnStation.h"
#include "ParallelLog.h"
#include "ParallelLogMenus.h"
#include "QSLburo.h"
#include "QsoRecord.h"
#include "QueryListModel.h"
#include "TownNameFrame.h"
#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/Schema.h"
#include "dxcc1.h"
#include "frmDIPLOM.h"
#include "frmExpo.h"
#include "frmcalbuk.h"
#include "frmhelplog.h"
#include "stationlog/CwFrame.h"
#include "text/DateText.h"
#include "text/VbText.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyPreview.h"
#include "ui/KeyboardLayout.h"
#include "ui/LongWorkProgress.h"

namespace {

const QString& kLogFile = db::files::kStationLog;
const QString& kContestFile = db::files::kContest;
const QString& kKeyMapFile = db::files::kKeyMap;
// The text after this line break is the copy error, so the message names both the pending state
// and its cause.
const QString kParallelPending =
    QStringLiteral("QSO записан в журнал; в dblog.mdb он будет дописан позже.\n");

const QString kErrorTitle = QStringLiteral("Ошибка !!!");

// The own position in the calculator frame, each box with its field of the own-station row.
std::vector<std::pair<QString, QLineEdit*>> ownPositionBoxes(const CalculatorFrame& frame) {
    // The same names are used in both directions: buildFrames fills these boxes from the
    // own-station row, and storeOwnStation writes them back after ccall. A new position box needs
    // an entry here to be loaded and stored.
    return {
        {QStringLiteral("GradN"), frame.txtGradN}, {QStringLiteral("MinN"), frame.txtMinN},
        {QStringLiteral("GradE"), frame.txtGradE}, {QStringLiteral("MinE"), frame.txtMinE},
        {QStringLiteral("Shir"), frame.txtShir},   {QStringLiteral("Dolg"), frame.txtDolg},
    };
}

}  // namespace

frmlog::frmlog(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmlog"));
    setWindowTitle(QStringLiteral("Журнал радиолюбителя от QX4VL (ex.QY7RBN , QW2HTF)"));
    m_menus = LogMenus::build(this);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menus.menuBar);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    m_panel = new EntryPanel(this);
    // m_entry is taken from the panel here because buildLower, called next, already connects
    // m_entry.CMBMOD and m_entry.cmbadd.
    m_entry = *m_panel;
    layout->addWidget(m_panel);
    // DBGrid2 and DBList1 are created here because openData later gives them their models.
    buildLower();
    buildHiddenControls();
    // ExcelMenus, built next, receives m_hidden.lblmin, so the hidden controls have to exist
    // before it.
    m_record = std::make_unique<QsoRecord>(this);
    m_excel = std::make_unique<ExcelMenus>(this, context().dialogs, context().programDir,
                                           m_hidden.lblmin);
    connectMenus();

    // Start-up values.
    m_entry.txtrstr->setText(QStringLiteral("59"));
    m_entry.txtrsts->setText(QStringLiteral("59"));
    // Both report boxes return to m_defaultReport after each stored QSO; a click on a mode button
    // replaces it.
    m_defaultReport = QStringLiteral("59");
    m_bandIndex = stationlog::kStartBand;
    m_band = stationlog::bandText(m_bandIndex);
    m_panel->showBand(m_bandIndex, m_band);
    m_ownCallTag.clear();
    // With 0, F4 stores and Enter in the call box moves focus on. With 1, Enter anywhere in the
    // window stores (see mnuwwod_Click).
    m_storeKey = 0;
    // With 1, storeQso also writes a parallel row; mnulog_Click switches it.
    m_parallel = 0;
    // "1" while DBList1 is shown; WWOD passes this flag to the lookup display.
    m_listFlag = QStringLiteral("0");

    openData();
    // buildFrames reads m_own to fill the calculator's position boxes, so it has to run after
    // openData.
    buildFrames();
    buildLookupDisplay();
    // wireKeys hands m_frames.framgor's lists to the entry line input, so the frames must already
    // be built.
    wireKeys();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmlog::Timer1_Timer);
    // Each second the panel gets the clock and the current clock mode.
    Timer1->start();

    resize(1012, 700);
    m_entry.txtcall->setFocus();
}

frmlog::~frmlog() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

void frmlog::connectMenus() {
    // Each of these menu entries opens or raises its own window through the shared form registry.
    connect(m_menus.mnuqsl, &QAction::triggered, this, [this] { context().forms.show<QSLburo>(); });
    connect(m_menus.mnudipl, &QAction::triggered, this,
            [this] { context().forms.show<frmDIPLOM>(); });
    connect(m_menus.mnuhelp, &QAction::triggered, this,
            [this] { context().forms.show<frmhelplog>(); });
    connect(m_menus.mnudxcc, &QAction::triggered, this, &frmlog::mnudxcc_Click);
    connect(m_menus.mnubuk, &QAction::triggered, this, &frmlog::mnubuk_Click);
    connect(m_menus.mnuexit, &QAction::triggered, this, &frmlog::mnuexit_Click);
    connect(m_menus.mnuwwod, &QAction::triggered, this, &frmlog::mnuwwod_Click);
    connect(m_menus.mnulist, &QAction::triggered, this, &frmlog::mnulist_Click);
    connect(m_menus.mnulog, &QAction::triggered, this, &frmlog::mnulog_Click);
    connect(m_menus.mnuzaglog, &QAction::triggered, this, &frmlog::mnuzaglog_Click);
    connect(m_menus.cmbawto, &QAction::triggered, this, &frmlog::cmbawto_Click);
    connect(m_menus.mnurewiz, &QAction::triggered, this, &frmlog::mnurewiz_Click);
    connect(m_menus.mnuDob, &QAction::triggered, this, &frmlog::mnuDob_Click);
    connect(m_menus.mnuvur, &QAction::triggered, this, &frmlog::mnuvur_Click);
    connect(m_menus.mnuadex, &QAction::triggered, this, &frmlog::mnuadex_Click);
}

void frmlog::buildLower() {
    // This cast holds only because the constructor installed a QVBoxLayout before calling
    // buildLower.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* bottom = new QHBoxLayout;
    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setFixedWidth(130);
    DBList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The call list starts hidden; mnulist_Click shows and hides it.
    DBList1->hide();
    DBGrid2 = new GridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // Typing rules for the grid's cells come from the program folder; a refused cell is reported
    // through showError.
    LogGridModel::putCellRules(*DBGrid2, LogGridModel::cellTyping(context().programDir));
    connect(DBGrid2, &GridView::cellRefused, this, &frmlog::showError);
    // Rows can never be deleted from the grid.
    DBGrid2->setRowDeletion(GridView::RowDeletion::Never);
    bottom->addWidget(DBList1);
    bottom->addWidget(DBGrid2, 1);
    layout->addLayout(bottom, 1);

    connect(m_entry.CMBMOD, &QPushButton::clicked, this, &frmlog::CMBMOD_Click);
    connect(m_entry.cmbadd, &QPushButton::clicked, this, &frmlog::cmbadd_Click);
    connect(m_panel, &EntryPanel::bandClicked, this, &frmlog::CMBBAND1_Click);
}

void frmlog::buildHiddenControls() {
    m_hidden = HiddenControls::build(this);
    connect(m_hidden.cmbaddbuk, &QPushButton::clicked, this, &frmlog::cmbaddbuk_Click);
    connect(m_hidden.cmbxls, &QPushButton::clicked, this, &frmlog::cmbxls_Click);
    connect(m_hidden.cmbcalbuk, &QPushButton::clicked, this, &frmlog::cmbcalbuk_Click);
}

void frmlog::buildFrames() {
    QString error;
    // The own callsign is passed as a getter, so each use by the frames reads the box's current
    // text.
    frameArea = new FrameArea(
        context(), [this] { return m_entry.txtNcall->text(); }, this, &error);
    // A frame that failed to build is reported, but the window is still built.
    if (!error.isEmpty())
        showError(error);
    m_frames = *frameArea;
    // Between the upper panel and the grid.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, frameArea);
    connect(m_frames.periodFrame, &Frexpo::closed, m_entry.txtcall,
            qOverload<>(&QWidget::setFocus));
    connect(m_frames.periodFrame, &Frexpo::showInGrid, this,
            [this](const QString& tail, const QVariantList& values) {
                // The period frame's query reaches the grid only while the log is open.
                if (m_log.isOpen())
                    m_display->showInGrid(tail, values);
            });

    connect(m_frames.FMod, &ModeFrame::CmbMod1_Click, this, &frmlog::CmbMod1_Click);
    connect(m_frames.FMod, &ModeFrame::CmbMod1_KeyPress, this, &frmlog::CmbMod1_KeyPress);
    connect(m_menus.MNUCW, &QAction::triggered, this, [this] {
        m_frames.FRCW->MNUCW_Click(m_entry.CMBMOD->text(), m_entry.txtNcall->text());
    });
    connect(m_frames.FRCW, &CwFrame::callBoxWanted, this, [this] { m_entry.txtcall->setFocus(); });
    // `txtf2` and the own callsign box show the same field of the own-station row.
    connect(m_entry.txtNcall, &QLineEdit::textChanged, m_frames.FRCW, &CwFrame::setOwnCall);
    connect(m_frames.FRCW, &CwFrame::ownCallEdited, this, [this](const QString& call) {
        m_entry.txtNcall->setText(call);
        // Taken like an edit typed into the own callsign box: the tag follows, the row is stored.
        txtNcall_KeyUp(0, 0);
    });
    // The own callsign was put in txtNcall by openData before this textChanged link existed, so
    // the CW frame is synchronized once here.
    m_frames.FRCW->setOwnCall(m_entry.txtNcall->text());
    connect(&m_frames.framgor->lists(), &NameTownLists::databaseError, this, &frmlog::showError);
    connect(m_menus.mnucalk, &QAction::triggered, m_frames.frkalc, &CalculatorFrame::mnucalk_Click);
    connect(&m_frames.frkalc->locator(), &LocatorFrame::distanceShown, m_entry.txtdist,
            &QLineEdit::setText);
    connect(&m_frames.frkalc->locator(), &LocatorFrame::bearingShown, m_entry.txtaz,
            &QLineEdit::setText);
    // The calculator's own-position boxes start from the own-station row that openData loaded.
    for (const auto& [field, box] : ownPositionBoxes(*m_frames.frkalc))
        box->setText(m_own->value(field));
}

void frmlog::buildLookupDisplay() {
    LookupDisplay::Controls controls;
    controls.txtcall = m_entry.txtcall;
    controls.txtstran = m_entry.txtstran;
    controls.TXTQSL = m_entry.TXTQSL;
    controls.txtQSO = m_entry.txtQSO;
    controls.txtqth = m_entry.txtqth;
    controls.txtname = m_entry.txtname;
    controls.txtqslvia = m_entry.txtqslvia;
    controls.txtdist = m_entry.txtdist;
    controls.txtaz = m_entry.txtaz;
    controls.lblqth = m_entry.lblqth;
    controls.lblname = m_entry.lblname;
    controls.framgor = m_frames.framgor;
    controls.frmbuk = m_frames.frmbuk;
    controls.locator = &m_frames.frkalc->locator();
    controls.DBList1 = DBList1;
    controls.calls = m_calls;
    controls.grid = m_grid;
    // An unreadable lookup file has been reported while the data was opened.
    m_display = std::make_unique<LookupDisplay>(
        controls, m_tables->lookup(), [this](const QString& text) { showError(text); },
        [this] { showDateGrid(); }, !m_tables->openError().isEmpty());
    m_callbookFiling = std::make_unique<CallbookFiling>(
        this, context().dialogs,
        CallbookFiling::Controls{m_entry.txtcall, m_entry.txtqth, m_entry.txtname,
                                 m_entry.txtqslvia, m_frames.frmbuk},
        *m_tables);
}

void frmlog::wireKeys() {
    keypreview::enable(
        this, [this](int& k) { Form_KeyPress(k); }, [this](int& k, int s) { Form_KeyUp(k, s); });
    EntryLineInput::Setup input;
    input.controls = *m_panel;
    input.lists = &m_frames.framgor->lists();
    // The keyboard map's database is opened without an error output, so a failed open is not
    // reported here.
    input.keyMap = KeyboardMap(db::open(context().programDir, kKeyMapFile));
    input.keyboardLayout = &context().keyboardLayout;
    // Both lambdas read m_storeKey and m_display when called, so later menu switches take effect
    // without rebuilding the input.
    input.enterStores = [this] { return m_storeKey != 0; };
    input.entityPrefix = [this] { return m_display->entityPrefix(); };
    m_input = new EntryLineInput(std::move(input), this);
    connect(m_panel, &EntryPanel::qthDoubleClicked, m_input, &EntryLineInput::txtqth_DblClick);
    connect(m_panel, &EntryPanel::nameDoubleClicked, m_input, &EntryLineInput::txtname_DblClick);
    connect(m_frames.framgor, &TownNameFrame::DBList2_Click, m_input,
            &EntryLineInput::DBList2_Click);
    connect(m_frames.framgor, &TownNameFrame::DBList3_Click, m_input,
            &EntryLineInput::DBList3_Click);
    connect(m_hidden.cmbruskey, &QPushButton::clicked, m_input, &EntryLineInput::cmbruskey_Click);

    // The call box and the own callsign box; the other boxes of the entry line hook their own.
    KeyEvents::of(m_entry.txtcall)->onKeyPress([this](int& k) { txtcall_KeyPress(k); });
    KeyEvents::of(m_entry.txtcall)->onKeyUp([this](int& k, int s) { txtcall_KeyUp(k, s); });
    KeyEvents::of(m_entry.txtNcall)->onKeyPress([this](int& k) { txtNcall_KeyPress(k); });
    KeyEvents::of(m_entry.txtNcall)->onKeyUp([this](int& k, int s) { txtNcall_KeyUp(k, s); });
    // A paste is what typing it gives (a key typed in the wrong layout is no matter there).
    keyfilter::keepTyped(m_entry.txtcall, keyfilter::kCallsign, EntryLineInput::kCallMaximum);
    keyfilter::keepTyped(m_entry.txtNcall, keyfilter::kCallsign, EntryLineInput::kCallMaximum);
    // Each band button's handlers are bound to its own index.
    for (int i = 0; i < stationlog::kBandCount; ++i) {
        KeyEvents::of(m_entry.CMBBAND1[i])->onKeyPress([this, i](int& k) {
            CMBBAND1_KeyPress(i, k);
        });
        KeyEvents::of(m_entry.CMBBAND1[i])->onKeyUp([this, i](int& k, int s) {
            CMBBAND1_KeyUp(i, k, s);
        });
    }
}

void frmlog::openData() {
    const QString dir = context().programDir;
    QString error;
    m_log = db::open(dir, kLogFile, &m_logError);
    // The grid model is created even when the log failed to open, so the grid always has a model;
    // it is only queried when the log is open.
    m_grid = new LogGridModel(m_log, this);
    connect(m_grid, &db::RowTableModel::databaseError, this, &frmlog::showError);
    DBGrid2->setRowModel(m_grid);
    // The grid is refreshed when any window announces writes to the station log file through
    // qsosWritten.
    context().forms.qsoWrites().listen(DBGrid2, context().filePath(kLogFile));
    for (int c = 0; c < LogGridModel::fields().size(); ++c)
        DBGrid2->setColumnWidth(c, LogGridModel::columnWidth(c));
    if (m_log.isOpen())
        m_grid->setQuery(QStringLiteral("ORDER BY id"));
    else
        showError(m_logError);
    // Parallel rows left pending by a program that stopped in the middle of a store.
    if (m_log.isOpen() && !ParallelLog(m_log, dir).complete(&error))
        showError(kParallelPending + error);

    // The lookups' tables; every statement is prepared here once.
    if (m_log.isOpen()) {
        // LogCounts.ensure may run a long pass over the log, so it gets a progress window.
        LongWorkProgress progress(this, LogCounts::kProgressLabel);
        progress.setTitle(LogCounts::kProgressTitle);
        if (!LogCounts::ensure(m_log, &error, progress.steps()))
            showError(error);
    }
    m_tables = std::make_unique<LookupTables>(dir, m_log);
    if (!m_tables->openError().isEmpty())
        showError(m_tables->openError());
    // The LIKE parameter is built by db::beginsWith, which escapes with a backslash to match the
    // ESCAPE clause.
    m_calls = new QueryListModel(
        m_log,
        QStringLiteral(
            "SELECT DISTINCT ccall FROM TBLLOG1 WHERE ccall LIKE ? ESCAPE '\\' ORDER BY ccall"),
        this);
    DBList1->setModel(m_calls);
    for (auto signal : {&QListView::clicked, &QListView::doubleClicked})
        connect(DBList1, signal, this, &frmlog::DBList1_Click);
    // Every logged call at start, read in steps as the list scrolls.
    m_calls->select({db::beginsWith(QString())});

    m_parallelMenus =
        std::make_unique<ParallelLogMenus>(this, context().dialogs, m_log, dir, m_logError);
    m_revision = std::make_unique<LogRevisionMenu>(this, context().dialogs, m_log, dir, m_logError);
    QSqlDatabase contest = db::open(dir, kContestFile, &error);
    m_own = std::make_unique<OwnStation>(contest);
    // When the contest file is closed or its own-station row fails to load, the error is shown and
    // txtNcall stays empty.
    if (!contest.isOpen() || !m_own->load(&error)) {
        showError(error);
        return;
    }
    m_entry.txtNcall->setText(m_own->value(QStringLiteral("ccall")));
}

// ---------------------------------------------------------------------------------------------
// Window events

void frmlog::mouseReleaseEvent(QMouseEvent* event) {
    // A right click anywhere on the window's free area opens the mnucerw menu at the cursor.
    if (event->button() == Qt::RightButton) {
        m_menus.mnucerw->popup(event->globalPosition().toPoint());
        return;
    }
    Form::mouseReleaseEvent(event);
}

PendingEdits frmlog::pendingEdits() {
    // The own-station row is the one pending edit this window reports; storeOwnStation performs
    // it.
    return PendingEdits().add([this](QString* error) { return storeOwnStation(error); });
}

void frmlog::Form_Activate() {
    // The default ADIF file is named after the own callsign, in the program folder.
    m_frames.periodFrame->setDefaultPath();
}

void frmlog::Form_GotFocus() {
    // The tag is derived from the own callsign box. Callers that find it empty compute it first,
    // so a stored QSO always carries a tag for the current own call.
    m_ownCallTag = stationlog::ownCallTag(m_entry.txtNcall->text());
}

void frmlog::Form_KeyPress(int& KeyAscii) {
    // The key goes on to the control; with this store key no control moves on with Enter.
    if (KeyAscii == vk::Enter && m_storeKey == 1)
        cmbadd_Click();
}

void frmlog::Form_KeyUp(int& KeyCode, int) {
    // In the F4 store mode, F4 stores wherever the focus is.
    if (KeyCode == vk::F4 && m_storeKey == 0)
        cmbadd_Click();
    // The CW frame sees every key release as well.
    if (m_frames.FRCW)
        m_frames.FRCW->Form_KeyUp(KeyCode);  // the CW macros and keyboard sending
    // The lists' selections, also while their frame is hidden.
    if (KeyCode == vk::F5)
        m_input->DBList2_Click();
    if (KeyCode == vk::F6)
        m_input->DBList3_Click();
}

// ---------------------------------------------------------------------------------------------
// Clock

bool frmlog::automaticClock() const {
    // The menu caption is the clock mode itself; no separate flag is kept.
    return m_menus.cmbawto->text() == LogMenus::kAutoClock;
}

void frmlog::Timer1_Timer() {
    m_panel->Timer1_Timer(context().clock, automaticClock());
}

void frmlog::cmbawto_Click() {
    // Switching to the manual clock clears date and time so the operator types them.
    if (m_menus.cmbawto->text() == LogMenus::kAutoClock) {
        m_menus.cmbawto->setText(LogMenus::kManualClock);
        m_entry.txtdate->clear();
        m_entry.txttime->clear();
    } else {
        m_menus.cmbawto->setText(LogMenus::kAutoClock);
    }
    m_entry.txtcall->setFocus();
}

void frmlog::Label10_Click() {
    m_panel->Label10_Click();
}

// ---------------------------------------------------------------------------------------------
// Menus

void frmlog::mnuwwod_Click() {
    // The menu caption names the mode one click would switch to, while lblwwod shows the one in
    // use. Choosing Enter storing sets the caption to the F4 choice and m_storeKey to 1.
    if (m_menus.mnuwwod->text() != LogMenus::kStoreByF4) {
        m_menus.mnuwwod->setText(LogMenus::kStoreByF4);
        m_entry.lblwwod->setText(LogMenus::kStoreByEnter);
        m_storeKey = 1;
    } else {
        m_menus.mnuwwod->setText(LogMenus::kStoreByEnter);
        m_entry.lblwwod->setText(QStringLiteral("F4 - Ввод QSO"));
        m_storeKey = 0;
    }
}

void frmlog::mnulist_Click() {
    // The display is told the list is hidden so it can stop feeding it.
    if (!DBList1->isHidden()) {
        DBList1->hide();
        m_display->listHidden();
        m_listFlag = QStringLiteral("0");
    } else {
        DBList1->show();
        m_listFlag = QStringLiteral("1");
    }
    m_entry.txtcall->setFocus();
}

void frmlog::mnudxcc_Click() {
    context().forms.show<dxcc1>();
}

void frmlog::mnubuk_Click() {
    context().forms.show<frmcalbuk>();
}

void frmlog::mnuexit_Click() {
    close();
}

void frmlog::mnuvur_Click() {
    if (m_frames.periodFrame->isHidden()) {
        // The period frame opens at the day in the date box.
        m_frames.periodFrame->open(m_entry.txtdate->text());
    } else {
        m_frames.periodFrame->hide();
        m_entry.txtcall->setFocus();
    }
}

void frmlog::mnuadex_Click() {
    context().forms.show<frmExpo>();
}

// ---------------------------------------------------------------------------------------------
// Bands and modes

void frmlog::CMBBAND1_Click(int Index) {
    m_band = stationlog::bandText(Index);
    m_bandIndex = Index;
    m_panel->showBand(m_bandIndex, m_band);
}

void frmlog::CMBBAND1_KeyPress(int, int& KeyAscii) {
    // Codes above 26 are dropped, so only control keys such as Enter (13) reach enterMoves; a
    // letter like 'a' (97) becomes 0.
    if (KeyAscii > 26)
        KeyAscii = 0;
    m_input->enterMoves(KeyAscii, m_entry.txtcall);
}

void frmlog::CMBBAND1_KeyUp(int, int KeyCode, int) {
    // The index stays within 0 to kBandCount-1: at 0, Left or Up leaves it at 0. Any other key
    // just redraws the current band.
    if ((KeyCode == vk::Left || KeyCode == vk::Up) && m_bandIndex >= 1)
        --m_bandIndex;
    if ((KeyCode == vk::Right || KeyCode == vk::Down) && m_bandIndex < stationlog::kBandCount - 1)
        ++m_bandIndex;
    m_band = stationlog::bandText(m_bandIndex);
    m_panel->showBand(m_bandIndex, m_band);
}

void frmlog::CMBMOD_Click() {
    m_frames.FMod->show();
    m_frames.FMod->raise();
    // Focus goes to the first mode button so the mode can be chosen by keyboard.
    m_frames.FMod->CmbMod1[0]->setFocus();
}

void frmlog::chooseMode(int Index) {
    // A mode sets the same report in both boxes.
    m_entry.txtrstr->setText(stationlog::modeReport(Index));
    m_entry.txtrsts->setText(stationlog::modeReport(Index));
    m_entry.CMBMOD->setText(stationlog::modeCaption(Index));
    m_frames.FMod->hide();
    m_entry.txtcall->setFocus();
}

void frmlog::CmbMod1_Click(int Index) {
    chooseMode(Index);
    m_defaultReport = m_entry.txtrsts->text();
}

void frmlog::CmbMod1_KeyPress(int Index) {
    // Only a click makes the mode's report the one the entry line returns to after a QSO.
    chooseMode(Index);
    // A key press on a mode button also shows the CW frame when the chosen caption is CW and hides
    // it otherwise.
    const bool cw = stationlog::modeCaption(Index) == QStringLiteral("CW");
    m_frames.FRCW->setVisible(cw);
    if (cw)
        m_frames.FRCW->raise();
}

// ---------------------------------------------------------------------------------------------
// Entry line keys

void frmlog::txtcall_KeyPress(int& KeyAscii) {
    if (m_ownCallTag.isEmpty())
        Form_GotFocus();
    // The key is uppercased and mapped to Latin, then kept only if it is a callsign character that
    // fits within kCallMaximum of the box's current length.
    KeyAscii = m_input->latinKey(keyfilter::upperCase(KeyAscii));
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, EntryLineInput::kCallMaximum,
                                keyfilter::keptLength(m_entry.txtcall), false);
    // In F4 mode, Enter moves on instead of storing. With the manual clock it runs the callbook
    // lookup and goes to the date box; with the automatic clock it goes to the received-report box
    // only when a call is typed. The key is consumed either way.
    if (KeyAscii == vk::Enter && m_storeKey == 0) {
        if (!automaticClock()) {
            bukcal();
            m_entry.txtdate->setFocus();
        } else if (!m_entry.txtcall->text().isEmpty())
            m_entry.txtrstr->setFocus();
        KeyAscii = 0;
    }
}

void frmlog::txtcall_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        m_entry.CMBBAND1[m_bandIndex]->setFocus();
    if (KeyCode == vk::Down && !m_entry.txtcall->text().isEmpty())
        m_entry.txtrstr->setFocus();
    const QString call = m_entry.txtcall->text();
    m_display->setTypedCall(call);
    if (!m_frames.FRCW->isHidden())
        m_frames.FRCW->TXTF11->setText(call);
    // WWOD runs before the lookup so the call list follows each key.
    WWOD();
    // F5 and F6 have just taken a town or a name from the lists: the callbook leaves them, and
    // the next key that leaves the call as it was does too.
    if (KeyCode == vk::F5 || KeyCode == vk::F6)
        m_display->callbookDone(call);
    // The callbook step empties QTH, name and QSL route when the call box has been emptied; a
    // key in the box left empty keeps what the operator typed there first.
    m_display->lookUp(call, true);
    if (call.isEmpty()) {
        // An emptied call box also clears the country, QSL, QSO count, bearing and distance.
        for (QLineEdit* box :
             {m_entry.txtstran, m_entry.TXTQSL, m_entry.txtQSO, m_entry.txtaz, m_entry.txtdist})
            box->clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Callsign lookups

void frmlog::WWOD() {
    // The list flag tells the display whether DBList1 is visible.
    m_display->WWOD(m_listFlag == QStringLiteral("1"));
}

void frmlog::DBList1_Click() {
    m_display->DBList1_Click();
}

void frmlog::bukcal() {
    m_display->bukcal();
}

void frmlog::cmbaddbuk_Click() {
    m_callbookFiling->cmbaddbuk_Click();
}

void frmlog::txtNcall_KeyPress(int& KeyAscii) {
    // The own callsign heads the contest loggers' report files too: a callsign's characters
    // only, no longer than a call, typed with the call box's keyboard map.
    KeyAscii = m_input->latinKey(keyfilter::upperCase(KeyAscii));
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, EntryLineInput::kCallMaximum,
                                keyfilter::keptLength(m_entry.txtNcall), false);
    // The tag is refreshed on each key, so it follows the own callsign as it is typed.
    Form_GotFocus();
    m_input->enterMoves(KeyAscii, m_entry.txtcall);
}

void frmlog::txtNcall_KeyUp(int, int) {
    // Each key release in the own callsign box stores the own-station row. While the store keeps
    // failing, the error is shown on every key.
    Form_GotFocus();
    QString error;
    if (!storeOwnStation(&error))
        showError(error);
}

// ---------------------------------------------------------------------------------------------
// Town and name lists, keyboard layout

QString frmlog::regionPrefix() const {
    return m_frames.framgor->lists().regionPrefix();
}

void frmlog::showRegionTowns(const QString& regionPrefix) {
    m_frames.framgor->lists().showRegionTowns(regionPrefix);
}

// ---------------------------------------------------------------------------------------------
// Storing

void frmlog::cmbadd_Click() {
    // A cell of the grid being corrected is taken first, or the grid's reading below drops it.
    DBGrid2->submitPending();
    // With an empty call box nothing is stored, but the day's grid is still refreshed and focus
    // returns to the call box.
    if (!m_entry.txtcall->text().isEmpty()) {
        if (m_ownCallTag.isEmpty())
            Form_GotFocus();
        // QTH and name are cut to kStoredTextMaximum characters, and the date and time boxes are
        // converted to their stored forms. The time depends on the clock mode.
        m_record->take({m_entry.txtcall->text(), m_entry.txtrstr->text(), m_entry.txtrsts->text(),
                        vb::Left(m_entry.txtqth->text(), stationlog::kStoredTextMaximum),
                        vb::Left(m_entry.txtname->text(), stationlog::kStoredTextMaximum),
                        m_entry.txtqslvia->text(), m_band, m_entry.txtstran->text(),
                        m_entry.CMBMOD->text(), stationlog::storedDate(m_entry.txtdate->text()),
                        stationlog::storedTime(m_entry.txttime->text(), automaticClock()),
                        m_ownCallTag});
        QString error;
        if (storeQso(&error)) {
            for (QLineEdit* box : {m_entry.txtcall, m_entry.txtqth, m_entry.txtname,
                                   m_entry.txtqslvia, m_entry.txtstran})
                box->clear();
            // Both reports go back to the last mode clicked, or 59 at start.
            m_entry.txtrstr->setText(m_defaultReport);
            m_entry.txtrsts->setText(m_defaultReport);
            for (QWidget* w : std::initializer_list<QWidget*>{m_frames.framgor, m_frames.frmbuk,
                                                              m_entry.lblqth, m_entry.lblname})
                w->hide();
            // An empty call resets the callbook step for the next QSO.
            m_display->callbookDone(QString());
            m_frames.framgor->lists().showAllNames();
        } else {
            // Nothing was stored; the entry line keeps the QSO for another try.
            showError(error);
        }
    }
    showDateGrid();
    m_entry.txtcall->setFocus();
}

bool frmlog::storeQso(QString* error) {
    if (!m_log.isOpen()) {
        *error = m_logError;
        return false;
    }
    // Both files at once or neither: see ParallelLog.
    const ParallelLog::Row mainRow = m_record->logRow();
    const ParallelLog::Row parallelRow = m_record->parallelRow();
    QString copyError;
    ParallelLog store(m_log, context().programDir);
    // The parallel row is passed only while m_parallel is 1. A false result leaves both files
    // unchanged; a non-empty copyError means the main row was stored and the copy is pending.
    if (!store.store(mainRow, m_parallel == 1 ? &parallelRow : nullptr, error, &copyError))
        return false;
    if (!copyError.isEmpty())
        showError(kParallelPending + copyError);
    return true;
}

void frmlog::showDateGrid() {
    if (!m_log.isOpen())
        return;
    // The QSOs of the date box's day, whichever way their date is written; through the index.
    const auto date = datetext::parseDate(m_entry.txtdate->text());
    if (!date) {
        // A date that cannot be parsed shows an empty grid rather than every QSO.
        m_display->showInGrid(QStringLiteral("WHERE 0"));
        return;
    }
    const auto [tail, values] = LogGridModel::dayQuery(*date);
    m_display->showInGrid(tail, values);
}

bool frmlog::storeOwnStation(QString* error) {
    // ccall comes first, then the six position fields, in ownPositionBoxes order.
    OwnStation::Fields fields = {{QStringLiteral("ccall"), m_entry.txtNcall->text()}};
    for (const auto& [field, box] : ownPositionBoxes(*m_frames.frkalc))
        fields.emplace_back(field, box->text());
    return m_own->store(fields, error);
}

// ---------------------------------------------------------------------------------------------
// Parallel log

void frmlog::mnulog_Click() {
    // ParallelLogMenus gets the current state and returns the new one; the caption, flag and
    // txtlog's visibility follow it.
    const bool on = m_parallelMenus->mnulog_Click(m_parallel == 1);
    m_parallel = on ? 1 : 0;
    m_menus.mnulog->setText(on ? LogMenus::kRecordOn : LogMenus::kRecordOff);
    m_entry.txtlog->setVisible(on);
}

void frmlog::mnuzaglog_Click() {
    m_parallelMenus->mnuzaglog_Click();
    // The parallel log handling may have written QSOs into the station log, so its grids are told
    // to reload.
    qsosWritten({context().filePath(kLogFile)});
}

// ---------------------------------------------------------------------------------------------
// Log maintenance: the merge window, the revision and the Excel imports

void frmlog::mnuDob_Click() {
    context().forms.show<Fdob>();
}

void frmlog::mnurewiz_Click() {
    const QStringList log{context().filePath(kLogFile)};
    // If a window declines the coming write, the revision is not run.
    if (!aboutToWriteQsos(log)) {
        m_entry.txtcall->setFocus();
        return;
    }
    // The revision returns the last QSO's call, or nothing.
    const auto lastCall = m_revision->mnurewiz_Click(m_entry.txtNcall->text());
    if (lastCall) {
        // The entry line ends on the last QSO, with its country, counts and region.
        m_entry.txtcall->setText(*lastCall);
        m_display->lookUp(*lastCall, false);
    }
    qsosWritten(log);
    m_entry.txtcall->setFocus();
}

void frmlog::cmbxls_Click() {
    // The workbook's QSOs go to a log of their own folder, which a grid may show all the same.
    const QStringList log{ExcelImport::log().databasePath(context().programDir)};
    // The written path is taken before the import runs.
    m_excel->cmbxls_Click();
    qsosWritten(log);
}

void frmlog::cmbcalbuk_Click() {
    m_excel->cmbcalbuk_Click();
}

void frmlog::showError(const QString& text) {
    // Every error in this window goes through this one message box with a fixed title.
    context().dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}
