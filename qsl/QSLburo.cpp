/*
 * Runs a QSL bureau window over the station log: DBGrid1 shows QSOs chosen by the call list, the
 * search box, the country label or the band table, and a double click copies a QSO into the card
 * blank panel for printing and marking sent. Typing in the search box fills DBList1 through
 * LogCallList, and the grid follows the call selected there. m_tag, derived from the own call in
 * txtnewcall, restricts most queries to the QSOs logged under that call through the PRF column.
 * m_listMode picks the DXCC, Russia or all view, which decides which key list, label and
 * statistics query the clicks use. Errors from every data source end up in showError().
 */
#include "QSLburo.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>
#include <QVBoxLayout>

#include "BlankCopy.h"
#include "CaptionedRows.h"
#include "LogCallList.h"
#include "LogCounts.h"
#include "LogGridModel.h"
#include "OwnStation.h"
#include "QslBandTable.h"
#include "QslBlank.h"
#include "QslBlankPanel.h"
#include "QslCounts.h"
#include "QslRules.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Text.h"
#include "dxcc1.h"
#include "frmlog.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/LongWorkProgress.h"
#include "ui/Widgets.h"

namespace {

const QString& kLogFile = db::files::kStationLog;

// LogColumn indexes this list by position: kTag is "prf" and kMode is "PS1". The captions and the
// enum must keep the same order as the columns.
const QStringList kLogColumns = {"ccall", "bband",  "qslo", "qslp", "ddate", "ttime",
                                 "rsts",  "qslvia", "rstr", "prf",  "PS1"};
const QStringList kLogCaptions = {"Позывной", "MHz",     "отпр.", "пол.", "Date", "UTC",
                                  "RSTs",     "QSL via", "rstr",  "OP",   "2 X"};
enum LogColumn {
    kCall,
    kBand,
    kSent,
    kReceived,
    kDate,
    kTime,
    kReport,
    kVia,
    kReportReceived,
    kTag,
    kMode
};

// The manual entry: caption and field of each box.
const std::pair<const char*, const char*> kManualFields[] = {
    {"Call", "ccall"},     {"Date", "ddate"}, {"UTC", "ttime"}, {"MHz", "bband"},
    {"RSTr", "rstr"},      {"Rsts", "rsts"},  {"QTH", "QTH"},   {"Name", "NNAME"},
    {"QSL via", "QSLVIA"}, {"QSL p", "QSLP"},
};
// Must match the number of kManualFields entries; the boxes, their captions and the insert's
// fields are all indexed up to it.
constexpr int kManualBoxes = 10;
constexpr int kSearchMaximum = 14;

using widgets::makeBox;
using widgets::makeButton;

}  // namespace

