/*
 * Results window over the results database. The left column shows either the contest list or the
 * picked contest's conditions and result, and the add panel on the right stores a new result.
 * m_code, m_year and m_mode are shared by every handler and select the rows that two BoundRow
 * boxes show from tblRezus. Each handler that changes that selection first calls storeOrAsk so
 * typed conditions or results are stored or dropped. When that is refused, the handler puts the
 * previous pick back in its widget. ResultsArchive supplies the lists and does the store.
 */
#include "frRez.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BoundRow.h"
#include "ResultsArchive.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Widgets.h"

namespace {

const QString& kResultsFile = db::files::kResults;
// Fallbacks used whenever a year or mode box is left empty; they match the members' starting
// values.
const QString kDefaultYear = QStringLiteral("1998");
const QString kDefaultMode = QStringLiteral("CW");

// Refills a combo's list and keeps the text typed or picked in it.
void reload(QComboBox* box, const QStringList& items) {
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void reload(QListWidget* list, const QStringList& items) {
    list->clear();
    list->addItems(items);
}

// Keeps a widget's place in the layout while it is hidden, so nothing else moves.
template <class W>
W* keepPlace(W* widget) {
    // DBList1 and Text2 share one grid cell, and the window has a fixed size. Keeping hidden
    // widgets' space stops the window from resizing when they swap.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

QPlainTextEdit* makeText(QWidget* parent, const QString& name, int width, int height) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFixedSize(width, height);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QListWidget* makeList(QWidget* parent, const QString& name, int width, int height) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFixedSize(width, height);
    return list;
}

}  // namespace

// The widgets must exist before the connects, so buildWindow comes first. Text1 is a read-only
// line edit with no click signal, so mouse presses reach Text1_Click through the event filter.
frRez::frRez(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frRez"));
    setWindowTitle(QStringLiteral("Результаты"));
    buildWindow();

    connect(DBList1, &QListWidget::itemClicked, this, &frRez::DBList1_Click);
    connect(DBCombo1, &QComboBox::activated, this, &frRez::DBCombo1_Click);
    connect(DBCombo2, &QComboBox::activated, this, &frRez::DBCombo2_Click);
    connect(DBList4, &QListWidget::itemClicked, this, &frRez::DBList4_Click);
    connect(DBList5, &QListWidget::itemClicked, this, &frRez::DBList5_Click);
    connect(mnuadd, &QAction::triggered, this, &frRez::mnuadd_Click);
    connect(mnuexi, &QAction::triggered, this, &frRez::mnuexi_Click);
    connect(cmbRezNew, &QPushButton::clicked, this, &frRez::cmbRezNew_Click);
    connect(Command1, &QPushButton::clicked, this, &frRez::Command1_Click);
    Text1->installEventFilter(this);

    QString error;
    // A failed open is reported, but construction goes on and the archive and boxes get the
    // unopened handle.
    m_db = db::open(ctx.programDir, kResultsFile, &error);
    if (!m_db.isOpen())
        showError(error);
    m_archive = std::make_unique<reports::ResultsArchive>(m_db);
    // Two rows of the same table, each binding one column to one box: uslow to Text2 and rezultat
    // to Text3. Both are children of the window.
    m_conditions = new reports::BoundRow(m_db, QStringLiteral("tblRezus"),
                                         {{QStringLiteral("uslow"), Text2}}, this);
    m_result = new reports::BoundRow(m_db, QStringLiteral("tblRezus"),
                                     {{QStringLiteral("rezultat"), Text3}}, this);
    reload(DBList1, m_archive->contestNames());
    reloadPanelLists();
}

frRez::~frRez() = default;

void frRez::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    // The window takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* menu = new QMenuBar(this);
    mnuadd = menu->addAction(QStringLiteral("Добавить результаты"));
    mnuadd->setObjectName(QStringLiteral("mnuadd"));
    mnuexi = menu->addAction(QStringLiteral("Выход"));
    mnuexi->setObjectName(QStringLiteral("mnuexi"));
    layout->setMenuBar(menu);

    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // The main view: the contest list, or the picked contest's conditions, in one place.
    auto* main = new QGridLayout;
    columns->addLayout(main);
    Text1 = widgets::makeBox(this, QStringLiteral("Text1"), 360);
    Text1->setReadOnly(true);
    main->addWidget(Text1, 0, 0, 1, 2);
    // Row 2 holds both DBList1 and Text2; only one of them is visible at a time.
    DBList1 = keepPlace(makeList(this, QStringLiteral("DBList1"), 360, 220));
    main->addWidget(DBList1, 2, 0, 1, 2);
    conditionsLabel = keepPlace(new QLabel(QStringLiteral("Условия"), this));
    main->addWidget(conditionsLabel, 1, 0, 1, 2);
    Text2 = keepPlace(makeText(this, QStringLiteral("Text2"), 360, 220));
    main->addWidget(Text2, 2, 0, 1, 2);

