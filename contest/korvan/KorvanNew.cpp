/*
 * Runs the contest logging window. It opens the engine tables, builds a KorvanEngine on them, and
 * lays out the menus, entry row, lists and frames. Nearly every handler keeps one order:
 * readInputs() copies the widget texts into the engine, an engine procedure runs, then
 * showEngine() copies the engine's state back to the widgets. Timer1 refreshes the clock each
 * second unless manual time is chosen, and Timer2 repeats the QSO number check while its item is
 * checked. The grid shows the whole log until a call is first typed, then the engine's QSOs.
 */
#include "KorvanNew.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

#include "BandMapTable.h"
#include "ConditionsPanel.h"
#include "ContestGridModel.h"
#include "CwMemoryFrame.h"
#include "Ft1000Blocks.h"
#include "Ft1000Cat.h"
#include "LogTransfer.h"
#include "RadioFrame.h"
#include "SqliteLogScratch.h"
#include "TimeFrame.h"
#include "TotalsFrame.h"
#include "TransferColumns.h"
#include "contest/engine/ContestCalendar.h"
#include "db/Database.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"
#include "dxcc1.h"
#include "frRez.h"
#include "frmNazwanieWwod.h"
#include "frmimp.h"
#include "otchet.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyPreview.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

using korvan::EntryField;

namespace {

// Background of the button of the chosen band; the other buttons get the palette's Button colour.
const QColor kBandSelected(192, 255, 255);  // &HFFFFC0
const QColor kCallMarked(255, 192, 255);    // a QSO that brings a multiplier
// Text of the progress shown while the engine tables are built.
const QString kTotalsProgress = QStringLiteral("Подсчет итогов журнала соревнований...");

// The scroll bars of the views the keys refill are drawn in the plain Windows look: Fusion fills
// their gradients in strips on Qt's thread pool and waits for them, so that on a busy machine a
// key whose QSOs change a bar waits for other threads to get a processor.
void plainScrollBars(QAbstractScrollArea* view, QStyle* style) {
    // Without a Windows style, the bars keep the application's style.
    if (!style)
        return;
    view->verticalScrollBar()->setStyle(style);
    view->horizontalScrollBar()->setStyle(style);
}

// Returns early when the colour is already the Base colour, so a mark that stays the same sets no
// new palette on each key.
void setBase(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    if (p.color(QPalette::Base) == colour)
        return;
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// A read-only list view of a string model at a fixed place.
QListView* makeList(QWidget* parent, const QString& name, QStringListModel* model,
                    const QRect& place) {
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setGeometry(place);
    return list;
}

}  // namespace

// The order matters. The tables come before the engine, which is built on their log, prefixes,
// regions, band map and catalogue. The widgets come before wireKeys and installKeyPreview, which
// install handlers and filters on them. The own station is loaded before the first clock tick and
// display, so the engine already knows the own call and locator.
KorvanNew::KorvanNew(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("KorvanNew"));
    setWindowTitle(QStringLiteral("Программа для соревнований по р/связи на КВ"));
    // Fits a 1024x768 screen with its title bar and border; nothing in it moves when frames show
    // or hide.
    setFixedSize(1016, 728);

    {
        // The block closes the progress as soon as the tables are built.
        LongWorkProgress progress(this, kTotalsProgress);
        m_tables = std::make_unique<korvan::EngineTables>(ctx.programDir, progress.foreseenSteps());
    }
    // A failed open is only reported; the window is built on the tables all the same.
    if (!m_tables->isOpen())
        ctx.dialogs.message(nullptr, m_tables->errorText(), QStringLiteral("Ошибка !!!"));
    m_engine = std::make_unique<KorvanEngine>(m_tables->log(), m_tables->prefixes(),
                                              m_tables->regions(), m_tables->bandMap(),
                                              m_tables->catalogue(), ctx.dialogs, ctx.clock);

    m_menus = KorvanMenus::build(this);
    connectMenus();
    m_entry = KorvanEntryControls::build(this);
    connect(m_entry.cmbMod, &QPushButton::clicked, this, &KorvanNew::cmbMod_Click);
    buildLists();

