#include "frmlog.h"

#include "AttachedFile.h"
#include "BandsModes.h"
#include "CalculatorFrame.h"
#include "CallLookups.h"
#include "CwFrame.h"
#include "EntryTexts.h"
#include "Frexpo.h"
#include "LocatorFrame.h"
#include "LogGridModel.h"
#include "NameTownLists.h"
#include "OwnCallTag.h"
#include "QSLburo.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "dxcc1.h"
#include "frmExpo.h"
#include "frmcalbuk.h"
#include "text/DateText.h"
#include "text/VbText.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/KeyboardLayout.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kLogFile = QStringLiteral("dbiaru.mdb");
const QString kParallelFile = QStringLiteral("dblog.mdb");
const QString kContestFile = QStringLiteral("dbcontest.mdb");
const QString kKeyMapFile = QStringLiteral("dbcall.mdb");
const QString kNamesFile = QStringLiteral("dbname.mdb");
const QString kParallelAlias = QStringLiteral("plog");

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

using widgets::makeBox;
using widgets::makeButton;

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const QString& title, const QString& name) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    return frame;
}

QAction* makeAction(QObject* parent, const QString& text, const QString& name,
                    bool enabled = true) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    action->setEnabled(enabled);
    return action;
}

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

// Inserts one row; `table` and the field names are fixed names of the caller.
bool insertRow(QSqlDatabase& database, const QString& table,
               const std::vector<std::pair<QString, QLineEdit*>>& fields, QString* error) {
    QStringList names;
    QStringList marks;
    for (const auto& f : fields) {
        names << f.first;
        marks << QStringLiteral("?");
    }
    QSqlQuery q(database);
    bool ok = q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, quotedColumns(names), marks.join(QLatin1Char(','))));
    if (ok) {
        int i = 0;
        for (const auto& f : fields)
            q.bindValue(i++, f.second->text());
        ok = q.exec();
    }
    if (!ok)
        *error = db::errorText(q.lastError());
    return ok;
}

}  // namespace

frmlog::frmlog(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmlog"));
    setWindowTitle(QStringLiteral("Журнал радиолюбителя от QX4VL (ex.QY7RBN , QW2HTF)"));
    buildMenus();
    buildWindow();
    wireKeys();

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
    m_cw = new CwFrame(*this);
    m_calculator = new CalculatorFrame(*this);
    m_locator = new LocatorFrame(*this);
    m_lookups = new CallLookups(*this, *m_locator);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmlog::Timer1_Timer);
    Timer1->start();

    resize(1220, 780);
    txtcall->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Building the window

void frmlog::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));

    // Items whose windows and frames come later stay disabled until they exist.
    mnuqsl = makeAction(this, QStringLiteral("QSL-бюро"), QStringLiteral("mnuqsl"));
    mnudipl = makeAction(this, QStringLiteral("Дипломы"), QStringLiteral("mnudipl"), false);
    mnudxcc = makeAction(this, QStringLiteral("DXCC"), QStringLiteral("mnudxcc"));
    mnubuk = makeAction(this, QStringLiteral("Callbuk"), QStringLiteral("mnubuk"));
    mnucerw = new QMenu(QStringLiteral("Сервис"), this);
    mnucerw->setObjectName(QStringLiteral("mnucerw"));
    mnuexit = makeAction(this, QStringLiteral("Выход"), QStringLiteral("mnuexit"));

    mnuwwod = makeAction(this, kStoreByEnter, QStringLiteral("mnuwwod"));
    MNUCW = makeAction(this, QStringLiteral("CW"), QStringLiteral("MNUCW"));
    mnurewiz = makeAction(this, QStringLiteral("Ревизия"), QStringLiteral("mnurewiz"), false);
    mnucalk = makeAction(this, QStringLiteral("Калькулятор"), QStringLiteral("mnucalk"));
    mnulist = makeAction(this, QStringLiteral("Лист"), QStringLiteral("mnulist"));
    mnuhelp = makeAction(this, QStringLiteral("Помощь"), QStringLiteral("mnuhelp"), false);
    mnulog = makeAction(this, kRecordOff, QStringLiteral("mnulog"));
    mnuzaglog = makeAction(this, QStringLiteral("Загрузка из log.mdb"), QStringLiteral("mnuzaglog"));
    cmbawto = makeAction(this, kAutoClock, QStringLiteral("cmbawto"));
    mnuvur = makeAction(this, QStringLiteral("QSO за период"), QStringLiteral("mnuvur"));
    mnuDob = makeAction(this, QStringLiteral("Добавить QSO"), QStringLiteral("mnuDob"), false);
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
    connect(mnudxcc, &QAction::triggered, this, &frmlog::mnudxcc_Click);
    connect(mnubuk, &QAction::triggered, this, &frmlog::mnubuk_Click);
    connect(mnuexit, &QAction::triggered, this, &frmlog::mnuexit_Click);
    connect(mnuwwod, &QAction::triggered, this, &frmlog::mnuwwod_Click);
    connect(mnulist, &QAction::triggered, this, &frmlog::mnulist_Click);
    connect(mnulog, &QAction::triggered, this, &frmlog::mnulog_Click);
    connect(mnuzaglog, &QAction::triggered, this, &frmlog::mnuzaglog_Click);
    connect(cmbawto, &QAction::triggered, this, &frmlog::cmbawto_Click);
    connect(mnuvur, &QAction::triggered, this, &frmlog::mnuvur_Click);
    connect(mnuadex, &QAction::triggered, this, &frmlog::mnuadex_Click);
}

