#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "EntryPanel.h"
#include "KeyboardMap.h"
#include "ui/KeyboardLayout.h"

class NameTownLists;
class QWidget;

// What the operator types and picks in the station log window's entry line past the call box:
// Enter and the arrows move from box to box, the reports take digits only, QTH and name are typed
// in the layout the station's entity prefix asks for and the QSL route like a callsign. The town
// and name lists fill the QTH and name boxes, and a double click adds what a box holds to its
// list. The call box and the own callsign box stay with the window: their keys look up and store.
class EntryLineInput : public QObject {
    Q_OBJECT
public:
    // The longest callsign the call and QSL route boxes take.
    static constexpr int kCallMaximum = 14;

    struct Setup {
        EntryControls controls;  // the boxes of the entry line, read and focused here
        NameTownLists* lists = nullptr;
        KeyboardMap keyMap;
        KeyboardLayout* keyboardLayout = nullptr;
        // Whether Enter stores the QSO (then no box moves on with it).
        std::function<bool()> enterStores;
        // The `PREF` of the last matched prefix row; it decides the layout of QTH and name.
        std::function<QString()> entityPrefix;
    };
    // Hooks the keys of the boxes it handles.
    EntryLineInput(Setup setup, QObject* parent);

    // Enter moves the focus on to `next` and is dropped, unless Enter stores.
    void enterMoves(int& KeyAscii, QWidget* next) const;
    // A key typed into a callsign box, after the keyboard map; the layout follows it.
    int latinKey(int keyAscii);

    void txtdate_KeyPress(int& KeyAscii);
    void txttime_KeyPress(int& KeyAscii);
    void txtrstr_KeyPress(int& KeyAscii);
    void txtrstr_KeyUp(int KeyCode, int Shift);
    void txtrsts_KeyPress(int& KeyAscii);
    void txtrsts_KeyUp(int KeyCode, int Shift);
    void txtqth_KeyPress(int& KeyAscii);
    void txtqth_KeyUp(int KeyCode, int Shift);
    void txtname_KeyPress(int& KeyAscii);
    void txtname_KeyUp(int KeyCode, int Shift);
    void txtqslvia_KeyPress(int& KeyAscii);
    void txtqslvia_KeyUp(int KeyCode, int Shift);

    // The town and name lists' selections, and adding to them.
    void DBList2_Click();
    void DBList3_Click();
    void txtqth_DblClick();
    void txtname_DblClick();
    // Switches the keyboard layout between Latin and Russian.
    void cmbruskey_Click();

private:
    int townNameKey(int keyAscii);
    void switchLayout(KeyboardLayout::Layout layout);

    EntryControls m_c;
    NameTownLists& m_lists;
    KeyboardMap m_keyMap;
    KeyboardLayout& m_keyboardLayout;
    std::function<bool()> m_enterStores;
    std::function<QString()> m_entityPrefix;
    KeyboardLayout::Layout m_layout = KeyboardLayout::Layout::Latin;  // the last one chosen
};