    totals = new TotalsFrame(this);
    totals->move(10, 411);
    timeFrame = new TimeFrame(this);
    timeFrame->move(535, 411);
    frCW = new CwMemoryFrame(ctx, this);
    frCW->move(866, 411);
    conditions = new ConditionsPanel(this);
    conditions->move(10, 538);
    conditions->hide();
    frCAT = new RadioFrame(this);
    frCAT->move(615, 538);
    frCAT->hide();
    // Through this function the CAT part asks whether the radio frame is showing.
    m_cat = std::make_unique<Ft1000Cat>(ctx.serialPorts, ctx.dialogs, this,
                                        [this] { return !frCAT->isHidden(); });
    m_bandMapTable = std::make_unique<BandMapTable>(db::open(ctx.programDir, db::files::kResults));
    // Each radio option of the frame goes to the CAT part, and then the focus returns to the call
    // box.
    for (int i = 0; i < int(frCAT->Option3.size()); ++i)
        connect(frCAT->Option3[i], &QRadioButton::clicked, this, [this, i] {
            m_cat->Option3_Click(i);
            focusCall();
        });
    connect(frCAT->DBGrid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid2_DblClick(index.row()); });
    connect(frCAT->Command1, &QPushButton::clicked, this, &KorvanNew::Command1_Click);

    connect(conditions, &ConditionsPanel::Check1_Click, this, [this] { Check1_Click(); });
    connect(conditions, &ConditionsPanel::Option1_Click, this, &KorvanNew::Option1_Click);
    // The repeat interval and the round length count from the first key typed into them.
    for (int i : {0, 1})
        connect(conditions->txtXX[i], &QLineEdit::textEdited, this, [this, i] { txtXX_Change(i); });
    connect(conditions, &ConditionsPanel::cmbWyh_Click, this, [this] { cmbWyh_Click(0); });
    connect(frCAT->cmbWyh_1, &QPushButton::clicked, this, [this] { cmbWyh_Click(1); });

    // Timer1 ticks each second and starts at the end of the constructor; Timer2 ticks every half
    // second and is started only by mnunrqso_Click.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &KorvanNew::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, &KorvanNew::Timer2_Timer);

    wireKeys();
    loadOwnStation();
    refreshBandMap();
    // The clock boxes show the time at once, not a second after the window opens.
    m_engine->Timer1_Timer();
    showEngine();
    Timer1->start();
    installKeyPreview();
    focusCall();
}

KorvanNew::~KorvanNew() = default;

void KorvanNew::connectMenus() {
    // Month item m passes m, which monthClick uses as an index into calendarMonths(), the same
    // list the menu was built from.
    for (int m = 0; m < int(m_menus.months.size()); ++m)
        connect(m_menus.months[m], &QAction::triggered, this, [this, m] { monthClick(m); });
    connect(m_menus.mnurez, &QAction::triggered, this, &KorvanNew::mnurez_Click);
    connect(m_menus.mnuOtch, &QAction::triggered, this, &KorvanNew::mnuOtch_Click);
    connect(m_menus.mnuDxcc, &QAction::triggered, this, &KorvanNew::mnuDxcc_Click);
    connect(m_menus.mnuvur, &QAction::triggered, this, &KorvanNew::mnuvur_Click);
    connect(m_menus.mnucw, &QAction::triggered, this, &KorvanNew::mnucw_Click);
    connect(m_menus.mnuruch, &QAction::triggered, this, &KorvanNew::mnuruch_Click);
    connect(m_menus.mnuper, &QAction::triggered, this, &KorvanNew::mnuper_Click);
    connect(m_menus.mnuDel, &QAction::triggered, this, &KorvanNew::mnuDel_Click);
    connect(m_menus.mnuCat, &QAction::triggered, this, &KorvanNew::mnuCat_Click);
    connect(m_menus.mnuUslo, &QAction::triggered, this, &KorvanNew::mnuUslo_Click);
    connect(m_menus.mnunrqso, &QAction::triggered, this, &KorvanNew::mnunrqso_Click);
    connect(m_menus.mnubez, &QAction::triggered, this, &KorvanNew::mnubez_Click);
    connect(m_menus.mnuimp, &QAction::triggered, this, &KorvanNew::mnuimp_Click);
    connect(m_menus.mnunaz, &QAction::triggered, this, &KorvanNew::mnunaz_Click);
    connect(m_menus.mnuex, &QAction::triggered, this, &KorvanNew::mnuex_Click);
}