void frmlog::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setSpacing(6);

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
    txtlog->hide();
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

    layout->addWidget(buildEntryLine());
    layout->addWidget(buildBands());
    layout->addWidget(buildInfoLine());

    buildModeFrame();
    buildCwFrame();
    buildListsFrame();
    buildCallbookFrame();
    buildCalculatorFrame();
    buildPeriodFrame();
    auto* frames = new QHBoxLayout;
    for (QGroupBox* frame : {FMod, FRCW, framgor, frmbuk, frkalc, static_cast<QGroupBox*>(periodFrame)}) {
        frames->addWidget(frame, 0, Qt::AlignTop);
        frame->hide();
    }
    frames->addStretch(1);
    layout->addLayout(frames);

    auto* bottom = new QHBoxLayout;
    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setFixedWidth(130);
    DBList1->hide();
    DBGrid2 = new GridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setUpperCase(true);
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

    txtcall = makeBox(line, QStringLiteral("txtcall"), 150);
    txtrstr = makeBox(line, QStringLiteral("txtrstr"), 50);
    txtrsts = makeBox(line, QStringLiteral("txtrsts"), 50);
    txtqth = makeBox(line, QStringLiteral("txtqth"), 170);
    txtname = makeBox(line, QStringLiteral("txtname"), 130);
    txtqslvia = makeBox(line, QStringLiteral("txtqslvia"), 120);
    txtdate = makeBox(line, QStringLiteral("txtdate"), 90);
    txttime = makeBox(line, QStringLiteral("txttime"), 80);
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

void frmlog::buildModeFrame() {
    FMod = makeFrame(this, QString(), QStringLiteral("FMod"));
    auto* layout = new QHBoxLayout(FMod);
    for (int i = 0; i < stationlog::kModeCount; ++i) {
        QPushButton* button =
            makeButton(FMod, stationlog::modeCaption(i), QStringLiteral("CmbMod1_%1").arg(i));
        button->setFixedWidth(60);
        CmbMod1.push_back(button);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, i] { CmbMod1_Click(i); });
    }
}

