/*
 * Hooks the entry line boxes' keys and clicks and carries out what each one does. The constructor
 * routes each box's key presses and releases through KeyEvents to the member handlers. It also
 * gives each box a paste rule matching its typing rule. Press handlers change the key code in
 * place and then let enterMoves pass the focus along date, time, received report, sent report,
 * QTH, name, QSL route and the store button. Release handlers move the focus with the arrows and
 * refilter the town and name lists. The remembered layout is shared by typing and the Russian key
 * button.
 */
#include "EntryLineInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "NameTownLists.h"
#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

EntryLineInput::EntryLineInput(Setup setup, QObject* parent)
    : QObject(parent),
      m_c(std::move(setup.controls)),
      m_lists(*setup.lists),
      m_keyMap(std::move(setup.keyMap)),
      m_keyboardLayout(*setup.keyboardLayout),
      m_enterStores(std::move(setup.enterStores)),
      m_entityPrefix(std::move(setup.entityPrefix)) {
    // Each pair is a box and a member-function pointer, so one loop installs every press handler.
    // Each lambda keeps `this` and the pointer.
    const std::pair<QLineEdit*, void (EntryLineInput::*)(int&)> presses[] = {
        {m_c.txtdate, &EntryLineInput::txtdate_KeyPress},
        {m_c.txttime, &EntryLineInput::txttime_KeyPress},
        {m_c.txtrstr, &EntryLineInput::txtrstr_KeyPress},
        {m_c.txtrsts, &EntryLineInput::txtrsts_KeyPress},
        {m_c.txtqth, &EntryLineInput::txtqth_KeyPress},
        {m_c.txtname, &EntryLineInput::txtname_KeyPress},
        {m_c.txtqslvia, &EntryLineInput::txtqslvia_KeyPress},
    };
    for (const auto& [box, handler] : presses)
        KeyEvents::of(box)->onKeyPress([this, handler](int& k) { (this->*handler)(k); });

    // The date and time boxes get no release handler, so the arrows do not move the focus from
    // them here.
    const std::pair<QLineEdit*, void (EntryLineInput::*)(int, int)> releases[] = {
        {m_c.txtrstr, &EntryLineInput::txtrstr_KeyUp},
        {m_c.txtrsts, &EntryLineInput::txtrsts_KeyUp},
        {m_c.txtqth, &EntryLineInput::txtqth_KeyUp},
        {m_c.txtname, &EntryLineInput::txtname_KeyUp},
        {m_c.txtqslvia, &EntryLineInput::txtqslvia_KeyUp},
    };
    for (const auto& [box, handler] : releases)
        KeyEvents::of(box)->onKeyUp([this, handler](int& k, int s) { (this->*handler)(k, s); });

    // A paste is what typing it gives, the layout aside: the box's characters, capitals where
    // typing gives them, never a control character.
    struct Pasted {
        QLineEdit* box;
        // This is a reference, so it must name a string that lives longer than the array. kAny is
        // static, so the reference stays valid.
        const QString& allowed;
        int maximum;
        bool upper;
    };
    static const QString kAny;
    const Pasted pasted[] = {
        {m_c.txtdate, kAny, 0, false},
        {m_c.txttime, kAny, 0, false},
        {m_c.txtrstr, keyfilter::kDigits, 0, true},
        {m_c.txtrsts, keyfilter::kDigits, 0, true},
        {m_c.txtqth, kAny, 0, true},
        {m_c.txtname, kAny, 0, true},
        {m_c.txtqslvia, keyfilter::kCallsign, kCallMaximum, true},
    };
    for (const Pasted& p : pasted)
        keyfilter::keepTyped(p.box, p.allowed, p.maximum, p.upper);
}

// When Enter stores, the key passes through unchanged and reaches the window. Otherwise `next`
// takes the focus and the key becomes 0.
void EntryLineInput::enterMoves(int& KeyAscii, QWidget* next) const {
    // With the Enter store key, Enter goes on to the window, which stores.
    if (KeyAscii == vk::Enter && !m_enterStores()) {
        next->setFocus();
        KeyAscii = 0;
    }
}

// The keyboard map may return a layout along with the code. In that case the system layout is
// switched before the mapped code is returned.
int EntryLineInput::latinKey(int keyAscii) {
    const KeyboardMap::Key mapped = m_keyMap.callKey(keyAscii);
    if (mapped.layout)
        switchLayout(*mapped.layout);
    return mapped.keyAscii;
}

