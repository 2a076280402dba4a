#include "db/Schema.h"
#include "frmlog.h"

#include "AttachedFile.h"
#include "BandsModes.h"
#include "CalculatorFrame.h"
#include "CallbookFrame.h"
#include "CwFrame.h"
#include "EntryTexts.h"
#include "ExcelImport.h"
#include "Fdob.h"
#include "Frexpo.h"
#include "LocatorFrame.h"
#include "LogGridModel.h"
#include "ModeFrame.h"
#include "LogRevision.h"
#include "NameTownLists.h"
#include "OwnCallTag.h"
#include "QueryListModel.h"
#include "TownNameFrame.h"
#include "ParallelLog.h"
#include "QSLburo.h"
#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/Transaction.h"
#include "dxcc1.h"
#include "frmExpo.h"
#include "frmDIPLOM.h"
#include "frmcalbuk.h"
#include "frmhelplog.h"
#include "text/DateText.h"
#include "text/VbText.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyPreview.h"
#include "ui/KeyboardLayout.h"
#include "ui/Widgets.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString& kLogFile = db::files::kStationLog;
const QString& kParallelFile = db::files::kParallelLog;
const QString& kContestFile = db::files::kContest;
const QString& kKeyMapFile = db::files::kKeyMap;
const QString& kNamesFile = db::files::kNames;
const QString& kPrefixFile = db::files::kPrefixes;
const QString& kRegionFile = db::files::kRegions;
const QString& kCallbookFile = db::files::kCallbook;
const QString kParallelAlias = QStringLiteral("plog");
const QString kParallelPending =
    QStringLiteral("QSO записан в журнал; в dblog.mdb он будет дописан позже.\n");

const QString kErrorTitle = QStringLiteral("Ошибка !!!");
const QString kAutoClock = QStringLiteral("Руч");
const QString kManualClock = QStringLiteral("Авто");
const QString kUtc = QStringLiteral("UTC");
const QString kLocal = QStringLiteral("Местное");
const QString kStoreByF4 = QStringLiteral("F4 - Ввод");
const QString kStoreByEnter = QStringLiteral("Enter - Ввод");
const QString kRecordOff = QStringLiteral("Записывать в  log.mdb");
const QString kRecordOn = QStringLiteral("Прекратиь запись в log.mdb");

constexpr int kCallMaximum = 14;
constexpr int kStoredTextMaximum = 13;  // QTH and name

// Band button colours: &H000000FF and &H00E0E0E0 as RGB.
const QColor kBandUnselected(255, 0, 0);
const QColor kBandSelected(0xE0, 0xE0, 0xE0);

using widgets::makeAction;
using widgets::makeBox;
using widgets::makeButton;
using widgets::makeLabel;

// Places of the frames in the frame area (x, y, width, height): a frame that shows moves
// nothing else, and the frames that show together while a call is typed do not overlap.
constexpr int kFrameAreaWidth = 1000;
constexpr int kFrameAreaHeight = 262;
const QRect kListsPlace(0, 0, 330, 215);
const QRect kCallbookPlace(335, 0, 440, 132);
const QRect kModePlace(335, 136, 440, 56);
const QRect kPeriodPlace(335, 136, 440, 126);
const QRect kCalculatorPlace(285, 0, 490, 262);
const QRect kCwPlace(780, 0, 220, 262);

void setIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

QString quotedColumns(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

frmlog::frmlog(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmlog"));
    setWindowTitle(QStringLiteral("Журнал радиолюбителя от QX4VL (ex.QY7RBN , QW2HTF)"));
    buildMenus();
    buildWindow();

    // Start-up values.
    txtrstr->setText(QStringLiteral("59"));
    txtrsts->setText(QStringLiteral("59"));
    m_defaultReport = QStringLiteral("59");
    m_bandIndex = stationlog::kStartBand;
    m_band = stationlog::bandText(m_bandIndex);
    for (int i = 0; i < stationlog::kBandCount; ++i)
        paintBand(i, i == m_bandIndex);
    showBand();
    m_ownCallTag.clear();
    m_storeKey = 0;
    m_parallel = 0;
    m_listFlag = QStringLiteral("0");

    openData();
    buildFrames();
    wireKeys();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmlog::Timer1_Timer);
    Timer1->start();

    resize(1012, 700);
    txtcall->setFocus();
}

frmlog::~frmlog() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

void frmlog::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));

    // Items whose windows and frames come later stay disabled until they exist.
    mnuqsl = makeAction(this, QStringLiteral("QSL-бюро"), QStringLiteral("mnuqsl"));
    mnudipl = makeAction(this, QStringLiteral("Дипломы"), QStringLiteral("mnudipl"));
    mnudxcc = makeAction(this, QStringLiteral("DXCC"), QStringLiteral("mnudxcc"));
    mnubuk = makeAction(this, QStringLiteral("Callbuk"), QStringLiteral("mnubuk"));
    mnucerw = new QMenu(QStringLiteral("Сервис"), this);
    mnucerw->setObjectName(QStringLiteral("mnucerw"));
    mnuexit = makeAction(this, QStringLiteral("Выход"), QStringLiteral("mnuexit"));

    mnuwwod = makeAction(this, kStoreByEnter, QStringLiteral("mnuwwod"));
    MNUCW = makeAction(this, QStringLiteral("CW"), QStringLiteral("MNUCW"));
    mnurewiz = makeAction(this, QStringLiteral("Ревизия"), QStringLiteral("mnurewiz"));
    mnucalk = makeAction(this, QStringLiteral("Калькулятор"), QStringLiteral("mnucalk"));
    mnulist = makeAction(this, QStringLiteral("Лист"), QStringLiteral("mnulist"));
    mnuhelp = makeAction(this, QStringLiteral("Помощь"), QStringLiteral("mnuhelp"));
    mnulog = makeAction(this, kRecordOff, QStringLiteral("mnulog"));
    mnuzaglog = makeAction(this, QStringLiteral("Загрузка из log.mdb"), QStringLiteral("mnuzaglog"));
    cmbawto = makeAction(this, kAutoClock, QStringLiteral("cmbawto"));
    mnuvur = makeAction(this, QStringLiteral("QSO за период"), QStringLiteral("mnuvur"));
    mnuDob = makeAction(this, QStringLiteral("Добавить QSO"), QStringLiteral("mnuDob"));
    mnuexpo = new QMenu(QStringLiteral("Импорт"), this);
    mnuexpo->setObjectName(QStringLiteral("mnuexpo"));
    mnuadex = makeAction(this, QStringLiteral("ADIF > LOG"), QStringLiteral("mnuadex"));
    mnuexpo->addAction(mnuadex);

    for (QAction* item : {mnuwwod, MNUCW, mnurewiz, mnucalk, mnulist, mnuhelp, mnulog, mnuzaglog,
                          cmbawto, mnuvur, mnuDob})
        mnucerw->addAction(item);
    mnucerw->addMenu(mnuexpo);

    menuBar->addAction(mnuqsl);
    menuBar->addAction(mnudipl);
    menuBar->addAction(mnudxcc);
    menuBar->addAction(mnubuk);
    menuBar->addMenu(mnucerw);
    menuBar->addAction(mnuexit);

    connect(mnuqsl, &QAction::triggered, this, [this] { context().forms.show<QSLburo>(); });
    connect(mnudipl, &QAction::triggered, this, [this] { context().forms.show<frmDIPLOM>(); });
    connect(mnuhelp, &QAction::triggered, this, [this] { context().forms.show<frmhelplog>(); });
    connect(mnudxcc, &QAction::triggered, this, &frmlog::mnudxcc_Click);
    connect(mnubuk, &QAction::triggered, this, &frmlog::mnubuk_Click);
    connect(mnuexit, &QAction::triggered, this, &frmlog::mnuexit_Click);
    connect(mnuwwod, &QAction::triggered, this, &frmlog::mnuwwod_Click);
    connect(mnulist, &QAction::triggered, this, &frmlog::mnulist_Click);
    connect(mnulog, &QAction::triggered, this, &frmlog::mnulog_Click);
    connect(mnuzaglog, &QAction::triggered, this, &frmlog::mnuzaglog_Click);
    connect(cmbawto, &QAction::triggered, this, &frmlog::cmbawto_Click);
    connect(mnurewiz, &QAction::triggered, this, &frmlog::mnurewiz_Click);
    connect(mnuDob, &QAction::triggered, this, &frmlog::mnuDob_Click);
    connect(mnuvur, &QAction::triggered, this, &frmlog::mnuvur_Click);
    connect(mnuadex, &QAction::triggered, this, &frmlog::mnuadex_Click);
}