QSLburo::QSLburo(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("QSLburo"));
    setWindowTitle(QStringLiteral("QSL Бюро"));

    // Form_Load: every data source on its file in the program folder.
    QString error;
    // Each file is opened on its own. A failure is shown and the window is still built; the
    // lookups on a closed file either check isOpen() or report their query error.
    m_log = db::open(ctx.programDir, kLogFile, &error);
    if (!m_log.isOpen())
        showError(error);
    m_prefixes = db::open(ctx.programDir, db::files::kPrefixes, &error);
    if (!m_prefixes.isOpen())
        showError(error);
    m_callbook = db::open(ctx.programDir, db::files::kCallbook, &error);
    if (!m_callbook.isOpen())
        showError(error);
    m_contest = db::open(ctx.programDir, db::files::kContest, &error);
    if (!m_contest.isOpen())
        showError(error);
    m_regions = db::open(ctx.programDir, db::files::kRegions, &error);
    if (!m_regions.isOpen())
        showError(error);
    // The help file is only handed to the blank panel built in buildWindow.
    const QSqlDatabase help = db::open(ctx.programDir, db::files::kHelp, &error);
    if (!help.isOpen())
        showError(error);
    // Must run before the models are made: DBGrid1, DBList1 and m_blank are created there and are
    // wired just below.
    buildWindow(help);

    m_logRows =
        new CaptionedRows(m_log, QStringLiteral("TBLLOG1"), kLogColumns, kLogCaptions, this);
    m_logRows->setRowName(QStringLiteral("QSO"), db::qsoNameColumns());
    m_logRows->setAddRowEnabled(true);
    DBGrid1->setRowModel(m_logRows);
    ctx.forms.qsoWrites().listen(DBGrid1, ctx.filePath(kLogFile));
    m_calls = new LogCallList(m_log, this);
    DBList1->setModel(m_calls);
    connect(m_logRows, &db::RowTableModel::databaseError, this, &QSLburo::showError);
    connect(m_blank, &QslBlankPanel::failed, this, &QSLburo::showError);
    connect(m_calls, &LogCallList::databaseError, this, &QSLburo::showError);

    m_blank->loadCardLines();

    // The own-station row from the contest file supplies the call shown in txtnewcall, from which
    // Form_GotFocus derives m_tag.
    m_own = std::make_unique<OwnStation>(m_contest);
    if (m_contest.isOpen() && !m_own->load(&error))
        showError(error);
    txtnewcall->setText(m_own->value(QStringLiteral("ccall")));

    // With an empty tag and a tail that has no WHERE, the first grid lists every QSO of the log,
    // sorted by call and band.
    m_tag.clear();
    showLog(QStringLiteral("ORDER BY ccall, bband, id"), {}, {});
    m_blank->load();
    // A null prefix lists every call.
    m_calls->setPrefix(QString());

    m_entities = new QStringListModel(this);
    m_districts = new QStringListModel(this);
    DBList2->setModel(m_entities);
    DBList3->setModel(m_districts);
    loadKeyList(m_entities, m_prefixes,
                QStringLiteral("SELECT DISTINCT PREF FROM tbldxcc WHERE PREF <> '' ORDER BY PREF"));
    loadKeyList(m_districts, m_regions,
                QStringLiteral("SELECT DISTINCT pref FROM tblrus WHERE pref <> '' ORDER BY pref"));
    m_listMode = 0;

    // Handlers are connected last, once every widget and model exists.
    connectHandlers();
    txtserch->setFocus();
}

