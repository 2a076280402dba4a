#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

#include "StationLookup.h"

class CallbookFrame;
class LocatorFrame;
class LogGridModel;
class QLabel;
class QLineEdit;
class QListView;
class QueryListModel;
class TownNameFrame;

// Shows what a typed callsign finds in the station log window: the country, the counts, the
// distance and bearing, the callbook record, the town lists of the region, the call's QSOs in
// the grid and its partial calls in the list. It writes only the controls it is given.
class LookupDisplay {
public:
    struct Controls {
        QLineEdit* txtcall = nullptr;  // read only: the call typed
        QLineEdit* txtstran = nullptr;
        QLineEdit* TXTQSL = nullptr;
        QLineEdit* txtQSO = nullptr;
        QLineEdit* txtqth = nullptr;
        QLineEdit* txtname = nullptr;
        QLineEdit* txtqslvia = nullptr;
        QLineEdit* txtdist = nullptr;
        QLineEdit* txtaz = nullptr;
        QLabel* lblqth = nullptr;
        QLabel* lblname = nullptr;
        TownNameFrame* framgor = nullptr;
        CallbookFrame* frmbuk = nullptr;
        LocatorFrame* locator = nullptr;
        QListView* DBList1 = nullptr;
        QueryListModel* calls = nullptr;  // the partial calls DBList1 shows
        LogGridModel* grid = nullptr;
    };
    // `showError` reports to the operator; `showDateGrid` fills the grid while no call is typed.
    // `errorShown`: the lookup's tables could not be opened and the window has said so.
    LookupDisplay(Controls controls, StationLookup& lookup,
                  std::function<void(const QString&)> showError, std::function<void()> showDateGrid,
                  bool errorShown);

    // Looks `call` up and shows what it finds; `withCallbook`, also the callbook step.
    void lookUp(const QString& call, bool withCallbook);
    // The grid and, while `listShown`, the partial call list follow the typed call.
    void WWOD(bool listShown);
    // The callbook step: QTH, name and QSL route filled from the call's callbook record, or
    // emptied when it has none (or the call box is empty). It follows the call: for the call of
    // the last step it does nothing, so a key that leaves the call as it was keeps what the
    // operator typed into those boxes.
    void bukcal();
    // What those boxes hold stands for the callbook step of `call` (F5 and F6 have just taken a
    // town or a name; a store has emptied the entry line).
    void callbookDone(const QString& call) { m_callbookCall = call; }
    // The call chosen in the list becomes the typed call; the grid shows its QSOs.
    void DBList1_Click();
    // Every query of the grid goes through here.
    void showInGrid(const QString& tail, const QVariantList& values = {});
    // The list is hidden: the next time it shows it reads the typed call afresh.
    void listHidden() { m_listCall.reset(); }

    QString typedCall() const { return m_typedCall; }
    void setTypedCall(const QString& call) { m_typedCall = call; }
    const StationLookup::Result& lastLookup() const { return m_lookup; }
    QString entityPrefix() const { return m_entityPrefix; }
    void setEntityPrefix(const QString& prefix) { m_entityPrefix = prefix; }

private:
    void showLookup(const StationLookup::Result& result);
    void showCallbook(const std::optional<station::CallbookRow>& record);
    void lookupFailed(const QString& error);
    void showCallGrid(const QString& call);

    Controls m_c;
    StationLookup& m_stationLookup;
    std::function<void(const QString&)> m_showError;
    std::function<void()> m_showDateGrid;
    bool m_lookupErrorShown;
    QString m_typedCall;
    StationLookup::Result m_lookup;
    // The `PREF` of the last matched prefix row.
    QString m_entityPrefix;
    // The call whose QSOs the grid shows, and whose partial calls the list shows.
    std::optional<QString> m_gridCall;
    std::optional<QString> m_listCall;
    // The call of the last callbook step; the empty call box's at start.
    QString m_callbookCall;
};
