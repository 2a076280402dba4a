/*
 * Runs the DXCC reference window over tbldxcc of the prefix database. A grid of ten columns can be
 * edited, extended with new rows and searched by prefix or by country. Below it, a frame of six
 * boxes is inserted as a new row by the Add button. Key filters on the boxes limit characters and
 * lengths and move focus on Enter once a Pref is typed. The Russia button shows the rusdx window.
 */
#include "dxcc1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "db/Database.h"
#include "db/LikePattern.h"
#include "db/RowTableModel.h"
#include "db/Schema.h"
#include "rusdx.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/GridView.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

namespace {

const QString kFile = db::files::kPrefixes;
// These are the grid columns in display order; the widths array in the constructor matches them
// one to one.
const QStringList kColumns{"prf",  "strana", "kont", "iaru",  "cq",
                           "PREF", "GradN",  "Dolg", "GradE", "Shir"};
const QString kAllRows = QStringLiteral("ORDER BY prf");
// Both searches match a pattern from db::beginsWith, with backslash declared as the LIKE escape
// character.
const QString kByPrefix = QStringLiteral("WHERE prf LIKE ? ESCAPE '\\' ORDER BY prf");
// Rows in table order, as the database returns them.
const QString kByCountry = QStringLiteral("WHERE strana LIKE ? ESCAPE '\\' ORDER BY id");
// cmbadd_Click binds the six columns by position from txtprf1, txtstran1, txtkont1, txtcq1,
// txtitu1 and txtpref1, so the CQ box goes to cq and the ITU box to iaru.
const QString kInsert = QStringLiteral(
    "INSERT INTO tbldxcc (prf, strana, kont, cq, iaru, PREF) VALUES (?, ?, ?, ?, ?, ?)");
// This is the country length stored by cmbadd_Click, one less than the 15 its key filter allows.
constexpr int kCountryStored = 14;

using widgets::makeBox;
using widgets::makeButton;

}  // namespace

