#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Registers on a connection what the old engine had built in and SQLite lacks:
//  jdate(x)  the ISO date of a "dd.mm.yy" / "dd.mm.yyyy" text (years 00-68 are 20xx, 69-99
//            19xx, a fixed window, as indexes are built on it), or NULL when the text is no date;
//  vbval(x)  the leading number of a text as VB's Val reads it; an integer when whole;
//  COLLATE ru  Russian alphabetical order (Ё after Е), ignoring case.
bool registerFunctions(sqlite3* handle);

// The comparison behind COLLATE ru: negative, zero or positive.
int compareRussian(const QString& a, const QString& b);

}  // namespace db