void QSLburo::buildWindow(const QSqlDatabase& help) {
    auto* outer = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    mnulog = menuBar->addAction(QStringLiteral("Журнал"));
    mnulog->setObjectName(QStringLiteral("mnulog"));
    mnudxcc = menuBar->addAction(QStringLiteral("DXCC"));
    mnudxcc->setObjectName(QStringLiteral("mnudxcc"));
    mnuexit = menuBar->addAction(QStringLiteral("Выход"));
    mnuexit->setObjectName(QStringLiteral("mnuexit"));
    outer->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    txtserch = makeBox(this, QStringLiteral("txtserch"), 150);
    txtnewcall = makeBox(this, QStringLiteral("txtnewcall"), 150);
    txtnewcall->setToolTip(QStringLiteral("Введите свой позывной"));
    txtstrana = new QLabel(this);
    txtstrana->setObjectName(QStringLiteral("txtstrana"));
    txtstrana->setFixedSize(150, 22);
    txtstrana->setFrameShape(QFrame::Panel);
    // The country and the region label share one place, so do the prefix and the district
    // list: showing one and hiding the other moves nothing.
    auto* names = new QWidget(this);
    names->setFixedSize(150, 22);
    // txtstrana is moved into `names`, so it and LBLGOR sit at the same origin and one replaces
    // the other.
    txtstrana->setParent(names);
    LBLGOR = new QLabel(names);
    LBLGOR->setObjectName(QStringLiteral("LBLGOR"));
    LBLGOR->setFixedSize(150, 22);
    LBLGOR->setFrameShape(QFrame::Panel);
    LBLGOR->hide();
    lbldxcc = widgets::makeLabel(this, QStringLiteral("ALL"), QStringLiteral("lbldxcc"));
    lbldxcc->setToolTip(QStringLiteral("Кликни меня"));
    lbldxcc->setCursor(Qt::PointingHandCursor);
    auto* keyLists = new QWidget(this);
    keyLists->setFixedSize(150, 130);
    const auto makeList = [](QWidget* parent, const QString& name) {
        auto* list = new QListView(parent);
        list->setObjectName(name);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        return list;
    };
    DBList2 = makeList(keyLists, QStringLiteral("DBList2"));
    DBList3 = makeList(keyLists, QStringLiteral("DBList3"));
    for (QListView* list : {DBList2, DBList3}) {
        // Both key lists take the whole keyLists area and start hidden; lbldxcc_Click shows at
        // most one of them.
        list->setGeometry(0, 0, 150, 130);
        list->hide();
    }
    DBList1 = makeList(this, QStringLiteral("DBList1"));
    DBList1->setFixedWidth(150);
    left->addWidget(txtnewcall);
    left->addWidget(new QLabel(QStringLiteral("Поиск"), this));
    left->addWidget(txtserch);
    left->addWidget(names);
    left->addWidget(lbldxcc);
    left->addWidget(keyLists);
    left->addWidget(DBList1, 1);
    top->addLayout(left);

    auto* middle = new QVBoxLayout;
    statistics = new QslBandTable(this);
    statistics->setObjectName(QStringLiteral("statistics"));
    statistics->setFixedHeight(120);
    middle->addWidget(statistics);

    auto* manual = new QGridLayout;
    // Box i belongs to kManualFields[i]; boxes 6 (QTH) and 8 (QSL via) are made wider than the
    // rest.
    for (int i = 0; i < kManualBoxes; ++i) {
        auto* label = new QLabel(QString::fromUtf8(kManualFields[i].first), this);
        label->setObjectName(QStringLiteral("lblwwod_%1").arg(i));
        auto* box = makeBox(this, QStringLiteral("txtcall1_%1").arg(i), i == 6 || i == 8 ? 80 : 58);
        lblwwod << label;
        txtcall1 << box;
        manual->addWidget(label, 0, i);
        manual->addWidget(box, 1, i);
    }
    cmbadd = makeButton(this, QStringLiteral("Add New"), QStringLiteral("cmbadd"));
    keyfilter::enterClicks(cmbadd);
    manual->addWidget(cmbadd, 1, kManualBoxes);
    // The stretch column after the button keeps the boxes at their fixed widths on the left.
    manual->setColumnStretch(kManualBoxes + 1, 1);
    middle->addLayout(manual);

    lblLog = new QLabel(
        QStringLiteral("LOG - (dubleClik - выбранная запись переносится в QSLбланк)"), this);
    lblLog->setObjectName(QStringLiteral("lblLog"));
    DBGrid1 = new GridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A double click copies the QSO; cells are edited by typing over them or with F2.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    LogGridModel::putCellRules(*DBGrid1, LogGridModel::cellTyping(context().programDir));
    connect(DBGrid1, &GridView::cellRefused, this, &QSLburo::showError);
    middle->addWidget(lblLog);
    middle->addWidget(DBGrid1, 3);
    top->addLayout(middle, 1);
    outer->addLayout(top, 3);

    m_blank = new QslBlankPanel(context(), m_log, help, this);
    m_blank->setObjectName(QStringLiteral("blank"));
    // The panel's widgets are taken over under this window's names so that connectHandlers wires
    // them like its own.
    lblBlank = m_blank->lblBlank;
    DBGrid2 = m_blank->DBGrid2;
    cmbdel = m_blank->cmbdel;
    CMBQSL = m_blank->CMBQSL;
    Command2 = m_blank->Command2;
    cmbqslotpr = m_blank->cmbqslotpr;
    txtps1 = m_blank->txtps1;
    txtps2 = m_blank->txtps2;
    txtps3 = m_blank->txtps3;
    outer->addWidget(m_blank, 2);
    // Like the station log window: room for a title bar and a border on a 1024x768 screen.
    resize(1000, 700);
}