void KorvanNew::buildLists() {
    // The log grid is read-only and its rows are 20 pixels high.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(10, 145, 640, 258);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The grid's inner width stays the same from one call to the next, so that a key repaints
    // its cells and nothing else: the scroll bar is always there, and the row numbers of a call's
    // QSOs never widen their column.
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // The minimum width is that of a header section holding the text 9999 in the style's own
        // sizes, which is room for four-digit row numbers.
        QHeaderView* rows = DBGrid1->verticalHeader();
        QStyleOptionHeader number;
        number.initFrom(rows);
        number.orientation = Qt::Vertical;
        number.text = QStringLiteral("9999");
        rows->setMinimumWidth(
            rows->style()
                ->sizeFromContents(QStyle::CT_HeaderSection, &number, QSize(), rows)
                .width());
    }
    // The view always shows m_gridHeaders; only its source changes, from the whole log to
    // m_callGrid once a call is typed.
    m_gridHeaders = new ContestGridHeaders(this);
    m_callGrid = new ContestGridModel(this);
    // At start the grid shows the whole log, read in steps as it scrolls.
    QString error;
    QSqlDatabase contest = db::open(context().programDir, db::files::kContest, &error);
    // When the contest file does not open, no whole-log model is made and the grid shows the call
    // model, which stays empty until the engine looks up a call.
    if (contest.isOpen()) {
        m_wholeLog = new db::RowTableModel(contest, QStringLiteral("tbllog"),
                                           ContestGridColumns::fields(), this);
        m_wholeLog->setQuery(QStringLiteral("ORDER BY id"));
        m_gridHeaders->setSourceModel(m_wholeLog);
        // The listener's callback is refreshWholeLog, which does nothing once the call grid is
        // active.
        context().forms.qsoWrites().listen(m_wholeLog, context().filePath(db::files::kContest),
                                           [this] { refreshWholeLog(); });
    } else {
        m_gridHeaders->setSourceModel(m_callGrid);
    }
    DBGrid1->setModel(m_gridHeaders);
    // One plain style serves the scroll bars of both the grid and DBList1, and it is deleted with
    // the window.
    QStyle* plain = QStyleFactory::create(QStringLiteral("Windows"));
    if (plain)
        plain->setParent(this);
    plainScrollBars(DBGrid1, plain);

    m_partialCalls = new QStringListModel(this);
    DBList1 = makeList(this, QStringLiteral("DBList1"), m_partialCalls, {660, 145, 100, 258});
    plainScrollBars(DBList1, plain);
    connect(DBList1, &QListView::clicked, this, [this] { DBList1_Click(); });
    m_worked = new QStringListModel(this);
    DBList3 = makeList(this, QStringLiteral("DBList3"), m_worked, {765, 145, 80, 258});
    // DBList3 and DBList2 stay hidden until the engine shows the worked list or a calendar is
    // opened.
    DBList3->hide();
    m_contests = new QStringListModel(this);
    DBList2 = makeList(this, QStringLiteral("DBList2"), m_contests, {850, 145, 164, 258});
    DBList2->hide();
    // A contest is chosen by a click or by Enter or Space on the current entry, never by
    // moving through the list.
    connect(DBList2, &QListView::clicked, this,
            [this](const QModelIndex& index) { DBList2_Click(index.data().toString()); });
    KeyEvents::of(DBList2)->onKeyDown([this](int& keyCode, int) {
        // Keys other than Enter and Space (code 32) go on to the list. These two are consumed by
        // setting the code to 0, even when there is no current entry.
        if (keyCode != vk::Enter && keyCode != 32)
            return;
        keyCode = 0;
        if (DBList2->currentIndex().isValid())
            DBList2_Click(DBList2->currentIndex().data().toString());
    });
}

void KorvanNew::wireKeys() {
    // Each entry field i sends its key presses, key releases, pastes and text edits to the engine
    // with its index; how much of a paste is kept is decided by txtWwodPasted.
    for (int i = 0; i < 9; ++i) {
        KeyEvents* keys = KeyEvents::of(m_entry.txtWwod[i]);
        keys->onKeyPress([this, i](int& k) { txtWwod_KeyPress(i, k); });
        keys->onKeyUp([this, i](int& code, int) { txtWwod_KeyUp(i, code); });
        // A paste is what the filter of the typed keys lets through.
        keyfilter::keepTyped(m_entry.txtWwod[i], [this, i](const QString& inserted, int kept) {
            return m_engine->txtWwodPasted(i, inserted, kept);
        });
        // Pastes, cuts and Delete change a field without a key press the engine sees.
        connect(m_entry.txtWwod[i], &QLineEdit::textEdited, this,
                [this, i] { m_engine->typedInto(i); });
    }
    // However the call changes (keys, the box's menu, a middle-click paste, a drop), it is
    // decided as its key release decides it; after the paste filter above has mended it.
    QLineEdit* call = m_entry.txtWwod[int(EntryField::Call)];
    // Every key down in the call box is reported to the engine's callKeyDown.
    KeyEvents::of(call)->onKeyDown([this](int&, int) { m_engine->callKeyDown(); });
    connect(call, &QLineEdit::textEdited, this, &KorvanNew::callEdited);
    KeyEvents::of(m_entry.txtNcall)->onKeyPress([this](int& k) { txtNcall_KeyPress(k); });
    // The window's eventFilter watches this box for the loss of focus.
    m_entry.txtNcall->installEventFilter(this);
    keyfilter::keepTyped(m_entry.txtNcall, &KorvanEngine::txtNcallPasted);
    // The box's text, not the signal's: a paste is mended after the signal was sent.
    connect(m_entry.txtNcall, &QLineEdit::textEdited, this,
            [this] { m_engine->station.ownCall = m_entry.txtNcall->text(); });
    // The band buttons move the focus with the arrow keys and drop typed characters.
    for (int i = 0; i < 6; ++i) {
        KeyEvents* keys = KeyEvents::of(m_entry.cmbBand[i]);
        keys->onKeyDown([this, i](int& code, int) { cmbBand_KeyDown(i, code); });
        keys->onKeyPress([this](int& k) { cmbBand_KeyPress(k); });
    }
}

// The window's key preview: it sees every key of its own widgets before the focused box does.
// F1 belongs to the band map and F2..F9 to the CW memories; the focused box still gets the key.
void KorvanNew::installKeyPreview() {
    keypreview::enable(this, {}, {},
                       [this](int keyCode, int shift) { return Form_KeyDown(keyCode, shift); });
    // The band buttons' focus and clicks and the contest label's click are watched here too.
    for (QLineEdit* band : m_entry.cmbBand)
        band->installEventFilter(this);
    m_entry.LblWwod[17]->installEventFilter(this);
}

