#include "QuentaEngine.h"

#include <utility>

#include "ContestTime.h"
#include "text/VbText.h"
#include "ui/Clock.h"
#include "ui/KeyFilter.h"

namespace quenta {
namespace {

constexpr int kEnter = 13;
const QString kLocalCaption = QStringLiteral("Местное");
const QString kUtcCaption = QStringLiteral("UTC");
const QString kAutomaticCaption = QStringLiteral("Дата-Время ручн.");
const QString kManualCaption = QStringLiteral("Дата-Время авто.");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kDateFormat = QStringLiteral("dd.MM.yy");

}  // namespace

QuentaEngine::QuentaEngine(Clock& clock, ContestTotalsLog& totals)
    : m_clock(clock), m_totals(totals) {
    const QTime loaded = m_clock.localNow().time();
    clockState.lastBandChange = loaded;
    clockState.lastQso = loaded;
}

QString QuentaEngine::Label4() const {
    return clockState.local ? kLocalCaption : kUtcCaption;
}

QString QuentaEngine::mnuawto() const {
    return clockState.manual ? kManualCaption : kAutomaticCaption;
}

void QuentaEngine::Timer1_Timer() {
    if (clockState.manual)
        return;
    // One reading per tick: the date and the time shown belong to the same second.
    const QDateTime utc = m_clock.utcNow();
    const QDateTime local = m_clock.localNow();
    const QDateTime& shownNow = clockState.local ? local : utc;
    row.txttime = shownNow.time().toString(kTimeFormat);
    row.txtdate = shownNow.date().toString(kDateFormat);

    shown.txtposx1 = korvan::elapsedText(clockState.lastBandChange, local.time());
    shown.txtposq1 = korvan::elapsedText(clockState.lastQso, local.time());

    // The minute of the clock as shown.
    const QString minuteText = row.txttime.mid(3, 2);
    const bool hourStarts = minuteText == u"00";
    if (!hourStarts && clockState.hourReset)
        clockState.hourReset = false;
    if (hourStarts && !clockState.hourReset) {
        clockState.hourReset = true;
        shown.txttemp = QStringLiteral("0");
        clockState.hourQsos = 0;
    }
    if (!hourStarts && clockState.hourQsos > 0)
        shown.txttemp = QString::number(korvan::hourRate(clockState.hourQsos, minuteText.toInt()));
}

void QuentaEngine::Label4_Click() {
    clockState.local = !clockState.local;
}

void QuentaEngine::mnuawto_Click() {
    clockState.manual = !clockState.manual;
    if (clockState.manual) {
        row.txtdate.clear();
        row.txttime.clear();
    }
}

void QuentaEngine::cmbband_Click(int index) {
    station.currentBand = index;
    station.bandText = QString::fromUtf16(kBandTexts[index]);
    // Back on the band last confirmed, the time since the band change keeps running.
    station.bandChanged = index == station.confirmedBand;
    shown.Label1 = station.bandText + QStringLiteral(" MHz");
}

void QuentaEngine::cmbband_GotFocus(int, const QString& ownCallText) {
    if (station.ownCallTag.isEmpty() && ownCallText.size() > 3)
        station.ownCallTag = ownCallText.mid(3);
}

bool QuentaEngine::cmbband_KeyPress(int index, int keyAscii) {
    if (keyAscii != kEnter)
        return false;
    shown.cmbwsego = station.bandText + QStringLiteral("MHz");
    station.confirmedBand = index;
    if (settings.key == u"chemp") {
        // The next second-multiplier number of the championship: one more than the last mark,
        // unless that mark was made on this band.
        const auto last = m_totals.lastSecondMark(settings.key);
        keepError();
        if (last) {
            if (!*last)
                row.txtmult2 = QStringLiteral("1");
            else if ((*last)->band != station.bandText)
                row.txtmult2 = QString::number(qint64(vb::Val((*last)->ps)) + 1);
        }
    }
    return true;
}

void QuentaEngine::cmbmod_Click() {
    if (station.modeCaption != u"CW") {
        station.modeCaption = QStringLiteral("CW");
        station.defaultReport = QStringLiteral("599");
    } else {
        station.modeCaption = QStringLiteral("SSB");
        station.defaultReport = QStringLiteral("59");
    }
    settings.display.lblrstr = station.defaultReport;
    settings.display.lblrsts = station.defaultReport;
    if (const auto steps = followModeChange(settings, station.modeCaption);
        steps && steps->runQsonrInform) {
        qsonr();
        inform();
    }
}

ContestChoiceSteps QuentaEngine::chooseContest(const ContestItem& item,
                                               const std::optional<QString>& promptAnswer) {
    const ContestChoiceSteps steps = quenta::chooseContest(
        item, settings, {.modeCaption = station.modeCaption, .promptAnswer = promptAnswer});
    if (steps.runQsonrInform) {
        qsonr();
        inform();
    }
    return steps;
}

void QuentaEngine::qsoStored() {
    const QTime now = m_clock.localNow().time();
    clockState.lastQso = now;
    ++clockState.hourQsos;
    if (!station.bandChanged) {
        station.bandChanged = true;
        clockState.lastBandChange = now;
    }
}

bool QuentaEngine::TXTNCALL_KeyPress(int& keyAscii) {
    if (keyAscii != kEnter) {
        keyAscii = keyfilter::upperCase(keyAscii);
        return false;
    }
    const QString& call = station.ownCall;
    if (call.size() <= 3)
        return false;
    if (call.size() > 4)
        station.ownCallTag = call.mid(3);
    return true;
}

void QuentaEngine::qsonr() {
    const SentExchange sent = quenta::qsonr(settings, m_totals);
    // A log that cannot be read keeps what is shown: zeros would look like an empty contest.
    if (!keepError())
        return;
    row.TXTRSTS2 = sent.TXTRSTS2;
    row.txtrsts = sent.txtrsts;
    if (sent.lblrsts)
        settings.display.lblrsts = *sent.lblrsts;
    if (sent.lblrstr)
        settings.display.lblrstr = *sent.lblrstr;
}

void QuentaEngine::inform() {
    BandTotals totals = quenta::inform(settings, m_totals);
    if (keepError())
        shown.totals = std::move(totals);
}

bool QuentaEngine::keepError() {
    const QString error = m_totals.takeError();
    if (m_error.isEmpty())
        m_error = error;
    return error.isEmpty();
}

QString QuentaEngine::takeError() {
    return std::exchange(m_error, QString());
}

}  // namespace quenta