void QSLburo::connectHandlers() {
    // Key handlers get the key by reference; the handlers in this window set it to 0 when they
    // consume Enter and replace it when they force upper case.
    KeyEvents::of(txtnewcall)->onKeyPress([this](int& k) { txtnewcall_KeyPress(k); });
    KeyEvents::of(txtnewcall)->onKeyUp([this](int& k, int s) { txtnewcall_KeyUp(k, s); });
    KeyEvents::of(txtserch)->onKeyPress([this](int& k) { txtserch_KeyPress(k); });
    KeyEvents::of(txtserch)->onKeyUp([this](int& k, int s) { txtserch_KeyUp(k, s); });
    for (int i = 0; i < kManualBoxes; ++i)
        KeyEvents::of(txtcall1[i])->onKeyPress([this, i](int& k) { txtcall1_KeyPress(i, k); });
    KeyEvents::of(DBGrid1)->onKeyDown([this](int& k, int s) { DBGrid1_KeyDown(k, s); });
    // Focus on the search box and left clicks on the two labels are handled in eventFilter.
    txtserch->installEventFilter(this);
    txtstrana->installEventFilter(this);
    lbldxcc->installEventFilter(this);
    connect(statistics->cmbinfo, &QPushButton::clicked, this, &QSLburo::cmbinfo_Click);
    connect(statistics->Command1, &QPushButton::clicked, this, &QSLburo::Command1_Click);
    connect(statistics->Command3, &QPushButton::clicked, this, &QSLburo::Command3_Click);
    connect(statistics, &QslBandTable::bandClicked, this, &QSLburo::lblband_Click);
    connect(DBList1, &QAbstractItemView::clicked, this, &QSLburo::DBList1_Click);
    connect(DBList2, &QAbstractItemView::clicked, this, &QSLburo::DBList2_Click);
    connect(DBList3, &QAbstractItemView::clicked, this, &QSLburo::DBList3_Click);
    connect(DBGrid1, &QAbstractItemView::pressed, this, &QSLburo::DBGrid1_Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QSLburo::DBGrid1_DblClick);
    connect(cmbadd, &QPushButton::clicked, this, &QSLburo::cmbadd_Click);
    connect(cmbdel, &QPushButton::clicked, this, &QSLburo::cmbdel_Click);
    connect(CMBQSL, &QPushButton::clicked, this, &QSLburo::CMBQSL_Click);
    connect(Command2, &QPushButton::clicked, this, &QSLburo::Command2_Click);
    connect(cmbqslotpr, &QPushButton::clicked, this, &QSLburo::cmbqslotpr_Click);
    connect(mnulog, &QAction::triggered, this, &QSLburo::mnulog_Click);
    connect(mnudxcc, &QAction::triggered, this, &QSLburo::mnudxcc_Click);
    connect(mnuexit, &QAction::triggered, this, &QSLburo::mnuexit_Click);
}

// Returns true only for the two label clicks, which it consumes; every other event, including the
// search box's focus, still goes on to Form.
bool QSLburo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtserch && event->type() == QEvent::FocusIn) {
        // Coming back from another window is not a new search.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtserch_GotFocus();
    } else if (watched == txtstrana && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        txtstrana_Click();
        return true;
    } else if (watched == lbldxcc && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbldxcc_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

QSLburo::~QSLburo() = default;

// Lists what is stored for this window through PendingEdits: the own call typed in txtnewcall and
// the blank panel's card lines, each reporting its reason on failure.
PendingEdits QSLburo::pendingEdits() {
    return PendingEdits()
        .add([this](QString* error) { return storeOwnCall(error); })
        .add([this](QString* error) { return m_blank->storeCardLines(error); });
}

void QSLburo::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

QString QSLburo::reportFile() const {
    return m_blank->reportFile();
}

CaptionedRows* QSLburo::blankRows() const {
    return m_blank->rows();
}

QString QSLburo::shownCountry() const {
    return txtstrana->text();
}

// `absent` holds LogColumn values that the query leaves out; `tail` follows the model's own SELECT
// and its "?" marks take `values` in order.
void QSLburo::showLog(const QString& tail, const QVariantList& values, QSet<int> absent) {
    m_logRows->setAbsentColumns(std::move(absent));
    m_logRows->setQuery(tail, values);
}

void QSLburo::Form_GotFocus() {
    // The previous tag is passed in, so qslrules can decide from both the typed own call and the
    // tag in use.
    m_tag = qslrules::buroTag(txtnewcall->text(), m_tag);
}

bool QSLburo::storeOwnCall(QString* error) {
    return m_own->store({{QStringLiteral("ccall"), txtnewcall->text()}}, error);
}

// The own-station row is written on every keystroke in the box; Enter is then consumed and moves
// focus to the search box.
void QSLburo::txtnewcall_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::upperCase(KeyAscii);
    Form_GotFocus();
    QString error;
    if (!storeOwnCall(&error))
        showError(error);
    if (KeyAscii == vk::Enter) {
        KeyAscii = 0;
        txtserch->setFocus();
    }
}

void QSLburo::txtnewcall_KeyUp(int, int) {
    Form_GotFocus();
}