// F1 stores the typed call on the band map. Any other key goes to the CW frame, together with the
// texts of the two sent fields.
bool KorvanNew::Form_KeyDown(int keyCode, int shift) {
    if (keyCode == vk::F1)
        bandMapStore();
    else
        frCW->Form_KeyDown(keyCode, shift, m_entry.txtWwod[int(EntryField::SentFirst)]->text(),
                           m_entry.txtWwod[int(EntryField::SentSecond)]->text());
    return false;
}

void KorvanNew::loadOwnStation() {
    const std::optional<korvan::OwnStationRow::Values> own = m_tables->ownStation().read();
    // With no stored row, an error is shown only while the tables are open, since a failed open
    // was already reported by the constructor; an empty error shows nothing.
    if (!own) {
        const QString error = m_tables->ownStation().takeError();
        if (!error.isEmpty() && m_tables->isOpen())
            context().dialogs.message(nullptr, error, QStringLiteral("Ошибка !!!"));
        return;
    }
    m_entry.txtNcall->setText(own->ccall);
    // Remembered so that storeOwnCall writes nothing until the box differs from the stored call.
    m_storedOwnCall = own->ccall;
    m_entry.txtWwod1_36->setText(own->contest);
    m_engine->station.ownCall = own->ccall;
    m_engine->station.ownLocator = korvan::OwnStationRow::locatorOf(*own);
    // The own station's coordinates fill the fixed part of option 3.
    conditions->txtXX[3]->setText(korvan::OwnStationRow::coordinatesOf(*own));
}

// Copies every text the engine reads from widgets into the engine. Each handler calls it before an
// engine procedure, which would otherwise work on texts from before the last keys.
void KorvanNew::readInputs() {
    KorvanEngine& e = *m_engine;
    for (int i = 0; i < 9; ++i)
        e.row.txtWwod[i] = m_entry.txtWwod[i]->text();
    e.row.txtTime = m_entry.txtTime->text();
    e.row.txtDate = m_entry.txtDate->text();
    e.station.ownCall = m_entry.txtNcall->text();
    e.rules.repeatInterval = conditions->txtXX[0]->text();
    e.rules.roundLength = conditions->txtXX[1]->text();
    e.rules.defaultPoints = conditions->TXTOCHI->text();
}

// The reverse of readInputs: each widget that mirrors the engine is set from it, and the lists and
// mode caption are replaced only when they differ.
void KorvanNew::showEngine() {
    const KorvanEngine& e = *m_engine;
    for (int i = 0; i < 9; ++i)
        widgets::showText(m_entry.txtWwod[i], e.row.txtWwod[i]);
    widgets::showText(m_entry.txtTime, e.row.txtTime);
    widgets::showText(m_entry.txtDate, e.row.txtDate);
    m_entry.txtPowtor->setVisible(e.shown.repeatShown);
    setBase(m_entry.txtWwod[0],
            e.shown.callMarked ? kCallMarked : palette().color(QPalette::Window));

    if (m_partialCalls->stringList() != e.shown.partialCalls)
        m_partialCalls->setStringList(e.shown.partialCalls);
    // Selects the current call in DBList1 only when it is in the list; otherwise the selection
    // stays as it was.
    if (const int current = int(e.shown.partialCalls.indexOf(e.shown.currentCall)); current >= 0)
        DBList1->setCurrentIndex(m_partialCalls->index(current));
    if (m_worked->stringList() != e.shown.workedList)
        m_worked->setStringList(e.shown.workedList);
    DBList3->setVisible(e.shown.workedListShown);

    // The grid follows the engine once it has looked up a call.
    std::vector<qint64> ids;
    ids.reserve(e.shown.grid.size());
    for (const korvan::ContestQso& q : e.shown.grid)
        ids.push_back(q.id);
    // The switch to the call grid happens once, at the first non-empty call. m_gridIds becomes
    // {-1} so that the comparison below differs even when the call has no QSOs, and the call grid
    // replaces the whole log at once.
    if (!m_callGridActive && !e.row.call().isEmpty()) {
        m_callGridActive = true;
        m_gridHeaders->setSourceModel(m_callGrid);
        m_gridIds.assign(1, -1);
    }
    // The call grid is refilled only when the list of QSO ids changes, with the ids compared in
    // order.
    if (m_callGridActive && ids != m_gridIds) {
        m_gridIds = ids;
        m_callGrid->setQsos(e.shown.grid);
        // Other QSOs: no row of the grid stays chosen.
        if (DBGrid1->currentIndex().isValid() || DBGrid1->selectionModel()->hasSelection())
            DBGrid1->selectionModel()->clear();
    }

    // Labels 0..2 of the rules become the heads of entry fields 5..7, and labels 3 and 4 the heads
    // of the totals.
    for (int i = 0; i < 3; ++i)
        m_entry.LblWwod[3 + i]->setText(e.rules.labels[i]);
    totals->setHeads(e.rules.labels[3], e.rules.labels[4]);
    totals->show(e.shown.txtQSO, e.shown.TxtDxccBand, e.shown.TxtZoneBand);
    timeFrame->show(e.shown.txtposx1, e.shown.txtposq1, e.shown.txttemp, e.shown.country);
    frCW->setMemory(1, e.shown.cwMemory1);
    frCW->setMemory(3, e.shown.cwMemory3);
    frCW->setMemory(4, e.shown.cwMemory4);
    widgets::showText(conditions->txtXX[0], e.rules.repeatInterval);
    widgets::showText(conditions->txtXX[1], e.rules.roundLength);
    widgets::showText(conditions->TXTOCHI, e.rules.defaultPoints);
    widgets::showText(m_entry.txtWwod1_32, e.rules.contestCode);
    if (m_entry.cmbMod->text() != e.station.modeCaption)
        m_entry.cmbMod->setText(e.station.modeCaption);
    showBands();
}

