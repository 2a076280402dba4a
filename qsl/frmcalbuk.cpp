/*
 * Runs the callbook window. The search box or the log's call list chooses a call, and calbukwyb
 * then fills the LOG row from that call's QSOs in the station log and has CallbookRecord show its
 * callbook record. The window holds two databases. The station log stays in m_log and feeds both
 * the LOG row and the call list. The callbook is handed to CallbookRecord, which owns the record
 * boxes and does the storing and adding. Adding turns the LOG row into a new record, and edits in
 * the record boxes are stored through pendingEdits. KeyPress handlers on the record and LOG boxes
 * cap their length and raise the case of typed letters.
 */
#include "frmcalbuk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "CallbookRecord.h"
#include "LogCallList.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

const QString kLogFile = db::files::kStationLog;
const QString kCallbookFile = db::files::kCallbook;

// These are the lengths in characters at which limitKey stops taking keys. kViaMaximum serves both
// QSL Via boxes, and the address limit of 50 is the one the hint text names.
constexpr int kNameMaximum = 14;
constexpr int kQthMaximum = 25;
constexpr int kAddressMaximum = 50;
constexpr int kViaMaximum = 14;

// This tells limitKey how to raise case: None leaves keys as typed, First raises only a key typed
// into an empty box, and All raises every key.
enum class Upper { None, First, All };

// The typing rule of this window's limited boxes. At its maximum a box takes no key at all,
// Backspace and the Ctrl editing keys included: only keys that type nothing, such as Delete
// (which never comes here), still shorten it.
int limitKey(int keyAscii, const QLineEdit* box, int maximum, Upper upper) {
    // The case is raised before the length test, so a key refused at the maximum returns 0
    // whatever its case. For example, with First, an m typed into an empty QTH box becomes M, and
    // the letters after it stay as typed.
    if (upper == Upper::All || (upper == Upper::First && box->text().isEmpty()))
        keyAscii = keyfilter::upperCase(keyAscii);
    // With kNameMaximum 14, a box holding 13 characters still takes the key and reaches 14; at 14
    // every further key returns 0.
    return box->text().size() >= maximum ? 0 : keyAscii;
}

using widgets::makeBox;
using widgets::makeButton;

}  // namespace

frmcalbuk::frmcalbuk(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("frmcalbuk"));
    setWindowTitle(QStringLiteral("База "));
    buildWindow();

    // Each box with a KeyPress rule is paired with its member handler. The loop hooks all six
    // through KeyEvents, which passes the key by reference so the handler can change or refuse it.
    const std::pair<QLineEdit*, void (frmcalbuk::*)(int&)> presses[] = {
        {txtserch, &frmcalbuk::txtserch_KeyPress},   {txtbukname, &frmcalbuk::txtbukname_KeyPress},
        {txtbukqth, &frmcalbuk::txtbukqth_KeyPress}, {txtbukadr, &frmcalbuk::txtbukadr_KeyPress},
        {txtbukvia, &frmcalbuk::txtbukvia_KeyPress}, {txtqslvia, &frmcalbuk::txtqslvia_KeyPress},
    };
    for (const auto& [box, handler] : presses)
        KeyEvents::of(box)->onKeyPress([this, handler](int& k) { (this->*handler)(k); });
    // The search runs on key release and reads the box's whole text, not the single key.
    KeyEvents::of(txtserch)->onKeyUp([this](int& k, int s) { txtserch_KeyUp(k, s); });
    // An entry of the call list is chosen by a mouse click or by activating it from the keyboard,
    // and both go to the same handler.
    for (auto signal : {&QListView::clicked, &QListView::activated})
        connect(DBList1, signal, this, &frmcalbuk::DBList1_Click);
    connect(cmbadd, &QPushButton::clicked, this, &frmcalbuk::cmbadd_Click);
    connect(Command1, &QPushButton::clicked, this, &frmcalbuk::Command1_Click);

    // Form_Load: the call list and `Data1` on the station log, `Data2` on the callbook.
    QString error;
    // A failed open is reported and construction goes on, so the list, the record and every widget
    // exist either way.
    m_log = db::open(ctx.programDir, kLogFile, &error);
    if (!m_log.isOpen())
        showError(error);
    m_calls = new LogCallList(m_log, this);
    connect(m_calls, &LogCallList::databaseError, this, &frmcalbuk::showError);
    DBList1->setModel(m_calls);
    // This fills the call list before anything is typed into the search box.
    m_calls->setPrefix(QString());

    const QSqlDatabase callbook = db::open(ctx.programDir, kCallbookFile, &error);
    if (!callbook.isOpen())
        showError(error);
    // The ten record boxes are handed over in this order, and CallbookRecord reads and writes the
    // callbook through them.
    m_record = new CallbookRecord(callbook,
                                  {txtbukcal, txtbukfam, txtbukname, txtbukotch, txtbukind,
                                   txtbukobl, txtbukqth, txtbukadr, txtbuktel, txtbukvia},
                                  this);
    connect(m_record, &CallbookRecord::databaseError, this, &frmcalbuk::showError);
    // Until a call is chosen, the window shows the first callbook record.
    m_record->showFirst();
    txtserch->setFocus();
}

