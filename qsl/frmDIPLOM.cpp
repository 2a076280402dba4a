/*
 * A form with an award catalogue at the top and an award application below it. At the top, the
 * countries of `tbldiplom` (and, for Russia, its region prefixes) filter the award list, and the
 * chosen award's rules text is shown and can be edited. Below, a DXCC prefix or a Russian district
 * key picks worked calls, a call shows its QSOs from `TBLLOG1` and its callbook town, and a
 * double-clicked QSO is appended to the blank table `tbllogTEMP`. The constructor opens five
 * database files, fills the list models and connects the handlers last. The rules and town boxes
 * are compared with the stored copies `m_rulesStored` and `m_townStored`, and they are written
 * through `storeOrAsk` before a list choice may move; when that is refused, the previous choice is
 * selected again.
 */
#include "frmDIPLOM.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringListModel>
#include <QVBoxLayout>

#include "AwardSelection.h"
#include "BlankCopy.h"
#include "CaptionedRows.h"
#include "LogCallList.h"
#include "LogGridModel.h"
#include "QslBlank.h"
#include "QslRules.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/SqlFunctions.h"
#include "db/Text.h"
#include "frmdipin.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

// Compared with country names by `isRussia`, and also used as the text of `Label1` and `cmbdxcc`
// to mark the Russian mode that their click handlers test for.
const QString kRussia = QStringLiteral("Россия");

// Captions pair by position with the columns of `db::stationQsoColumns()`.
const QStringList kLogCaptions = {"Call",  "Date", "UTC",   "Band", "rsts", "RST",   "mult",
                                  "point", "ps",   "ps1",   "PS2",  "QTH",  "NNAME", "QSLVIA",
                                  "QSLP",  "QSLO", "CONTR", "CONT", "op"};
// Positions in that same column order, read by number from `m_logRows`. For example, 16 is the
// "CONTR" caption, the QSO's country, and 5 is "RST", the report received.
enum LogColumn { kCall = 0, kDate = 1, kTime = 2, kBand = 3, kReportReceived = 5, kCountry = 16 };

// Both lists have twelve entries and pair by position: "rsts" and "rstr" are both captioned "RST",
// "PS2" is shown as "Remarks" and "CONTR" as "Country".
const QStringList kBlankColumns = {"ccall", "ddate", "ttime", "bband", "rsts", "rstr",
                                   "mult",  "point", "ps",    "ps1",   "PS2",  "CONTR"};
const QStringList kBlankCaptions = {"Call", "Date",  "UTC", "Band", "RST",     "RST",
                                    "mult", "point", "ps",  "ps1",  "Remarks", "Country"};

// Lists that share one place are stacked in a holder of fixed size: showing one and hiding the
// other moves nothing around them.
QListView* makeList(QWidget* parent, const QString& name) {
    auto* list = new QListView(parent);
    list->setObjectName(name);
    // With no edit triggers a click only makes a row current, which the click handlers then read
    // with `selected`.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QWidget* holder(QWidget* parent, int width, int height) {
    auto* place = new QWidget(parent);
    // Children placed with `setGeometry(0, 0, …)` lie on top of each other at the holder's full
    // size, so only the shown one is seen.
    place->setFixedSize(width, height);
    return place;
}

// Turns a left-button release on the watched widget into a call of `click`. That event is
// swallowed; every other event passes on. It gives `Label1`, a label, a click.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> click)
        : QObject(parent), m_click(std::move(click)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_click;
};

using widgets::makeBox;
using widgets::makeButton;
using widgets::makeLabel;

}  // namespace