    auto* choice = new QHBoxLayout;
    DBCombo1 = new QComboBox(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    DBCombo1->setEditable(true);
    DBCombo2 = new QComboBox(this);
    DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
    DBCombo2->setEditable(true);
    DBCombo2->setEditText(kDefaultYear);
    choice->addWidget(DBCombo1);
    choice->addWidget(DBCombo2);
    main->addLayout(choice, 3, 0, 1, 2);
    main->addWidget(new QLabel(QStringLiteral("Результат"), this), 4, 0, 1, 2);
    Text3 = keepPlace(makeText(this, QStringLiteral("Text3"), 360, 160));
    main->addWidget(Text3, 5, 0, 1, 2);
    // The window opens in list view with the contest boxes hidden.
    conditionsLabel->hide();
    Text2->hide();
    Text3->hide();

    // The add panel, hidden until asked for; its place stays reserved.
    frRezDob =
        keepPlace(new QGroupBox(QStringLiteral("Внесение новых результатов соревнования"), this));
    frRezDob->setObjectName(QStringLiteral("frRezDob"));
    auto* panel = new QGridLayout(frRezDob);
    txtWmmod = widgets::makeBox(frRezDob, QStringLiteral("txtWmmod_0"), 120);
    txtWgod = widgets::makeBox(frRezDob, QStringLiteral("txtWgod_1"), 120);
    DBList4 = makeList(frRezDob, QStringLiteral("DBList4"), 120, 90);
    DBList5 = makeList(frRezDob, QStringLiteral("DBList5"), 120, 90);
    panel->addWidget(new QLabel(QStringLiteral("Вид раб"), frRezDob), 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Год"), frRezDob), 0, 1);
    panel->addWidget(txtWmmod, 1, 0);
    panel->addWidget(txtWgod, 1, 1);
    panel->addWidget(DBList4, 2, 0);
    panel->addWidget(DBList5, 2, 1);
    Text6 = makeText(frRezDob, QStringLiteral("Text6"), 250, 120);
    Text5 = makeText(frRezDob, QStringLiteral("Text5"), 250, 120);
    panel->addWidget(new QLabel(QStringLiteral("Условия"), frRezDob), 3, 0, 1, 2);
    panel->addWidget(Text6, 4, 0, 1, 2);
    panel->addWidget(new QLabel(QStringLiteral("Реультат"), frRezDob), 5, 0, 1, 2);
    panel->addWidget(Text5, 6, 0, 1, 2);
    cmbRezNew =
        widgets::makeButton(frRezDob, QStringLiteral("Ввести"), QStringLiteral("cmbRezNew"));
    Command1 = widgets::makeButton(frRezDob, QStringLiteral("Выйти"), QStringLiteral("Command1"));
    panel->addWidget(cmbRezNew, 7, 0);
    panel->addWidget(Command1, 7, 1);
    columns->addWidget(frRezDob, 0, Qt::AlignTop);
    frRezDob->hide();
}

// Only a left press on Text1 switches back to list view. The event is still passed on, so Text1
// keeps its normal handling.
bool frRez::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Text1_Click();
    return Form::eventFilter(watched, event);
}

// The contest code comes from Tag(). m_busy makes DBList1_Click return at once while the contest
// is being loaded.
void frRez::Form_Activate() {
    // An edit that cannot be stored keeps its contest shown until the operator drops it.
    if (!storeOrAsk(PendingEdits::Then::Move))
        return;
    m_busy = true;
    m_code = Tag();
    rezWyb1();
    m_busy = false;
}

// Because reload keeps the typed text, m_year follows the text still in the box, listed or not. If
// the box was empty and the list is ["2001","1999"], the text stays empty and m_year becomes 1998.
void frRez::loadYearsAndModes() {
    reload(DBCombo2, m_archive->years(m_code));
    m_year = DBCombo2->currentText().isEmpty() ? kDefaultYear : DBCombo2->currentText();
    reload(DBCombo1, m_archive->modes(m_code));
    m_mode = DBCombo1->currentText().isEmpty() ? kDefaultMode : DBCombo1->currentText();
}

void frRez::showRows(reports::BoundRow* row, const reports::BoundRow::Selection& selection) {
    QString error;
    if (!row->show(selection, &error))
        showError(error);
}

// Both show other rows: their callers have stored the edits or let them go.
void frRez::rezWyb1() {
    using reports::ResultsArchive;
    // The conditions are selected with the previous year and mode. Only the result is selected
    // after loadYearsAndModes has updated them.
    showRows(m_conditions, ResultsArchive::conditionsRows(m_code, m_year, m_mode));
    loadYearsAndModes();
    showRows(m_result, ResultsArchive::resultRows(m_code, m_year, m_mode));
    const QListWidgetItem* selected = DBList1->currentItem();
    // With no selected list item, Text1 is emptied.
    Text1->setText(selected ? selected->text() : QString());
}

// Shows rows for the current selection without touching the year and mode lists.
void frRez::rezWyb() {
    using reports::ResultsArchive;
    showRows(m_conditions, ResultsArchive::conditionsRows(m_code, m_year, m_mode));
    showRows(m_result, ResultsArchive::resultRows(m_code, m_year, m_mode));
}

// One store/discard pair per bound box, so each box's typed text is stored or dropped on its own.
PendingEdits frRez::pendingEdits() {
    PendingEdits edits;
    for (reports::BoundRow* row : {m_conditions, m_result})
        edits.add([row](QString* error) { return row->store(error); }, [row] { row->discard(); });
    return edits;
}

// On refusal the list returns to the last picked row; before any pick that is -1, which clears the
// selection.
void frRez::DBList1_Click() {
    if (m_busy)
        return;
    const QListWidgetItem* item = DBList1->currentItem();
    if (!item)
        return;
    if (!storeOrAsk(PendingEdits::Then::Move)) {
        DBList1->setCurrentRow(m_pickedRow);
        return;
    }
    m_pickedRow = DBList1->currentRow();
    const QString name = item->text();
    // When no catalogue row has that name, m_code keeps the previous contest's code.
    if (const auto code = m_archive->codeOfName(name))
        m_code = *code;
    // Lists are reloaded before rezWyb so the shown rows use the year and mode the boxes now hold.
    loadYearsAndModes();
    rezWyb();
    Text1->show();
    conditionsLabel->show();
    Text2->show();
    Text3->show();
    Text1->setText(name);
    DBList1->hide();
}

// Going back to list view only hides the bound boxes; no storeOrAsk is made here. The combos then
// list the years and filled modes of every stored row, not just the current contest's.
void frRez::Text1_Click() {
    reload(DBCombo2, m_archive->allYears());
    m_year = DBCombo2->currentText();
    reload(DBCombo1, m_archive->allModes(true));
    m_mode = DBCombo1->currentText();
    if (m_year.isEmpty())
        m_year = kDefaultYear;
    if (m_mode.isEmpty())
        m_mode = kDefaultMode;
    DBList1->show();
    conditionsLabel->hide();
    Text2->hide();
    Text3->hide();
}

// `activated` fires on a pick or on Enter. On refusal the box text goes back to m_mode, so the box
// matches the rows still shown.
void frRez::DBCombo1_Click() {
    if (!storeOrAsk(PendingEdits::Then::Move)) {
        DBCombo1->setEditText(m_mode);
        return;
    }
    m_mode = DBCombo1->currentText().isEmpty() ? kDefaultMode : DBCombo1->currentText();
    rezWyb();
}

void frRez::DBCombo2_Click() {
    if (!storeOrAsk(PendingEdits::Then::Move)) {
        DBCombo2->setEditText(m_year);
        return;
    }
    m_year = DBCombo2->currentText().isEmpty() ? kDefaultYear : DBCombo2->currentText();
    rezWyb();
}

// A click on a listed mode fills the panel's mode box; DBList5_Click does the same for the year.
void frRez::DBList4_Click() {
    if (const QListWidgetItem* item = DBList4->currentItem())
        txtWmmod->setText(item->text());
}

void frRez::DBList5_Click() {
    if (const QListWidgetItem* item = DBList5->currentItem())
        txtWgod->setText(item->text());
}

void frRez::mnuadd_Click() {
    frRezDob->show();
}

void frRez::Command1_Click() {
    frRezDob->hide();
}

void frRez::mnuexi_Click() {
    close();
}

void frRez::cmbRezNew_Click() {
    // The store ends by showing the stored result in place of the boxes' rows.
    if (!storeOrAsk(PendingEdits::Then::Move))
        return;
    // The panel's mode and year replace the current ones before the store and keep them whichever
    // way it ends. The contest is always the one in m_code.
    m_mode = txtWmmod->text();
    m_year = txtWgod->text();
    using Store = reports::ResultsArchive::Store;
    switch (m_archive->store(m_code, m_year, m_mode, Text6->toPlainText(), Text5->toPlainText())) {
        case Store::Missing:
            context().dialogs.message(this, QStringLiteral("Что то забыли ввести"),
                                      QStringLiteral("Ошибка !"), Dialogs::Buttons::Ok);
            return;
        case Store::Duplicate:
            context().dialogs.message(this, QStringLiteral("Результаты уже внесены"),
                                      QStringLiteral("!!!"), Dialogs::Buttons::Ok);
            return;
        case Store::Failed:
            showError(m_archive->lastError());
            return;
        case Store::Stored:
            break;
    }
    // After a store the panel empties, every list reloads because a new year or mode may now
    // exist, and rezWyb shows the stored row.
    Text5->clear();
    Text6->clear();
    reload(DBList1, m_archive->contestNames());
    reloadPanelLists();
    reload(DBCombo2, m_archive->years(m_code));
    reload(DBCombo1, m_archive->modes(m_code));
    rezWyb();
    frRezDob->hide();
}

void frRez::reloadPanelLists() {
    // Unlike the mode combos, the panel's mode list keeps empty modes.
    reload(DBList4, m_archive->allModes(false));
    reload(DBList5, m_archive->allYears());
}

void frRez::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}