// The button at the engine's bandIndex gets kBandSelected (bandIndex 2 marks cmbBand[2]); the
// label shows the engine's band followed by MHz.
void KorvanNew::showBands() {
    const KorvanEngine& e = *m_engine;
    for (int i = 0; i < 6; ++i) {
        widgets::showText(m_entry.cmbBand[i], e.rules.bandTexts[i]);
        setBase(m_entry.cmbBand[i],
                i == e.station.bandIndex ? kBandSelected : palette().color(QPalette::Button));
    }
    m_entry.LblBand->setText(e.band() + QStringLiteral(" MHz"));
}

void KorvanNew::focusCall() {
    m_entry.txtWwod[int(EntryField::Call)]->setFocus(Qt::OtherFocusReason);
}

// The full cycle of read, engine procedure and show, as most handlers run it.
void KorvanNew::Form_Activate() {
    readInputs();
    m_engine->Form_Activate();
    showEngine();
}

// Updates only the clock boxes and the time frame. It neither reads nor writes the entry fields,
// so text being typed is left alone.
void KorvanNew::Timer1_Timer() {
    m_engine->Timer1_Timer();
    widgets::showText(m_entry.txtTime, m_engine->row.txtTime);
    widgets::showText(m_entry.txtDate, m_engine->row.txtDate);
    const auto& shown = m_engine->shown;
    timeFrame->show(shown.txtposx1, shown.txtposq1, shown.txttemp, shown.country);
}

// Runs the engine's QSO number check between a full read and a full show; the window's
// reactivation runs it too.
void KorvanNew::Timer2_Timer() {
    readInputs();
    m_engine->qsonrCheck();
    showEngine();
}

void KorvanNew::activatedAgain() {
    // Form_Activate does not run: the check reads what another program stored, and leaves
    // what the operator is typing.
    Timer2_Timer();
}

void KorvanNew::txtWwod_KeyPress(int index, int& keyAscii) {
    readInputs();
    // A key typed over a selection replaces it: "599" selected takes "579".
    switch (m_engine->txtWwod_KeyPress(index, keyAscii,
                                       int(m_entry.txtWwod[index]->selectedText().size()))) {
        case KorvanEngine::KeyResult::Typed:
            break;
        case KorvanEngine::KeyResult::FocusExchange:
            keyAscii = 0;
            m_entry.txtWwod[int(EntryField::Exchange)]->setFocus(Qt::OtherFocusReason);
            break;
        case KorvanEngine::KeyResult::Stored:
            keyAscii = 0;
            focusCall();
            // The store takes the worked station off the band map.
            if (!frCAT->isHidden())
                refreshBandMap();
            refreshWholeLog();
            break;
    }
    showEngine();
}

void KorvanNew::callEdited() {
    readInputs();
    m_engine->callEdited();
    showEngine();
}

void KorvanNew::txtWwod_KeyUp(int index, int keyCode) {
    readInputs();
    m_engine->txtWwod_KeyUp(index, keyCode);
    showEngine();
    // Only Up moves the focus: from the call box to the chosen band button, from the received RST
    // to the call, and from the exchange to the received RST. Up in any other field moves nothing.
    if (keyCode != vk::Up)
        return;
    if (index == int(EntryField::Call))
        m_entry.cmbBand[m_engine->station.bandIndex]->setFocus(Qt::OtherFocusReason);
    else if (index == int(EntryField::ReceivedRst))
        focusCall();
    else if (index == int(EntryField::Exchange))
        m_entry.txtWwod[int(EntryField::ReceivedRst)]->setFocus(Qt::OtherFocusReason);
}

void KorvanNew::txtNcall_KeyPress(int& keyAscii) {
    // The engine may change or drop the key first; only an Enter that comes through stores the own
    // call and moves to the call box.
    m_engine->txtNcall_KeyPress(keyAscii, int(m_entry.txtNcall->selectedText().size()));
    if (keyAscii == vk::Enter)
        ownCallEntered(true);
}