// Widgets are built first because the models set below go into their lists, and `selection` only
// exists after `buildApplication`. `connectHandlers` comes after `m_blankRows` is made, since it
// connects `selection` to that model.
frmDIPLOM::frmDIPLOM(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmDIPLOM"));
    setWindowTitle(QStringLiteral("Diplom"));
    auto* outer = new QVBoxLayout(this);
    buildCatalogue(outer);
    buildApplication(outer);
    // Like the station log window: room for a title bar and a border on a 1024x768 screen.
    resize(1010, 700);

    // Form_Load: every data source on its file in the program folder.
    QString error;
    // A file that fails to open is reported but still returned. `strings` gives an empty list for
    // a closed database, so the form opens with empty lists rather than failing.
    const auto open = [&](const QString& file) {
        QSqlDatabase database = db::open(ctx.programDir, file, &error);
        if (!database.isOpen())
            showError(error);
        return database;
    };
    m_awards = open(db::files::kAwards);
    m_regions = open(db::files::kRegions);
    m_prefixes = open(db::files::kPrefixes);
    m_log = open(db::files::kStationLog);
    selection->setLog(m_log);
    m_callbook = open(db::files::kCallbook);

    m_countries = new QStringListModel(this);
    m_regionPrefixes = new QStringListModel(this);
    m_awardNames = new QStringListModel(this);
    DBList1->setModel(m_countries);
    DBList6->setModel(m_regionPrefixes);
    DBList2->setModel(m_awardNames);
    loadCountries();
    m_regionPrefixes->setStringList(strings(
        m_regions, QStringLiteral("SELECT DISTINCT prf FROM tblrus WHERE prf <> '' ORDER BY prf")));
    // The region name starts as the first region's, as the region source opens on its table.
    const QStringList firstRegion =
        strings(m_regions, QStringLiteral("SELECT gorod FROM tblrus ORDER BY id LIMIT 1"));
    TXT16->setText(firstRegion.value(0));
    // Condition "1" lists the whole catalogue in id order. No award is current yet, so the first
    // award's rules are shown by its id directly.
    showAwards(QStringLiteral("1"), {});
    const QStringList firstAward =
        strings(m_awards, QStringLiteral("SELECT id FROM tbldiplom ORDER BY id LIMIT 1"));
    // With an empty catalogue, `value(0)` is empty and converts to 0, so `showRules(0)` empties
    // the rules box and leaves nothing to store into.
    showRules(firstAward.value(0).toLongLong());

    m_entities = new QStringListModel(this);
    m_districts = new QStringListModel(this);
    DBList3->setModel(m_entities);
    DBList4->setModel(m_districts);
    m_entities->setStringList(strings(
        m_prefixes,
        QStringLiteral("SELECT DISTINCT PREF FROM tbldxcc WHERE PREF <> '' ORDER BY PREF")));
    m_districts->setStringList(
        strings(m_regions,
                QStringLiteral("SELECT DISTINCT pref FROM tblrus WHERE pref <> '' ORDER BY pref")));
    m_calls = new LogCallList(m_log, this);
    DBList5->setModel(m_calls);
    // Condition "1" lists every call of the log until a prefix or district narrows it.
    m_calls->setCondition(QStringLiteral("1"));

    m_logRows = new CaptionedRows(m_log, QStringLiteral("TBLLOG1"), db::stationQsoColumns(),
                                  kLogCaptions, this);
    m_logRows->setRowName(QStringLiteral("QSO"), db::qsoNameColumns());
    DBGrid1->setRowModel(m_logRows);
    ctx.forms.qsoWrites().listen(DBGrid1, ctx.filePath(db::files::kStationLog));
    // Until a call is chosen, the log grid shows every QSO in id order.
    m_logRows->setQuery(QStringLiteral("ORDER BY id"));
    m_blankRows =
        new CaptionedRows(m_log, QStringLiteral("tbllogTEMP"), kBlankColumns, kBlankCaptions, this);
    // The blank grid lets the operator add rows by hand; the log grid does not get this.
    m_blankRows->setAddRowEnabled(true);
    DBGrid2->setRowModel(m_blankRows);
    m_blankRows->setQuery(QStringLiteral("ORDER BY ccall, id"));
    for (CaptionedRows* rows : {m_logRows, m_blankRows})
        connect(rows, &db::RowTableModel::databaseError, this, &frmDIPLOM::showError);
    connect(m_calls, &LogCallList::databaseError, this, &frmDIPLOM::showError);

    connectHandlers();
}

