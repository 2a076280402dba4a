/*
 * Builds one INSERT into tbllog from kColumns, which pairs each column name with the StoredQso
 * member that fills it. A QSO is stored by binding those members' texts in the same order through
 * the shared statement cache.
 */
#include "SqliteQsoStore.h"

#include <array>

namespace quenta {
namespace {

struct Column {
    const char* name;
    QString StoredQso::*member;
};

// One list gives the statement's columns and the order of its values.
const std::array<Column, 18> kColumns = {{
    {"ccall", &StoredQso::ccall},
    {"ddate", &StoredQso::ddate},
    {"ttime", &StoredQso::ttime},
    {"bband", &StoredQso::bband},
    {"rsts", &StoredQso::rsts},
    {"rstr", &StoredQso::rstr},
    {"rstr1", &StoredQso::rstr1},
    {"rstr2", &StoredQso::rstr2},
    {"rsts1", &StoredQso::rsts1},
    {"rsts2", &StoredQso::rsts2},
    {"mult", &StoredQso::mult},
    {"ps", &StoredQso::ps},
    {"point", &StoredQso::point},
    {"point2", &StoredQso::point2},
    {"contr", &StoredQso::contr},
    {"prf", &StoredQso::prf},
    {"ps2", &StoredQso::ps2},
    {"ps1", &StoredQso::ps1},
}};

QString insertStatement() {
    QStringList names;
    QStringList marks;
    for (const Column& c : kColumns) {
        names << QString::fromLatin1(c.name);
        marks << QStringLiteral("?");
    }
    // With the 18 columns this gives INSERT INTO tbllog (ccall, ddate, ..., ps1) VALUES (?, ?,
    // ..., ?) with 18 marks.
    return QStringLiteral("INSERT INTO tbllog (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace

const QString SqliteQsoStore::kInsert = insertStatement();

bool SqliteQsoStore::insert(const StoredQso& qso, QString* error) {
    QVariantList values;
    values.reserve(qsizetype(kColumns.size()));
    for (const Column& c : kColumns)
        values << db::text(qso.*c.member);
    const bool stored = m_sql.execute(kInsert, values);
    // Runs after every insert, stored or not. On failure the error is taken from the cache even
    // when the caller passes no pointer for it.
    m_sql.forgetReads();
    if (!stored) {
        const QString why = m_sql.takeError();
        if (error)
            *error = why;
    }
    return stored;
}

}  // namespace quenta