void KorvanNew::ownCallEntered(bool toCallBox) {
    m_engine->station.ownCall = m_entry.txtNcall->text();
    // When the engine refuses the own call, nothing is stored and the focus stays where it is.
    if (!m_engine->ownCallEntered())
        return;
    storeOwnCall();
    // Only CW memory 1 is shown again here, not the whole engine state.
    frCW->setMemory(1, m_engine->shown.cwMemory1);
    if (toCallBox)
        focusCall();
}

void KorvanNew::storeOwnCall() {
    QString error;
    if (!storeOwnCall(&error))
        context().dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
}

// Writes only a call that differs from m_storedOwnCall. That value changes only after a successful
// write, so a failed write is tried again at the next store. On failure it returns false with the
// row's error.
bool KorvanNew::storeOwnCall(QString* error) {
    const QString call = m_entry.txtNcall->text();
    if (call == m_storedOwnCall)
        return true;
    korvan::OwnStationRow& row = m_tables->ownStation();
    if (!row.storeCall(call)) {
        *error = row.takeError();
        return false;
    }
    m_storedOwnCall = call;
    return true;
}

void KorvanNew::cmbBand_GotFocus(int index) {
    readInputs();
    selectBand(index);
}

void KorvanNew::selectBand(int index) {
    m_engine->cmbBand_GotFocus(index);
    showEngine();
    // Once the engine has chosen the band, the radio gets the chosen band index and the mode
    // caption.
    m_cat->CWSSBm(m_engine->station.bandIndex, m_engine->station.modeCaption);
}

void KorvanNew::cmbBand_KeyDown(int index, int& keyCode) {
    // The six buttons wrap around: Right from 5 goes to (5 + 1) % 6 = 0, and Left from 0 goes to
    // (0 + 5) % 6 = 5. Only the arrows are consumed.
    if (keyCode == vk::Right)
        m_entry.cmbBand[(index + 1) % 6]->setFocus(Qt::OtherFocusReason);
    else if (keyCode == vk::Left)
        m_entry.cmbBand[(index + 5) % 6]->setFocus(Qt::OtherFocusReason);
    else
        return;
    keyCode = 0;
}

void KorvanNew::cmbBand_KeyPress(int& keyAscii) {
    // Every code above 13 is dropped, so nothing is typed. Enter runs the engine's MultBsum and
    // qsonr and returns to the call box.
    if (keyAscii > 13) {
        keyAscii = 0;
    } else if (keyAscii == vk::Enter) {
        keyAscii = 0;
        readInputs();
        m_engine->MultBsum();
        m_engine->qsonr();
        showEngine();
        focusCall();
    }
}

// The band was already chosen through the focus; the release only runs qsonr and returns to the
// call box.
void KorvanNew::cmbBand_MouseUp() {
    readInputs();
    m_engine->qsonr();
    showEngine();
    focusCall();
}

void KorvanNew::cmbMod_Click() {
    readInputs();
    m_engine->cmbMod_Click();
    showEngine();
    focusCall();
}

void KorvanNew::mnuruch_Click() {
    // A checked item stops the clock so that the time and date boxes keep what is typed into them;
    // unchecking it starts the clock again.
    if (m_menus.mnuruch->isChecked())
        Timer1->stop();
    else
        Timer1->start();
}

void KorvanNew::mnunrqso_Click() {
    if (m_menus.mnunrqso->isChecked())
        Timer2->start();
    else
        Timer2->stop();
}

void KorvanNew::mnubez_Click() {
    m_engine->station.storeWithoutExchange = m_menus.mnubez->isChecked();
}

void KorvanNew::mnuUslo_Click() {
    conditions->show();
}

void KorvanNew::mnuDxcc_Click() {
    context().forms.show<dxcc1>();
}

void KorvanNew::mnunaz_Click() {
    context().forms.show<frmNazwanieWwod>();
}

void KorvanNew::mnuex_Click() {
    close();
}

void KorvanNew::mnuOtch_Click() {
    // The report form gets, through a form tag, a kind taken from the hidden contest code.
    context().forms.setTag(QStringLiteral("otchet"),
                           korvan::reportKind(m_entry.txtWwod1_32->text()));
    context().forms.show<otchet>();
}

void KorvanNew::mnurez_Click() {
    context().forms.setTag(QStringLiteral("frRez"), m_entry.txtWwod1_32->text());
    context().forms.show<frRez>();
}

void KorvanNew::mnuimp_Click() {
    context().forms.show<frmimp>();
}

void KorvanNew::monthClick(int month) {
    // listReloadGuard is true only while the calendar list is refilled.
    m_engine->station.listReloadGuard = true;
    Kalendar(m_tables->catalogue().names(korvan::calendarMonths()[month].codes));
    m_engine->station.listReloadGuard = false;
}

void KorvanNew::Kalendar(const QStringList& names) {
    // A catalogue error is shown first; the list is then shown with the given names either way.
    if (const QString error = m_tables->catalogue().takeError(); !error.isEmpty())
        context().dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
    m_contests->setStringList(names);
    DBList2->show();
}

void KorvanNew::LblWwod_Click(int index) {
    if (index == 17)
        Kalendar(m_tables->catalogue().names());
}