void frmlog::buildCwFrame() {
    FRCW = makeFrame(this, QString(), QStringLiteral("FRCW"));
    auto* grid = new QGridLayout(FRCW);
    txtf1 = makeBox(FRCW, QStringLiteral("txtf1"), 150);
    txtf2 = makeBox(FRCW, QStringLiteral("txtf2"), 150);
    txtf3 = makeBox(FRCW, QStringLiteral("txtf3"), 150);
    TXTF7 = makeBox(FRCW, QStringLiteral("TXTF7"), 150);
    TXTF8 = makeBox(FRCW, QStringLiteral("TXTF8"), 150);
    TXTF9 = makeBox(FRCW, QStringLiteral("TXTF9"), 150);
    TXTF11 = makeBox(FRCW, QStringLiteral("TXTF11"), 150);
    txtf1->setText(QStringLiteral("cq cq de"));
    txtf3->setText(QStringLiteral("PSE K"));
    TXTF7->setText(QStringLiteral("my qth moscow"));
    TXTF8->setText(QStringLiteral("my name is Velmo"));
    TXTF9->setText(QStringLiteral("vy73 best dx gb"));
    TXTF11->setText(QStringLiteral("корресп."));
    const std::pair<QString, QLineEdit*> macros[] = {
        {QStringLiteral("F1"), txtf1}, {QStringLiteral("F2"), txtf2}, {QStringLiteral("F3"), txtf3},
        {QStringLiteral("F7"), TXTF7}, {QStringLiteral("F8"), TXTF8}, {QStringLiteral("F9"), TXTF9},
        {QStringLiteral("F11"), TXTF11},
    };
    int row = 0;
    for (const auto& [caption, box] : macros) {
        grid->addWidget(makeLabel(FRCW, caption), row, 0);
        grid->addWidget(box, row, 1, 1, 2);
        ++row;
    }
    TXklaw = makeBox(FRCW, QStringLiteral("TXklaw"), 150);
    TXklaw->hide();
    grid->addWidget(makeLabel(FRCW, QStringLiteral("F12")), row, 0);
    grid->addWidget(makeLabel(FRCW, QStringLiteral("TX с клавиатуры")), row, 1);
    grid->addWidget(TXklaw, ++row, 1, 1, 2);
    HScroll2 = new QScrollBar(Qt::Horizontal, FRCW);
    HScroll2->setObjectName(QStringLiteral("HScroll2"));
    HScroll2->setRange(1, 100);
    HScroll2->setValue(50);
    grid->addWidget(makeLabel(FRCW, QStringLiteral("Скорость")), ++row, 0);
    grid->addWidget(HScroll2, row, 1, 1, 2);
    auto* ports = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("Com1"), FRCW);
    Option2 = new QRadioButton(QStringLiteral("Com2"), FRCW);
    Option3 = new QRadioButton(QStringLiteral("Com3"), FRCW);
    Option4 = new QRadioButton(QStringLiteral("Com4"), FRCW);
    int n = 1;
    for (QRadioButton* option : {Option1, Option2, Option3, Option4}) {
        option->setObjectName(QStringLiteral("Option%1").arg(n++));
        ports->addWidget(option);
    }
    Option1->setChecked(true);
    grid->addLayout(ports, ++row, 0, 1, 3);
}

void frmlog::buildListsFrame() {
    framgor = makeFrame(this, QString(), QStringLiteral("framgor"));
    auto* grid = new QGridLayout(framgor);
    DBList2 = new QListView(framgor);
    DBList2->setObjectName(QStringLiteral("DBList2"));
    DBList3 = new QListView(framgor);
    DBList3->setObjectName(QStringLiteral("DBList3"));
    for (QListView* list : {DBList2, DBList3})
        list->setFixedSize(150, 170);
    // A click, or Enter in the list, is the list's selection.
    for (auto signal : {&QListView::clicked, &QListView::activated}) {
        connect(DBList2, signal, this, &frmlog::DBList2_Click);
        connect(DBList3, signal, this, &frmlog::DBList3_Click);
    }
    grid->addWidget(makeLabel(framgor, QStringLiteral("Город")), 0, 0);
    grid->addWidget(makeLabel(framgor, QStringLiteral("Имя")), 0, 1);
    grid->addWidget(DBList2, 1, 0);
    grid->addWidget(DBList3, 1, 1);
}

void frmlog::buildCallbookFrame() {
    frmbuk = makeFrame(this, QString(), QStringLiteral("frmbuk"));
    auto* grid = new QGridLayout(frmbuk);
    txtbukcal = makeBox(frmbuk, QStringLiteral("txtbukcal"), 90);
    Text1 = makeBox(frmbuk, QStringLiteral("Text1"), 110);
    txtbukname = makeBox(frmbuk, QStringLiteral("txtbukname"), 90);
    Text2 = makeBox(frmbuk, QStringLiteral("Text2"), 110);
    Text3 = makeBox(frmbuk, QStringLiteral("Text3"), 90);
    Text4 = makeBox(frmbuk, QStringLiteral("Text4"), 110);
    txtbukqth = makeBox(frmbuk, QStringLiteral("txtbukqth"), 110);
    Text5 = makeBox(frmbuk, QStringLiteral("Text5"));
    Text6 = makeBox(frmbuk, QStringLiteral("Text6"), 110);
    txtbukvia = makeBox(frmbuk, QStringLiteral("txtbukvia"), 90);
    grid->addWidget(txtbukcal, 0, 1);
    grid->addWidget(Text1, 0, 2, 1, 2);
    grid->addWidget(txtbukname, 0, 4);
    grid->addWidget(Text2, 0, 5);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("Инд.")), 1, 0);
    grid->addWidget(Text3, 1, 1);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("Обл.")), 1, 2);
    grid->addWidget(Text4, 1, 3);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("Гор.")), 1, 4);
    grid->addWidget(txtbukqth, 1, 5);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("Адресс")), 2, 0);
    grid->addWidget(Text5, 2, 1, 1, 5);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("Тел.")), 3, 0);
    grid->addWidget(Text6, 3, 1, 1, 2);
    grid->addWidget(makeLabel(frmbuk, QStringLiteral("QSL via:")), 3, 3);
    grid->addWidget(txtbukvia, 3, 4);
}

