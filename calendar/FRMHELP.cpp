/*
 * Shows a contest's rules and its stored results by year and mode, and offers a calendar tree for
 * picking the contest. The contest key comes from the CONTEST window's tag on each activation, or
 * from a calendar entry. Every path that changes the key or mode first calls storeOrAsk on the
 * pending rules edit, then calls wwod1. wwod1 reloads the bound rules box, the year list and the
 * result, in that order. m_key and m_mode are the shared state that every RulesLibrary call and
 * mnusave_Click read.
 */
#include "FRMHELP.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "BoundRow.h"
#include "CalendarIcons.h"
#include "RulesLibrary.h"
#include "calendar/ContestCalendar.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyPreview.h"
#include "ui/Widgets.h"

namespace {

// The same strings serve as the option captions and as the mode values kept in m_mode and passed
// to the queries; the header's default "CW" must equal kCw for chooseMode's comparisons.
const QString kCw = QStringLiteral("CW");
const QString kSsb = QStringLiteral("SSB");
const QString kErrorTitle = QStringLiteral(" Ошибка");
constexpr int kEscape = 27;
// Each tree item keeps its 1-based node index under this role, and the click handlers pass it to
// calendarNode.
constexpr int kIndexRole = Qt::UserRole;

QPlainTextEdit* makeText(QWidget* parent, const QString& name, int width, int height) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFixedSize(width, height);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QRadioButton* makeOption(QWidget* parent, const QString& text, const QString& name) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    return option;
}

}  // namespace

// The widgets must exist before the connections below and before the BoundRow that binds Text1, so
// buildWindow runs first and buildCalendar runs once tvwDb exists.
FRMHELP::FRMHELP(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("FRMHELP"));
    setWindowTitle(QStringLiteral("Условия и результаты соревнований по р/связи на КВ"));
    buildWindow();
    buildCalendar();

    connect(Option1, &QRadioButton::clicked, this, &FRMHELP::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &FRMHELP::Option2_Click);
    connect(DBCombo1, &QComboBox::activated, this, &FRMHELP::DBCombo1_Click);
    connect(mnukalendar, &QAction::triggered, this, &FRMHELP::mnukalendar_Click);
    connect(mnunew, &QAction::triggered, this, &FRMHELP::mnunew_Click);
    connect(mnusave, &QAction::triggered, this, &FRMHELP::mnusave_Click);
    connect(mnuexit, &QAction::triggered, this, &FRMHELP::mnuexit_Click);
    // A mouse click and an activation of the same item both end in the same handler, which works
    // from the stored index.
    const auto nodeClicked = [this](QTreeWidgetItem* item) {
        tvwDb_NodeClick(item->data(0, kIndexRole).toInt());
    };
    connect(tvwDb, &QTreeWidget::itemClicked, this, nodeClicked);
    connect(tvwDb, &QTreeWidget::itemActivated, this, nodeClicked);
    connect(tvwDb, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* item) { item->setIcon(0, calendar::calendarIcon(u"open")); });
    connect(tvwDb, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* item) { item->setIcon(0, calendar::calendarIcon(u"closed")); });

    // Esc closes on its release, but only after it went down here: the release of an Esc that
    // closed a message box, or that another window saw, is not ours.
    keypreview::enable(
        this, {},
        [this](int& keyCode, int) {
            if (keyCode != kEscape)
                return;
            const bool ours = m_escPressed;
            m_escPressed = false;
            if (ours)
                Form_KeyUp(keyCode);
        },
        [this](int keyCode, int) {
            if (keyCode == kEscape)
                m_escPressed = true;
            return false;
        });

    QString error;
    // A failed open is reported but does not stop construction: the library and the bound row are
    // still made over m_db.
    m_db = db::open(ctx.programDir, db::files::kHelp, &error);
    if (!m_db.isOpen())
        showError(error);
    m_library = std::make_unique<calendar::RulesLibrary>(m_db);
    // Binds the TXTHELP column of TBLHELP to the rules box; pendingEdits stores or discards its
    // edits.
    m_rules = new reports::BoundRow(m_db, QStringLiteral("TBLHELP"),
                                    {{QStringLiteral("TXTHELP"), Text1}}, this);
}

FRMHELP::~FRMHELP() = default;

