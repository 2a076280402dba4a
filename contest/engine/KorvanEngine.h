#pragma once

#include <QStringList>
#include <QTime>
#include <array>
#include <vector>

#include "BandMap.h"
#include "CallsignAnalysis.h"
#include "Catalogue.h"
#include "ContestQso.h"
#include "FailureNotice.h"
#include "LogScratch.h"
#include "PrefixTable.h"
#include "RegionTable.h"
#include "RuleRun.h"
#include "RuleState.h"
#include "contest/engine/ContestLog.h"
#include "contest/engine/EntryRow.h"

class Clock;
class Dialogs;

// The rules of Korvan's main window without the window: the entry row, the rule state, the
// callsign analysis and what the window shows, with the procedures that work on them. The window
// binds its widgets to these values and forwards its key events; the recalculation drives the
// same procedures for every stored QSO.
class KorvanEngine {
public:
    // The entry fields txtWwod 0..8 and the clock boxes.
    using EntryRow = korvan::EntryRow;

    // What the window shows besides the entry row.
    struct Display {
        QString country;                       // txtWwod1(24) under "Страна"
        bool repeatShown = false;              // txtPowtor "ПОВТОР"
        QStringList partialCalls;              // DBList1
        QString currentCall;                   // DBList1's current entry
        std::vector<korvan::ContestQso> grid;  // DBGrid1
        QStringList workedList;        // DBList3: second multipliers worked, as last refreshed
        bool workedListShown = false;  // some presets show DBList3; nothing hides it again
        // The call box is light pink (red 255, green 192, blue 255) while the QSO brings a
        // multiplier, else in the window background colour.
        bool callMarked = false;
        QString cwMemory1;                                    // txtCWtext(1): the own call
        QString cwMemory3 = QStringLiteral("Контр. нр");      // txtCWtext(3)
        QString cwMemory4 = QStringLiteral("Корреспондент");  // txtCWtext(4)
        // Per-band totals, index 6 the sums.
        std::array<QString, 7> txtQSO;
        std::array<QString, 7> TxtDxccBand;
        std::array<QString, 7> TxtZoneBand;
        // The clock frame: times since the band change and since the last QSO, hour rate.
        QString txtposx1;
        QString txtposq1;
        QString txttemp;
    };

    // Window-level values of the store and the rules.
    struct Station {
        int bandIndex = 3;                           // current band button 0..5
        QString modeCaption = QStringLiteral("CW");  // cmbMod
        QString ownCall;                             // txtNcall
        QString ownCallTag;
        bool bandMapShown = false;  // the radio frame with the band map is shown
        int storedCount = 0;        // rows with a call at the last numbering
        int hourQsoCount = 0;
        int hourResetFlag = 0;  // 1 from the first tick of minute 00 until the minute passes
        int minuteOfDay = 0;
        int minuteOfHour = 0;
        bool storeWithoutExchange = false;  // "Запись без прин. номера"
        bool listReloadGuard = false;       // set while a month item refills the contest list
        QString ownLocator;                 // of the own position, the locator presets' default
        QTime lastQsoTime;
        QTime bandChangeTime;
        bool sameBand = false;
        // The decimal separator of the regional settings, for the distances the rules write.
        QString decimalSeparator;
    };

    // The partial-call list holds at most this many calls (the first ones in call order), so a
    // short prefix on a large log stays instant.
    static constexpr int kPartialCallLimit = 100;

    // The rule state starts with the contest code of the catalogue's first row.
    KorvanEngine(korvan::ContestLog& log, korvan::PrefixTable& prefixes,
                 korvan::RegionTable& regions, korvan::BandMap& bandMap,
                 korvan::Catalogue& catalogue, Dialogs& dialogs, const Clock& clock);

    EntryRow row;
    korvan::RuleState rules;
    korvan::CallsignAnalysis analysis;
    korvan::OwnStationAnalysis own;
    Display shown;
    Station station;
    korvan::LocatorState locator;
    // While the log is stored again, STRAN leaves the logged received exchange alone.
    bool restoreMode = false;
    // The operator typed into the received report or exchange field since the call's last key
    // release: a step that runs again (the call decided again, the sent exchange numbered
    // again) keeps that text, and renews only a field that still holds the program's own value.
    bool receivedRstTyped = false;
    bool exchangeTyped = false;
    // The same for the sent fields 3 and 4, until the QSO is stored.
    bool sentFirstTyped = false;
    bool sentSecondTyped = false;