void frmlog::buildCalculatorFrame() {
    frkalc = makeFrame(this, QStringLiteral("Калькулятор"), QStringLiteral("frkalc"));
    auto* layout = new QHBoxLayout(frkalc);

    auto* position = new QGridLayout;
    TXTSIRG = makeBox(frkalc, QStringLiteral("TXTSIRG"), 40);
    TXTSHIRM = makeBox(frkalc, QStringLiteral("TXTSHIRM"), 40);
    TSHIR = makeBox(frkalc, QStringLiteral("TSHIR"), 25);
    TXTDG = makeBox(frkalc, QStringLiteral("TXTDG"), 40);
    TXTDN = makeBox(frkalc, QStringLiteral("TXTDN"), 40);
    TDOLG = makeBox(frkalc, QStringLiteral("TDOLG"), 25);
    TXTLOK = makeBox(frkalc, QStringLiteral("TXTLOK"), 80);
    TSHIR->setText(QStringLiteral("N"));
    TDOLG->setText(QStringLiteral("E"));
    cmbkoor = makeButton(frkalc, QStringLiteral("Коорд."), QStringLiteral("cmbkoor"));
    cmblok = makeButton(frkalc, QStringLiteral("Локатор"), QStringLiteral("cmblok"));
    position->addWidget(makeLabel(frkalc, QStringLiteral("Широта")), 0, 0);
    position->addWidget(TXTSIRG, 0, 1);
    position->addWidget(TXTSHIRM, 0, 2);
    position->addWidget(TSHIR, 0, 3);
    position->addWidget(makeLabel(frkalc, QStringLiteral("Долгота")), 1, 0);
    position->addWidget(TXTDG, 1, 1);
    position->addWidget(TXTDN, 1, 2);
    position->addWidget(TDOLG, 1, 3);
    position->addWidget(makeLabel(frkalc, QStringLiteral("QTH-Лок.")), 2, 0);
    position->addWidget(TXTLOK, 2, 1, 1, 3);
    position->addWidget(cmbkoor, 3, 0, 1, 2);
    position->addWidget(cmblok, 3, 2, 1, 2);
    // The own position, bound to the own-station row.
    txtGradN = makeBox(frkalc, QStringLiteral("txtGradN"), 40);
    txtMinN = makeBox(frkalc, QStringLiteral("txtMinN"), 40);
    txtShir = makeBox(frkalc, QStringLiteral("txtShir"), 25);
    txtGradE = makeBox(frkalc, QStringLiteral("txtGradE"), 40);
    txtMinE = makeBox(frkalc, QStringLiteral("txtMinE"), 40);
    txtDolg = makeBox(frkalc, QStringLiteral("txtDolg"), 25);
    position->addWidget(txtGradN, 4, 1);
    position->addWidget(txtMinN, 4, 2);
    position->addWidget(txtShir, 4, 3);
    position->addWidget(txtGradE, 5, 1);
    position->addWidget(txtMinE, 5, 2);
    position->addWidget(txtDolg, 5, 3);
    layout->addLayout(position);

    auto* pad = new QGridLayout;
    pad->setSpacing(2);
    txtrzK = makeBox(frkalc, QStringLiteral("txtrzK"));
    txtrzK->setAlignment(Qt::AlignRight);
    txtMr = makeBox(frkalc, QStringLiteral("txtMr"), 70);
    mmr = makeLabel(frkalc, QStringLiteral("MR"), QStringLiteral("mmr"));
    pad->addWidget(txtrzK, 0, 0, 1, 4);
    pad->addWidget(mmr, 0, 4);
    pad->addWidget(txtMr, 0, 5);
    auto key = [this](QHash<int, QPushButton*>& array, const char* name, int index,
                      const QString& caption) {
        QPushButton* b = makeButton(frkalc, caption, QStringLiteral("%1_%2").arg(
                                                         QLatin1String(name)).arg(index));
        b->setFixedWidth(44);
        array.insert(index, b);
        return b;
    };
    for (int digit = 0; digit <= 9; ++digit)
        key(cmbnr, "cmbnr", digit, QString::number(digit));
    key(cmbnr, "cmbnr", 10, QStringLiteral(","));
    const QString operators[] = {QStringLiteral("/"), QStringLiteral("*"), QStringLiteral("-"),
                                 QStringLiteral("+")};
    for (int i = 0; i < 4; ++i)
        key(cmbdej, "cmbdej", i, operators[i]);
    key(cmbdej, "cmbdej", 17, QStringLiteral("C"));
    key(cmbdej1, "cmbdej1", 0, QStringLiteral("кор"));
    key(cmbdej1, "cmbdej1", 7, QStringLiteral("M+"));
    key(cmbdej1, "cmbdej1", 8, QStringLiteral("M-"));
    key(cmbdej1, "cmbdej1", 9, QStringLiteral("+/-"));
    key(cmbdej1, "cmbdej1", 11, QStringLiteral("00>0"));
    cmbsum = makeButton(frkalc, QStringLiteral("="), QStringLiteral("cmbsum"));
    cmbmc = makeButton(frkalc, QStringLiteral("MC"), QStringLiteral("cmbmc"));
    for (QPushButton* b : {cmbsum, cmbmc})
        b->setFixedWidth(44);
    // Keypad rows as on a pocket calculator.
    const std::pair<QPushButton*, std::pair<int, int>> places[] = {
        {cmbnr[7], {1, 0}},   {cmbnr[8], {1, 1}},  {cmbnr[9], {1, 2}},   {cmbdej[0], {1, 3}},
        {cmbdej1[0], {1, 4}}, {cmbmc, {1, 5}},     {cmbnr[4], {2, 0}},   {cmbnr[5], {2, 1}},
        {cmbnr[6], {2, 2}},   {cmbdej[1], {2, 3}}, {cmbdej1[7], {2, 4}}, {cmbdej1[8], {2, 5}},
        {cmbnr[1], {3, 0}},   {cmbnr[2], {3, 1}},  {cmbnr[3], {3, 2}},   {cmbdej[2], {3, 3}},
        {cmbdej1[9], {3, 4}}, {cmbdej1[11], {3, 5}}, {cmbnr[0], {4, 0}}, {cmbnr[10], {4, 1}},
        {cmbdej[17], {4, 2}}, {cmbdej[3], {4, 3}}, {cmbsum, {4, 4}},
    };
    for (const auto& [button, at] : places)
        pad->addWidget(button, at.first, at.second);
    layout->addLayout(pad);
}

