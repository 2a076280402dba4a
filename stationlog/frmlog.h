#pragma once

#include <QSqlDatabase>
#include <QVector>
#include <memory>

#include "EntryPanel.h"
#include "FrameArea.h"
#include "HiddenControls.h"
#include "LogMenus.h"
#include "LookupDisplay.h"
#include "StationLookup.h"
#include "ui/Form.h"

class CallbookFiling;
class EntryLineInput;
class ExcelMenus;
class GridView;
class LogGridModel;
class LogRevisionMenu;
class LookupTables;
class OwnStation;
class ParallelLogMenus;
class QsoRecord;
class QueryListModel;
class QLineEdit;
class QListView;
class QTimer;

// The station log window of Morvane: the entry line in which the operator types one QSO, the
// grid of QSOs, the clock, the band and mode buttons, the own callsign and the frames of the
// other station-log functions. What a typed callsign finds comes from StationLookup;
// LookupDisplay shows it in the window's boxes, frames, grid and list. Storing a QSO writes the
// station log and, while parallel recording is on, the parallel log dblog.mdb. The menus
// (LogMenus), the upper part (EntryPanel), the frames (FrameArea) and the hidden controls are built
// by classes of their own; the window holds each group as a member and wires its controls to its
// procedures. EntryLineInput handles the keys of the entry line past the call box and the town
// and name lists' picks.
class frmlog : public Form {
    Q_OBJECT
public:
    explicit frmlog(AppContext& ctx, QWidget* parent = nullptr);
    ~frmlog() override;

    const LogMenus& menus() const { return m_menus; }
    const EntryControls& entry() const { return m_entry; }
    const LogFrames& frames() const { return m_frames; }
    const HiddenControls& hidden() const { return m_hidden; }

    void Form_Activate() override;
    // Computes the own-call tag from the own callsign box.
    void Form_GotFocus();
    void Form_KeyPress(int& KeyAscii);
    void Form_KeyUp(int& KeyCode, int Shift);
    void Timer1_Timer();
    void Label10_Click();
    void cmbawto_Click();
    void mnuwwod_Click();
    void mnulist_Click();
    void mnudxcc_Click();
    void mnubuk_Click();
    void mnulog_Click();
    void mnuzaglog_Click();
    void mnuDob_Click();
    void mnurewiz_Click();
    void cmbxls_Click();
    void cmbcalbuk_Click();
    void mnuexit_Click();
    void mnuvur_Click();
    void mnuadex_Click();
    void CMBBAND1_Click(int Index);
    void CMBBAND1_KeyPress(int Index, int& KeyAscii);
    void CMBBAND1_KeyUp(int Index, int KeyCode, int Shift);
    void CMBMOD_Click();
    void CmbMod1_Click(int Index);
    void CmbMod1_KeyPress(int Index);
    void cmbadd_Click();

    void txtcall_KeyPress(int& KeyAscii);
    void txtcall_KeyUp(int KeyCode, int Shift);
    void txtNcall_KeyPress(int& KeyAscii);
    void txtNcall_KeyUp(int KeyCode, int Shift);

    // `regionPrefix` becomes the region of the towns typed and added; the list shows its towns.
    void showRegionTowns(const QString& regionPrefix);

    // Lookups while a callsign is typed.
    void WWOD();
    void bukcal();
    void DBList1_Click();
    void cmbaddbuk_Click();
    QString typedCall() const { return m_display->typedCall(); }
    QString districtKey() const { return m_display->lastLookup().districtKey; }
    // What the last key release in the call box found.
    const StationLookup::Result& lastLookup() const { return m_display->lastLookup(); }

    // Window state the operator sees only through its effects.
    QString bandText() const { return m_band; }
    int bandIndex() const { return m_bandIndex; }
    int storeKey() const { return m_storeKey; }
    QString defaultReport() const { return m_defaultReport; }
    QString listFlag() const { return m_listFlag; }
    int parallelFlag() const { return m_parallel; }
    QString ownCallTag() const { return m_ownCallTag; }
    LogGridModel* gridModel() const { return m_grid; }
    // The `PREF` of the last matched prefix row; "UA", "UR" and "EU" make QTH and name Cyrillic.
    QString entityPrefix() const { return m_display->entityPrefix(); }
    void setEntityPrefix(const QString& prefix) { m_display->setEntityPrefix(prefix); }
    QString regionPrefix() const;

    GridView* DBGrid2 = nullptr;
    QListView* DBList1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The frames, each owning its controls; they show in the frame area between the
    // information line and the grid, which stay where they are.
    FrameArea* frameArea = nullptr;

    QVector<QLineEdit*> txtPr;  // export boxes 0..6

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    PendingEdits pendingEdits() override;

private:
    void connectMenus();
    void buildLower();
    void buildHiddenControls();
    void buildFrames();
    void wireKeys();
    void openData();

    void buildLookupDisplay();
    bool automaticClock() const;
    // The reports and caption of the mode `Index`; the mode frame hides.
    void chooseMode(int Index);
    bool storeQso(QString* error);
    // The own callsign and position as the boxes show them; false with the reason.
    bool storeOwnStation(QString* error);
    void showDateGrid();
    void showError(const QString& text);

    // Window state.
    QString m_band;
    int m_bandIndex = 0;
    int m_storeKey = 0;
    QString m_defaultReport;
    QString m_listFlag;
    int m_parallel = 0;
    QString m_ownCallTag;

    LogMenus m_menus;
    EntryControls m_entry;
    LogFrames m_frames;
    HiddenControls m_hidden;
    EntryPanel* m_panel = nullptr;
    std::unique_ptr<QsoRecord> m_record;  // hidden boxes of the QSO being stored
    QSqlDatabase m_log;  // dbiaru.mdb: the new record (`Data1`) and the grid (`Data5`)
    QString m_logError;  // why dbiaru.mdb could not be opened
    std::unique_ptr<OwnStation> m_own;  // dbcontest.mdb: the own-station row (`Data18`)
    std::unique_ptr<ParallelLogMenus> m_parallelMenus;
    std::unique_ptr<LogRevisionMenu> m_revision;
    std::unique_ptr<ExcelMenus> m_excel;
    // The lookup's tables: `Data3`, `Data9`, `Data7`, `Data12`.
    std::unique_ptr<LookupTables> m_tables;
    QueryListModel* m_calls = nullptr;  // `Data16`
    // The keys of the entry line past the call box; the town and name lists.
    EntryLineInput* m_input = nullptr;
    LogGridModel* m_grid = nullptr;
    // Shows what the typed call finds; the call's QSOs in the grid and the list.
    std::unique_ptr<LookupDisplay> m_display;
    // The callbook button: the entry line's QTH, name and QSL route into the callbook.
    std::unique_ptr<CallbookFiling> m_callbookFiling;
};
