// The recalculation of the contest log: every Korvan QSO passes once more through the lookups
// and the store of the entry row, in time order, under the rules now in force.
#include "KorvanEngine.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

using namespace korvan;

namespace {

// While a row whose band text no band button has is stored, the current band button stands for
// the row's own band, so the lookups and the store see the band the QSO was made on.
class BandStandIn {
public:
    BandStandIn(RuleState& rules, int index, const QString& band) : m_rules(rules), m_index(index) {
        if (m_index < 0 || m_index >= int(m_rules.bandTexts.size()))
            return;
        m_saved = m_rules.bandTexts[std::size_t(m_index)];
        m_rules.bandTexts[std::size_t(m_index)] = band;
        m_active = true;
    }
    ~BandStandIn() {
        if (m_active)
            m_rules.bandTexts[std::size_t(m_index)] = m_saved;
    }
    BandStandIn(const BandStandIn&) = delete;
    BandStandIn& operator=(const BandStandIn&) = delete;

private:
    RuleState& m_rules;
    int m_index;
    QString m_saved;
    bool m_active = false;
};

}  // namespace

bool KorvanEngine::mnuper_Click(LogScratch& scratch) {
    // What a failure puts back, the log itself being rolled back.
    const EntryRow savedRow = row;
    const Station savedStation = station;
    const QString savedReport = rules.defaultReport;

    QString error;
    bool done = scratch.begin(&error);
    if (done) {
        restoreMode = true;
        while (const std::optional<ContestQso> qso = scratch.next()) {
            if (!restoreQso(*qso, &error)) {
                done = false;
                break;
            }
        }
        restoreMode = false;
        if (done && !scratch.error().isEmpty()) {
            error = scratch.error();
            done = false;
        }
        if (done)
            done = scratch.commit(&error);
        else
            scratch.rollback();
    }
    if (!done) {
        row = savedRow;
        station = savedStation;
        rules.defaultReport = savedReport;
        m_dialogs.message(nullptr, m_failures.asked(error), QStringLiteral("Ошибка !!!"));
    } else {
        // The stores counted every QSO for the rate.
        station.hourQsoCount = 0;
        // The row is the last stored QSO's now: nothing in it is the operator's.
        receivedRstTyped = false;
        exchangeTyped = false;
        sentFirstTyped = false;
        sentSecondTyped = false;
    }
    m_releasedCall.clear();
    shown.repeatShown = false;
    shown.grid = m_log.qsosOfCall(m_gridCall);
    qsonr();
    MultBsum();
    // After a failure the call field holds its call again, decided on the log as it stands.
    callInputChanged();
    return done;
}

bool KorvanEngine::restoreQso(const ContestQso& qso, QString* error) {
    // A row without a call is no QSO the store would take; it is kept as it stands.
    if (qso.ccall.isEmpty())
        return m_log.insert(qso, error);

    int matched = -1;
    for (int i = 0; i < int(rules.bandTexts.size()); ++i) {
        if (rules.bandTexts[std::size_t(i)] == qso.bband)
            matched = i;
    }
    if (matched >= 0)
        station.bandIndex = matched;
    const BandStandIn ownBand(rules, matched >= 0 ? -1 : station.bandIndex, qso.bband);

    row.call() = qso.ccall;
    row.receivedRst() = qso.rstr1;
    row.exchange() = qso.rstr2;
    row.sentFirst() = qso.rsts1;
    row.sentSecond() = qso.rsts2;
    row.txtDate = qso.ddate;
    row.txtTime = qso.ttime;
    rules.defaultReport = qso.rstr;
    station.modeCaption = qso.rstr == u"59" ? QStringLiteral("SSB") : QStringLiteral("CW");

    WWOD();
    analysis.wpxPrefix = GetPref(row.call());
    STRAN();
    MULTY();
    POINTS();

    // The store, keeping what the row carries: its exchanges as logged (no split, no new
    // serial), its band and its own-call tag.
    if (shown.repeatShown)
        row.clearMarks();
    ContestQso record = entryRecord();
    record.rstr1 = qso.rstr1;
    record.rstr2 = qso.rstr2;
    record.rsts1 = qso.rsts1;
    record.rsts2 = qso.rsts2;
    record.ttime = qso.ttime;
    record.bband = qso.bband;
    record.prf = qso.prf;
    if (!m_log.insert(record, error))
        return false;
    noteStoredQso();
    for (EntryField field : {EntryField::Call, EntryField::Exchange, EntryField::Mark,
                             EntryField::SecondMark, EntryField::Points})
        row[field].clear();
    return true;
}