void frmlog::buildPeriodFrame() {
    periodFrame = new Frexpo(context(), [this] { return txtNcall->text(); }, this);
    connect(periodFrame, &Frexpo::closed, txtcall, qOverload<>(&QWidget::setFocus));
    connect(periodFrame, &Frexpo::showInGrid, this,
            [this](const QString& tail, const QVariantList& values) {
                if (m_log.isOpen())
                    m_grid->setQuery(tail, values);
            });
}

void frmlog::buildHiddenControls() {
    cmbaddbuk = makeButton(this, QStringLiteral("Add calbuk"), QStringLiteral("cmbaddbuk"));
    cmbruskey = makeButton(this, QStringLiteral("Command1"), QStringLiteral("cmbruskey"));
    cmbcalbuk = makeButton(this, QStringLiteral("cmbcalbuk"), QStringLiteral("cmbcalbuk"));
    cmbxls = makeButton(this, QStringLiteral("Xls"), QStringLiteral("cmbxls"));
    for (QPushButton* b : {cmbaddbuk, cmbruskey, cmbcalbuk, cmbxls})
        b->hide();
    connect(cmbruskey, &QPushButton::clicked, this, &frmlog::cmbruskey_Click);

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

void frmlog::wireKeys() {
    // Key preview: the window sees every key of its controls before the control does. The
    // same filter takes the clicks on `Label10` and the band buttons.
    qApp->installEventFilter(this);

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
    for (int i = 0; i < stationlog::kModeCount; ++i)
        KeyEvents::of(CmbMod1[i])->onKeyPress([this, i](int& k) { CmbMod1_KeyPress(i, k); });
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

    m_call = db::open(dir, kKeyMapFile);
    m_keyMap = KeyboardMap(m_call);

    QSqlDatabase names = db::open(dir, kNamesFile, &error);
    m_lists = new NameTownLists(names, DBList2, DBList3, this);
    connect(m_lists, &NameTownLists::databaseError, this, &frmlog::showError);
    if (!names.isOpen())
        showError(error);
    m_lists->showAllTowns();
    m_lists->showAllNames();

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
    const std::pair<QString, QLineEdit*> bound[] = {
        {QStringLiteral("ccall"), txtNcall}, {QStringLiteral("GradN"), txtGradN},
        {QStringLiteral("MinN"), txtMinN},   {QStringLiteral("GradE"), txtGradE},
        {QStringLiteral("MinE"), txtMinE},   {QStringLiteral("Shir"), txtShir},
        {QStringLiteral("Dolg"), txtDolg},
    };
    int column = 1;
    for (const auto& [field, box] : bound) {
        const QString value = q.value(column++).toString();
        box->setText(value);
        m_ownStored.insert(field, value);
    }
    txtf2->setText(txtNcall->text());
}

// ---------------------------------------------------------------------------------------------
// Window events

bool frmlog::previewKey(QWidget* receiver, QKeyEvent* event) {
    // A key reaches the focus widget first and may then travel up to its parents; the window
    // looks at it once, where it arrives.
    QWidget* focus = QApplication::focusWidget();
    if (receiver->window() != this || receiver != (focus ? focus : this))
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (event->text().isEmpty())
            return false;
        int ascii = KeyEvents::asciiOf(event->text().at(0));
        Form_KeyPress(ascii);
        return ascii == 0;
    }
    if (!event->isAutoRepeat()) {
        int code = KeyEvents::virtualKeyCode(*event);
        Form_KeyUp(code, KeyEvents::shiftState(*event));
    }
    return false;
}