void FRMHELP::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    // The window takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* menu = new QMenuBar(this);
    mnukalendar =
        widgets::makeAction(menu, QStringLiteral("Календарь"), QStringLiteral("mnukalendar"));
    mnunew = widgets::makeAction(menu, QStringLiteral("Внести новые результаты"),
                                 QStringLiteral("mnunew"));
    mnusave =
        widgets::makeAction(menu, QStringLiteral("Сохранить ввод"), QStringLiteral("mnusave"));
    mnuexit = widgets::makeAction(menu, QStringLiteral("Выход(Esc)"), QStringLiteral("mnuexit"));
    menu->addActions({mnukalendar, mnunew, mnusave, mnuexit});
    layout->setMenuBar(menu);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(widgets::makeLabel(this, QStringLiteral("Положение")), 0, 0);
    auto* heading = new QHBoxLayout;
    Option1 = makeOption(this, kCw, QStringLiteral("Option1"));
    Option2 = makeOption(this, kSsb, QStringLiteral("Option2"));
    // Matches the CW default of m_mode.
    Option1->setChecked(true);
    DBCombo1 = new QComboBox(this);
    DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    // Editable so that a year not yet in the list can be typed, since WWOD reads currentText.
    DBCombo1->setEditable(true);
    DBCombo1->setFixedWidth(100);
    heading->addWidget(widgets::makeLabel(this, QStringLiteral("Результаты")));
    heading->addStretch();
    heading->addWidget(Option1);
    heading->addWidget(Option2);
    heading->addWidget(DBCombo1);
    grid->addLayout(heading, 0, 1);
    // The two boxes share a place that the calendar covers whole when it shows; the calendar
    // stays out of the layout, so showing it moves nothing.
    auto* boxes = new QWidget(this);
    auto* pair = new QHBoxLayout(boxes);
    pair->setContentsMargins(0, 0, 0, 0);
    Text1 = makeText(boxes, QStringLiteral("Text1"), 470, 540);
    txtrez = makeText(boxes, QStringLiteral("txtrez"), 470, 540);
    pair->addWidget(Text1);
    pair->addWidget(txtrez);
    grid->addWidget(boxes, 1, 0, 1, 2);

    // The frame is a child of boxes but not in the pair layout; eventFilter keeps it the size of
    // boxes.
    kalendar = widgets::makeFrame(boxes, QStringLiteral("Календарь соревнований по р/связи на КВ"),
                                  QStringLiteral("kalendar"));
    // It lies over the two boxes: nothing of them may show through its caption.
    kalendar->setAutoFillBackground(true);
    tvwDb = new QTreeWidget(kalendar);
    tvwDb->setObjectName(QStringLiteral("tvwDb"));
    tvwDb->setHeaderHidden(true);
    tvwDb->setColumnCount(1);
    tvwDb->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    (new QVBoxLayout(kalendar))->addWidget(tvwDb);
    // This filter lets eventFilter resize the calendar whenever boxes is resized.
    boxes->installEventFilter(this);
    // Raised above the two text boxes, which are its siblings, and hidden until Form_Activate or
    // the menu shows it.
    kalendar->raise();
    kalendar->hide();
}

void FRMHELP::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // Deferred to the event loop so that the frame can be known by the time keepOnScreen runs; if
    // it is not yet known, the later move retries.
    QTimer::singleShot(0, this, &FRMHELP::keepOnScreen);
}

void FRMHELP::moveEvent(QMoveEvent* event) {
    Form::moveEvent(event);
    // The window manager's placement arrives as a move, so each move of a shown window checks
    // again until m_placed is set.
    if (isVisible())
        keepOnScreen();
}