void frmcalbuk::buildWindow() {
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    txtserch = makeBox(this, QStringLiteral("txtserch"), 130);
    DBList1 = new QListView(this);
    DBList1->setObjectName(QStringLiteral("DBList1"));
    DBList1->setFixedWidth(130);
    DBList1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(new QLabel(QStringLiteral("Найти"), this));
    left->addWidget(txtserch);
    left->addWidget(DBList1, 1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* logRow = new QGridLayout;
    txtcall = makeBox(this, QStringLiteral("txtcall"), 110);
    txtqth = makeBox(this, QStringLiteral("txtqth"), 160);
    txtname = makeBox(this, QStringLiteral("txtname"), 110);
    txtqslvia = makeBox(this, QStringLiteral("txtqslvia"), 110);
    logRow->addWidget(new QLabel(QStringLiteral("LOG"), this), 1, 0);
    const std::pair<QString, QLineEdit*> logBoxes[] = {
        {QStringLiteral("Call"), txtcall},
        {QStringLiteral("QTH"), txtqth},
        {QStringLiteral("Name"), txtname},
        {QStringLiteral("QSL Via"), txtqslvia},
    };
    int column = 1;
    for (const auto& [caption, box] : logBoxes) {
        logRow->addWidget(new QLabel(caption, this), 0, column);
        logRow->addWidget(box, 1, column++);
    }
    logRow->setColumnStretch(column, 1);
    right->addLayout(logRow);

    recordFrame = new QGroupBox(QStringLiteral("База"), this);
    recordFrame->setObjectName(QStringLiteral("recordFrame"));
    auto* grid = new QGridLayout(recordFrame);
    txtbukcal = makeBox(recordFrame, QStringLiteral("txtbukcal"), 110);
    txtbukfam = makeBox(recordFrame, QStringLiteral("txtbukfam"));
    txtbukname = makeBox(recordFrame, QStringLiteral("txtbukname"));
    txtbukotch = makeBox(recordFrame, QStringLiteral("txtbukotch"));
    txtbukind = makeBox(recordFrame, QStringLiteral("txtbukind"), 110);
    txtbukobl = makeBox(recordFrame, QStringLiteral("txtbukobl"));
    txtbukqth = makeBox(recordFrame, QStringLiteral("txtbukqth"));
    txtbukadr = makeBox(recordFrame, QStringLiteral("txtbukadr"));
    txtbuktel = makeBox(recordFrame, QStringLiteral("txtbuktel"));
    txtbukvia = makeBox(recordFrame, QStringLiteral("txtbukvia"), 110);
    const std::pair<QString, QLineEdit*> fields[] = {
        {QStringLiteral("Call"), txtbukcal},    {QStringLiteral("Фамилия"), txtbukfam},
        {QStringLiteral("Имя"), txtbukname},    {QStringLiteral("Отчество"), txtbukotch},
        {QStringLiteral("Индекс"), txtbukind},  {QStringLiteral("Область"), txtbukobl},
        {QStringLiteral("Город"), txtbukqth},   {QStringLiteral("Адресс"), txtbukadr},
        {QStringLiteral("Телефон"), txtbuktel}, {QStringLiteral("QSL Via"), txtbukvia},
    };
    int row = 0;
    for (const auto& [caption, box] : fields) {
        grid->addWidget(new QLabel(caption, recordFrame), row, 0);
        grid->addWidget(box, row++, 1);
    }
    txtbukadr->setMinimumWidth(360);

    hint = new QPlainTextEdit(recordFrame);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setReadOnly(true);
    hint->setFocusPolicy(Qt::NoFocus);
    hint->setPlainText(
        QStringLiteral("Чтобы добавить новую инфо\n"
                       "1. набрать в окне (Найти) позывной\n"
                       "2. Нажать кнопку (Добавить)\n"
                       "3. Затем можно изменять инфо в базе\n"
                       "PS - Адресс - не более 50 знаков"));
    QPalette grey = hint->palette();
    grey.setColor(QPalette::Base, QColor(192, 192, 192));
    hint->setPalette(grey);
    hint->setFixedSize(260, 110);
    cmbadd = makeButton(recordFrame, QStringLiteral("Добавить"), QStringLiteral("cmbadd"));
    keyfilter::enterClicks(cmbadd);
    cmbadd->setToolTip(
        QStringLiteral("1. Набрать в окне (Найти) позывной  2. Нажать кнопку (Добавить)"));
    // The hint spans the first five grid rows beside the fields, and the Add button sits in row 5
    // below it.
    grid->addWidget(hint, 0, 2, 5, 1, Qt::AlignTop);
    grid->addWidget(cmbadd, 5, 2, Qt::AlignTop);
    right->addWidget(recordFrame);

    Command1 = makeButton(this, QStringLiteral("Закрыть"), QStringLiteral("Command1"));
    keyfilter::enterClicks(Command1);
    right->addWidget(Command1, 0, Qt::AlignRight);
    right->addStretch(1);
    layout->addLayout(right, 1);
    resize(760, 520);
}

void frmcalbuk::showError(const QString& text) {
    context().dialogs.message(this, text, QStringLiteral("Ошибка !!!"), Dialogs::Buttons::Ok);
}

PendingEdits frmcalbuk::pendingEdits() {
    // The only pending edit is the callbook record. Closing stores it through
    // CallbookRecord::store and passes its lastError back.
    return PendingEdits().add([this](QString* error) {
        const QSignalBlocker quiet(m_record);  // one message: the question
        if (m_record->store())
            return true;
        *error = m_record->lastError();
        return false;
    });
}

void frmcalbuk::calbukwyb() {
    // The LOG row is cleared first. A call with no QSOs, or a failed query, then leaves it empty
    // instead of showing the previous call's data.
    for (QLineEdit* box : {txtqth, txtname, txtqslvia})
        box->clear();
    txtcall->setText(m_chosen);
    // If the log is closed, the LOG row stays empty but the callbook record is still shown below.
    if (m_log.isOpen()) {
        // Every QSO of the call in table order: the last one that has a value gives it.
        QSqlQuery q(m_log);
        q.setForwardOnly(true);
        const bool ok = q.prepare(
            QStringLiteral("SELECT QTH, NNAME, QSLVIA FROM TBLLOG1 WHERE ccall = ? ORDER BY id"));
        if (ok)
            q.bindValue(0, m_chosen);
        if (ok && q.exec()) {
            QLineEdit* const boxes[] = {txtqth, txtname, txtqslvia};
            while (q.next()) {
                // Each of the three columns is taken on its own. For example, QSO id 1 with QTH
                // MOSCOW and name IVAN, followed by QSO id 2 with an empty QTH and name PETR,
                // gives QTH MOSCOW and name PETR.
                for (int i = 0; i < 3; ++i) {
                    const QString value = q.value(i).toString();
                    if (!value.isEmpty())
                        boxes[i]->setText(value);
                }
            }
        } else {
            // A failed prepare and a failed exec both end here, showing the query's error text.
            showError(db::errorText(q));
        }
    }
    // The record is shown whether or not the log query succeeded.
    m_record->showCall(m_chosen);
}

void frmcalbuk::txtserch_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::upperCase(KeyAscii);
}

