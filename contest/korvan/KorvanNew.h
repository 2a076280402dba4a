#pragma once

#include <memory>

#include "EngineTables.h"
#include "KorvanEngine.h"
#include "KorvanEntryControls.h"
#include "KorvanMenus.h"
#include "ui/Form.h"

class BandMapTable;
class ConditionsPanel;
class ContestGridHeaders;
class ContestGridModel;
class CwMemoryFrame;
class Ft1000Cat;
class QListView;
class QStringListModel;
class QTableView;
class QTimer;
class RadioFrame;
class TimeFrame;
class TotalsFrame;
namespace db {
class RowTableModel;
}

// Korvan's main window: the entry row, the contest log grid, the per-band totals, the clock, the
// contest list and the conditions panel, bound to the headless engine. Every rule runs in the
// engine; the window reads its boxes into the engine before a handler, calls the engine's
// procedure and shows what the engine holds afterwards. The menus (KorvanMenus) and the entry row
// with its band buttons (KorvanEntryControls) are built by classes of their own; the window holds
// each group as a member and wires its controls to its procedures.
class KorvanNew : public Form {
    Q_OBJECT
public:
    explicit KorvanNew(AppContext& ctx, QWidget* parent = nullptr);
    ~KorvanNew() override;

    KorvanEngine& engine() { return *m_engine; }
    const KorvanMenus& menus() const { return m_menus; }
    const KorvanEntryControls& entry() const { return m_entry; }

    void Form_Activate() override;
    void activatedAgain() override;
    void Timer1_Timer();
    void Timer2_Timer();
    void txtWwod_KeyPress(int index, int& keyAscii);
    void txtWwod_KeyUp(int index, int keyCode);
    // The call field changed by the operator, by whatever path.
    void callEdited();
    void txtNcall_KeyPress(int& keyAscii);
    void cmbBand_GotFocus(int index);
    void cmbBand_KeyDown(int index, int& keyCode);
    void cmbBand_KeyPress(int& keyAscii);
    void cmbBand_MouseUp();
    void cmbMod_Click();
    void mnuruch_Click();
    void mnunrqso_Click();
    void mnubez_Click();
    void mnuUslo_Click();
    void mnuDxcc_Click();
    void mnunaz_Click();
    void mnuex_Click();
    // A month item of "Календарь" (0 January .. 11 December).
    void monthClick(int month);
    void Kalendar(const QStringList& names);
    void LblWwod_Click(int index);
    void DBList1_Click();
    void DBList2_Click(const QString& name);
    void Check1_Click();
    // The repeat interval (0) or the round length (1) of the conditions panel edited.
    void txtXX_Change(int index);
    void Option1_Click(int index);
    void cmbWyh_Click(int index);

    // "Пересчет", "Очистить базу" and "В журнал" of the contest log.
    void mnuper_Click();
    void mnuDel_Click();
    void mnuvur_Click();
    // The radio frame and the CW frame shown or hidden.
    void mnuCat_Click();
    void mnucw_Click();
    // F1: the call of the call box into the band map at the radio's frequency.
    void bandMapStore();
    // A double click on a band map row: the call into the call box, the radio tuned to it.
    void DBGrid2_DblClick(int row);
    // "Очистить" of the band map.
    void Command1_Click();

    Ft1000Cat& cat() { return *m_cat; }

    // Windows of the reports subsystem: the items stay disabled until those windows are part of
    // the program; the slots only hand over the Tag each window reads.
    void mnuOtch_Click();
    void mnurez_Click();
    void mnuimp_Click();

    QTableView* DBGrid1 = nullptr;
    QListView* DBList1 = nullptr;
    QListView* DBList2 = nullptr;
    QListView* DBList3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    ConditionsPanel* conditions = nullptr;  // Frame4(0)
    TimeFrame* timeFrame = nullptr;         // Frame4(1)
    TotalsFrame* totals = nullptr;
    RadioFrame* frCAT = nullptr;
    CwMemoryFrame* frCW = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The own callsign as typed.
    PendingEdits pendingEdits() override;
    // A frame or list that hides with the focus hands it to the call field, not to a band
    // button.
    QWidget* focusAfterHiding() override;

private:
    void connectMenus();
    void buildLists();
    void wireKeys();
    void installKeyPreview();
    bool Form_KeyDown(int keyCode, int shift);
    // The band as a band button chooses it, the radio following.
    void selectBand(int index);
    void refreshBandMap();
    void refreshWholeLog();
    void showRadioState();
    void loadOwnStation();

    // Boxes the operator may have typed into, read into the engine before it runs.
    void readInputs();
    // Everything the engine holds, shown.
    void showEngine();
    void showBands();
    void storeOwnCall();
    // The own callsign confirmed by Enter (then on to the call box) or by leaving its box.
    void ownCallEntered(bool toCallBox);
    // The same without a message: false with the reason.
    bool storeOwnCall(QString* error);
    void focusCall();

    KorvanMenus m_menus;
    KorvanEntryControls m_entry;
    std::unique_ptr<korvan::EngineTables> m_tables;
    std::unique_ptr<KorvanEngine> m_engine;
    std::unique_ptr<Ft1000Cat> m_cat;
    std::unique_ptr<BandMapTable> m_bandMapTable;
    ContestGridModel* m_callGrid = nullptr;
    ContestGridHeaders* m_gridHeaders = nullptr;
    db::RowTableModel* m_wholeLog = nullptr;
    QStringListModel* m_partialCalls = nullptr;
    QStringListModel* m_contests = nullptr;
    QStringListModel* m_worked = nullptr;
    QString m_storedOwnCall;
    std::vector<qint64> m_gridIds;  // the rows of the engine's grid that the grid shows
    bool m_callGridActive = false;
};
