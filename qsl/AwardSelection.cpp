/*
 * Builds the award application's selection panel and turns its list of calls or entity prefixes
 * into print-blank rows. Entries come from typing into txtWybor and pressing Enter, or from
 * offerEntity while selecting by entity. cmbWybor_Click prepares one query and runs it once per
 * list entry, all in a single transaction. The first matching QSO of each entry is copied through
 * qslblank::append. Afterwards blankChanged tells the holding window to refresh its grid, and
 * databaseError carries any failure text.
 */
#include "AwardSelection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "QslBlank.h"
#include "db/Database.h"
#include "db/Text.h"
#include "db/Transaction.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"
#include "ui/Widgets.h"

AwardSelection::AwardSelection(std::function<QString(const QString&)> entityCountry,
                               QWidget* parent)
    : QGroupBox(QStringLiteral("Выбор условий"), parent),
      m_entityCountry(std::move(entityCountry)) {
    using widgets::makeButton;
    using widgets::makeLabel;
    setObjectName(QStringLiteral("frWyb"));
    setFixedSize(200, 300);
    auto* panel = new QVBoxLayout(this);
    auto* by = widgets::makeFrame(this, QStringLiteral("Выбор по -"), QStringLiteral("frWybPo"));
    auto* byLayout = new QVBoxLayout(by);
    // Index 0 selects by call and index 1 by DXCC; offerEntity and cmbWybor_Click depend on this
    // order.
    opWyb << new QRadioButton(QStringLiteral("Позывным"), by)
          << new QRadioButton(QStringLiteral("DXCC"), by);
    for (int i = 0; i < opWyb.size(); ++i) {
        opWyb[i]->setObjectName(QStringLiteral("opWyb_%1").arg(i));
        byLayout->addWidget(opWyb[i]);
    }
    opWyb[0]->setChecked(true);
    panel->addWidget(by);
    auto* filter = new QHBoxLayout;
    chekQsl = new QCheckBox(this);
    chekQsl->setObjectName(QStringLiteral("chekQsl"));
    // The QSL filter starts on, matching the "Да" label built next.
    chekQsl->setChecked(true);
    lblqsl = makeLabel(this, QStringLiteral("Да"), QStringLiteral("lblqsl"));
    filter->addWidget(chekQsl);
    filter->addWidget(makeLabel(this, QStringLiteral("QSL")));
    filter->addWidget(lblqsl);
    filter->addStretch(1);
    panel->addLayout(filter);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    txtWybor = widgets::makeBox(this, QStringLiteral("txtWybor"));
    panel->addWidget(List1, 1);
    panel->addWidget(txtWybor);
    cmbWybor = makeButton(this, QStringLiteral("Выбрать"), QStringLiteral("cmbWybor"));
    cmbListclear = makeButton(this, QStringLiteral("Очистить"), QStringLiteral("cmbListclear"));
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addWidget(cmbWybor);
    panelButtons->addWidget(cmbListclear);
    panel->addLayout(panelButtons);
    // The panel shows and hides in its place without moving what stands below it.
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);

    // Enter on either button clicks it as well.
    for (QPushButton* b : {cmbWybor, cmbListclear})
        keyfilter::enterClicks(b);
    connect(chekQsl, &QCheckBox::clicked, this, &AwardSelection::chekQsl_Click);
    // The key is passed by reference, so the handler can rewrite it, or set it to 0 to swallow it.
    KeyEvents::of(txtWybor)->onKeyPress([this](int& k) { txtWybor_KeyPress(k); });
    connect(cmbListclear, &QPushButton::clicked, this, &AwardSelection::cmbListclear_Click);
    connect(cmbWybor, &QPushButton::clicked, this, &AwardSelection::cmbWybor_Click);
}

void AwardSelection::offerEntity(const QString& prefix) {
    // Entity prefixes are taken only while the panel is visible and DXCC is selected; otherwise
    // they are ignored.
    if (isVisible() && opWyb[1]->isChecked())
        List1->addItem(prefix);
}

void AwardSelection::chekQsl_Click() {
    lblqsl->setText(chekQsl->isChecked() ? QStringLiteral("Да") : QStringLiteral("Нет"));
}

void AwardSelection::txtWybor_KeyPress(int& KeyAscii) {
    // Typed letters are upper-cased. Enter adds the box text to the list, even when it is empty,
    // and is swallowed.
    KeyAscii = keyfilter::upperCase(KeyAscii);
    if (KeyAscii != vk::Enter)
        return;
    KeyAscii = 0;
    List1->addItem(txtWybor->text());
    txtWybor->clear();
}

void AwardSelection::cmbListclear_Click() {
    List1->clear();
    txtWybor->setFocus();
}

void AwardSelection::cmbWybor_Click() {
    const bool byCall = opWyb[0]->isChecked();
    // With the QSL box ticked, only QSOs whose QSLP is non-empty count.
    const QString cards = chekQsl->isChecked() ? QStringLiteral(" AND QSLP <> ''") : QString();
    QSqlQuery find(m_log);
    find.setForwardOnly(true);
    // One statement is prepared once and re-bound for each entry. By call, the first row is
    // ordered by CONTR and then by id. By entity, it is simply the lowest id, that is, the
    // earliest stored QSO.
    const bool prepared = find.prepare(
        QStringLiteral("SELECT ccall, ddate, ttime, bband, rsts, CONTR FROM TBLLOG1 WHERE %1%2 "
                       "ORDER BY %3 LIMIT 1")
            .arg(byCall ? QStringLiteral("ccall = ?") : QStringLiteral("CONTR = ?"), cards,
                 byCall ? QStringLiteral("CONTR, id") : QStringLiteral("id")));
    QString error;
    {
        db::Transaction tx(m_log);
        // A failed prepare reports the query's error; otherwise the transaction's own error is
        // reported.
        if (!prepared || !tx.active()) {
            emit databaseError(prepared ? tx.errorText() : db::errorText(find));
            return;
        }
        // The loop stops at the first error.
        for (int i = 0; i < List1->count() && error.isEmpty(); ++i) {
            const QString entry = List1->item(i)->text();
            // A call is matched as typed against ccall. A prefix is first mapped to its country,
            // and the country is matched against CONTR.
            const QString key = byCall ? entry : m_entityCountry(entry);
            // An entry that names no entity claims nothing.
            if (key.isEmpty() && !byCall)
                continue;
            find.bindValue(0, db::text(key));
            if (!find.exec()) {
                error = db::errorText(find);
                break;
            }
            // An entry with no matching QSO adds nothing and raises no error.
            if (!find.next())
                continue;
            qslblank::Row row;
            row.call = find.value(0).toString();
            row.date = find.value(1).toString();
            row.time = find.value(2).toString();
            row.band = find.value(3).toString();
            row.report = find.value(4).toString();
            row.route = find.value(5).toString();
            // The result is released before append writes to the same database.
            find.finish();
            qslblank::append(m_log, row, &error);
        }
        // Commit happens only when every entry succeeded; after an error the transaction ends at
        // the close of the block without a commit.
        if (error.isEmpty() && !tx.commit())
            error = tx.errorText();
    }
    if (!error.isEmpty())
        emit databaseError(error);
    // Emitted even after an error, so the window always re-reads the blank.
    emit blankChanged();
    txtWybor->setFocus();
}