void frmlog::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    lblwwod = makeLabel(this, QStringLiteral("F4 - Ввод QSO "), QStringLiteral("lblwwod"));
    lblqth = makeLabel(this, QStringLiteral("F5 - Ввод QTH"), QStringLiteral("lblqth"));
    lblname = makeLabel(this, QStringLiteral("F6 - Ввод Name"), QStringLiteral("lblname"));
    QFont strong = lblwwod->font();
    strong.setBold(true);
    lblwwod->setFont(strong);
    txtlog = makeBox(this, QStringLiteral("txtlog"), 300);
    txtlog->setText(QStringLiteral("Идет парралельная запись в dblog.mdb"));
    txtlog->setReadOnly(true);
    txtlog->setFocusPolicy(Qt::NoFocus);
    txtlog->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    txtNcall = makeBox(this, QStringLiteral("txtNcall"), 120);
    txtNcall->setToolTip(QStringLiteral("Введите свой позывной (не менее 5 знаков)"));
    top->addWidget(lblwwod);
    top->addSpacing(24);
    top->addWidget(lblqth);
    top->addSpacing(12);
    top->addWidget(lblname);
    top->addStretch(1);
    top->addWidget(txtlog);
    top->addSpacing(12);
    top->addWidget(txtNcall);
    layout->addLayout(top);
    // Labels and the parallel log's notice keep their place while hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{lblqth, lblname, txtlog}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
    }
    txtlog->hide();

    layout->addWidget(buildEntryLine());
    layout->addWidget(buildBands());
    layout->addWidget(buildInfoLine());

    frameArea = new QWidget(this);
    frameArea->setObjectName(QStringLiteral("frameArea"));
    frameArea->setFixedHeight(kFrameAreaHeight);
    frameArea->setMinimumWidth(kFrameAreaWidth);
    layout->addWidget(frameArea);

    auto* bottom = new QHBoxLayout;
    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setFixedWidth(130);
    DBList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBList1->hide();
    DBGrid2 = new GridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setUpperCase(true);
    DBGrid2->setRowDeletion(GridView::RowDeletion::Never);
    bottom->addWidget(DBList1);
    bottom->addWidget(DBGrid2, 1);
    layout->addLayout(bottom, 1);

    buildHiddenControls();
}

QWidget* frmlog::buildEntryLine() {
    auto* line = new QWidget(this);
    auto* grid = new QGridLayout(line);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);

    txtcall = makeBox(line, QStringLiteral("txtcall"), 130);
    txtrstr = makeBox(line, QStringLiteral("txtrstr"), 45);
    txtrsts = makeBox(line, QStringLiteral("txtrsts"), 45);
    txtqth = makeBox(line, QStringLiteral("txtqth"), 150);
    txtname = makeBox(line, QStringLiteral("txtname"), 110);
    txtqslvia = makeBox(line, QStringLiteral("txtqslvia"), 110);
    txtdate = makeBox(line, QStringLiteral("txtdate"), 80);
    txttime = makeBox(line, QStringLiteral("txttime"), 75);
    QFont callFont = txtcall->font();
    callFont.setBold(true);
    callFont.setPointSizeF(callFont.pointSizeF() * 1.2);
    txtcall->setFont(callFont);

    Label10 = makeLabel(line, kUtc, QStringLiteral("Label10"));
    Label10->setCursor(Qt::PointingHandCursor);
    CMBMOD = makeButton(line, QStringLiteral("SSB"), QStringLiteral("CMBMOD"));
    CMBMOD->setFixedWidth(70);
    cmbadd = makeButton(line, QStringLiteral("Ввод"), QStringLiteral("cmbadd"));
    cmbadd->setFixedWidth(80);

    const std::pair<QString, QWidget*> columns[] = {
        {QStringLiteral("Позывной"), txtcall}, {QStringLiteral("Прин"), txtrstr},
        {QStringLiteral("Перед"), txtrsts},    {QStringLiteral("QTH"), txtqth},
        {QStringLiteral("Имя"), txtname},      {QStringLiteral("QSL via"), txtqslvia},
        {QStringLiteral("Date"), txtdate},     {QString(), txttime},
    };
    int column = 0;
    for (const auto& [caption, box] : columns) {
        if (!caption.isEmpty())
            grid->addWidget(makeLabel(line, caption), 0, column);
        grid->addWidget(box, 1, column);
        ++column;
    }
    grid->addWidget(Label10, 0, column - 1);
    grid->addWidget(CMBMOD, 1, column++);
    grid->addWidget(cmbadd, 1, column++);
    grid->setColumnStretch(column, 1);

    connect(CMBMOD, &QPushButton::clicked, this, &frmlog::CMBMOD_Click);
    connect(cmbadd, &QPushButton::clicked, this, &frmlog::cmbadd_Click);
    keyfilter::enterClicks(cmbadd);
    return line;
}

QWidget* frmlog::buildBands() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (int i = 0; i < stationlog::kBandCount; ++i) {
        // A band button is a box in which nothing can be typed.
        QLineEdit* button = makeBox(row, QStringLiteral("CMBBAND1_%1").arg(i), 50);
        button->setText(stationlog::bandCaption(i));
        button->setReadOnly(true);
        button->setAlignment(Qt::AlignCenter);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoFillBackground(true);
        CMBBAND1.push_back(button);
        layout->addWidget(button);
    }
    Label1 = makeLabel(row, QString(), QStringLiteral("Label1"));
    QFont bandFont = Label1->font();
    bandFont.setBold(true);
    Label1->setFont(bandFont);
    layout->addSpacing(12);
    layout->addWidget(Label1);
    layout->addStretch(1);
    return row;
}