    // The text of the current band button.
    QString band() const;

    // What a key press in the entry row asks of the window.
    enum class KeyResult {
        Typed,          // the key (possibly changed or dropped) goes into the box
        FocusExchange,  // Enter in the call field: on to entry field 2
        Stored,         // Enter in entry field 2 ran the store: back to entry field 0
    };

    // A key typed into entry field `index`: the own-call tag, the reset keys, the filter and
    // the Enter routing with the normalised store. `keyAscii` comes back upper-cased or 0.
    // `replaced`: the selected characters of the field that the key replaces.
    KeyResult txtWwod_KeyPress(int index, int& keyAscii, int replaced = 0);
    // The operator changed entry field `index` by hand (a key, a paste, a cut).
    void typedInto(int index);
    // A call put into the call field in place of what it held (a spot of the band map) starts
    // a new QSO: the exchange received from the station before goes, and what was typed for it
    // is no answer of this one. The call is then decided as a typed one.
    void putCall(const QString& call);
    // What `inserted` (pasted or dropped) becomes in entry field `index` beside `kept`
    // characters of its own: what the filter of a typed key would let through.
    QString txtWwodPasted(int index, const QString& inserted, int kept) const;
    // The lookups after a key release in entry field `index` (F2..F9 and Enter run none); in
    // the call field they are decideCall(), unless the key changed the call, which callEdited()
    // has decided already.
    void txtWwod_KeyUp(int index, int keyCode);
    // A key goes down in the call field: its release decides the call unless the key edits it.
    void callKeyDown() { m_decidedByEdit = false; }
    // The operator changed the call field, however (a key, a paste, a cut, an undo, a drop): a
    // call other than the one decided last is decided at once, as its key release decides it.
    void callEdited();
    // The lookups of the call field: the partial-call list, the repeat marker and the earlier
    // QSOs, the country, the marks and the points of the call as the rules and the log stand.
    void decideCall();
    // Something that decides whether the call is a repeat changed (the band, the mode, the rules,
    // the log): a call in the call field is decided again by decideCall(), so that the marker,
    // the marks, the points and the lists show what Enter would store. An empty call field
    // decides nothing.
    void callInputChanged();
    // A key typed into the own-callsign box: upper-cased; a key outside the callsign
    // characters or beyond a callsign's length is dropped. The box keeps the keys; the call is
    // taken when it is confirmed (below). `selected` characters of the box are typed over: the
    // key replaces them.
    void txtNcall_KeyPress(int& keyAscii, int selected = 0);
    // What `inserted` (pasted or dropped) becomes in the own-callsign box beside `kept`
    // characters of its own.
    static QString txtNcallPasted(const QString& inserted, int kept);
    // The own callsign confirmed (Enter in its box, or the box left), its whole text in
    // station.ownCall. While the own-call tag is empty: the tag from it (at least five
    // characters) and the call into the F3 memory; true then, and the window stores the own
    // callsign. False once a tag is set: a later edit waits for the next store of the row.
    bool ownCallEntered();
    // The own-call tag from an own callsign of at least five characters; false when it is
    // shorter (the tag stays empty).
    bool takeOwnCallTag();
    // The window became active: the next sent exchange, the totals and the own call for CW; a
    // call in the call field is decided again when another program changed the count of QSOs.
    void Form_Activate();
    // One tick of the one-second clock: date and time boxes, minutes, elapsed times and rate.
    void Timer1_Timer();
    // A band button got the focus (not by the window's own reactivation). The band and the mode
    // buttons decide a call in the call field again.
    void cmbBand_GotFocus(int index);
    void cmbMod_Click();
    // An exchange option of the conditions panel, with the text of the box beside it.
    void Option1_Click(int index, const QString& boxText);
    // The repeat rule and the multiplier kind from the panel's check boxes 0..8; a call in the
    // call field is decided again under them.
    void wyborusl(const std::array<bool, 9>& checks);
    // The repeat interval (`txtXX` 0) or the round length (`txtXX` 1) edited to `text`; a call
    // in the call field is decided again with it. Other boxes are read only at an option's click.
    void txtXX_Change(int index, const QString& text);
    // The contest code of the catalogue entry named `name` (empty when there is none); a call in
    // the call field is decided again under it.
    void codeOfName(const QString& name);
    // What the choice of a contest leaves to the window.
    enum class ContestChoice {
        Ignored,  // the list was reloading: nothing changed
        Chosen,
        FirstBand,  // chosen, and its preset gives band button 0 the focus, which chooses band 0
                    // (and tunes the radio) as every band choice does
    };
    // The choice of a contest from the contest list: its code, the own-station analysis, its
    // preset and the next sent exchange. The call field is emptied, with its marker and marks.
    ContestChoice DBList2_Click(const QString& name);

