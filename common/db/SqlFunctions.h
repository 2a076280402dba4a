#pragma once

#include <QString>
#include <QtGlobal>
#include <cstring>

struct sqlite3;

namespace db {

// Registers on a connection what the old engine had built in and SQLite lacks:
//  jdate(x)  the ISO date of a "dd.mm.yy" / "dd.mm.yyyy" text (years 00-68 are 20xx, 69-99
//            19xx, a fixed window, as indexes are built on it), or NULL when the text is no date;
//  vbval(x)  the leading number of a text as VB's Val reads it; an integer when whole;
//  fingerprint(a, b, ...)  a number that stands for the texts of its arguments, in their order
//            (NULL as ''), as Fingerprint gives it;
//  COLLATE ru  Russian alphabetical order (Ё after Е), ignoring case.
bool registerFunctions(sqlite3* handle);

// A number that stands for a row of texts, added one after the other as UTF-8: the same texts
// give the same number, other texts another, but for about one chance in 2^64. Each text is
// taken eight bytes at a time, its last word with its length, each word mixed into the number
// by one step that loses nothing of it (a multiplication by an odd number, a shift folded in).
// A reader that keeps rows tells by it whether a row read again is still the row it holds,
// without comparing every text.
class Fingerprint {
public:
    void add(const char* utf8, qsizetype bytes) {
        const auto* at = reinterpret_cast<const unsigned char*>(utf8);
        qsizetype left = bytes;
        for (; left > 7; left -= 8, at += 8)
            mix(load<quint64>(at));
        // The last bytes, one to seven, in one word: each of them lands in it.
        quint64 last = 0;
        if (left >= 4)
            last = load<quint32>(at) | quint64(load<quint32>(at + left - 4)) << 32;
        else if (left > 0)
            last = at[0] | quint64(at[left / 2]) << 8 | quint64(at[left - 1]) << 16;
        mix(last ^ (quint64(bytes) << 56));
    }
    qint64 value() const { return static_cast<qint64>(m_value); }

private:
    template <typename Word>
    static Word load(const unsigned char* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    void mix(quint64 word) {
        m_value = (m_value ^ word) * 0x9E3779B97F4A7C15ull;
        m_value ^= m_value >> 32;
    }
    quint64 m_value = 0x243F6A8885A308D3ull;
};

// The comparison behind COLLATE ru: negative, zero or positive.
int compareRussian(const QString& a, const QString& b);

}  // namespace db