void QSLburo::txtserch_GotFocus() {
    // A new search starts with empty statistics and no country.
    infoclear();
    txtstrana->clear();
}

void QSLburo::txtserch_KeyPress(int& KeyAscii) {
    // Keeps only callsign characters, up to kSearchMaximum (14) in all.
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, kSearchMaximum,
                                keyfilter::keptLength(txtserch));
}

void QSLburo::txtserch_KeyUp(int, int) {
    // The tag is derived only when none is set yet.
    if (m_tag.isEmpty())
        Form_GotFocus();
    const QString typed = txtserch->text();
    // The previous selection is read before setPrefix() replaces the list's rows.
    const QString previous = DBList1->currentIndex().data().toString();
    m_calls->setPrefix(typed, m_tag);

    // The grid follows the call selected in the list: the one chosen before while it is still
    // listed, else the first.
    QString selected;
    // Only rows already fetched are searched. For example, with "UA" narrowed to "UA3", a
    // previously chosen "UA3AA" stays selected while it is listed; otherwise row 0 is chosen.
    if (m_calls->rowCount() > 0) {
        int row = 0;
        for (int r = 0; r < m_calls->rowCount(); ++r) {
            if (m_calls->call(r) == previous) {
                row = r;
                break;
            }
        }
        DBList1->setCurrentIndex(m_calls->index(row));
        selected = m_calls->call(row);
    }
    // This view leaves out the received report and the mode columns.
    const QSet<int> absent{kReportReceived, kMode};
    // "WHERE 0" matches no row, so the grid empties when no call begins with the typed text.
    if (selected.isEmpty())
        showLog(QStringLiteral("WHERE 0"), {}, absent);
    else
        showLog(QStringLiteral("WHERE ccall = ? AND PRF = ? ORDER BY ccall, bband, id"),
                {selected, m_tag}, absent);
    // Only non-empty text is looked up; txtstrana was already cleared when the box got focus.
    if (!typed.isEmpty())
        lookUpCountry(typed);
}

void QSLburo::lookUpCountry(const QString& typed) {
    if (!m_prefixes.isOpen())
        return;
    QSqlQuery q(m_prefixes);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("SELECT strana FROM tbldxcc WHERE prf = ? ORDER BY id LIMIT 1"))) {
        showError(db::errorText(q));
        return;
    }
    // Tries every leading part of the text, shortest first. For "UA3AB" it queries "U", "UA",
    // "UA3", "UA3A" and "UA3AB". Each hit overwrites the label, so the longest matching prefix
    // wins and a miss keeps the shorter prefix's country.
    for (int k = 1; k <= typed.size(); ++k) {
        q.bindValue(0, typed.left(k));
        if (!q.exec()) {
            showError(db::errorText(q));
            return;
        }
        if (q.next()) {
            const QString country = q.value(0).toString();
            if (!country.isEmpty())
                txtstrana->setText(country);
        }
        // The result is released before the same prepared query is bound and run again.
        q.finish();
    }
}

void QSLburo::txtstrana_Click() {
    const QString country = shownCountry();
    // An empty or one-letter label is not taken as a country.
    if (country.size() <= 1)
        return;
    // Shows that country's QSOs under the current tag, then its per-band statistics.
    showLog(QStringLiteral("WHERE CONTR = ? AND PRF = ? ORDER BY ccall, bband, id"),
            {country, m_tag}, QSet<int>{kReportReceived, kTag, kMode});
    info();
}

void QSLburo::txtcall1_KeyPress(int Index, int& KeyAscii) {
    KeyAscii = keyfilter::upperCase(KeyAscii);
    if (KeyAscii != vk::Enter)
        return;
    KeyAscii = 0;
    // Enter walks through the boxes in order; from the last one, box 9, it goes to the Add New
    // button.
    if (Index < kManualBoxes - 1)
        txtcall1[Index + 1]->setFocus();
    else
        cmbadd->setFocus();
}