QWidget* frmlog::buildInfoLine() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    txtstran = makeBox(row, QStringLiteral("txtstran"), 170);
    txtQSO = makeBox(row, QStringLiteral("txtQSO"), 50);
    TXTQSL = makeBox(row, QStringLiteral("TXTQSL"), 50);
    txtdist = makeBox(row, QStringLiteral("txtdist"), 60);
    txtaz = makeBox(row, QStringLiteral("txtaz"), 50);
    const std::pair<QString, QLineEdit*> boxes[] = {
        {QStringLiteral("Страна"), txtstran}, {QStringLiteral("QSO"), txtQSO},
        {QStringLiteral("QSL"), TXTQSL},      {QStringLiteral("Дист."), txtdist},
        {QStringLiteral("Азимут"), txtaz},
    };
    for (const auto& [caption, box] : boxes) {
        layout->addWidget(makeLabel(row, caption));
        layout->addWidget(box);
        layout->addSpacing(10);
    }
    layout->addStretch(1);
    return row;
}

void frmlog::buildHiddenControls() {
    cmbaddbuk = makeButton(this, QStringLiteral("Add calbuk"), QStringLiteral("cmbaddbuk"));
    cmbruskey = makeButton(this, QStringLiteral("Command1"), QStringLiteral("cmbruskey"));
    cmbcalbuk = makeButton(this, QStringLiteral("cmbcalbuk"), QStringLiteral("cmbcalbuk"));
    cmbxls = makeButton(this, QStringLiteral("Xls"), QStringLiteral("cmbxls"));
    for (QPushButton* b : {cmbaddbuk, cmbruskey, cmbcalbuk, cmbxls})
        b->hide();
    connect(cmbruskey, &QPushButton::clicked, this, &frmlog::cmbruskey_Click);
    connect(cmbaddbuk, &QPushButton::clicked, this, &frmlog::cmbaddbuk_Click);
    connect(cmbxls, &QPushButton::clicked, this, &frmlog::cmbxls_Click);
    connect(cmbcalbuk, &QPushButton::clicked, this, &frmlog::cmbcalbuk_Click);
    lblmin = makeLabel(this, QStringLiteral("Минутку !!!"), QStringLiteral("lblmin"));
    QFont big = lblmin->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lblmin->setFont(big);
    lblmin->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); background: white;"));
    lblmin->setGeometry(420, 320, 300, 50);
    lblmin->hide();

    const std::pair<QLineEdit**, const char*> record[] = {
        {&txtcall1, "txtcall1"},   {&txtrstr1, "txtrstr1"},     {&txtrsts1, "txtrsts1"},
        {&txtqth1, "txtqth1"},     {&txtname1, "txtname1"},     {&txtqslvia1, "txtqslvia1"},
        {&txtband1, "txtband1"},   {&txtdate1, "txtdate1"},     {&txttime1, "txttime1"},
        {&txtstran1, "txtstran1"}, {&txtmod1, "txtmod1"},       {&TNEWCALL, "TNEWCALL"},
        {&txtcall2, "txtcall2"},   {&txtrstr2, "txtrstr2"},     {&txtrsts2, "txtrsts2"},
        {&txtqth2, "txtqth2"},     {&txtname2, "txtname2"},     {&txtqslvia2, "txtqslvia2"},
        {&txtband2, "txtband2"},   {&txtdate2, "txtdate2"},     {&txttime2, "txttime2"},
        {&txtstran22, "txtstran22"}, {&tnewcall1, "tnewcall1"},
    };
    for (const auto& [member, name] : record) {
        *member = makeBox(this, QString::fromLatin1(name));
        (*member)->hide();
    }
}

void frmlog::buildFrames() {
    FMod = new ModeFrame(frameArea);
    FRCW = new CwFrame(context(), frameArea);
    QString error;
    QSqlDatabase names = db::open(context().programDir, kNamesFile, &error);
    if (!names.isOpen())
        showError(error);
    framgor = new TownNameFrame(names, frameArea);
    frmbuk = new CallbookFrame(frameArea);
    frkalc = new CalculatorFrame(context(), frameArea);
    periodFrame = new Frexpo(context(), [this] { return txtNcall->text(); }, frameArea);
    connect(periodFrame, &Frexpo::closed, txtcall, qOverload<>(&QWidget::setFocus));
    connect(periodFrame, &Frexpo::showInGrid, this,
            [this](const QString& tail, const QVariantList& values) {
                if (m_log.isOpen())
                    m_grid->setQuery(tail, values);
            });
    const std::pair<QWidget*, QRect> places[] = {
        {FMod, kModePlace},       {FRCW, kCwPlace},   {framgor, kListsPlace},
        {frmbuk, kCallbookPlace}, {frkalc, kCalculatorPlace}, {periodFrame, kPeriodPlace},
    };
    for (const auto& [frame, place] : places) {
        frame->setGeometry(place);
        frame->hide();
    }

    connect(FMod, &ModeFrame::CmbMod1_Click, this, &frmlog::CmbMod1_Click);
    connect(FMod, &ModeFrame::CmbMod1_KeyPress, this, &frmlog::CmbMod1_KeyPress);
    connect(MNUCW, &QAction::triggered, this,
            [this] { FRCW->MNUCW_Click(CMBMOD->text(), txtNcall->text()); });
    connect(FRCW, &CwFrame::callBoxWanted, this, [this] { txtcall->setFocus(); });
    // `txtf2` and the own callsign box show the same field of the own-station row.
    connect(txtNcall, &QLineEdit::textChanged, FRCW, &CwFrame::setOwnCall);
    connect(FRCW, &CwFrame::ownCallEdited, this, [this](const QString& call) {
        txtNcall->setText(call);
        // Taken like an edit typed into the own callsign box: the tag follows, the row is stored.
        txtNcall_KeyUp(0, 0);
    });
    FRCW->setOwnCall(txtNcall->text());
    connect(framgor, &TownNameFrame::DBList2_Click, this, &frmlog::DBList2_Click);
    connect(framgor, &TownNameFrame::DBList3_Click, this, &frmlog::DBList3_Click);
    connect(&framgor->lists(), &NameTownLists::databaseError, this, &frmlog::showError);
    framgor->lists().showAllTowns();
    framgor->lists().showAllNames();
    // Towns added before any Russian call are filed under the first region.
    QSqlQuery first(db::open(context().programDir, kRegionFile));
    if (first.exec(QStringLiteral("SELECT prf FROM tblrus ORDER BY id LIMIT 1")) && first.next())
        framgor->lists().setRegionPrefix(first.value(0).toString());
    connect(mnucalk, &QAction::triggered, frkalc, &CalculatorFrame::mnucalk_Click);
    connect(&frkalc->locator(), &LocatorFrame::distanceShown, txtdist, &QLineEdit::setText);
    connect(&frkalc->locator(), &LocatorFrame::bearingShown, txtaz, &QLineEdit::setText);
    // The own position, bound to the own-station row.
    const std::pair<QString, QLineEdit*> bound[] = {
        {QStringLiteral("GradN"), frkalc->txtGradN}, {QStringLiteral("MinN"), frkalc->txtMinN},
        {QStringLiteral("GradE"), frkalc->txtGradE}, {QStringLiteral("MinE"), frkalc->txtMinE},
        {QStringLiteral("Shir"), frkalc->txtShir},   {QStringLiteral("Dolg"), frkalc->txtDolg},
    };
    for (const auto& [field, box] : bound)
        box->setText(m_ownStored.value(field));
}