// Lays out the top row. `DBList1`/`DBList6` share one fixed place, as do `TXTDIPTEXT`/`txtpol1`,
// so switching between them moves nothing.
void frmDIPLOM::buildCatalogue(QBoxLayout* outer) {
    auto* top = new QHBoxLayout;

    auto* countries = new QVBoxLayout;
    Label1 = makeLabel(this, QStringLiteral("Страна"), QStringLiteral("Label1"));
    QWidget* countryPlace = holder(this, 170, 150);
    DBList1 = makeList(countryPlace, QStringLiteral("DBList1"));
    DBList6 = makeList(countryPlace, QStringLiteral("DBList6"));
    for (QListView* list : {DBList1, DBList6})
        list->setGeometry(0, 0, 170, 150);
    // The region prefix list is shown only after Russia is chosen in `DBList1`, and hidden again
    // by `Label1_Click`.
    DBList6->hide();
    txtstran1 = makeBox(this, QStringLiteral("txtstran1"), 170);
    countries->addWidget(Label1);
    countries->addWidget(countryPlace);
    countries->addWidget(txtstran1);
    top->addLayout(countries);

    auto* awards = new QVBoxLayout;
    Label2 = makeLabel(this, QStringLiteral("Дипломы"), QStringLiteral("Label2"));
    DBList2 = makeList(this, QStringLiteral("DBList2"));
    DBList2->setFixedSize(230, 150);
    TXTDIPL1 = makeBox(this, QStringLiteral("TXTDIPL1"), 230);
    awards->addWidget(Label2);
    awards->addWidget(DBList2);
    awards->addWidget(TXTDIPL1);
    top->addLayout(awards);

    auto* rules = new QVBoxLayout;
    rules->addWidget(makeLabel(this, QStringLiteral("Положение")));
    QWidget* rulesPlace = holder(this, 400, 176);
    TXTDIPTEXT = new QPlainTextEdit(rulesPlace);
    TXTDIPTEXT->setObjectName(QStringLiteral("TXTDIPTEXT"));
    txtpol1 = new QPlainTextEdit(rulesPlace);
    txtpol1->setObjectName(QStringLiteral("txtpol1"));
    for (QPlainTextEdit* box : {TXTDIPTEXT, txtpol1}) {
        box->setGeometry(0, 0, 400, 176);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    rules->addWidget(rulesPlace);
    rules->addStretch(1);
    top->addLayout(rules);
    // The new-award entry stays hidden until "Новый" asks for it; it keeps its place.
    for (QWidget* box : std::initializer_list<QWidget*>{txtstran1, TXTDIPL1, txtpol1}) {
        QSizePolicy keep = box->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        box->setSizePolicy(keep);
        box->hide();
    }

    auto* buttons = new QVBoxLayout;
    cmbadd = makeButton(this, QStringLiteral("Новый"), QStringLiteral("cmbadd"));
    cmbadd->setToolTip(QStringLiteral("Добавить новый диплом"));
    cmbdel = makeButton(this, QStringLiteral("Удалить"), QStringLiteral("cmbdel"));
    Command1 = makeButton(this, QStringLiteral("Выход"), QStringLiteral("Command1"));
    for (QPushButton* b : {cmbadd, cmbdel, Command1}) {
        keyfilter::enterClicks(b);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    top->addLayout(buttons);
    top->addStretch(1);

    // Hidden holder of the current region name; the name is seen only as the text of `Label2`.
    TXT16 = makeBox(this, QStringLiteral("TXT16"));
    TXT16->hide();
    outer->addLayout(top);
}

// Lays out the bottom row: the call pickers on the left, the log and blank grids in the middle,
// the blank buttons and the selection panel on the right.
void frmDIPLOM::buildApplication(QBoxLayout* outer) {
    auto* bottom = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    cmbdxcc = makeButton(this, QStringLiteral("DXCC"), QStringLiteral("cmbdxcc"));
    cmbdxcc->setToolTip(QStringLiteral("Нажми меня"));
    cmbdxcc->setFixedWidth(120);
    QWidget* keyPlace = holder(this, 120, 150);
    DBList3 = makeList(keyPlace, QStringLiteral("DBList3"));
    DBList4 = makeList(keyPlace, QStringLiteral("DBList4"));
    for (QListView* list : {DBList3, DBList4})
        list->setGeometry(0, 0, 120, 150);
    // The district list appears only when `cmbdxcc` switches to Russia; until then the DXCC prefix
    // list is the one shown.
    DBList4->hide();
    TGOR = makeBox(this, QStringLiteral("TGOR"), 120);
    DBList5 = makeList(this, QStringLiteral("DBList5"));
    DBList5->setFixedWidth(120);
    left->addWidget(cmbdxcc);
    left->addWidget(keyPlace);
    left->addWidget(TGOR);
    left->addWidget(DBList5, 1);
    bottom->addLayout(left);

    auto* middle = new QVBoxLayout;
    DBGrid1 = new GridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("dubleClik - выбранная запись переносится в бланк"));
    // A double click copies the QSO; cells are edited by typing over them or with F2.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    // QSOs of the log cannot be deleted here. The blank grid below asks before it deletes.
    DBGrid1->setRowDeletion(GridView::RowDeletion::Never);
    // One set of typing rules, read from the program folder, governs cells in both grids.
    const LogGridModel::CellTyping typing = LogGridModel::cellTyping(context().programDir);
    LogGridModel::putCellRules(*DBGrid1, typing);
    connect(DBGrid1, &GridView::cellRefused, this, &frmDIPLOM::showError);
    middle->addWidget(DBGrid1, 3);
    auto* town = new QHBoxLayout;
    town->addWidget(makeLabel(this, QStringLiteral("QTH")));
    txtqth = makeBox(this, QStringLiteral("txtqth"), 220);
    town->addWidget(txtqth);
    town->addSpacing(20);
    town->addWidget(makeLabel(this, QStringLiteral("Бланк")));
    town->addStretch(1);
    middle->addLayout(town);
    DBGrid2 = new GridView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setRowDeletion(GridView::RowDeletion::AskFirst,
                            GridView::askRows(context().dialogs, this));
    qslblank::putCellRules(*DBGrid2, typing);
    connect(DBGrid2, &GridView::cellRefused, this, &frmDIPLOM::showError);
    middle->addWidget(DBGrid2, 2);
    bottom->addLayout(middle, 1);

    auto* right = new QVBoxLayout;
    auto* blankFrame = widgets::makeFrame(this, QString(), QStringLiteral("frBlank"));
    auto* blankButtons = new QVBoxLayout(blankFrame);
    chkstrany = new QCheckBox(QStringLiteral("Страны"), blankFrame);
    chkstrany->setObjectName(QStringLiteral("chkstrany"));
    // While checked, `DBGrid1_DblClick` writes the QSO's country into the blank row's route
    // instead of the route `blankcopy` gives.
    chkstrany->setChecked(true);
    cmbblanc = makeButton(blankFrame, QStringLiteral("Бланк"), QStringLiteral("cmbblanc"));
    cmbblanc->setToolTip(QStringLiteral("Просмотр бланка"));
    Command3 = makeButton(blankFrame, QStringLiteral("Очистить"), QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Очистить бланк"));
    blankButtons->addWidget(chkstrany);
    blankButtons->addWidget(cmbblanc);
    blankButtons->addWidget(Command3);
    cmbUsl = makeButton(this, QStringLiteral("Выбор"), QStringLiteral("cmbUsl"));
    right->addWidget(blankFrame);
    right->addWidget(cmbUsl);

    // The selection panel maps prefixes to countries through this form's `entityCountry`. Its
    // child widgets are aliased into this form's members under their own names.
    selection =
        new AwardSelection([this](const QString& prefix) { return entityCountry(prefix); }, this);
    frWyb = selection;
    opWyb = selection->opWyb;
    chekQsl = selection->chekQsl;
    lblqsl = selection->lblqsl;
    List1 = selection->List1;
    txtWybor = selection->txtWybor;
    cmbWybor = selection->cmbWybor;
    cmbListclear = selection->cmbListclear;
    // Kept hidden until `cmbUsl` toggles it.
    frWyb->hide();
    right->addWidget(frWyb);
    right->addStretch(1);
    for (QPushButton* b : {cmbblanc, Command3, cmbUsl})
        keyfilter::enterClicks(b);
    bottom->addLayout(right);
    outer->addLayout(bottom, 1);
}

void frmDIPLOM::connectHandlers() {
    connect(DBList1, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList1_Click);
    connect(DBList1, &QAbstractItemView::doubleClicked, this, &frmDIPLOM::DBList1_DblClick);
    connect(DBList6, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList6_Click);
    connect(DBList2, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList2_Click);
    Label1->installEventFilter(new ClickFilter(this, [this] { Label1_Click(); }));
    connect(cmbadd, &QPushButton::clicked, this, &frmDIPLOM::cmbadd_Click);
    connect(cmbdel, &QPushButton::clicked, this, &frmDIPLOM::cmbdel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDIPLOM::Command1_Click);
    // Enter steps from the country box to the award name box, then into the rules box of the new
    // award.
    KeyEvents::of(txtstran1)->onKeyPress([this](int& k) { txtstran1_KeyPress(k); });
    KeyEvents::of(TXTDIPL1)->onKeyPress([this](int& k) { TXTDIPL1_KeyPress(k); });

    connect(cmbdxcc, &QPushButton::clicked, this, &frmDIPLOM::cmbdxcc_Click);
    connect(DBList3, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList3_Click);
    connect(DBList4, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList4_Click);
    connect(DBList5, &QAbstractItemView::clicked, this, &frmDIPLOM::DBList5_Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &frmDIPLOM::DBGrid1_DblClick);
    connect(cmbUsl, &QPushButton::clicked, this, &frmDIPLOM::cmbUsl_Click);
    // When the selection changes the blank table, the blank grid rereads it.
    connect(selection, &AwardSelection::blankChanged, m_blankRows, &CaptionedRows::refresh);
    connect(selection, &AwardSelection::databaseError, this, &frmDIPLOM::showError);
    connect(Command3, &QPushButton::clicked, this, &frmDIPLOM::Command3_Click);
    connect(cmbblanc, &QPushButton::clicked, this, &frmDIPLOM::cmbblanc_Click);
}

void frmDIPLOM::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

// Returns the first column of each result row as text. Each entry of `values` is bound by position
// to a `?` of `sql`. A closed database gives an empty list, and a failed prepare or exec gives an
// empty list after the error is shown.
QStringList frmDIPLOM::strings(QSqlDatabase database, const QString& sql,
                               const QVariantList& values) {
    QStringList result;
    if (!database.isOpen())
        return result;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        showError(db::errorText(q));
        return result;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        showError(db::errorText(q));
        return result;
    }
    while (q.next())
        result << q.value(0).toString();
    return result;
}

// The text of the current row; empty when no row is current, since an invalid index holds no data.
QString frmDIPLOM::selected(const QListView* list) {
    return list->currentIndex().data().toString();
}

// Makes the first row whose text equals `text` current. With no match, the current row stays as it
// was.
void frmDIPLOM::select(QListView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex index = model->index(r, 0);
        if (index.data().toString() == text) {
            list->setCurrentIndex(index);
            return;
        }
    }
}