void QSLburo::cmbadd_Click() {
    // Nothing is inserted without a call in the first box or with the log closed; either way focus
    // returns to the first box.
    if (!txtcall1[0]->text().isEmpty() && m_log.isOpen()) {
        // A QSO stored with an empty tag would show in no view of the own callsigns.
        if (m_tag.isEmpty())
            Form_GotFocus();
        QStringList fields;
        QVariantList values;
        for (int i = 0; i < kManualBoxes; ++i) {
            fields << QString::fromLatin1(kManualFields[i].second);
            values << txtcall1[i]->text();
        }
        // The tag and the shown country are appended, so the statement has 12 fields and 12
        // placeholders.
        fields << QStringLiteral("PRF") << QStringLiteral("CONTR");
        values << m_tag << shownCountry();
        QSqlQuery q(m_log);
        q.prepare(QStringLiteral("INSERT INTO TBLLOG1 (%1) VALUES (%2)")
                      .arg(fields.join(", "),
                           QStringList(fields.size(), QStringLiteral("?")).join(", ")));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i].toString().isNull() ? QString(QLatin1String("")) : values[i]);
        if (q.exec()) {
            for (QLineEdit* box : txtcall1)
                box->clear();
            q.finish();
            // Announces the write so that other grids on the station log can reload.
            qsosWritten({context().filePath(kLogFile)});
        } else {
            showError(db::errorText(q));
        }
    }
    txtcall1[0]->setFocus();
}

void QSLburo::DBGrid1_Click() {
    if (m_tag.isEmpty())
        Form_GotFocus();
}

void QSLburo::DBGrid1_KeyDown(int& KeyCode, int) {
    // F1 widens the grid to every QSO of the current row's call, across all own-call tags.
    if (KeyCode != vk::F1)
        return;
    const QModelIndex current = DBGrid1->currentIndex();
    // With no current cell, a null call is bound.
    const QString call = current.isValid() ? m_logRows->text(current.row(), kCall) : QString();
    showLog(QStringLiteral("WHERE ccall = ? ORDER BY bband, id"), {call},
            QSet<int>{kReportReceived, kTag, kMode});
}