    void WWOD();
    void DBList1_Click(const QString& entry);
    static QString GetPref(const QString& call);
    void STRAN();
    void R150();
    void MYkoord();
    void MULTY();
    void POINTS();
    // The locator text's position in minutes.
    void QTH_Koord();
    // Backspace or "." in the entry row: marker hidden, marks empty, points "0".
    void resetMarks();
    // The sent exchange for the next QSO.
    void qsonr();
    // The half-second serial check: as qsonr, but entry field 1 stays as it is, and so does
    // field 3 while it holds a report or what the operator typed there since the numbering
    // wrote it. When the count of QSOs changed, the totals are read again and a call in the call
    // field is decided again. The window also runs it when the operator comes back to it.
    void qsonrCheck();
    // Stores the entry row; true when a QSO was added. A repeat is stored without marks and with
    // "0" points, whoever calls. A failed write is reported and leaves the entry row and the
    // counts as they were.
    bool cmbWwod_Click();
    // The per-band totals; a log that cannot be read leaves them as they were and is reported.
    void MultBsum();
    // The contest log was emptied: no partial calls and no earlier QSOs; a call in the call
    // field is decided on the empty log.
    void contestLogCleared();
    // "Пересчет": stores Korvan's QSOs again, in time order, under the rules now in force, all
    // in one transaction; the window is then in the state of the last QSO stored, with the
    // hour count at 0. A failure is shown and leaves the log and the window state as they
    // were; false then. A call the call field holds again after a failure is decided anew.
    bool mnuper_Click(korvan::LogScratch& scratch);

private:
    // The lookups of decideCall(), keeping what the operator typed into the row.
    void lookUpCall();
    // Whether the rules leave the received exchange as it stands (logged, or typed).
    bool keepExchange() const { return restoreMode || exchangeTyped; }
    // The characters entry field `index` takes under the current exchange type.
    const QString& fieldCharacters(int index) const;
    // The most characters entry field `index` takes under the current exchange type: an RST's
    // three in the report fields, the serial whole in entry field 3 where it is sent there.
    int fieldMaximum(int index) const;
    // True when the count of QSOs with a call differs from the one numbered last, or another
    // program has changed the log since.
    bool numberSentExchange(bool check);
    void setContestCode(const QString& name);
    // Shows the first failure of the log's reads and writes, titled "Ошибка !!!"; the same
    // failure again (every key while the file stays unreadable) is not shown again until the log
    // has been read without one.
    void reportFailures();
    void prefillExchange();
    korvan::ContestQso entryRecord() const;
    void removeWorkedSpots(const QString& call);
    // The hour count, the band and QSO times and the repeat marker after a QSO is stored.
    void noteStoredQso();
    // One scratch row through the lookups and the store, keeping what the row carries.
    bool restoreQso(const korvan::ContestQso& qso, QString* error);
    korvan::RuleRun ruleRun();

    korvan::ContestLog& m_log;
    korvan::PrefixTable& m_prefixes;
    korvan::RegionTable& m_regions;
    korvan::BandMap& m_bandMap;
    korvan::Catalogue& m_catalogue;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    QString m_gridCall;           // the call whose QSOs the grid shows
    QString m_releasedCall;       // the call field at the last key release in it, or as emptied
    QString m_numberedSentFirst;  // entry field 3 as the numbering last wrote it
    korvan::FailureNotice m_failures;
    bool m_decidedByEdit = false;  // the key down last has changed the call, which is decided
    std::optional<qint64> m_othersVersion;  // the log's version at the last numbering
};