void frmlog::wireKeys() {
    keypreview::enable(
        this, [this](int& k) { Form_KeyPress(k); }, [this](int& k, int s) { Form_KeyUp(k, s); });
    // Double clicks of the QTH and name boxes, clicks on `Label10` and the band buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{txtqth, txtname, Label10})
        w->installEventFilter(this);
    for (QLineEdit* band : CMBBAND1)
        band->installEventFilter(this);

    const std::pair<QLineEdit*, void (frmlog::*)(int&)> presses[] = {
        {txtcall, &frmlog::txtcall_KeyPress},     {txtdate, &frmlog::txtdate_KeyPress},
        {txttime, &frmlog::txttime_KeyPress},     {txtrstr, &frmlog::txtrstr_KeyPress},
        {txtrsts, &frmlog::txtrsts_KeyPress},     {txtqth, &frmlog::txtqth_KeyPress},
        {txtname, &frmlog::txtname_KeyPress},     {txtqslvia, &frmlog::txtqslvia_KeyPress},
        {txtNcall, &frmlog::txtNcall_KeyPress},
    };
    for (const auto& [box, handler] : presses)
        KeyEvents::of(box)->onKeyPress([this, handler](int& k) { (this->*handler)(k); });

    const std::pair<QLineEdit*, void (frmlog::*)(int, int)> releases[] = {
        {txtcall, &frmlog::txtcall_KeyUp},     {txtrstr, &frmlog::txtrstr_KeyUp},
        {txtrsts, &frmlog::txtrsts_KeyUp},     {txtqth, &frmlog::txtqth_KeyUp},
        {txtname, &frmlog::txtname_KeyUp},     {txtqslvia, &frmlog::txtqslvia_KeyUp},
        {txtNcall, &frmlog::txtNcall_KeyUp},
    };
    for (const auto& [box, handler] : releases)
        KeyEvents::of(box)->onKeyUp([this, handler](int& k, int s) { (this->*handler)(k, s); });

    for (int i = 0; i < stationlog::kBandCount; ++i) {
        KeyEvents::of(CMBBAND1[i])->onKeyPress([this, i](int& k) { CMBBAND1_KeyPress(i, k); });
        KeyEvents::of(CMBBAND1[i])->onKeyUp([this, i](int& k, int s) { CMBBAND1_KeyUp(i, k, s); });
    }
}

void frmlog::openData() {
    const QString dir = context().programDir;
    QString error;
    m_log = db::open(dir, kLogFile, &m_logError);
    m_grid = new LogGridModel(m_log, this);
    connect(m_grid, &db::RowTableModel::databaseError, this, &frmlog::showError);
    DBGrid2->setRowModel(m_grid);
    const int widths[] = {90, 70, 50, 50, 45, 45, 45, 45, 40, 50,
                          45, 120, 100, 80, 65, 65, 130, 50, 50};
    for (int c = 0; c < LogGridModel::fields().size(); ++c)
        DBGrid2->setColumnWidth(c, widths[c]);
    if (m_log.isOpen())
        m_grid->setQuery(QStringLiteral("ORDER BY id"));
    else
        showError(m_logError);
    // Parallel rows left pending by a program that stopped in the middle of a store.
    if (m_log.isOpen() && !ParallelLog(m_log, dir).complete(&error))
        showError(kParallelPending + error);

    m_call = db::open(dir, kKeyMapFile);
    m_keyMap = KeyboardMap(m_call);

    // The lookups' tables; every statement is prepared here once.
    if (m_log.isOpen() && !LogCounts::ensure(m_log, &error))
        showError(error);
    m_prefixes = std::make_unique<station::SqlitePrefixTable>(db::open(dir, kPrefixFile));
    m_regions = std::make_unique<station::SqliteRegionTable>(db::open(dir, kRegionFile));
    m_counts = std::make_unique<station::SqliteCountTable>(m_log);
    m_callbookDb = db::open(dir, kCallbookFile);
    m_callbook = std::make_unique<station::SqliteCallbook>(m_callbookDb);
    m_lookups = std::make_unique<StationLookup>(*m_prefixes, *m_regions, *m_counts, *m_callbook);
    for (const station::TableReader* table :
         std::initializer_list<const station::TableReader*>{m_prefixes.get(), m_regions.get(),
                                                            m_callbook.get()})
        if (!table->lastError().isEmpty())
            lookupFailed(table->lastError());
    m_calls = new QueryListModel(
        m_log,
        QStringLiteral("SELECT DISTINCT ccall FROM TBLLOG1 WHERE ccall LIKE ? ESCAPE '\\' ORDER BY ccall"),
        this);
    DBList1->setModel(m_calls);
    for (auto signal : {&QListView::clicked, &QListView::doubleClicked})
        connect(DBList1, signal, this, &frmlog::DBList1_Click);
    // Every logged call at start, read in steps as the list scrolls.
    m_calls->select({db::beginsWith(QString())});

    m_contest = db::open(dir, kContestFile, &error);
    if (!m_contest.isOpen()) {
        showError(error);
        return;
    }
    QSqlQuery q(m_contest);
    if (!q.exec(QStringLiteral(
            "SELECT id, ccall, GradN, MinN, GradE, MinE, Shir, Dolg FROM tbltit ORDER BY id LIMIT 1"))) {
        showError(db::errorText(q.lastError()));
        return;
    }
    if (!q.next())
        return;  // no own-station row: the own callsign box edits nothing
    m_ownRowId = q.value(0).toLongLong();
    const QString fields[] = {QStringLiteral("ccall"), QStringLiteral("GradN"), QStringLiteral("MinN"),
                              QStringLiteral("GradE"), QStringLiteral("MinE"),  QStringLiteral("Shir"),
                              QStringLiteral("Dolg")};
    int column = 1;
    for (const QString& field : fields)
        m_ownStored.insert(field, q.value(column++).toString());
    txtNcall->setText(m_ownStored.value(QStringLiteral("ccall")));
}

// ---------------------------------------------------------------------------------------------
// Window events

bool frmlog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtqth)
            txtqth_DblClick();
        else if (watched == txtname)
            txtname_DblClick();
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label10) {
            Label10_Click();
        } else {
            for (int i = 0; i < CMBBAND1.size(); ++i)
                if (watched == CMBBAND1[i])
                    CMBBAND1_Click(i);
        }
    }
    return Form::eventFilter(watched, event);
}