// Uses the entity prefix callback on every key, so the Cyrillic choice follows the latest matched
// prefix row.
int EntryLineInput::townNameKey(int keyAscii) {
    const KeyboardMap::Key mapped =
        m_keyMap.townNameKey(keyAscii, KeyboardMap::cyrillicFor(m_entityPrefix()));
    if (mapped.layout)
        switchLayout(*mapped.layout);
    return mapped.keyAscii;
}

// Keeps m_layout in step with the system layout, so cmbruskey_Click toggles from the layout chosen
// last by any path.
void EntryLineInput::switchLayout(KeyboardLayout::Layout layout) {
    m_layout = layout;
    m_keyboardLayout.activate(layout);
}

void EntryLineInput::txtdate_KeyPress(int& KeyAscii) {
    enterMoves(KeyAscii, m_c.txttime);
}

void EntryLineInput::txttime_KeyPress(int& KeyAscii) {
    enterMoves(KeyAscii, m_c.txtrstr);
}

void EntryLineInput::txtrstr_KeyPress(int& KeyAscii) {
    // The digit filter runs before enterMoves, so enterMoves sees the code the box would get.
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kDigits, 0, 0);
    enterMoves(KeyAscii, m_c.txtrsts);
}

void EntryLineInput::txtrstr_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Down)
        m_c.txtrsts->setFocus();
    // Up from the received report goes back to the call box, which this class otherwise leaves to
    // the window.
    if (KeyCode == vk::Up)
        m_c.txtcall->setFocus();
}

void EntryLineInput::txtrsts_KeyPress(int& KeyAscii) {
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kDigits, 0, 0);
    enterMoves(KeyAscii, m_c.txtqth);
}

void EntryLineInput::txtrsts_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Down)
        m_c.txtqth->setFocus();
    if (KeyCode == vk::Up)
        m_c.txtrstr->setFocus();
}

void EntryLineInput::txtqth_KeyPress(int& KeyAscii) {
    KeyAscii = townNameKey(KeyAscii);
    enterMoves(KeyAscii, m_c.txtname);
}

void EntryLineInput::txtqth_KeyUp(int KeyCode, int) {
    // Refilters on every release, arrows included, so the town list always follows the box's
    // current text.
    m_lists.filterTowns(m_c.txtqth->text());
    if (KeyCode == vk::Down)
        m_c.txtname->setFocus();
    if (KeyCode == vk::Up)
        m_c.txtrsts->setFocus();
}

void EntryLineInput::txtname_KeyPress(int& KeyAscii) {
    KeyAscii = townNameKey(KeyAscii);
    enterMoves(KeyAscii, m_c.txtqslvia);
}

void EntryLineInput::txtname_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        m_c.txtqth->setFocus();
    if (KeyCode == vk::Down)
        m_c.txtqslvia->setFocus();
    m_lists.filterNames(m_c.txtname->text());
}

void EntryLineInput::txtqslvia_KeyPress(int& KeyAscii) {
    // The order is: make the key upper case, map it (which may switch the layout), then keep only
    // callsign characters. The box's current length is checked against kCallMaximum. Enter from
    // here goes to the store button.
    KeyAscii = latinKey(keyfilter::upperCase(KeyAscii));
    KeyAscii = keyfilter::apply(KeyAscii, keyfilter::kCallsign, kCallMaximum,
                                keyfilter::keptLength(m_c.txtqslvia), false);
    enterMoves(KeyAscii, m_c.cmbadd);
}

void EntryLineInput::txtqslvia_KeyUp(int KeyCode, int) {
    if (KeyCode == vk::Up)
        m_c.txtname->setFocus();
}

void EntryLineInput::DBList2_Click() {
    // Picking a town copies it into the QTH box and moves on to the name box.
    m_c.txtqth->setText(m_lists.currentTown());
    m_c.txtname->setFocus();
}

void EntryLineInput::DBList3_Click() {
    // Picking a name copies it into the name box and puts the focus back on the QTH box.
    m_c.txtname->setText(m_lists.currentName());
    m_c.txtqth->setFocus();
}

void EntryLineInput::txtqth_DblClick() {
    // An empty box adds nothing to its list.
    if (!m_c.txtqth->text().isEmpty())
        m_lists.addTown(m_c.txtqth->text());
}

void EntryLineInput::txtname_DblClick() {
    if (!m_c.txtname->text().isEmpty())
        m_lists.addName(m_c.txtname->text());
}

void EntryLineInput::cmbruskey_Click() {
    // Toggles from the layout chosen last, whether that was chosen by this button or by typing
    // through the keyboard map.
    switchLayout(m_layout == KeyboardLayout::Layout::Latin ? KeyboardLayout::Layout::Russian
                                                           : KeyboardLayout::Layout::Latin);
}