// Pairs storing the rules box with restoring it to `m_rulesStored`, the text last read or written.
PendingEdits frmDIPLOM::rulesEdit() {
    return PendingEdits().add([this](QString* error) { return storeRules(error); },
                              [this] { TXTDIPTEXT->setPlainText(m_rulesStored); });
}

PendingEdits frmDIPLOM::townEdit() {
    return PendingEdits().add([this](QString* error) { return storeTown(error); },
                              [this] { txtqth->setText(m_townStored); });
}

// Both boxes are stored, but only the rules box has a restore step; the town is stored without
// one.
PendingEdits frmDIPLOM::pendingEdits() {
    PendingEdits edits = rulesEdit();
    edits.add([this](QString* error) { return storeTown(error); });
    return edits;
}

void frmDIPLOM::Command1_Click() {
    close();
}

// ---------------------------------------------------------------------------------------------
// Award catalogue

bool frmDIPLOM::isRussia(const QString& country) const {
    return db::compareRussian(country, kRussia) == 0;
}

void frmDIPLOM::loadCountries() {
    // The chosen country is remembered by text and found again after the list is rebuilt, so a new
    // or deleted award does not lose the choice while the country still has awards.
    const QString chosen = selected(DBList1);
    // Country names are Cyrillic as often as not: told apart and sorted in Russian order.
    m_countries->setStringList(strings(m_awards, QStringLiteral("SELECT strana FROM tbldiplom "
                                                                "GROUP BY strana COLLATE ru "
                                                                "ORDER BY strana COLLATE ru")));
    select(DBList1, chosen);
}

