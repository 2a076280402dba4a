#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "ui/KeyboardLayout.h"

// The keyboard map `tblfont` of dbcall.mdb: the Cyrillic and the Latin character on each key.
// It turns a key typed in the wrong layout into the character the box wants and switches the
// layout. Keys are cp1251 codes as KeyPress sees them.
class KeyboardMap {
public:
    explicit KeyboardMap(QSqlDatabase database = {}) : m_db(std::move(database)) {}

    // QTH and name are Cyrillic for the stations of these entity prefixes.
    static bool cyrillicFor(const QString& entityPrefix);

    // The upper-cased Latin character on the key of a Cyrillic letter, or 0 when no row has it.
    int latinOf(int keyAscii) const;
    // The upper-cased Cyrillic character on the key of a Latin character, or 0 when no row has it.
    int cyrillicOf(int keyAscii) const;

    // A key after the map, with the layout to switch to when the map changed it.
    struct Key {
        int keyAscii = 0;
        std::optional<KeyboardLayout::Layout> layout;
    };

    // A key typed into the call or QSL route box (already upper-cased): a Cyrillic letter becomes
    // the Latin letter of its key and the layout goes Latin; one the map lacks is dropped (0).
    Key callKey(int keyAscii) const;

    // A key typed into the QTH or name box: upper-cased, then for a Cyrillic station a Latin key
    // becomes its Cyrillic letter, otherwise a Cyrillic letter becomes its Latin one, and the
    // layout follows. A key the map lacks stays as typed.
    Key townNameKey(int keyAscii, bool cyrillic) const;

private:
    int lookup(const char* sql, int keyAscii) const;

    QSqlDatabase m_db;
};