void frmlog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        mnucerw->popup(event->globalPosition().toPoint());
        return;
    }
    Form::mouseReleaseEvent(event);
}

void frmlog::closeEvent(QCloseEvent* event) {
    storeOwnStation();
    // A grid edit that cannot be stored now is not lost unless the operator says so.
    QString error;
    if (!DBGrid2->submitForClose(&error) && !mayCloseDropping(error)) {
        event->ignore();
        return;
    }
    DBGrid2->dropPending();
    Form::closeEvent(event);
}

void frmlog::Form_Activate() {
    // The default ADIF file is named after the own callsign, in the program folder.
    periodFrame->setDefaultPath();
}

void frmlog::Form_GotFocus() { m_ownCallTag = stationlog::ownCallTag(txtNcall->text()); }

void frmlog::Form_KeyPress(int& KeyAscii) {
    // The key goes on to the control; with this store key no control moves on with Enter.
    if (KeyAscii == vk::Enter && m_storeKey == 1)
        cmbadd_Click();
}

void frmlog::Form_KeyUp(int& KeyCode, int) {
    if (KeyCode == vk::F4 && m_storeKey == 0)
        cmbadd_Click();
    if (FRCW)
        FRCW->Form_KeyUp(KeyCode);  // the CW macros and keyboard sending
    // The lists' selections, also while their frame is hidden.
    if (KeyCode == vk::F5)
        DBList2_Click();
    if (KeyCode == vk::F6)
        DBList3_Click();
}

// ---------------------------------------------------------------------------------------------
// Clock

bool frmlog::automaticClock() const { return cmbawto->text() == kAutoClock; }