// Condition and values are kept so that `refreshAwards` can rerun the same filter after an insert
// or delete.
void frmDIPLOM::showAwards(const QString& condition, const QVariantList& values) {
    m_awardCondition = condition;
    m_awardValues = values;
    refreshAwards();
}

void frmDIPLOM::refreshAwards() {
    const qint64 chosen = chosenAward();
    QStringList names;
    m_awardIds.clear();
    if (m_awards.isOpen()) {
        QSqlQuery q(m_awards);
        q.setForwardOnly(true);
        // The condition is spliced into the statement and its values are bound. Condition "1"
        // lists in id order; any other filter sorts by award name in Russian order, then by id.
        q.prepare(QStringLiteral("SELECT id, diplom FROM tbldiplom WHERE %1 ORDER BY %2")
                      .arg(m_awardCondition, m_awardCondition == QLatin1String("1")
                                                 ? QStringLiteral("id")
                                                 : QStringLiteral("diplom COLLATE ru, id")));
        for (int i = 0; i < m_awardValues.size(); ++i)
            q.bindValue(i, m_awardValues[i]);
        // On a failed exec the loop finds no rows, so the award list is emptied.
        if (!q.exec())
            showError(db::errorText(q));
        while (q.next()) {
            m_awardIds << q.value(0).toLongLong();
            names << q.value(1).toString();
        }
    }
    m_awardNames->setStringList(names);
    // The award that was current stays current when it is still listed. When it is not, `indexOf`
    // gives -1 and no row is made current.
    const int row = static_cast<int>(m_awardIds.indexOf(chosen));
    if (row >= 0)
        DBList2->setCurrentIndex(m_awardNames->index(row));
}

// `m_awardIds` runs parallel to the names in the list, so row r's id is `m_awardIds[r]`; 0 means
// no award is current.
qint64 frmDIPLOM::chosenAward() const {
    const QModelIndex current = DBList2->currentIndex();
    return current.isValid() ? m_awardIds.value(current.row()) : 0;
}