dxcc1::dxcc1(AppContext& ctx, QWidget* parent) : Form(ctx, parent) {
    setObjectName(QStringLiteral("dxcc1"));
    setWindowTitle(QStringLiteral("DXCC"));
    buildWindow();
    installKeyFilters();

    QString error;
    m_db = db::open(ctx.programDir, kFile, &error);
    m_grid = new db::RowTableModel(m_db, QStringLiteral("tbldxcc"), kColumns, this);
    connect(m_grid, &db::RowTableModel::databaseError, this, &dxcc1::showError);
    DBGrid1->setRowModel(m_grid);
    m_grid->setAddRowEnabled(true);
    const int widths[] = {60, 130, 50, 50, 50, 70, 60, 45, 60, 45};
    for (int c = 0; c < kColumns.size(); ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    // The model exists even when the file failed to open. Only the query is skipped then, and the
    // open error is shown.
    if (m_db.isOpen())
        m_grid->setQuery(kAllRows);
    else
        showError(error);
    txtserch->setFocus();
}

void dxcc1::buildWindow() {
    auto* layout = new QVBoxLayout(this);

    DBGrid1 = new GridView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid turns typed letters into capitals, and deleting rows asks the operator first.
    DBGrid1->setUpperCase(true);
    DBGrid1->setRowDeletion(GridView::RowDeletion::AskFirst,
                            GridView::askRows(context().dialogs, this));
    layout->addWidget(DBGrid1, 1);

    frdxcc = new QGroupBox(QStringLiteral("Дополнение базы DXCC"), this);
    frdxcc->setObjectName(QStringLiteral("frdxcc"));
    auto* entry = new QGridLayout(frdxcc);
    txtprf = makeBox(frdxcc, QStringLiteral("txtprf"));
    txtstran = makeBox(frdxcc, QStringLiteral("txtstran"));
    txtkont = makeBox(frdxcc, QStringLiteral("txtkont"));
    txtitu = makeBox(frdxcc, QStringLiteral("txtitu"));
    txtcq = makeBox(frdxcc, QStringLiteral("txtcq"));
    txtpref = makeBox(frdxcc, QStringLiteral("txtpref"));
    auto* zone = new QLabel(QStringLiteral("Зона"), frdxcc);
    zone->setAlignment(Qt::AlignCenter);
    entry->addWidget(zone, 0, 3, 1, 2);
    const std::pair<const char*, QLineEdit*> boxes[] = {{"Pref", txtprf},  {"Страна", txtstran},
                                                        {"Конт", txtkont}, {"ITU", txtitu},
                                                        {"CQ", txtcq},     {"Префикс", txtpref}};
    int column = 0;
    for (const auto& [caption, box] : boxes) {
        entry->addWidget(new QLabel(QString::fromUtf8(caption), frdxcc), 1, column);
        entry->addWidget(box, 2, column);
        ++column;
    }
    // The country column stretches three times as much as the others.
    for (int c = 0; c < column; ++c)
        entry->setColumnStretch(c, c == 1 ? 3 : 1);
    layout->addWidget(frdxcc);

    auto* bottom = new QHBoxLayout;
    cmbadd = makeButton(this, QStringLiteral("Добавить"), QStringLiteral("cmbadd"));
    cmbexit = makeButton(this, QStringLiteral("Выход"), QStringLiteral("cmbexit"));
    Command1 = makeButton(this, QStringLiteral("Россия"), QStringLiteral("Command1"));
    auto* search = new QLabel(QStringLiteral("Поиск"), this);
    txtserch = makeBox(this, QStringLiteral("txtserch"));
    txtserch1 = makeBox(this, QStringLiteral("txtserch1"));
    bottom->addWidget(cmbadd);
    bottom->addWidget(Command1);
    bottom->addStretch();
    bottom->addWidget(search);
    bottom->addWidget(txtserch);
    bottom->addWidget(txtserch1);
    bottom->addStretch();
    bottom->addWidget(cmbexit);
    layout->addLayout(bottom);

    txtprf1 = makeBox(this, QStringLiteral("txtprf1"));
    txtstran1 = makeBox(this, QStringLiteral("txtstran1"));
    txtkont1 = makeBox(this, QStringLiteral("txtkont1"));
    txtcq1 = makeBox(this, QStringLiteral("txtcq1"));
    txtitu1 = makeBox(this, QStringLiteral("txtitu1"));
    txtpref1 = makeBox(this, QStringLiteral("txtpref1"));
    // The hidden copies receive the typed values in cmbadd_Click and are what the insert binds.
    for (QLineEdit* hidden : {txtprf1, txtstran1, txtkont1, txtcq1, txtitu1, txtpref1})
        hidden->hide();

    connect(cmbadd, &QPushButton::clicked, this, &dxcc1::cmbadd_Click);
    connect(cmbexit, &QPushButton::clicked, this, &dxcc1::cmbexit_Click);
    connect(Command1, &QPushButton::clicked, this, &dxcc1::Command1_Click);
    keyfilter::enterClicks(cmbadd);
    keyfilter::enterClicks(cmbexit);
    keyfilter::enterClicks(Command1);

    KeyEvents::of(txtserch)->onKeyUp([this](int&, int) { txtserch_KeyUp(); });
    KeyEvents::of(txtserch1)->onKeyUp([this](int&, int) { txtserch1_KeyUp(); });

    resize(760, 520);
}

void dxcc1::moveOnEnter(QWidget* next) {
    // Every Enter rule of this window asks for a Pref first.
    if (!txtprf->text().isEmpty())
        next->setFocus();
}

void dxcc1::installKeyFilters() {
    using keyfilter::kCallsignNoSlash;
    using keyfilter::kDigits;
    // Each rule gives a box its allowed characters, a maximum length and the widget Enter moves
    // to. The frame's boxes chain from Pref through to Add, and the search boxes go straight to
    // Add.
    const struct {
        QLineEdit* box;
        const QString& chars;
        int maximum;
        QWidget* next;
    } rules[] = {
        {txtprf, kCallsignNoSlash, 5, txtstran},
        {txtstran, kCallsignNoSlash, 15, txtkont},
        {txtkont, kCallsignNoSlash, 3, txtitu},
        {txtitu, kDigits, 0, txtcq},
        {txtcq, kDigits, 0, txtpref},
        {txtpref, kCallsignNoSlash, 5, cmbadd},
        {txtserch, kCallsignNoSlash, 5, cmbadd},
        {txtserch1, kCallsignNoSlash, 15, cmbadd},
    };
    for (const auto& r : rules) {
        QWidget* next = r.next;
        // Each lambda captures its own next widget by value, so it keeps its target after the loop
        // ends.
        keyfilter::install(r.box, {r.chars, r.maximum, true, [this, next] { moveOnEnter(next); }});
    }
}

void dxcc1::showError(const QString& text) {
    // A query on a file that never opened brings no text of its own: show why it did not open.
    const QString shown = text.isEmpty() ? db::errorText(m_db) : text;
    context().dialogs.message(this, shown, QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
}

void dxcc1::cmbadd_Click() {
    // For example, a 15-character country allowed by the key filter is cut to its first 14
    // characters before it is copied and stored.
    if (txtstran->text().size() > kCountryStored)
        txtstran->setText(txtstran->text().left(kCountryStored));
    // Only Pref and Префикс are required; country, continent and both zones are inserted as typed,
    // empty included.
    if (!txtprf->text().isEmpty() && !txtpref->text().isEmpty()) {
        txtprf1->setText(txtprf->text());
        txtstran1->setText(txtstran->text());
        txtkont1->setText(txtkont->text());
        txtcq1->setText(txtcq->text());
        txtitu1->setText(txtitu->text());
        txtpref1->setText(txtpref->text());
        QSqlQuery q(m_db);
        bool stored = q.prepare(kInsert);
        if (stored) {
            // Values are bound by position, with i running from 0 to 5 across the hidden boxes in
            // kInsert's column order.
            int i = 0;
            for (QLineEdit* bound : {txtprf1, txtstran1, txtkont1, txtcq1, txtitu1, txtpref1})
                q.bindValue(i++, bound->text());
            stored = q.exec();
        }
        // A stored row clears the frame, ready for the next entry.
        if (stored) {
            for (QLineEdit* box : {txtprf, txtstran, txtkont, txtcq, txtitu, txtpref})
                box->clear();
        } else {
            // The boxes keep what was typed, so nothing is lost.
            showError(m_db.isOpen() ? db::errorText(q) : db::errorText(m_db));
        }
    } else {
        context().dialogs.message(this, QStringLiteral("Введите Pref. или Префикс"),
                                  QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
    }
    // Focus returns to Pref whatever the outcome.
    txtprf->setFocus();
}

void dxcc1::cmbexit_Click() {
    close();
}

void dxcc1::Command1_Click() {
    context().forms.show<rusdx>();
}

void dxcc1::txtserch_KeyUp() {
    // Every key release reruns the grid query with the whole box text as the start of the prefix.
    // The two search boxes act independently, so whichever was released last decides what the grid
    // shows.
    m_grid->setQuery(kByPrefix, {db::beginsWith(txtserch->text())});
}

void dxcc1::txtserch1_KeyUp() {
    // Countries that start with the text are listed in table order by id, not by prefix.
    m_grid->setQuery(kByCountry, {db::beginsWith(txtserch1->text())});
}