bool frmlog::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWidgetType()) {
        if (previewKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
    }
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
    DBGrid2->submitPending();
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
    if (m_cw)
        m_cw->Form_KeyUp(KeyCode);  // the CW macros
    if (KeyCode == vk::F12 && !FRCW->isHidden()) {
        if (TXklaw->isHidden()) {
            TXklaw->show();
            TXklaw->setFocus();
        } else {
            TXklaw->clear();
            TXklaw->hide();
            txtcall->setFocus();
        }
    }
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
    CmbMod1[0]->setFocus();
}

void frmlog::CmbMod1_Click(int Index) {
    txtrstr->setText(stationlog::modeReport(Index));
    txtrsts->setText(stationlog::modeReport(Index));
    CMBMOD->setText(stationlog::modeCaption(Index));
    m_defaultReport = txtrsts->text();
    FMod->hide();
    txtcall->setFocus();
}

void frmlog::CmbMod1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != vk::Enter)
        return;
    KeyAscii = 0;
    txtrstr->setText(stationlog::modeReport(Index));
    txtrsts->setText(stationlog::modeReport(Index));
    CMBMOD->setText(stationlog::modeCaption(Index));
    FMod->hide();
    txtcall->setFocus();
    FRCW->setVisible(stationlog::modeCaption(Index) == QStringLiteral("CW"));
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
    m_lookups->keyUp(KeyCode);
}

// ---------------------------------------------------------------------------------------------
// Callsign lookups, locator, distance and bearing

void frmlog::WWOD() { m_lookups->WWOD(); }

void frmlog::STRAN() { m_lookups->STRAN(); }

void frmlog::QSOQSL() { m_lookups->QSOQSL(); }

void frmlog::RUSS() { m_lookups->RUSS(); }

void frmlog::bukcal() { m_lookups->bukcal(); }

void frmlog::DBList1_Click() { m_lookups->DBList1_Click(DBList1->currentIndex()); }

void frmlog::cmbaddbuk_Click() { m_lookups->cmbaddbuk_Click(); }

QString frmlog::typedCall() const { return m_lookups->typedCall(); }

QString frmlog::districtKey() const { return m_lookups->currentDistrictKey(); }

void frmlog::Distanc() { m_locator->Distanc(); }

