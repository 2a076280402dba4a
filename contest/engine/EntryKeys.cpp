// The window-facing procedures of the engine: the entry row's keys, the clock, the band and
// mode buttons, the conditions panel and the choice of a contest.
#include "ContestPresets.h"
#include "ContestTime.h"
#include "KorvanEngine.h"
#include "SentExchange.h"
#include "StoreRules.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

using namespace korvan;

namespace {

// The exchange types whose received exchange is a number.
bool digitsOnly(int exchangeType) {
    return exchangeType == 0 || exchangeType == 4 || exchangeType == 5;
}

}  // namespace

// Every field takes the callsign characters; the received exchange only digits when the
// exchange type makes it a number.
const QString& KorvanEngine::fieldCharacters(int index) const {
    if (index == int(EntryField::Exchange) && digitsOnly(rules.exchangeType))
        return keyfilter::kDigits;
    return keyfilter::kCallsign;
}

// The one rule of the fields' lengths: the key filter and the paste and drop filter both ask it.
int KorvanEngine::fieldMaximum(int index) const {
    if (index == int(EntryField::SentFirst) && sendsSerialFirst(rules.exchangeType))
        return kFieldMaximum;
    if (index == int(EntryField::ReceivedRst) || index == int(EntryField::SentFirst))
        return kReportFieldMaximum;
    return kFieldMaximum;
}

bool KorvanEngine::takeOwnCallTag() {
    if (station.ownCall.size() < 5)
        return false;
    station.ownCallTag = station.ownCall.mid(3);
    return true;
}

KorvanEngine::KeyResult KorvanEngine::txtWwod_KeyPress(int index, int& keyAscii, int replaced) {
    if (station.ownCallTag.isEmpty() && !takeOwnCallTag())
        m_dialogs.message(nullptr, QStringLiteral("Введите СВОЙ позывной . ( >= 5 знаков )"),
                          QStringLiteral("Ошибка !"));
    // The full stop is the operator's reset of the marker and the marks, and is then dropped
    // below. Backspace empties the marks too; outside the call field it corrects this call's
    // QSO, which stays the repeat it was decided to be (the call field decides again).
    if (keyAscii == 46 || (keyAscii == 8 && index == int(EntryField::Call)))
        resetMarks();
    else if (keyAscii == 8)
        row.clearMarks();
    if (keyAscii > 26)
        keyAscii = keyfilter::apply(keyAscii, fieldCharacters(index), fieldMaximum(index),
                                    int(row.txtWwod[std::size_t(index)].size()) - replaced);
    if (keyAscii != vk::Enter) {
        if (keyAscii != 0)
            typedInto(index);
        return KeyResult::Typed;
    }
    if (index == int(EntryField::Call))
        return row.call().isEmpty() ? KeyResult::Typed : KeyResult::FocusExchange;
    if (index == int(EntryField::Exchange) &&
        (!row.exchange().isEmpty() || station.storeWithoutExchange)) {
        if (shown.repeatShown)
            row.clearMarks();
        row.exchange() = normaliseExchange(rules.contestCode, rules.exchangeType, row.exchange());
        cmbWwod_Click();
        return KeyResult::Stored;
    }
    return KeyResult::Typed;
}

void KorvanEngine::typedInto(int index) {
    if (index == int(EntryField::ReceivedRst))
        receivedRstTyped = true;
    else if (index == int(EntryField::Exchange))
        exchangeTyped = true;
    else if (index == int(EntryField::SentFirst))
        sentFirstTyped = true;
    else if (index == int(EntryField::SentSecond))
        sentSecondTyped = true;
}

void KorvanEngine::putCall(const QString& call) {
    row.call() = call;
    row.exchange().clear();
    receivedRstTyped = false;
    exchangeTyped = false;
}

QString KorvanEngine::txtWwodPasted(int index, const QString& inserted, int kept) const {
    return keyfilter::asTyped(inserted, fieldCharacters(index), fieldMaximum(index), kept);
}

// The own callsign is bounded like a worked one: it heads the report files and tags every QSO.
void KorvanEngine::txtNcall_KeyPress(int& keyAscii, int selected) {
    keyAscii = keyfilter::apply(keyAscii, keyfilter::kCallsign, kFieldMaximum,
                                int(station.ownCall.size()) - selected);
}

QString KorvanEngine::txtNcallPasted(const QString& inserted, int kept) {
    return keyfilter::asTyped(inserted, keyfilter::kCallsign, kFieldMaximum, kept);
}

bool KorvanEngine::ownCallEntered() {
    if (!station.ownCallTag.isEmpty())
        return false;
    takeOwnCallTag();
    shown.cwMemory1 = station.ownCall;
    return true;
}

void KorvanEngine::Form_Activate() {
    const bool logChanged = numberSentExchange(false);
    MultBsum();
    shown.cwMemory1 = station.ownCall;
    // Another program stored or deleted QSOs while this window was not the active one.
    if (logChanged)
        callInputChanged();
}