// Unchanged text counts as stored, with no write. Changed text with no award behind the box
// (`m_rulesId` 0) fails with a message, so typed rules are never lost silently.
bool frmDIPLOM::storeRules(QString* error) {
    const QString text = TXTDIPTEXT->toPlainText();
    if (text == m_rulesStored)
        return true;
    if (m_rulesId == 0) {
        *error = QStringLiteral("Диплом не выбран: условия некуда сохранить.");
        return false;
    }
    QSqlQuery q(m_awards);
    q.prepare(QStringLiteral("UPDATE tbldiplom SET diptext = ? WHERE id = ?"));
    q.bindValue(0, db::text(text));
    q.bindValue(1, m_rulesId);
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    m_rulesStored = text;
    return true;
}

// An id of 0, or one no longer in the table, gives an empty list. `m_rulesId` then becomes 0, the
// box is emptied and `storeRules` refuses to write.
void frmDIPLOM::showRules(qint64 award) {
    const QStringList text =
        award == 0 ? QStringList()
                   : strings(m_awards, QStringLiteral("SELECT diptext FROM tbldiplom WHERE id = ?"),
                             {award});
    m_rulesId = text.isEmpty() ? 0 : award;
    m_rulesStored = text.value(0);
    TXTDIPTEXT->setPlainText(m_rulesStored);
}

void frmDIPLOM::DBList1_Click() {
    // When the pending rules cannot be stored or the operator keeps them, the list goes back to
    // the country whose awards are still shown.
    if (!storeOrAsk(rulesEdit(), PendingEdits::Then::Move)) {
        select(DBList1, m_country);
        return;
    }
    const QString country = selected(DBList1);
    m_country = country;
    // For Russia, the region list appears, the labels switch to "Россия" and the region name, and
    // the awards are filtered by the current region prefix as well.
    if (isRussia(country)) {
        DBList6->show();
        Label1->setText(kRussia);
        Label2->setText(TXT16->text());
        showAwards(QStringLiteral("strana = ? COLLATE ru AND pref = ?"),
                   {country, db::text(selected(DBList6))});
    } else {
        showAwards(QStringLiteral("strana = ? COLLATE ru"), {db::text(country)});
    }
    // `refreshAwards` kept the current award only if the new filter lists it, so the rules box
    // follows the award list.
    showRules(chosenAward());
    // A new award added next defaults to the chosen country.
    txtstran1->setText(country);
}

void frmDIPLOM::DBList1_DblClick() {
    // Copies the country only while the new-award entry is open.
    if (!txtstran1->isHidden())
        txtstran1->setText(selected(DBList1));
}

void frmDIPLOM::DBList6_Click() {
    if (!storeOrAsk(rulesEdit(), PendingEdits::Then::Move)) {
        select(DBList6, m_region);
        return;
    }
    // The region prefix is remembered so that a refused store can select it again.
    const QString region = db::text(selected(DBList6));
    m_region = region;
    showAwards(QStringLiteral("strana = ? COLLATE ru AND pref = ?"),
               {db::text(selected(DBList1)), region});
    showRules(chosenAward());
    const QStringList name = strings(
        m_regions, QStringLiteral("SELECT gorod FROM tblrus WHERE prf = ? ORDER BY id LIMIT 1"),
        {region});
    // A prefix with no row in `tblrus` keeps the previous region name.
    if (!name.isEmpty())
        TXT16->setText(name.first());
    Label2->setText(TXT16->text());
}

void frmDIPLOM::DBList2_Click() {
    if (!storeOrAsk(rulesEdit(), PendingEdits::Then::Move)) {
        // Goes back to the award whose rules are still in the box, or to no row when that award is
        // no longer listed.
        const int row = static_cast<int>(m_awardIds.indexOf(m_rulesId));
        DBList2->setCurrentIndex(row >= 0 ? m_awardNames->index(row) : QModelIndex());
        return;
    }
    showRules(chosenAward());
}

void frmDIPLOM::Label1_Click() {
    // Acts only in Russia mode. It hides the region list and resets the labels, but the award list
    // keeps its Russian filter until another country is chosen.
    if (Label1->text() != kRussia)
        return;
    Label1->setText(QStringLiteral("Страна"));
    DBList6->hide();
    Label2->setText(QStringLiteral("Дипломы"));
}

void frmDIPLOM::hideNewAward() {
    txtstran1->hide();
    TXTDIPL1->hide();
    txtpol1->hide();
    TXTDIPTEXT->show();
}