void frmlog::Timer1_Timer() {
    if (txtstran->text().isEmpty()) {
        txtQSO->clear();
        TXTQSL->clear();
    }
    QString date = txtdate->text();
    QString time = txttime->text();
    if (automaticClock()) {
        if (Label10->text() == kUtc) {
            const QDateTime now = context().clock.utcNow();
            time = datetext::formatTime(now.time());
            date = datetext::formatDate(now.date());
        } else {
            // Local time as a Russian system writes it; the tidying below gives the log's forms.
            const QDateTime now = context().clock.localNow();
            time = now.time().toString(QStringLiteral("H:mm:ss"));
            date = now.date().toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    setIfChanged(txtdate, stationlog::clockDate(date));
    setIfChanged(txttime, stationlog::clockTime(time));
}

void frmlog::cmbawto_Click() {
    if (cmbawto->text() == kAutoClock) {
        cmbawto->setText(kManualClock);
        txtdate->clear();
        txttime->clear();
    } else {
        cmbawto->setText(kAutoClock);
    }
    txtcall->setFocus();
}

void frmlog::Label10_Click() { Label10->setText(Label10->text() == kUtc ? kLocal : kUtc); }

// ---------------------------------------------------------------------------------------------
// Menus

void frmlog::mnuwwod_Click() {
    if (mnuwwod->text() != kStoreByF4) {
        mnuwwod->setText(kStoreByF4);
        lblwwod->setText(kStoreByEnter);
        m_storeKey = 1;
    } else {
        mnuwwod->setText(kStoreByEnter);
        lblwwod->setText(QStringLiteral("F4 - Ввод QSO"));
        m_storeKey = 0;
    }
}

void frmlog::mnulist_Click() {
    if (!DBList1->isHidden()) {
        DBList1->hide();
        m_listFlag = QStringLiteral("0");
    } else {
        DBList1->show();
        m_listFlag = QStringLiteral("1");
    }
    txtcall->setFocus();
}

void frmlog::mnudxcc_Click() { context().forms.show<dxcc1>(); }

void frmlog::mnubuk_Click() { context().forms.show<frmcalbuk>(); }

void frmlog::mnuexit_Click() { close(); }

void frmlog::mnuvur_Click() {
    if (periodFrame->isHidden()) {
        periodFrame->open(txtdate->text());
    } else {
        periodFrame->hide();
        txtcall->setFocus();
    }
}

void frmlog::mnuadex_Click() { context().forms.show<frmExpo>(); }

// ---------------------------------------------------------------------------------------------
// Bands and modes

void frmlog::paintBand(int index, bool selected) {
    QPalette p = CMBBAND1[index]->palette();
    p.setColor(QPalette::Base, selected ? kBandSelected : kBandUnselected);
    CMBBAND1[index]->setPalette(p);
}

void frmlog::showBand() { Label1->setText(m_band + QStringLiteral(" MHz")); }

void frmlog::CMBBAND1_Click(int Index) {
    for (int i = 0; i < stationlog::kBandCount; ++i)
        paintBand(i, false);
    m_band = stationlog::bandText(Index);
    paintBand(Index, true);
    m_bandIndex = Index;
    showBand();
}

void frmlog::CMBBAND1_KeyPress(int, int& KeyAscii) {
    if (KeyAscii > 26)
        KeyAscii = 0;
    enterMoves(KeyAscii, txtcall);
}

void frmlog::CMBBAND1_KeyUp(int, int KeyCode, int) {
    if ((KeyCode == vk::Left || KeyCode == vk::Up) && m_bandIndex >= 1) {
        paintBand(m_bandIndex, false);
        --m_bandIndex;
    }
    if ((KeyCode == vk::Right || KeyCode == vk::Down) && m_bandIndex < stationlog::kBandCount - 1) {
        paintBand(m_bandIndex, false);
        ++m_bandIndex;
    }
    paintBand(m_bandIndex, true);
    m_band = stationlog::bandText(m_bandIndex);
    showBand();
}

void frmlog::CMBMOD_Click() {
    FMod->show();
    FMod->raise();
    FMod->CmbMod1[0]->setFocus();
}

void frmlog::CmbMod1_Click(int Index) {
    txtrstr->setText(stationlog::modeReport(Index));
    txtrsts->setText(stationlog::modeReport(Index));
    CMBMOD->setText(stationlog::modeCaption(Index));
    m_defaultReport = txtrsts->text();
    FMod->hide();
    txtcall->setFocus();
}

void frmlog::CmbMod1_KeyPress(int Index) {
    txtrstr->setText(stationlog::modeReport(Index));
    txtrsts->setText(stationlog::modeReport(Index));
    CMBMOD->setText(stationlog::modeCaption(Index));
    FMod->hide();
    txtcall->setFocus();
    const bool cw = stationlog::modeCaption(Index) == QStringLiteral("CW");
    FRCW->setVisible(cw);
    if (cw)
        FRCW->raise();
}

// ---------------------------------------------------------------------------------------------
// Entry line keys

void frmlog::enterMoves(int& KeyAscii, QWidget* next) {
    // With the Enter store key, Enter goes on to the window, which stores.
    if (KeyAscii == vk::Enter && m_storeKey == 0) {
        next->setFocus();
        KeyAscii = 0;
    }
}

int frmlog::latinKey(int keyAscii) {
    const KeyboardMap::Key mapped = m_keyMap.callKey(keyAscii);
    if (mapped.layout)
        switchLayout(*mapped.layout);
    return mapped.keyAscii;
}

int frmlog::townNameKey(int keyAscii) {
    const KeyboardMap::Key mapped =
        m_keyMap.townNameKey(keyAscii, KeyboardMap::cyrillicFor(m_entityPrefix));
    if (mapped.layout)
        switchLayout(*mapped.layout);
    return mapped.keyAscii;
}

void frmlog::switchLayout(KeyboardLayout::Layout layout) {
    m_layout = layout;
    context().keyboardLayout.activate(layout);
}

void frmlog::txtcall_KeyPress(int& KeyAscii) {
    if (m_ownCallTag.isEmpty())
        Form_GotFocus();
    KeyAscii = latinKey(keyfilter::upperCase(KeyAscii));
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, kCallMaximum,
                                txtcall->text().size(), false);
    if (KeyAscii == vk::Enter && m_storeKey == 0) {
        if (!automaticClock()) {
            bukcal();
            txtdate->setFocus();
        } else if (!txtcall->text().isEmpty())
            txtrstr->setFocus();
        KeyAscii = 0;
    }
}

void frmlog::txtcall_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        CMBBAND1[m_bandIndex]->setFocus();
    if (KeyCode == vk::Down && !txtcall->text().isEmpty())
        txtrstr->setFocus();
    const QString call = txtcall->text();
    m_typedCall = call;
    if (!FRCW->isHidden())
        FRCW->TXTF11->setText(call);
    WWOD();
    // F5 and F6 have just taken a town or a name from the lists: the callbook leaves them.
    const bool withCallbook = KeyCode != vk::F5 && KeyCode != vk::F6;
    m_lookup = m_lookups->lookUp(call, frkalc->locator().ownPosition(), withCallbook);
    showLookup(m_lookup);
    if (call.isEmpty()) {
        for (QLineEdit* box : {txtstran, txtqth, txtname, txtqslvia, TXTQSL, txtQSO, txtaz, txtdist})
            box->clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Callsign lookups

void frmlog::showLookup(const StationLookup::Result& r) {
    if (r.error.isEmpty())
        m_lookupErrorShown = false;
    else
        lookupFailed(r.error);
    txtstran->setText(r.country);
    m_entityPrefix = r.entityPrefix;
    if (r.counts) {
        TXTQSL->setText(QString::number(r.counts->qslCalls));
        txtQSO->setText(QString::number(r.counts->calls));
    } else if (!r.prefixRow) {
        txtQSO->clear();
        TXTQSL->clear();
    }
    if (r.russian)
        showRegionTowns(r.region ? r.region->prf : QStringLiteral(""));
    if (r.listsShown)
        framgor->setVisible(*r.listsShown);
    if (r.qthLabelShown)
        lblqth->show();
    if (r.nameLabelShown)
        lblname->show();
    if (r.position)
        frkalc->locator().showPosition(*r.position);
    if (!r.call.isEmpty() && !r.position) {
        // Not the previous station's distance and bearing.
        txtdist->clear();
        txtaz->clear();
    } else if (r.aim) {
        txtdist->setText(r.aim->distance);
        if (r.aim->bearing)
            txtaz->setText(*r.aim->bearing);
    }
    if (r.callbookAsked)
        showCallbook(r.callbook);
}

void frmlog::showCallbook(const std::optional<station::CallbookRow>& record) {
    frmbuk->showRecord(record);
    txtqth->setText(record ? record->qth : QString());
    txtname->setText(record ? record->nname : QString());
    txtqslvia->setText(record ? record->qslvia : QString());
    frmbuk->setVisible(record.has_value());
}

void frmlog::lookupFailed(const QString& error) {
    // Shown once, not on every key while the file stays unreadable.
    if (m_lookupErrorShown)
        return;
    m_lookupErrorShown = true;
    showError(error);
}

void frmlog::WWOD() {
    if (txtcall->text().isEmpty()) {
        showDateGrid();
        return;
    }
    if (m_listFlag == QStringLiteral("1")) {
        m_calls->select({db::beginsWith(m_typedCall)});
        const int row = m_calls->rowOf(m_typedCall);
        if (row >= 0)
            DBList1->setCurrentIndex(m_calls->index(row));
        else
            DBList1->clearSelection();
    }
    showCallGrid(m_typedCall);
}

void frmlog::showCallGrid(const QString& call) {
    m_grid->setQuery(QStringLiteral("WHERE ccall = ? ORDER BY id"),
                     {call.isNull() ? QStringLiteral("") : call});
}

void frmlog::DBList1_Click() {
    m_typedCall = DBList1->currentIndex().data().toString();
    showCallGrid(m_typedCall);
}

void frmlog::bukcal() {
    QString error;
    showCallbook(m_lookups->callbookRecord(txtcall->text(), &error));
    if (!error.isEmpty())
        lookupFailed(error);
}

void frmlog::cmbaddbuk_Click() {
    QSqlQuery q(m_callbookDb);
    const auto text = [](const QLineEdit* box) {
        return box->text().isNull() ? QStringLiteral("") : box->text();
    };
    bool ok = true;
    if (!frmbuk->txtbukcal->text().isEmpty()) {
        if (frmbuk->txtbukcal->text() == txtcall->text() && frmbuk->recordId() != 0 &&
            context().dialogs.message(
                this, QStringLiteral("Такой позывной есть в calbuk.Изменить данные ?"),
                QStringLiteral("ХА ХА"), Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok) {
            // QTH and name only when given; the QSL route always.
            ok = q.prepare(QStringLiteral(
                "UPDATE tblcalbuk SET qth = CASE WHEN ? <> '' THEN ? ELSE qth END, "
                "nname = CASE WHEN ? <> '' THEN ? ELSE nname END, qslvia = ? WHERE id = ?"));
            const QVariantList values = {text(txtqth),  text(txtqth),    text(txtname),
                                         text(txtname), text(txtqslvia), frmbuk->recordId()};
            for (int i = 0; ok && i < values.size(); ++i)
                q.bindValue(i, values.at(i));
            ok = ok && q.exec();
        }
        if (ok && (txtqth->text().isEmpty() || txtname->text().isEmpty()))
            context().dialogs.message(this, QStringLiteral("Введите QTH или Имя "),
                                      QStringLiteral("ХИ ХИ"), Dialogs::Buttons::Ok);
    } else if (!txtcall->text().isEmpty()) {
        ok = q.prepare(QStringLiteral(
            "INSERT INTO tblcalbuk (ccall, qth, nname, qslvia) VALUES (?, ?, ?, ?)"));
        const QLineEdit* boxes[] = {txtcall, txtqth, txtname, txtqslvia};
        for (int i = 0; ok && i < 4; ++i)
            q.bindValue(i, text(boxes[i]));
        ok = ok && q.exec();
    }
    if (!ok) {
        showError(db::errorText(q.lastError()));
        return;
    }
    // The callbook frame shows the record as stored.
    frmbuk->showRecord(m_lookups->callbookRecord(txtcall->text(), nullptr));
}

void frmlog::txtdate_KeyPress(int& KeyAscii) { enterMoves(KeyAscii, txttime); }

void frmlog::txttime_KeyPress(int& KeyAscii) { enterMoves(KeyAscii, txtrstr); }

void frmlog::txtrstr_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kDigits, 0, 0);
    enterMoves(KeyAscii, txtrsts);
}

void frmlog::txtrstr_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Down)
        txtrsts->setFocus();
    if (KeyCode == vk::Up)
        txtcall->setFocus();
}