void frmcalbuk::txtserch_KeyUp(int, int) {
    // Every key release makes the whole search text the chosen call, so the LOG row and record
    // follow the typing: first W, then WA, and so on. Only after that is the call list narrowed to
    // the same prefix.
    m_chosen = txtserch->text();
    calbukwyb();
    m_calls->setPrefix(txtserch->text());
}

void frmcalbuk::DBList1_Click() {
    // The LOG row is cleared even when no entry is current; the early return then leaves m_chosen
    // and the record as they were.
    for (QLineEdit* box : {txtqth, txtname, txtqslvia})
        box->clear();
    const QString entry = DBList1->currentIndex().data().toString();
    if (entry.isEmpty())
        return;
    m_chosen = entry;
    calbukwyb();
}

void frmcalbuk::cmbadd_Click() {
    // Adding needs a call in the LOG row and record boxes that boxesEmpty reports empty. Otherwise
    // the click does nothing.
    if (!m_record->boxesEmpty() || txtcall->text().isEmpty())
        return;
    // The new record takes call, QTH, name and QSL Via from the LOG row, that is, from the last
    // non-empty values in the station log.
    m_record->add(txtcall->text(), txtqth->text(), txtname->text(), txtqslvia->text());
}

void frmcalbuk::txtbukname_KeyPress(int& KeyAscii) {
    // Name and QTH get a capital first letter, the address keeps its case as typed, and both QSL
    // Via boxes are all capitals under one shared limit.
    KeyAscii = limitKey(KeyAscii, txtbukname, kNameMaximum, Upper::First);
}

void frmcalbuk::txtbukqth_KeyPress(int& KeyAscii) {
    KeyAscii = limitKey(KeyAscii, txtbukqth, kQthMaximum, Upper::First);
}

void frmcalbuk::txtbukadr_KeyPress(int& KeyAscii) {
    KeyAscii = limitKey(KeyAscii, txtbukadr, kAddressMaximum, Upper::None);
}

void frmcalbuk::txtbukvia_KeyPress(int& KeyAscii) {
    KeyAscii = limitKey(KeyAscii, txtbukvia, kViaMaximum, Upper::All);
}

void frmcalbuk::txtqslvia_KeyPress(int& KeyAscii) {
    KeyAscii = limitKey(KeyAscii, txtqslvia, kViaMaximum, Upper::All);
}

void frmcalbuk::Command1_Click() {
    close();
}