void KorvanNew::DBList1_Click() {
    readInputs();
    m_engine->DBList1_Click(DBList1->currentIndex().data().toString());
    showEngine();
}

void KorvanNew::DBList2_Click(const QString& name) {
    readInputs();
    const KorvanEngine::ContestChoice choice = m_engine->DBList2_Click(name);
    // Ignored leaves the list open and changes nothing else.
    if (choice == KorvanEngine::ContestChoice::Ignored)
        return;
    // The band is chosen directly rather than through the button's focus: after the preset's
    // prompt the window may not be active yet, and its focus would then arrive as a
    // reactivation, which chooses no band. The focus ends in the call box below either way.
    if (choice == KorvanEngine::ContestChoice::FirstBand)
        selectBand(0);
    m_entry.LblWwod[17]->setText(name);
    // Choosing a contest stores the own-station row: the own call as typed and the name.
    storeOwnCall();
    korvan::OwnStationRow& row = m_tables->ownStation();
    if (row.storeContest(name))
        m_entry.txtWwod1_36->setText(name.left(25));
    else
        context().dialogs.message(this, row.takeError(), QStringLiteral("Ошибка !!!"));
    DBList2->hide();
    showEngine();
    focusCall();
}

void KorvanNew::Check1_Click() {
    readInputs();
    // Passes all nine ticks, so the engine chooses the conditions anew on any click.
    m_engine->wyborusl(conditions->checks());
    showEngine();
    focusCall();
}

void KorvanNew::txtXX_Change(int index) {
    readInputs();
    m_engine->txtXX_Change(index, conditions->txtXX[index]->text());
    showEngine();
}

void KorvanNew::Option1_Click(int index) {
    readInputs();
    // Option i comes with its fixed part, which is empty for options 0 and 2.
    m_engine->Option1_Click(index, conditions->fixedPartBox(index));
    showEngine();
    focusCall();
}

void KorvanNew::cmbWyh_Click(int index) {
    readInputs();
    // Index 0 is the close button of the conditions panel. Its name becomes the contest label, the
    // ticks are applied again, the panel hides, and the engine takes the contest code of that
    // name.
    if (index == 0) {
        const QString name = conditions->TXTNAZW->text();
        m_entry.LblWwod[17]->setText(name);
        m_engine->wyborusl(conditions->checks());
        conditions->hide();
        m_engine->codeOfName(name);
    } else {
        // Closing the radio frame only hides it; the contest code stays as chosen.
        frCAT->hide();
        showRadioState();
    }
    showEngine();
    focusCall();
}

bool KorvanNew::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // qobject_cast gives null for any other object, and null is not among the band buttons, so
    // band is -1 and the band branch is skipped.
    if (const int band = int(m_entry.cmbBand.indexOf(qobject_cast<QLineEdit*>(watched)));
        band >= 0) {
        if (type == QEvent::FocusIn) {
            // Coming back to the window, a popup closing or a frame hiding is no band choice:
            // it would change the band and tune the radio.
            if (!handedOver(m_entry.cmbBand[band], static_cast<QFocusEvent*>(event)))
                cmbBand_GotFocus(band);
        } else if (type == QEvent::MouseButtonRelease) {
            // The press has given the button the focus, which chose the band.
            cmbBand_MouseUp();
        }
    }
    if (watched == m_entry.LblWwod[17] && type == QEvent::MouseButtonRelease)
        LblWwod_Click(17);
    // Leaving the own-call box for another widget of the window stores the call without moving the
    // focus to the call box.
    if (watched == m_entry.txtNcall && type == QEvent::FocusOut) {
        // Another window or a popup taking the focus leaves the box where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ownCallEntered(false);
    }
    // Every event still goes on to Form::eventFilter; nothing is consumed here.
    return Form::eventFilter(watched, event);
}

void KorvanNew::mouseReleaseEvent(QMouseEvent* event) {
    // A right-click on the window itself, outside any widget that takes it, opens the service menu
    // at the pointer.
    if (event->button() == Qt::RightButton)
        m_menus.mnuser->popup(event->globalPosition().toPoint());
    Form::mouseReleaseEvent(event);
}

void KorvanNew::closeEvent(QCloseEvent* event) {
    // The engine gets the last texts before the form closes.
    readInputs();
    Form::closeEvent(event);
}

QWidget* KorvanNew::focusAfterHiding() {
    return m_entry.txtWwod[int(EntryField::Call)];
}

// The own call not yet stored is the only pending edit; storing it reports success or the error.
PendingEdits KorvanNew::pendingEdits() {
    return PendingEdits().add([this](QString* error) { return storeOwnCall(error); });
}

void KorvanNew::showRadioState() {
    m_engine->station.bandMapShown = !frCAT->isHidden();
}

void KorvanNew::refreshWholeLog() {
    // Does nothing once the grid follows the engine, or when the contest file did not open.
    if (!m_callGridActive && m_wholeLog)
        m_wholeLog->refresh();
}