void frmlog::Dist1() { m_locator->Dist1(); }

void frmlog::cmbkoor_Click() { m_locator->cmbkoor_Click(); }

void frmlog::cmblok_Click() { m_locator->cmblok_Click(); }

void frmlog::TDOLG_KeyPress(int& KeyAscii) { m_locator->TDOLG_KeyPress(KeyAscii); }

void frmlog::TSHIR_KeyPress(int& KeyAscii) { m_locator->TSHIR_KeyPress(KeyAscii); }

void frmlog::TXTLOK_KeyPress(int& KeyAscii) { m_locator->TXTLOK_KeyPress(KeyAscii); }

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
    m_lists->filterTowns(txtqth->text());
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
    m_lists->filterNames(txtname->text());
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

QString frmlog::regionPrefix() const { return m_lists->regionPrefix(); }

void frmlog::showRegionTowns(const QString& regionPrefix) { m_lists->showRegionTowns(regionPrefix); }

void frmlog::DBList2_Click() {
    txtqth->setText(m_lists->currentTown());
    txtname->setFocus();
}

void frmlog::DBList3_Click() {
    txtname->setText(m_lists->currentName());
    txtqth->setFocus();
}

void frmlog::txtqth_DblClick() {
    if (!txtqth->text().isEmpty())
        m_lists->addTown(txtqth->text());
}

void frmlog::txtname_DblClick() {
    if (!txtname->text().isEmpty())
        m_lists->addName(txtname->text());
}

void frmlog::cmbruskey_Click() {
    switchLayout(m_layout == KeyboardLayout::Layout::Latin ? KeyboardLayout::Layout::Russian
                                                           : KeyboardLayout::Layout::Latin);
}

void frmlog::mnubuk_Click() { context().forms.show<frmcalbuk>(); }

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
            m_lists->showAllNames();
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
    std::unique_ptr<AttachedFile> parallel;
    if (m_parallel == 1) {
        QString openError;
        // Opening creates the parallel log when it is missing.
        if (!db::open(context().programDir, kParallelFile, &openError).isOpen()) {
            *error = openError;
            return false;
        }
        parallel = std::make_unique<AttachedFile>(m_log, context().filePath(kParallelFile),
                                                  kParallelAlias);
        if (!parallel->ok()) {
            *error = parallel->errorText();
            return false;
        }
    }
    db::Transaction tx(m_log);
    if (!tx.active()) {
        *error = tx.errorText();
        return false;
    }
    const std::vector<std::pair<QString, QLineEdit*>> mainRow = {
        {"ccall", txtcall1}, {"ddate", txtdate1},   {"ttime", txttime1},     {"bband", txtband1},
        {"rsts", txtrsts1},  {"rstr", txtrstr1},    {"ps1", txtmod1},        {"QTH", txtqth1},
        {"NNAME", txtname1}, {"QSLVIA", txtqslvia1}, {"CONTR", txtstran1},   {"PRF", TNEWCALL},
    };
    if (!insertRow(m_log, QStringLiteral("main.TBLLOG1"), mainRow, error))
        return false;
    if (parallel) {
        const std::vector<std::pair<QString, QLineEdit*>> parallelRow = {
            {"ccall", txtcall2}, {"ddate", txtdate2},   {"ttime", txttime2},    {"bband", txtband2},
            {"rsts", txtrsts2},  {"rstr", txtrstr2},    {"ps1", txtmod1},       {"QTH", txtqth2},
            {"NNAME", txtname2}, {"QSLVIA", txtqslvia2}, {"CONTR", txtstran22}, {"PRF", tnewcall1},
        };
        if (!insertRow(m_log, kParallelAlias + QStringLiteral(".TBLLOG1"), parallelRow, error))
            return false;
    }
    if (!tx.commit()) {
        *error = tx.errorText();
        return false;
    }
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
        {QStringLiteral("ccall"), txtNcall}, {QStringLiteral("GradN"), txtGradN},
        {QStringLiteral("MinN"), txtMinN},   {QStringLiteral("GradE"), txtGradE},
        {QStringLiteral("MinE"), txtMinE},   {QStringLiteral("Shir"), txtShir},
        {QStringLiteral("Dolg"), txtDolg},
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

void frmlog::showError(const QString& text) {
    context().dialogs.message(this, text, kErrorTitle, Dialogs::Buttons::Ok);
}
