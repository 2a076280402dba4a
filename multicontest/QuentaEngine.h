#pragma once

#include <QString>
#include <QTime>
#include <optional>

#include "ContestChoice.h"
#include "ContestItems.h"
#include "ContestSettings.h"
#include "ContestTotals.h"

class Clock;

namespace quenta {

// The state of Quenta's main window `CONTEST` and its procedures, without a window: the contest
// settings, the band and mode buttons, the clock with its elapsed times and QSO rate, the own
// callsign and the boxes of the entry row these procedures write. The window reads its boxes into
// `row` before a handler and shows what the engine holds afterwards.
class QuentaEngine {
public:
    QuentaEngine(Clock& clock, ContestTotalsLog& totals);

    ContestSettings settings;

    struct Station {
        QString bandText;                               // empty until a band is chosen
        int currentBand = -1;                           // the button of `bandText`
        int confirmedBand = 0;                          // the button Enter was last pressed on
        bool bandChanged = false;                       // the band-change flag: 1 while true
        QString defaultReport = QStringLiteral("599");  // the mode marker stored with a QSO
        QString modeCaption = QStringLiteral("CW");     // `cmbmod`
        QString ownCall;                                // `TXTNCALL` as typed
        QString ownCallTag;
    } station;

    struct ClockState {
        QTime lastBandChange;
        QTime lastQso;
        qint64 hourQsos = 0;
        bool hourReset = false;
        bool local = false;   // `Label4` reads "Местное"
        bool manual = false;  // `mnuawto` reads "Дата-Время авто."
    } clockState;

    // Boxes of the entry row. `lblrstr` and `lblrsts` are the report texts of
    // `settings.display`, which the contest items also set.
    struct Row {
        QString txtdate;
        QString txttime;
        QString txtrsts;
        QString TXTRSTS2 = QStringLiteral("Text1");
        QString txtmult2;
    } row;

    // What the window shows besides the row.
    struct Shown {
        QString txtposx1 = QStringLiteral("00");
        QString txtposq1 = QStringLiteral("00");
        QString txttemp = QStringLiteral("0");
        QString Label1 = QStringLiteral("MHz");
        QString cmbwsego = QStringLiteral("Всего");
        BandTotals totals;
    } shown;

    QString Label4() const;
    QString mnuawto() const;

    // The clock tick: reads the clock once.
    void Timer1_Timer();
    void Label4_Click();
    // The clock mode toggled; the window then gives the call box the focus.
    void mnuawto_Click();

    void cmbband_Click(int index);
    // Fills an empty own-call tag from the own callsign box.
    void cmbband_GotFocus(int index, const QString& ownCallText);
    // A key typed on a band button; true when it was Enter, which confirms the band. The window
    // then refreshes what the multiplier window and the worked-multiplier list show on the new
    // band, and gives the call box the focus.
    bool cmbband_KeyPress(int index, int keyAscii);
    // The mode switched; for "chemp" the item runs again (its title follows the mode). The window
    // then gives the call box the focus.
    void cmbmod_Click();

    // Makes `item` the contest with the answer to its prompt; the window then gives the focus to
    // the band button the steps name.
    ContestChoiceSteps chooseContest(const ContestItem& item,
                                     const std::optional<QString>& promptAnswer);

    // A QSO stored: the clock's times and the hour's count follow.
    void qsoStored();

    // The own callsign box: every character upper-case. Enter with more than three characters
    // gives true (store the callsign, go to the call box) and, from five on, replaces the tag.
    bool TXTNCALL_KeyPress(int& keyAscii);

    void qsonr();
    void inform();

    // The first failure reading the contest log since the last call; empty when none.
    QString takeError();

private:
    // Keeps the first failure of the totals for takeError(); false when this read failed.
    bool keepError();

    Clock& m_clock;
    ContestTotalsLog& m_totals;
    QString m_error;
};

}  // namespace quenta