QString QSLburo::callbookRoute(const QString& call) {
    // Returns the first callbook entry's route, or an empty text when the file is closed, the
    // query fails or the call is not listed.
    if (!m_callbook.isOpen())
        return {};
    QSqlQuery q(m_callbook);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT qslvia FROM tblcalbuk WHERE ccall = ? ORDER BY id LIMIT 1"));
    q.bindValue(0, call);
    if (!q.exec()) {
        showError(db::errorText(q));
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

QString QSLburo::loggedMode(qint64 rowId) {
    QSqlQuery q(m_log);
    q.setForwardOnly(true);
    // Reads the mode straight from the log row, for grid views that leave the PS1 column out.
    q.prepare(QStringLiteral("SELECT ps1 FROM TBLLOG1 WHERE id = ?"));
    q.bindValue(0, rowId);
    if (!q.exec()) {
        showError(db::errorText(q));
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

void QSLburo::DBGrid1_DblClick() {
    const int row = blankcopy::pickedRow(*DBGrid1, *m_logRows);
    // A negative row means there is no QSO row to copy.
    if (row < 0)
        return;
    QString reportMode;
    qslblank::Row blank = blankcopy::fromLogRow(this, context().dialogs, *m_logRows, row,
                                                {kCall, kBand, kDate, kTime, kReport}, &reportMode);
    m_lastCopied = blank.call;
    // qslrules decides the card route from the QSL via logged with the QSO, the callbook's route
    // and the call itself.
    blank.route =
        qslrules::blankRoute(m_logRows->text(row, kVia), callbookRoute(blank.call), blank.call);
    // When the grid's query leaves the mode out, the QSO's own mode still decides.
    const QString mode = m_logRows->isAbsent(kMode) ? loggedMode(m_logRows->rowId(row))
                                                    : m_logRows->text(row, kMode);
    // The logged mode wins; only an empty one falls back to the mode fromLogRow derived from the
    // report.
    blank.mode = mode.isEmpty() ? reportMode : mode;

    QString error;
    // A failed append is shown, and the panel is still refreshed.
    if (!qslblank::append(m_log, blank, &error))
        showError(error);
    // The double-clicked cell stays current: what the operator types next goes into it.
    m_blank->refresh();
}

void QSLburo::emptyBlank() {
    // Shows the panel's current rows, empties the manual entry and starts a new search.
    m_blank->refresh();
    for (QLineEdit* box : txtcall1)
        box->clear();
    txtserch->setFocus();
}

void QSLburo::cmbdel_Click() {
    m_blank->clear();
    emptyBlank();
}

void QSLburo::CMBQSL_Click() {
    Form_GotFocus();
    // The cards name the sending station from the own-station row: it gets the box's text first.
    // A card is never printed with another call than the box shows.
    QString error;
    if (!storeOwnCall(&error)) {
        showError(error);
        return;
    }
    // Prints with the first layout file; Command2 uses the second without first storing the own
    // call.
    m_blank->print(QStringLiteral("qsl.rpt"));
}

void QSLburo::Command2_Click() {
    m_blank->print(QStringLiteral("qsl1.rpt"));
}

void QSLburo::cmbqslotpr_Click() {
    if (m_tag.isEmpty())
        Form_GotFocus();
    // The marks change QSOs that the log grids may show with a correction not stored yet: the
    // correction goes first, or the grid would refuse it as made on a QSO changed meanwhile.
    const QStringList log{context().filePath(kLogFile)};
    // A false return stops before any mark is written.
    if (!aboutToWriteQsos(log))
        return;
    m_blank->markSent();
    // The column "отпр." of every log grid shows the new marks.
    qsosWritten(log);
    emptyBlank();
}

void QSLburo::mnulog_Click() {
    context().forms.show<frmlog>();
}

void QSLburo::mnudxcc_Click() {
    context().forms.show<dxcc1>();
}

void QSLburo::mnuexit_Click() {
    close();
}

// ---------------------------------------------------------------------------------------------
// QSL statistics

void QSLburo::loadKeyList(QStringListModel* model, QSqlDatabase database, const QString& sql) {
    // With a closed file the model keeps the empty list it was created with.
    if (!database.isOpen())
        return;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        showError(db::errorText(q));
        return;
    }
    QStringList keys;
    while (q.next())
        keys << q.value(0).toString();
    model->setStringList(keys);
}

QString QSLburo::selected(const QListView* list) const {
    // Returns an empty text when the list has no current item.
    return list->currentIndex().data().toString();
}

void QSLburo::listTaggedCalls(const QString& condition, QVariantList values) {
    // Without a tag nothing is listed: "0" is false as an SQL condition.
    if (m_tag.isEmpty()) {
        m_calls->setCondition(QStringLiteral("0"));
        return;
    }
    // The tag binds to the placeholder that " AND PRF = ?" adds after the caller's own
    // placeholders.
    values << m_tag;
    m_calls->setCondition(condition + QStringLiteral(" AND PRF = ?"), values);
}

void QSLburo::infoclear() {
    statistics->clearBands();
}

void QSLburo::info() {
    const QString country = shownCountry();
    // With no country shown, the all-countries statistics are shown instead.
    if (country.isEmpty()) {
        Command1_Click();
        return;
    }
    // The waiting flag is set before and cleared after the count, including when the count fails.
    statistics->setWaiting(true);
    QString error;
    const auto table = qslcounts::country(m_log, country, &error);
    statistics->setWaiting(false);
    if (!table) {
        showError(error);
        return;
    }
    statistics->showBands(*table);
}

void QSLburo::cmbinfo_Click() {
    // In the Russia view the counts are made for the selected district; in every other view, for
    // the shown country.
    if (m_listMode != 2) {
        info();
        return;
    }
    statistics->setWaiting(true);
    QString error;
    const auto table = qslcounts::district(m_log, selected(DBList3), &error);
    statistics->setWaiting(false);
    if (!table) {
        showError(error);
        return;
    }
    statistics->showBands(*table);
}

void QSLburo::Command1_Click() {
    QString error;
    // The Russia view skips the all-countries band table and its totals and only refreshes the
    // overall numbers below.
    if (m_listMode != 2) {
        txtstrana->clear();
        statistics->setWaiting(true);
        const auto totals = qslcounts::countries(m_log, &error);
        statistics->setWaiting(false);
        if (!totals) {
            showError(error);
            return;
        }
        statistics->showBands(totals->bands);
        statistics->showTotals(totals->sent, totals->received, totals->worked);
    }
    LongWorkProgress progress(this, LogCounts::kProgressLabel);
    progress.setTitle(LogCounts::kProgressTitle);
    // The progress window is given the counting steps, so the long count reports as it goes.
    const auto numbers = qslcounts::overall(m_log, &error, progress.steps());
    if (!numbers) {
        showError(error);
        return;
    }
    statistics->showOverall(*numbers);
}

void QSLburo::Command3_Click() {
    // Lists the calls of QSOs whose QSLP field is non-empty, across all tags.
    m_calls->setCondition(QStringLiteral("QSLP <> ''"));
}

void QSLburo::lblband_Click(int Index) {
    // The band is read from the clicked column of the band table.
    const QString band = statistics->band(Index);
    // SQL substr() counts from 1, so for "UA3ABC" it compares "3A" with the district key, whatever
    // its letter case.
    if (m_listMode == 2)
        listTaggedCalls(QStringLiteral("substr(ccall, 3, 2) = ? COLLATE NOCASE AND bband = ? AND "
                                       "CONTR = 'RUSSIAN'"),
                        {selected(DBList3), band});
    else if (m_listMode == 1)
        listTaggedCalls(QStringLiteral("bband = ? AND CONTR = ?"), {band, shownCountry()});
    else
        listTaggedCalls(QStringLiteral("bband = ?"), {band});
}

void QSLburo::lbldxcc_Click() {
    // Steps the view 1, 2, 3, 1 and so on: 1 is DXCC, 2 is Russia, 3 is all. The starting 0 also
    // leads to 1.
    m_listMode = m_listMode % 3 + 1;
    const bool russia = m_listMode == 2;
    lbldxcc->setText(m_listMode == 1 ? QStringLiteral("DXCC")
                     : russia        ? QStringLiteral("Россия")
                                     : QStringLiteral("ALL"));
    DBList2->setVisible(m_listMode == 1);
    DBList3->setVisible(russia);
    txtstrana->setVisible(!russia);
    LBLGOR->setVisible(russia);
    statistics->setHeading(russia ? QStringLiteral("Россия") : QStringLiteral("DXCC"));
    if (m_listMode == 1)
        DBList2_Click();
    else if (russia)
        DBList3_Click();
    else
        m_calls->setCondition(QStringLiteral("1"));
}

void QSLburo::DBList2_Click() {
    // Ignores clicks unless the DXCC view is active.
    if (m_listMode != 1)
        return;
    infoclear();
    QString country;
    if (m_prefixes.isOpen()) {
        QSqlQuery q(m_prefixes);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT strana FROM tbldxcc WHERE PREF = ? ORDER BY id LIMIT 1"));
        q.bindValue(0, db::text(selected(DBList2)));
        if (!q.exec())
            showError(db::errorText(q));
        else if (q.next())
            country = q.value(0).toString();
    }
    txtstrana->setText(country);
    // An unknown prefix has no country: its list is empty, not the QSOs without a country.
    if (country.isEmpty())
        m_calls->setCondition(QStringLiteral("0"));
    else
        m_calls->setCondition(QStringLiteral("CONTR = ?"), {country});
}

void QSLburo::DBList3_Click() {
    // Skips the click unless the Russia view shows this list.
    if (DBList3->isHidden())
        return;
    infoclear();
    const QString key = selected(DBList3);
    listTaggedCalls(QStringLiteral("substr(ccall, 3, 2) = ? COLLATE NOCASE AND CONTR = 'RUSSIAN'"),
                    {key});
    QString region;
    if (m_regions.isOpen()) {
        QSqlQuery q(m_regions);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT gorod FROM tblrus WHERE pref = ? AND NOT (prf = '0') ORDER BY id LIMIT 1"));
        q.bindValue(0, db::text(key));
        if (!q.exec())
            showError(db::errorText(q));
        else if (q.next())
            region = q.value(0).toString();
    }
    LBLGOR->setText(region);
}

void QSLburo::DBList1_Click() {
    const QString call = selected(DBList1);
    // The grid shows every QSO of the clicked call under any tag, leaving out only the received
    // report.
    showLog(QStringLiteral("WHERE ccall = ? ORDER BY ccall, bband, id"), {call},
            QSet<int>{kReportReceived});
    // The country is looked up only in the starting and all views. In the DXCC view it comes from
    // the key list, and in the Russia view the country label is hidden.
    if (m_listMode == 0 || m_listMode == 3) {
        m_pickedCall = call;
        lookUpCountry(call);
    }
}
