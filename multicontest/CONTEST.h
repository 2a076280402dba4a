#pragma once

#include <functional>
#include <memory>

#include "ContestLogGrid.h"
#include "ContestMenus.h"
#include "FailureNotice.h"
#include "ui/Form.h"

class QListView;
class QListWidget;
class QTableView;
class QTimer;
namespace korvan {
class OwnStationRow;
class StatementCache;
}  // namespace korvan

namespace quenta {

class ClockFrame;
class ContestTotalsLog;
class CwFrame;
class EntryRow;
class MultiplierFrame;
class QtcFrame;
class QuentaEngine;
class TextRowsModel;
class TotalsPanel;
class WorkedMultipliersLog;
struct FocusMove;

// Quenta's main window: the contest menu, the entry row with the band and mode buttons, the
// per-band totals, the clock, the multiplier window, the QTC and CW frames and the lists, bound
// to the headless engine. The window reads its boxes into the engine before a handler, calls the
// engine's procedure and shows what the engine holds afterwards. Every frame and list has a
// fixed place of its own, so nothing moves when they show and hide.
class CONTEST : public Form {
    Q_OBJECT
public:
    // Opens the totals of the contest log; tests may hand in their own.
    using TotalsOpener =
        std::function<std::unique_ptr<quenta::ContestTotalsLog>(AppContext&, QWidget* window)>;

    explicit CONTEST(AppContext& ctx, QWidget* parent = nullptr);
    CONTEST(AppContext& ctx, const TotalsOpener& openTotals, QWidget* parent = nullptr);
    ~CONTEST() override;

    quenta::QuentaEngine& engine() { return *m_engine; }
    const ContestMenus& menus() const { return m_menus; }

    void Timer1_Timer();
    void Label4_Click();
    void mnuawto_Click();
    // The contest item `index` of contestItems().
    void contestItem_Click(int index);
    void cmbmod_Click();
    void cmbband_Click(int index);
    void TXTNCALL_KeyPress(int& keyAscii);
    void mnudxcc_Click();
    void cmbotchet_Click();
    void mnupol_Click();
    void MNUCW_Click();
    void cmbvur_Click();
    void mnudelet_Click();
    void mnuwindos_Click();
    // Stores the QTC block of the frame and closes it.
    void cmbqtc1_Click();
    // The multiplier window refreshed from the contest log: the marks worked on the confirmed
    // band, or on all bands.
    void multwidshow();
    void cmbwsego_Click();
    void mnumzone_Click();
    void multwid_Click();
    void mnumdxcc_Click();
    void CMBEXIT_Click();

    // The entry line: the call box, the received report and exchange, the date and time boxes
    // and the store button. A key handler may change or drop the key (0).
    void txtcall_KeyPress(int& keyAscii);
    void txtcall_KeyUp(int keyCode);
    void txtcall_GotFocus();
    void lblrstr_KeyPress(int& keyAscii);
    void lblrstr_KeyUp(int keyCode);
    void txtrstr_KeyPress(int& keyAscii);
    void txtrstr_KeyUp(int keyCode);
    void txtrstr_GotFocus();
    void txtdate_KeyPress(int& keyAscii);
    void txttime_KeyPress(int& keyAscii);
    void cmbAdd_Click();
    void DBList1_Click(const QString& call);
    // A QSO corrected in the log grid was stored.
    void DBGrid3_qsoChanged();
    // Back from another window of the program, or from another program: what another program
    // stored meanwhile shows, wherever the focus is.
    void Form_Activate() override;
    void activatedAgain() override;

    QTimer* Timer1 = nullptr;
    EntryRow* entry = nullptr;
    TotalsPanel* totals = nullptr;
    ClockFrame* Frame4 = nullptr;
    MultiplierFrame* multwid = nullptr;
    QtcFrame* FRQTC = nullptr;
    CwFrame* frCW = nullptr;
    QListWidget* List1 = nullptr;
    QListView* DBList1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    ContestLogGrid* DBGrid3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The own callsign as typed.
    PendingEdits pendingEdits() override;
    // A frame or list that hides with the focus hands it to the call box, not to a band button.
    QWidget* focusAfterHiding() override;

private:
    void build();
    void connectMenus();
    void wireKeys();
    bool Form_KeyDown(int keyCode, int shift);
    void loadOwnStation();

    // A band button that gets the focus: it fills an empty own-call tag and, when it is not
    // the chosen band, chooses it.
    void bandFocused(int index, Qt::FocusReason reason);
    // The focus given to a band button by the window, choosing its band at once: the window
    // may not be active yet, and the focus would then arrive as a reactivation.
    void focusBand(int index);
    void cmbband_KeyDown(int index, int& keyCode);
    void cmbband_KeyPress(int index, int& keyAscii);
    // The multiplier window's boxes on the confirmed band.
    void multiplierWindowOnBand();
    // The worked-multiplier list `List1` refilled for the confirmed band, when it is shown.
    void workedListOnBand();
    void fillWorkedList();
    void showMultiplierBoxes();
    void reportMultiplierError();
    // The rules and results window for the contest of the Tag.
    void showRulesAndResults();

    void wireEntry();
    // The call box changed by the operator, by whatever path.
    void callEdited();
    // Reads the log when another program may have changed it; while a cell of the log grid is
    // being typed, once its editor has closed.
    void checkLog();
    // Shows what a check of the log found; the multiplier window and list follow a change.
    void showLogCheck(bool logChanged);
    // Whether a failure to read or write the log is told however often it comes (the operator
    // asked for what failed), or once (an unasked check; see korvan::FailureNotice).
    enum class Report { Always, Once };
    // The log changed: the multiplier window and the worked-multiplier list show it as it is
    // now, as the totals and the entry line do.
    void followLog(Report report);
    // The store button's steps after `wwodadd`, then the focus goes to the call box.
    void afterStore(bool newMark);
    void moveFocus(const quenta::FocusMove& move);

    void readInputs();
    void showEngine();
    void showEntry();
    void showBands();
    void showDisplay();
    void reportError(Report report);
    // The failure of a connection's `reads` to tell now as `report` says; empty when none.
    QString toTell(Report report, const QString& error, const korvan::ReadsDone& reads);
    void focusCall();
    bool storeOwnCall(QString* error);
    // The files that transferring and clearing the contest log write: a correction held in the
    // log grid goes in first, and the grid reads its rows again after (QsoWrites).
    QStringList closedLogs() const;

    ContestMenus m_menus;
    std::unique_ptr<quenta::ContestTotalsLog> m_totals;
    std::unique_ptr<korvan::OwnStationRow> m_ownStation;
    struct EntryFiles;
    std::unique_ptr<EntryFiles> m_entryFiles;
    std::unique_ptr<quenta::QuentaEngine> m_engine;
    std::unique_ptr<korvan::StatementCache> m_multipliersSql;
    std::unique_ptr<quenta::WorkedMultipliersLog> m_multipliers;
    TextRowsModel* m_times = nullptr;
    QString m_storedOwnCall;
    bool m_ownStationRead = false;
    bool m_bandClickedByFocus = false;
    bool m_gridFollowing = false;   // the log grid is following the call box
    bool m_checkPostponed = false;  // the log is read once the grid's cell editor has closed
    korvan::FailureNotice m_failures;
    // How the multiplier window and list tell a failed read while they follow the log.
    Report m_multiplierReport = Report::Always;
};

}  // namespace quenta