void KorvanEngine::Timer1_Timer() {
    // One reading of the clock per tick, so the date and the time boxes name the same moment.
    const QDateTime utc = m_clock.utcNow();
    const QTime local = m_clock.localNow().time();
    row.txtTime = utc.time().toString(QStringLiteral("HH:mm:ss"));
    row.txtDate = utc.date().toString(QStringLiteral("dd.MM.yy"));
    const int minute = utc.time().minute();
    station.minuteOfDay = utc.time().hour() * 60 + minute;
    station.minuteOfHour = minute;

    shown.txtposx1 = elapsedText(station.bandChangeTime, local);
    shown.txtposq1 = elapsedText(station.lastQsoTime, local);

    if (minute != 0 && station.hourResetFlag == 1)
        station.hourResetFlag = 0;
    if (minute == 0 && station.hourResetFlag == 0) {
        station.hourResetFlag = 1;
        shown.txttemp = QStringLiteral("0");
        station.hourQsoCount = 0;
    }
    if (minute != 0 && station.hourQsoCount >= 1)
        shown.txttemp = QString::number(hourRate(station.hourQsoCount, minute));
}

void KorvanEngine::cmbBand_GotFocus(int index) {
    station.sameBand = index == station.bandIndex;
    station.bandIndex = index;
    callInputChanged();
}

void KorvanEngine::cmbMod_Click() {
    const bool cw = station.modeCaption == u"CW";
    station.modeCaption = cw ? QStringLiteral("SSB") : QStringLiteral("CW");
    rules.defaultReport = cw ? QStringLiteral("59") : QStringLiteral("599");
    if (rules.exchangeType == 0 || rules.exchangeType == 1) {
        row.receivedRst() = rules.defaultReport;
        row.sentFirst() = rules.defaultReport;
        receivedRstTyped = false;
        sentFirstTyped = false;
    }
    callInputChanged();
}

void KorvanEngine::Option1_Click(int index, const QString& boxText) {
    rules.exchangeType = qint16(index);
    if (index == 1 || index == 3 || index == 4)
        rules.fixedPart = boxText;
    // The exchange the operator chose is sent from now on.
    sentFirstTyped = false;
    sentSecondTyped = false;
    qsonr();
}

void KorvanEngine::wyborusl(const std::array<bool, 9>& c) {
    const bool band = c[0], mode = c[1], after = c[2], rounds = c[3];
    // Each combination that holds assigns its value; a later one overrides an earlier one.
    const std::pair<bool, qint16> repeat[] = {
        {band, 1},
        {rounds, 7},
        {after, 8},
        {mode, 9},
        {band && mode, 2},
        {band && after, 3},
        {band && rounds, 4},
        {band && mode && after, 5},
        {band && mode && rounds, 6},
    };
    for (const auto& [holds, rule] : repeat) {
        if (holds)
            rules.repeatRule = rule;
    }
    const bool dxcc = c[4], prefix = c[5], zone = c[6], number = c[7], none = c[8];
    const std::pair<bool, MultKind> kinds[] = {
        {dxcc, MultKind::Dxcc},
        {prefix, MultKind::Prefix},
        {zone, MultKind::Zone},
        {number, MultKind::Number},
        {none, MultKind::None},
        {dxcc && number, MultKind::DxccAndNumber},
        {zone && prefix, MultKind::ZoneAndPrefix},
        {zone && number, MultKind::ZoneAndNumber},
        {dxcc && prefix && number, MultKind::DxccPrefixAndNumber},
    };
    for (const auto& [holds, kind] : kinds) {
        if (holds)
            rules.multKind = kind;
    }
    callInputChanged();
}

void KorvanEngine::txtXX_Change(int index, const QString& text) {
    if (index == 0)
        rules.repeatInterval = text;
    else if (index == 1)
        rules.roundLength = text;
    else
        return;
    callInputChanged();
}

void KorvanEngine::codeOfName(const QString& name) {
    setContestCode(name);
    callInputChanged();
}

void KorvanEngine::setContestCode(const QString& name) {
    rules.contestCode = m_catalogue.codeOfName(name);
    if (const QString error = m_catalogue.takeError(); !error.isEmpty())
        m_dialogs.message(nullptr, error, QStringLiteral("Ошибка !!!"));
}

KorvanEngine::ContestChoice KorvanEngine::DBList2_Click(const QString& name) {
    if (station.listReloadGuard)
        return ContestChoice::Ignored;
    setContestCode(name);
    MYkoord();
    // The call field is empty now: the marker and the marks of the call it held go with it,
    // and the received fields are the program's to fill again.
    resetMarks();
    receivedRstTyped = false;
    exchangeTyped = false;
    sentFirstTyped = false;
    sentSecondTyped = false;
    ContestChoice choice = ContestChoice::Chosen;
    if (const ContestPreset* preset = findPreset(rules.contestCode)) {
        PresetRun run{rules, row, locator, m_dialogs, analysis, station.ownLocator};
        const PresetEffects effects = applyPreset(*preset, run);
        if (effects.firstBand)
            choice = ContestChoice::FirstBand;
        if (effects.showWorkedList)
            shown.workedListShown = true;
    }
    qsonr();
    return choice;
}
