/*
 * Puts the lookup results for a typed call into the window's controls, and keeps the grid and the
 * partial-call list in step with the typed call. lookUp() and bukcal() query StationLookup and
 * hand the result to showLookup() or showCallbook(). WWOD() refreshes the list and the grid only
 * when the call each shows differs from m_typedCall. The remembered calls let repeated key events
 * skip repeated queries, and showInGrid() clears m_gridCall, so after any other grid query the
 * next WWOD() reloads.
 */
#include "LookupDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "CallbookFrame.h"
#include "LocatorFrame.h"
#include "LogGridModel.h"
#include "NameTownLists.h"
#include "QueryListModel.h"
#include "TownNameFrame.h"
#include "db/LikePattern.h"
#include "ui/Widgets.h"

LookupDisplay::LookupDisplay(Controls controls, StationLookup& lookup,
                             std::function<void(const QString&)> showError,
                             std::function<void()> showDateGrid, bool errorShown)
    : m_c(controls),
      m_stationLookup(lookup),
      m_showError(std::move(showError)),
      m_showDateGrid(std::move(showDateGrid)),
      m_lookupErrorShown(errorShown) {}

void LookupDisplay::lookUp(const QString& call, bool withCallbook) {
    // The callbook is asked only for a call other than that of the last callbook step, so a
    // repeated lookup keeps what the operator typed into QTH, name and QSL route.
    const bool callbookDue = withCallbook && call != m_callbookCall;
    m_lookup = m_stationLookup.lookUp(call, m_c.locator->ownPosition(), callbookDue);
    if (callbookDue)
        m_callbookCall = call;
    showLookup(m_lookup);
}

void LookupDisplay::showLookup(const StationLookup::Result& r) {
    // A lookup without error re-arms the message, so the next failure is shown again.
    if (r.error.isEmpty())
        m_lookupErrorShown = false;
    else
        lookupFailed(r.error);
    widgets::showText(m_c.txtstran, r.country);
    m_entityPrefix = r.entityPrefix;
    // Counts are shown when present. With no counts and no prefix row, both boxes are emptied; a
    // prefix row without counts leaves them as they were.
    if (r.counts) {
        widgets::showText(m_c.TXTQSL, QString::number(r.counts->qslCalls));
        widgets::showText(m_c.txtQSO, QString::number(r.counts->calls));
    } else if (!r.prefixRow) {
        widgets::showText(m_c.txtQSO, QString());
        widgets::showText(m_c.TXTQSL, QString());
    }
    // For a Russian call without a region, the town list is filled for the empty prefix.
    if (r.russian)
        m_c.framgor->lists().showRegionTowns(r.region ? r.region->prf : QStringLiteral(""));
    if (r.listsShown)
        m_c.framgor->setVisible(*r.listsShown);
    if (r.qthLabelShown)
        m_c.lblqth->show();
    if (r.nameLabelShown)
        m_c.lblname->show();
    if (r.position)
        m_c.locator->showPosition(*r.position);
    if (!r.call.isEmpty() && !r.position) {
        // Not the previous station's distance and bearing.
        widgets::showText(m_c.txtdist, QString());
        widgets::showText(m_c.txtaz, QString());
    } else if (r.aim) {
        widgets::showText(m_c.txtdist, r.aim->distance);
        if (r.aim->bearing)
            widgets::showText(m_c.txtaz, *r.aim->bearing);
    }
    // The callbook boxes change only when this lookup asked the callbook.
    if (r.callbookAsked)
        showCallbook(r.callbook);
}

void LookupDisplay::showCallbook(const std::optional<station::CallbookRow>& record) {
    // An absent record empties QTH, name and QSL route and hides the callbook frame.
    m_c.frmbuk->showRecord(record);
    widgets::showText(m_c.txtqth, record ? record->qth : QString());
    widgets::showText(m_c.txtname, record ? record->nname : QString());
    widgets::showText(m_c.txtqslvia, record ? record->qslvia : QString());
    m_c.frmbuk->setVisible(record.has_value());
}

void LookupDisplay::lookupFailed(const QString& error) {
    // Shown once, not on every key while the file stays unreadable.
    if (m_lookupErrorShown)
        return;
    m_lookupErrorShown = true;
    m_showError(error);
}

void LookupDisplay::WWOD(bool listShown) {
    // With no call typed, the grid shows the date view and the list is left as it is.
    if (m_c.txtcall->text().isEmpty()) {
        m_showDateGrid();
        return;
    }
    // A release that leaves the call as it was (Shift, arrows, F-keys) finds what is shown.
    if (listShown && m_listCall != m_typedCall) {
        m_listCall = m_typedCall;
        // The list query is re-run for the typed call. The row whose call equals it exactly, if
        // any, becomes current; otherwise the selection is cleared.
        m_c.calls->select({db::beginsWith(m_typedCall)});
        const int row = m_c.calls->rowOf(m_typedCall);
        if (row >= 0)
            m_c.DBList1->setCurrentIndex(m_c.calls->index(row));
        else
            m_c.DBList1->clearSelection();
    }
    // m_gridCall is cleared by every other grid query, so after a date view the call's QSOs are
    // read again.
    if (m_gridCall != m_typedCall)
        showCallGrid(m_typedCall);
}

void LookupDisplay::showCallGrid(const QString& call) {
    // A null call is bound as empty text, because "ccall = NULL" would match no row at all.
    showInGrid(QStringLiteral("WHERE ccall = ? ORDER BY id"),
               {call.isNull() ? QStringLiteral("") : call});
    m_gridCall = call;
}

void LookupDisplay::showInGrid(const QString& tail, const QVariantList& values) {
    // This is cleared first so that any query other than showCallGrid's leaves the grid call
    // unknown; showCallGrid sets it again afterwards.
    m_gridCall.reset();
    m_c.grid->setQuery(tail, values);
}

void LookupDisplay::DBList1_Click() {
    // The list's current row becomes the typed call, and its QSOs are reloaded even if the grid
    // already showed them.
    m_typedCall = m_c.DBList1->currentIndex().data().toString();
    showCallGrid(m_typedCall);
}

void LookupDisplay::bukcal() {
    const QString call = m_c.txtcall->text();
    // For the same call as the last callbook step, the boxes keep what the operator may have
    // typed.
    if (call == m_callbookCall)
        return;
    // The call is recorded before the read, so a failing read is not retried on every key.
    m_callbookCall = call;
    QString error;
    showCallbook(m_stationLookup.callbookRecord(call, &error));
    // With no record and no error, the boxes are simply emptied.
    if (!error.isEmpty())
        lookupFailed(error);
}