// Two-step button. The first click opens the new-award entry in place of the rules box; the second
// stores the award, or just closes the entry when the country or the name is empty.
void frmDIPLOM::cmbadd_Click() {
    if (txtstran1->isHidden()) {
        txtstran1->show();
        TXTDIPL1->show();
        txtpol1->show();
        TXTDIPTEXT->hide();
        txtpol1->clear();
        txtstran1->setFocus();
        return;
    }
    const QString country = txtstran1->text();
    const QString name = TXTDIPL1->text();
    if (country.isEmpty() || name.isEmpty()) {
        hideNewAward();
    } else {
        // Pending rules are stored first because `DBList1_Click` or `showRules` below replace the
        // rules box.
        if (!storeOrAsk(rulesEdit(), PendingEdits::Then::Move))
            return;
        QSqlQuery q(m_awards);
        q.prepare(QStringLiteral(
            "INSERT INTO tbldiplom (strana, diplom, diptext, pref) VALUES (?, ?, ?, ?)"));
        q.bindValue(0, country);
        q.bindValue(1, name);
        q.bindValue(2, db::text(txtpol1->toPlainText()));
        // Only a Russian award takes the current region prefix; any other gets an empty one.
        q.bindValue(3,
                    isRussia(country) ? db::text(selected(DBList6)) : QString(QLatin1String("")));
        if (!q.exec()) {
            // What was typed stays in the boxes for another try.
            showError(db::errorText(q));
            return;
        }
        loadCountries();
        txtstran1->clear();
        TXTDIPL1->clear();
        txtpol1->clear();
        hideNewAward();
        // The lists follow their current choices; with no country chosen yet the award list
        // shows the whole catalogue again, the new award with it.
        if (DBList1->currentIndex().isValid()) {
            DBList1_Click();
        } else {
            showAwards(QStringLiteral("1"), {});
            showRules(chosenAward());
        }
    }
    // Focus returns to whichever country-side list is shown.
    if (DBList6->isVisible())
        DBList6->setFocus();
    else
        DBList1->setFocus();
}