// Lower than the screen, the window leaves a window manager room to place it with its bottom
// past the screen's; the full-height windows have no such room.
void FRMHELP::keepOnScreen() {
    const QScreen* on = screen();
    const QRect frame = frameGeometry();
    // Not framed yet: the window manager's place comes with a later move.
    if (m_placed || !on || frame == geometry())
        return;
    // Checked once only: later moves made by the user are left alone.
    m_placed = true;
    const QRect area = on->availableGeometry();
    // Clamped to the available area: with area 0..1919 and a 500-wide frame at left 1500,
    // min(1500, 1420) gives 1420. A frame wider than the area keeps its left edge at area.left().
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

bool FRMHELP::eventFilter(QObject* watched, QEvent* event) {
    // kalendar's parent is boxes, so the calendar always covers both text boxes exactly.
    if (watched == kalendar->parent() && event->type() == QEvent::Resize)
        kalendar->setGeometry(static_cast<QWidget*>(watched)->rect());
    return Form::eventFilter(watched, event);
}

void FRMHELP::buildCalendar() {
    using namespace calendar;
    // One counter runs across the months and their entries, so each month takes the next index
    // followed by its entries. This gives 12 + 65 = 77, in the order calendarNode expects.
    int index = 0;
    int month = 0;
    for (const CalendarMonth& m : calendarMonths()) {
        ++month;
        auto* root = new QTreeWidgetItem(tvwDb, {m.text.toString()});
        root->setIcon(0, calendarIcon(u"closed"));
        root->setData(0, kIndexRole, ++index);
        // The whole entry list is scanned for each month, and only the entries of that month are
        // added, in listed order.
        for (const CalendarEntry& e : calendarEntries()) {
            if (e.month != month)
                continue;
            auto* item = new QTreeWidgetItem(root, {e.text.toString()});
            item->setIcon(0, calendarIcon(e.image));
            item->setData(0, kIndexRole, ++index);
        }
    }
}

PendingEdits FRMHELP::pendingEdits() {
    PendingEdits edits;
    // The lambdas capture the bound row rather than the window: the store commits the rules edit
    // and the discard drops it.
    reports::BoundRow* rules = m_rules;
    edits.add([rules](QString* error) { return rules->store(error); },
              [rules] { rules->discard(); });
    return edits;
}

void FRMHELP::Form_Activate() {
    // The rules shown are replaced: an edit that cannot be stored keeps them until dropped.
    if (!storeOrAsk(PendingEdits::Then::Move))
        return;
    m_key = context().forms.tag(kContestWindow);
    // With no contest chosen in CONTEST, the calendar opens over the boxes for a pick, and the
    // views below still load for that key.
    if (m_key == kNoContest)
        kalendar->show();
    wwod1();
}

// Its callers have stored the rules edit or let it go.
void FRMHELP::wwod1() {
    QString error;
    if (!m_rules->show(calendar::RulesLibrary::rulesRows(m_key), &error))
        showError(error);
    // loadYears runs before WWOD because WWOD reads the year box text, which loadYears restores.
    loadYears();
    WWOD();
}

void FRMHELP::loadYears() {
    const auto years = m_library->years(m_key, m_mode);
    if (!years)
        showError(m_library->lastError());
    // The year typed or picked stays in the box.
    const QString year = DBCombo1->currentText();
    // clear() also empties the edit text of an editable box, so the saved text is put back; a
    // typed "2021" that is not in the list survives a reload.
    DBCombo1->clear();
    // On a read failure the list is left empty.
    DBCombo1->addItems(years.value_or(QStringList()));
    DBCombo1->setEditText(year);
}

void FRMHELP::WWOD() {
    const auto result = m_library->result(m_key, DBCombo1->currentText(), m_mode);
    if (!result)
        showError(m_library->lastError());
    // A failed read shows an empty results box after the error.
    txtrez->setPlainText(result.value_or(QString()));
}

bool FRMHELP::chooseMode(const QString& mode) {
    if (!storeOrAsk(PendingEdits::Then::Move)) {
        (m_mode == kCw ? Option1 : Option2)->setChecked(true);
        return false;
    }
    m_mode = mode;
    (m_mode == kCw ? Option1 : Option2)->setChecked(true);
    wwod1();
    txtrez->setFocus();
    return true;
}

void FRMHELP::Option1_Click() {
    chooseMode(kCw);
}

void FRMHELP::Option2_Click() {
    chooseMode(kSsb);
}

void FRMHELP::DBCombo1_Click() {
    WWOD();
}

void FRMHELP::mnukalendar_Click() {
    kalendar->show();
}

void FRMHELP::mnunew_Click() {
    // Only clears the box for typing; nothing is stored until mnusave_Click.
    txtrez->clear();
    txtrez->setFocus();
}

void FRMHELP::mnusave_Click() {
    Dialogs& dialogs = context().dialogs;
    const QString year =
        dialogs.input(this, QStringLiteral("Введите год "), QStringLiteral("Ввод года"));
    if (txtrez->toPlainText().isEmpty()) {
        dialogs.message(this, QStringLiteral("Внесите результаты "), kErrorTitle,
                        Dialogs::Buttons::Ok);
    } else {
        // A result without a year would never show again: the typed text stays for another try.
        if (year.isEmpty())
            return;
        // store calls this only when the key, year and mode already hold a result; Ok means
        // replace.
        const auto replace = [&] {
            return dialogs.message(this, QStringLiteral("Результаты уже внесены. Изменить ?"),
                                   kErrorTitle, Dialogs::Buttons::OkCancel) == Dialogs::Answer::Ok;
        };
        // Added, Replaced and Kept all go on to the reload. That reload shows the result for the
        // year box, which need not be the year just typed, and after Kept it replaces the typed
        // text.
        if (m_library->store(m_key, year, m_mode, txtrez->toPlainText(), replace) ==
            calendar::RulesLibrary::Store::Failed) {
            showError(m_library->lastError());
            // Returning before the reload keeps the typed text for another try.
            return;
        }
    }
    // An empty results box also reaches here after its message, reloading the stored result.
    loadYears();
    WWOD();
}

void FRMHELP::mnuexit_Click() {
    close();
}

void FRMHELP::Form_KeyUp(int keyCode) {
    if (keyCode == kEscape)
        close();
}

void FRMHELP::tvwDb_NodeClick(int index) {
    const calendar::CalendarNode node = calendar::calendarNode(index);
    // Month nodes and any index outside the entries do nothing, and the calendar stays open.
    if (!node.entry)
        return;
    // If the user keeps an unstorable rules edit, the calendar stays open and the key is
    // unchanged.
    if (!storeOrAsk(PendingEdits::Then::Move))
        return;
    m_key = node.entry->key.toString();
    // Only SSB entries change the mode; any other entry keeps the current mode, even when that is
    // SSB.
    if (node.entry->ssb) {
        m_mode = kSsb;
        Option2->setChecked(true);
        wwod1();
        txtrez->setFocus();
    } else {
        wwod1();
    }
    // The calendar closes only after the new contest has loaded.
    kalendar->hide();
}

void FRMHELP::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}