void KorvanNew::mnuper_Click() {
    // The date and time boxes keep what the recalculation writes into them.
    Timer1->stop();
    readInputs();
    QString error;
    korvan::SqliteLogScratch scratch(db::open(context().programDir, db::files::kContest, &error));
    // When mnuper_Click returns true, the manual-time item is unchecked. The clock restarts
    // whenever that item ends unchecked, so a manual time chosen before stays stopped if the call
    // returns false.
    if (m_engine->mnuper_Click(scratch))
        m_menus.mnuruch->setChecked(false);
    if (!m_menus.mnuruch->isChecked())
        Timer1->start();
    showEngine();
    refreshWholeLog();
}

void KorvanNew::mnuDel_Click() {
    Dialogs& dialogs = context().dialogs;
    const bool clear = dialogs.message(this, QStringLiteral("Очистить Базу соревнований ?"),
                                       QStringLiteral("Удаление данных"),
                                       Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes;
    // The engine's counts run again after a No as well; only a failed clear returns before them.
    if (clear) {
        QString error;
        QSqlDatabase contest = db::open(context().programDir, db::files::kContest, &error);
        if (contest.isOpen())
            error = korvan::clearContestLog(contest, context().forms.writtenReports());
        if (!error.isEmpty()) {
            dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
            return;
        }
    }
    readInputs();
    m_engine->qsonr();
    m_engine->MultBsum();
    // The engine is told of the cleared log only when the clear ran.
    if (clear)
        m_engine->contestLogCleared();
    showEngine();
    refreshWholeLog();
}

void KorvanNew::mnuvur_Click() {
    Dialogs& dialogs = context().dialogs;
    // After a Yes with a successful transfer, or after a No, the clearing question follows; a No
    // here does not skip it.
    if (dialogs.message(this, QStringLiteral("Перенести данные в Журнал ?"),
                        QStringLiteral("Сохранение данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        QSqlDatabase contest = db::open(context().programDir, db::files::kContest, &error);
        if (contest.isOpen())
            error = korvan::appendToStationLog(contest, context().filePath(db::files::kStationLog),
                                               korvan::transferColumns());
        // No contest log is emptied after a failed transfer.
        if (!error.isEmpty()) {
            dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
            return;
        }
    }
    mnuDel_Click();
}

void KorvanNew::mnuCat_Click() {
    // Toggles the radio frame; the engine learns whether it is showing, and a frame that shows
    // gets fresh spots.
    frCAT->setVisible(frCAT->isHidden());
    showRadioState();
    if (!frCAT->isHidden())
        refreshBandMap();
}

void KorvanNew::mnucw_Click() {
    frCW->mnucw_Click();
}

void KorvanNew::refreshBandMap() {
    QString error;
    std::optional<std::vector<BandMapTable::Spot>> spots = m_bandMapTable->listed(&error);
    // On failure the error is shown and the frame keeps the spots it had.
    if (!spots) {
        context().dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
        return;
    }
    frCAT->bandMap->setSpots(std::move(*spots));
}

void KorvanNew::bandMapStore() {
    const QString call = m_entry.txtWwod[int(EntryField::Call)]->text();
    // Needs a call and the radio frame showing. The radio's frequency is read before the spot is
    // stored with the mode caption, and the map is refreshed even after a failed store.
    if (call.isEmpty() || frCAT->isHidden())
        return;
    m_cat->FT1000CATin();
    QString error;
    if (!m_bandMapTable->store(call, m_cat->readFrequency, m_entry.cmbMod->text(), &error))
        context().dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
    refreshBandMap();
}

void KorvanNew::DBGrid2_DblClick(int row) {
    const std::optional<BandMapTable::Spot> spot = frCAT->bandMap->spot(row);
    // A row with no spot does nothing.
    if (!spot)
        return;
    readInputs();
    KorvanEngine& e = *m_engine;
    e.putCall(spot->ccall);
    // Frequency digits that are too short, too long or not digits tune nothing.
    const std::optional<QByteArray> tune =
        spot->mesto.size() >= 6 ? ft1000::setFrequency(spot->mesto) : std::nullopt;
    // When the spot's mode differs from the mode caption, cmbMod_Click switches it first. Then the
    // band of the digits is chosen and the frequency block is sent to the radio.
    if (tune) {
        if (spot->bband != e.station.modeCaption)
            e.cmbMod_Click();
        selectBand(ft1000::bandIndexOfDigits(spot->mesto));
        m_cat->pendingBlock = *tune;
        m_cat->FT1000CAT();
    }
    // The lookups of the call, as its key release in the call box runs them, so that the
    // memories and the marks are those of this station.
    e.decideCall();
    showEngine();
    focusCall();
}

void KorvanNew::Command1_Click() {
    if (context().dialogs.message(this, QStringLiteral("Очистить карту диапазонов ?"),
                                  QStringLiteral("Удаление данных"),
                                  Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        if (!m_bandMapTable->clear(&error))
            context().dialogs.message(this, error, QStringLiteral("Ошибка !!!"));
        refreshBandMap();
    }
    // The focus returns to the call box whatever the answer.
    focusCall();
}