// Asks before deleting, then reloads both lists whatever the answer.
void frmDIPLOM::cmbdel_Click() {
    const qint64 award = chosenAward();
    if (award == 0)
        return;
    const QString name = selected(DBList2);
    if (context().dialogs.message(this, name, QStringLiteral("DELETE"),
                                  Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok) {
        QSqlQuery q(m_awards);
        q.prepare(QStringLiteral("DELETE FROM tbldiplom WHERE id = ?"));
        q.bindValue(0, award);
        if (!q.exec())
            showError(db::errorText(q));
        else if (award == m_rulesId)
            showRules(0);
    }
    loadCountries();
    refreshAwards();
}

void frmDIPLOM::txtstran1_KeyPress(int& KeyAscii) {
    if (KeyAscii != vk::Enter)
        return;
    // Setting the key to 0 keeps Enter from being typed into the box.
    KeyAscii = 0;
    TXTDIPL1->setFocus();
}

void frmDIPLOM::TXTDIPL1_KeyPress(int& KeyAscii) {
    if (KeyAscii != vk::Enter)
        return;
    KeyAscii = 0;
    txtpol1->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Award application

QString frmDIPLOM::entityCountry(const QString& prefix) {
    // The country of the first `tbldxcc` row with this prefix, by id; empty for an unknown prefix
    // or a closed file.
    return strings(m_prefixes,
                   QStringLiteral("SELECT strana FROM tbldxcc WHERE PREF = ? ORDER BY id LIMIT 1"),
                   {db::text(prefix)})
        .value(0);
}

void frmDIPLOM::cmbdxcc_Click() {
    // The button's text is the mode. Each switch runs the click handler of the list now shown, so
    // the call list and `TGOR` follow it at once.
    if (cmbdxcc->text() == QLatin1String("DXCC")) {
        cmbdxcc->setText(kRussia);
        DBList4->show();
        TGOR->show();
        DBList3->hide();
        DBList4_Click();
    } else {
        cmbdxcc->setText(QStringLiteral("DXCC"));
        DBList4->hide();
        DBList3->show();
        DBList3_Click();
    }
}

void frmDIPLOM::DBList3_Click() {
    const QString prefix = selected(DBList3);
    const QString country = entityCountry(prefix);
    TGOR->setText(country);
    // A prefix without a country has no calls (not those of the QSOs without a country).
    if (country.isEmpty())
        m_calls->setCondition(QStringLiteral("0"));
    else
        m_calls->setCondition(QStringLiteral("CONTR = ?"), {country});
    // The panel gets the prefix after the call list is narrowed.
    selection->offerEntity(prefix);
}

void frmDIPLOM::DBList4_Click() {
    // Returns at once while the district list is hidden, i.e. in DXCC mode.
    if (DBList4->isHidden())
        return;
    const QString key = db::text(selected(DBList4));
    // The district key stands third and fourth in UA3AB, second and third in R3AB.
    m_calls->setCondition(QStringLiteral("CONTR = 'RUSSIAN' AND (substr(ccall, 3, 2) = ? COLLATE "
                                         "NOCASE OR substr(ccall, 2, 2) = ? COLLATE NOCASE)"),
                          {key, key});
    // Region name of the key from the first `tblrus` row whose `prf` is not '0'; empty when there
    // is none.
    TGOR->setText(strings(m_regions,
                          QStringLiteral("SELECT gorod FROM tblrus WHERE pref = ? AND "
                                         "NOT (prf = '0') ORDER BY id LIMIT 1"),
                          {key})
                      .value(0));
}

// Unchanged text counts as stored. With no call chosen it fails. With a call but no callbook
// record, a record is inserted and its id kept, so the next change updates it instead of inserting
// again.
bool frmDIPLOM::storeTown(QString* error) {
    const QString town = txtqth->text();
    if (town == m_townStored)
        return true;
    if (m_townCall.isEmpty()) {
        *error = QStringLiteral("Позывной не выбран: город некуда сохранить.");
        return false;
    }
    QSqlQuery q(m_callbook);
    // A call without a callbook record gets one for the town typed.
    if (m_townId == 0)
        q.prepare(QStringLiteral("INSERT INTO tblcalbuk (qth, ccall) VALUES (?, ?)"));
    else
        q.prepare(QStringLiteral("UPDATE tblcalbuk SET qth = ? WHERE id = ?"));
    q.bindValue(0, db::text(town));
    q.bindValue(1, m_townId == 0 ? QVariant(m_townCall) : QVariant(m_townId));
    if (!q.exec()) {
        *error = db::errorText(q);
        return false;
    }
    // An update that touched no row means the record was removed since it was read, so the town
    // was not stored.
    if (m_townId != 0 && q.numRowsAffected() == 0) {
        *error = QStringLiteral("Запись таблицы tblcalbuk удалена.");
        return false;
    }
    if (m_townId == 0)
        m_townId = q.lastInsertId().toLongLong();
    m_townStored = town;
    return true;
}

void frmDIPLOM::DBList5_Click() {
    // When the pending town cannot be stored or is kept, the call that the town belongs to is
    // selected again.
    if (!storeOrAsk(townEdit(), PendingEdits::Then::Move)) {
        select(DBList5, m_townCall);
        return;
    }
    const QString call = db::text(selected(DBList5));
    m_logRows->setQuery(QStringLiteral("WHERE ccall = ? ORDER BY id"), {call});
    m_townCall = call;
    // Town state is reset before the lookup, so a call without a callbook record, or a failed
    // query, starts with an empty town and `m_townId` 0.
    m_townId = 0;
    m_townStored.clear();
    if (m_callbook.isOpen()) {
        QSqlQuery q(m_callbook);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT id, qth FROM tblcalbuk WHERE ccall = ? ORDER BY id LIMIT 1"));
        q.bindValue(0, call);
        if (!q.exec())
            showError(db::errorText(q));
        else if (q.next()) {
            m_townId = q.value(0).toLongLong();
            m_townStored = q.value(1).toString();
        }
    }
    txtqth->setText(m_townStored);
}

void frmDIPLOM::DBGrid1_DblClick() {
    // A negative row means no QSO row was picked, and nothing is copied.
    const int row = blankcopy::pickedRow(*DBGrid1, *m_logRows);
    if (row < 0)
        return;
    // The report the station gave: a contest report becomes 599 or 59; no mode is written.
    qslblank::Row blank = blankcopy::fromLogRow(this, context().dialogs, *m_logRows, row,
                                                {kCall, kBand, kDate, kTime, kReportReceived});
    // A checked "Страны" replaces the blank row's route with the QSO's country from column 16.
    if (chkstrany->isChecked())
        blank.route = m_logRows->text(row, kCountry);
    QString error;
    if (!qslblank::append(m_log, blank, &error))
        showError(error);
    // The double-clicked cell stays current: what the operator types next goes into it.
    m_blankRows->refresh();
}

void frmDIPLOM::cmbUsl_Click() {
    // Toggles the selection panel.
    frWyb->setVisible(frWyb->isHidden());
}

void frmDIPLOM::Command3_Click() {
    // A cell still being edited is committed before the table is emptied.
    DBGrid2->submitPending();
    QString error;
    if (!qslblank::clear(m_log, &error))
        showError(error);
    m_blankRows->refresh();
}

void frmDIPLOM::cmbblanc_Click() {
    // Edits typed into the blank grid are committed and reread before `frmdipin` is shown.
    DBGrid2->submitPending();
    m_blankRows->refresh();
    context().forms.show<frmdipin>();
}
