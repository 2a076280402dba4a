#include "KeyboardMap.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "ui/KeyEvents.h"
#include "ui/KeyFilter.h"

namespace {

// The cp1251 codes each direction looks up: the Cyrillic letters without Ё, and the codes
// 27 to 190, which hold the Latin side of the keys.
bool cyrillicLetter(int keyAscii) {
    return keyAscii >= 192 && keyAscii <= 255;
}
bool latinSide(int keyAscii) {
    return keyAscii >= 27 && keyAscii <= 190;
}

}  // namespace

bool KeyboardMap::cyrillicFor(const QString& entityPrefix) {
    // The prefix table gives Asiatic Russia and Kaliningrad entity prefixes of their own.
    static const QStringList cyrillic{QStringLiteral("UA"), QStringLiteral("UA9"),
                                      QStringLiteral("UA2"), QStringLiteral("UR"),
                                      QStringLiteral("EU")};
    return cyrillic.contains(entityPrefix);
}

int KeyboardMap::lookup(const char* sql, int keyAscii) const {
    if (!m_db.isOpen())
        return 0;
    QSqlQuery q(m_db);
    if (!q.prepare(QString::fromLatin1(sql)))
        return 0;
    q.bindValue(0, QString(KeyEvents::charOf(keyAscii)));
    if (!q.exec() || !q.next())
        return 0;
    const QString found = q.value(0).toString();
    return found.isEmpty() ? 0 : keyfilter::upperCase(KeyEvents::asciiOf(found.at(0)));
}

// The map is a few dozen rows; COLLATE ru finds a row whatever the letter case it was kept in.
int KeyboardMap::latinOf(int keyAscii) const {
    return lookup("SELECT engl FROM tblfont WHERE rus = ? COLLATE ru ORDER BY id LIMIT 1",
                  keyAscii);
}

int KeyboardMap::cyrillicOf(int keyAscii) const {
    return lookup("SELECT rus FROM tblfont WHERE engl = ? COLLATE ru ORDER BY id LIMIT 1",
                  keyAscii);
}

KeyboardMap::Key KeyboardMap::callKey(int keyAscii) const {
    if (!cyrillicLetter(keyAscii))
        return {keyAscii, std::nullopt};
    const int latin = latinOf(keyAscii);
    if (latin == 0)
        return {0, std::nullopt};
    return {latin, KeyboardLayout::Layout::Latin};
}

KeyboardMap::Key KeyboardMap::townNameKey(int keyAscii, bool cyrillic) const {
    keyAscii = keyfilter::upperCase(keyAscii);
    if (cyrillic && latinSide(keyAscii)) {
        if (const int rus = cyrillicOf(keyAscii))
            return {rus, KeyboardLayout::Layout::Russian};
    } else if (!cyrillic && cyrillicLetter(keyAscii)) {
        if (const int latin = latinOf(keyAscii))
            return {latin, KeyboardLayout::Layout::Latin};
    }
    return {keyAscii, std::nullopt};
}