void frmlog::txtrsts_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kDigits, 0, 0);
    enterMoves(KeyAscii, txtqth);
}

void frmlog::txtrsts_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Down)
        txtqth->setFocus();
    if (KeyCode == vk::Up)
        txtrstr->setFocus();
}

void frmlog::txtqth_KeyPress(int& KeyAscii) {
    KeyAscii = townNameKey(KeyAscii);
    enterMoves(KeyAscii, txtname);
}

void frmlog::txtqth_KeyUp(int KeyCode, int) {
    framgor->lists().filterTowns(txtqth->text());
    if (KeyCode == vk::Down)
        txtname->setFocus();
    if (KeyCode == vk::Up)
        txtrsts->setFocus();
}

void frmlog::txtname_KeyPress(int& KeyAscii) {
    KeyAscii = townNameKey(KeyAscii);
    enterMoves(KeyAscii, txtqslvia);
}

void frmlog::txtname_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        txtqth->setFocus();
    if (KeyCode == vk::Down)
        txtqslvia->setFocus();
    framgor->lists().filterNames(txtname->text());
}

void frmlog::txtqslvia_KeyPress(int& KeyAscii) {
    KeyAscii = latinKey(keyfilter::upperCase(KeyAscii));
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, kCallMaximum,
                                txtqslvia->text().size(), false);
    enterMoves(KeyAscii, cmbadd);
}

void frmlog::txtqslvia_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        txtname->setFocus();
}

void frmlog::txtNcall_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::upperCase(KeyAscii);
    Form_GotFocus();
    enterMoves(KeyAscii, txtcall);
}

void frmlog::txtNcall_KeyUp(int, int) {
    Form_GotFocus();
    storeOwnStation();
}

// ---------------------------------------------------------------------------------------------
// Town and name lists, keyboard layout

QString frmlog::regionPrefix() const { return framgor->lists().regionPrefix(); }

void frmlog::showRegionTowns(const QString& regionPrefix) {
    framgor->lists().showRegionTowns(regionPrefix);
}

void frmlog::DBList2_Click() {
    txtqth->setText(framgor->lists().currentTown());
    txtname->setFocus();
}

void frmlog::DBList3_Click() {
    txtname->setText(framgor->lists().currentName());
    txtqth->setFocus();
}

void frmlog::txtqth_DblClick() {
    if (!txtqth->text().isEmpty())
        framgor->lists().addTown(txtqth->text());
}

void frmlog::txtname_DblClick() {
    if (!txtname->text().isEmpty())
        framgor->lists().addName(txtname->text());
}

void frmlog::cmbruskey_Click() {
    switchLayout(m_layout == KeyboardLayout::Layout::Latin ? KeyboardLayout::Layout::Russian
                                                           : KeyboardLayout::Layout::Latin);
}

// ---------------------------------------------------------------------------------------------
// Storing

void frmlog::cmbadd_Click() {
    if (!txtcall->text().isEmpty()) {
        if (m_ownCallTag.isEmpty())
            Form_GotFocus();
        txtcall1->setText(txtcall->text());
        txtrstr1->setText(txtrstr->text());
        txtrsts1->setText(txtrsts->text());
        txtqth1->setText(vb::Left(txtqth->text(), kStoredTextMaximum));
        txtname1->setText(vb::Left(txtname->text(), kStoredTextMaximum));
        txtqslvia1->setText(txtqslvia->text());
        txtband1->setText(m_band);
        txtstran1->setText(txtstran->text());
        txtmod1->setText(CMBMOD->text());
        txtdate1->setText(stationlog::storedDate(txtdate->text()));
        txttime1->setText(stationlog::storedTime(txttime->text(), automaticClock()));
        TNEWCALL->setText(m_ownCallTag);
        // The parallel row is the same QSO: same date form and mode as the station log row.
        const std::pair<QLineEdit*, QLineEdit*> copies[] = {
            {txtcall2, txtcall1},   {txtrstr2, txtrstr1}, {txtrsts2, txtrsts1},
            {txtqth2, txtqth1},     {txtname2, txtname1}, {txtqslvia2, txtqslvia1},
            {txtband2, txtband1},   {txtdate2, txtdate1}, {txttime2, txttime1},
            {txtstran22, txtstran1}, {tnewcall1, TNEWCALL},
        };
        for (const auto& [to, from] : copies)
            to->setText(from->text());

        QString error;
        if (storeQso(&error)) {
            for (QLineEdit* box : {txtcall, txtqth, txtname, txtqslvia, txtstran})
                box->clear();
            txtrstr->setText(m_defaultReport);
            txtrsts->setText(m_defaultReport);
            for (QWidget* w : std::initializer_list<QWidget*>{framgor, frmbuk, lblqth, lblname})
                w->hide();
            framgor->lists().showAllNames();
        } else {
            // Nothing was stored; the entry line keeps the QSO for another try.
            showError(error);
        }
    }
    showDateGrid();
    txtcall->setFocus();
}

bool frmlog::storeQso(QString* error) {
    if (!m_log.isOpen()) {
        *error = m_logError;
        return false;
    }
    // Both files at once or neither: see ParallelLog.
    auto row = [](const std::vector<std::pair<QString, QLineEdit*>>& boxes) {
        ParallelLog::Row values;
        for (const auto& [column, box] : boxes)
            values.emplace_back(column, box->text());
        return values;
    };
    const ParallelLog::Row mainRow = row({
        {"ccall", txtcall1}, {"ddate", txtdate1},   {"ttime", txttime1},     {"bband", txtband1},
        {"rsts", txtrsts1},  {"rstr", txtrstr1},    {"ps1", txtmod1},        {"QTH", txtqth1},
        {"NNAME", txtname1}, {"QSLVIA", txtqslvia1}, {"CONTR", txtstran1},   {"PRF", TNEWCALL},
    });
    const ParallelLog::Row parallelRow = row({
        {"ccall", txtcall2}, {"ddate", txtdate2},   {"ttime", txttime2},    {"bband", txtband2},
        {"rsts", txtrsts2},  {"rstr", txtrstr2},    {"ps1", txtmod1},       {"QTH", txtqth2},
        {"NNAME", txtname2}, {"QSLVIA", txtqslvia2}, {"CONTR", txtstran22}, {"PRF", tnewcall1},
    });
    QString copyError;
    ParallelLog store(m_log, context().programDir);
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
    const auto date = datetext::parseDate(txtdate->text());
    if (!date) {
        m_grid->setQuery(QStringLiteral("WHERE 0"));
        return;
    }
    const QStringList forms = stationlog::dateForms(*date);
    QVariantList values;
    QStringList marks;
    for (const QString& f : forms) {
        values << f;
        marks << QStringLiteral("?");
    }
    m_grid->setQuery(
        QStringLiteral("WHERE ddate IN (%1) ORDER BY id").arg(marks.join(QLatin1Char(','))), values);
}

bool frmlog::storeOwnStation() {
    if (!m_contest.isOpen() || m_ownRowId == 0)
        return true;
    const std::pair<QString, QLineEdit*> bound[] = {
        {QStringLiteral("ccall"), txtNcall},         {QStringLiteral("GradN"), frkalc->txtGradN},
        {QStringLiteral("MinN"), frkalc->txtMinN},   {QStringLiteral("GradE"), frkalc->txtGradE},
        {QStringLiteral("MinE"), frkalc->txtMinE},   {QStringLiteral("Shir"), frkalc->txtShir},
        {QStringLiteral("Dolg"), frkalc->txtDolg},
    };
    // Only what was edited here: the contest loggers edit the same row.
    QStringList sets;
    QVariantList values;
    for (const auto& [field, box] : bound) {
        if (box->text() != m_ownStored.value(field)) {
            sets << field + QStringLiteral("=?");
            values << box->text();
        }
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery q(m_contest);
    bool ok = q.prepare(QStringLiteral("UPDATE tbltit SET %1 WHERE id=?").arg(sets.join(',')));
    if (ok) {
        int i = 0;
        for (const QVariant& v : values)
            q.bindValue(i++, v);
        q.bindValue(i, m_ownRowId);
        ok = q.exec();
    }
    if (!ok) {
        showError(db::errorText(q.lastError()));
        return false;
    }
    for (const auto& [field, box] : bound)
        m_ownStored.insert(field, box->text());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Parallel log

void frmlog::mnulog_Click() {
    if (m_parallel == 1) {
        m_parallel = 0;
        mnulog->setText(kRecordOff);
        txtlog->hide();
        return;
    }
    Dialogs& dialogs = context().dialogs;
    if (dialogs.message(this, QStringLiteral("Вести парралельную запись в Log.mdb ? "),
                        QStringLiteral("Сохранение данных"),
                        Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    if (dialogs.message(this, QStringLiteral("Очистить предворительно Базу Log.mdb ?"),
                        QStringLiteral("Удаление данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        if (!emptyParallelLog(&error)) {
            showError(error);
            return;  // recording stays off: the operator asked for an empty parallel log
        }
    }
    m_parallel = 1;
    mnulog->setText(kRecordOn);
    txtlog->show();
}

void frmlog::mnuzaglog_Click() {
    Dialogs& dialogs = context().dialogs;
    QString error;
    if (dialogs.message(this, QStringLiteral("Перенести в Журнал данные из Log.mdb ? "),
                        QStringLiteral("Сохранение данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        if (!loadParallelLog(&error)) {
            // Not offered for emptying: the parallel QSOs would be lost.
            showError(error);
            return;
        }
    }
    if (dialogs.message(this, QStringLiteral("Очистить  Log.mdb ?"),
                        QStringLiteral("Удаление данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        const QString path = context().filePath(kParallelFile);
        if (!QFileInfo::exists(path))
            showError(QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(path)));
        else if (!emptyParallelLog(&error))
            showError(error);
    }
}

bool frmlog::emptyParallelLog(QString* error) {
    // Pending rows belong to QSOs stored before the emptying.
    if (m_log.isOpen() && !ParallelLog(m_log, context().programDir).complete(error))
        return false;
    QSqlDatabase parallel = db::open(context().programDir, kParallelFile, error);
    if (!parallel.isOpen())
        return false;
    QSqlQuery q(parallel);
    if (!q.exec(QStringLiteral("DELETE FROM TBLLOG1"))) {
        *error = db::errorText(q.lastError());
        return false;
    }
    return true;
}

bool frmlog::loadParallelLog(QString* error) {
    const QString path = context().filePath(kParallelFile);
    if (!QFileInfo::exists(path)) {
        *error = QStringLiteral("Нет файла %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Opening checks that the file is a parallel log and gives it its table.
    if (!db::open(context().programDir, kParallelFile, error).isOpen())
        return false;
    if (!m_log.isOpen()) {
        *error = m_logError;
        return false;
    }
    if (!ParallelLog(m_log, context().programDir).complete(error))
        return false;
    AttachedFile attached(m_log, path, kParallelAlias);
    if (!attached.ok()) {
        *error = attached.errorText();
        return false;
    }
    db::Transaction tx(m_log);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    const QString columns = quotedColumns(LogGridModel::fields());
    QSqlQuery q(m_log);
    if (!q.exec(QStringLiteral("INSERT INTO main.TBLLOG1 (%1) SELECT %1 FROM %2.TBLLOG1 ORDER BY id")
                    .arg(columns, kParallelAlias))) {
        *error = db::errorText(q.lastError());
        return false;
    }
    q.finish();
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Log maintenance: the merge window, the revision and the Excel imports

void frmlog::mnuDob_Click() { context().forms.show<Fdob>(); }

void frmlog::mnurewiz_Click() {
    if (context().dialogs.message(this, QStringLiteral("Произвести ревизию стран ? "),
                                  QStringLiteral("Ревизия"),
                                  Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        QString error;
        QSqlDatabase prefixes = db::open(context().programDir, kPrefixFile, &error);
        LogRevision revision(m_log, prefixes);
        const auto result = m_log.isOpen() && prefixes.isOpen()
                                ? revision.run(txtNcall->text(), &error)
                                : std::nullopt;
        if (!result) {
            showError(m_log.isOpen() ? error : m_logError);
        } else if (result->rows > 0) {
            // The entry line ends on the last QSO, with its country, counts and region.
            txtcall->setText(result->lastCall);
            m_lookup = m_lookups->lookUp(result->lastCall, frkalc->locator().ownPosition(), false);
            showLookup(m_lookup);
            m_grid->refresh();
        }
    }
    txtcall->setFocus();
}

void frmlog::cmbxls_Click() {
    if (context().dialogs.message(this, QStringLiteral("Перенести данные в Журнал из TblLog.xls ?"),
                                  QStringLiteral("Сохранение данных"),
                                  Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    QString error;
    if (!ExcelImport::log().run(context().programDir, &error))
        showError(error);
}

void frmlog::cmbcalbuk_Click() {
    Dialogs& dialogs = context().dialogs;
    const ExcelImport& import = ExcelImport::callsigns();
    QString error;
    if (dialogs.message(this, QStringLiteral("Перенести данные в Журнал из Tblcalbuk.xls ?"),
                        QStringLiteral("Сохранение данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        lblmin->show();
        repaint();
        if (!import.run(context().programDir, &error))
            showError(error);
    }
    if (dialogs.message(this, QStringLiteral("Очистить Базу соревнований ?"),
                        QStringLiteral("Удаление данных"),
                        Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes &&
        !import.empty(context().programDir, &error))
        showError(error);
    lblmin->hide();
    repaint();
}

void frmlog::showError(const QString& text) {
    context().dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}
