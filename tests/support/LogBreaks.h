#pragma once

#include <QString>
#include <QStringList>

// How another program can break the contest log under a running logger (as a sqlite3 shell
// would), each with its repair and the name the error then gives.
struct LogBreak {
    const char* what;
    const char* broken;
    const char* repaired;
    const char* said;  // in the box's text
};

inline constexpr LogBreak kLogBreaks[] = {
    {"the log renamed", "ALTER TABLE tbllog RENAME TO tbllog_away",
     "ALTER TABLE tbllog_away RENAME TO tbllog", "tbllog"},
    {"its exchange renamed", "ALTER TABLE tbllog RENAME COLUMN rstr2 TO rstr2_away",
     "ALTER TABLE tbllog RENAME COLUMN rstr2_away TO rstr2", "rstr2"},
    {"its call renamed", "ALTER TABLE tbllog RENAME COLUMN ccall TO ccall_away",
     "ALTER TABLE tbllog RENAME COLUMN ccall_away TO ccall", "ccall"},
};

// Changes another program can make to the contest log that break none of the reads, each a
// change of the file's schema: its statements, one after another as a sqlite3 shell would run
// them, "%1" the table of the totals the logger keeps.
struct LogChange {
    const char* what;
    const char* statements[2];
};

inline constexpr LogChange kUnrelatedChanges[] = {
    {"an index made and dropped",
     {"CREATE INDEX idx_tbltit_elsewhere ON tbltit (ccall)", "DROP INDEX idx_tbltit_elsewhere"}},
    {"the file vacuumed", {"VACUUM", nullptr}},
    {"its statistics gathered", {"ANALYZE", nullptr}},
    {"the kept totals broken and repaired",
     {"ALTER TABLE %1 RENAME TO %1_away", "ALTER TABLE %1_away RENAME TO %1"}},
};

// The statements of `change` as they run for a logger whose totals table is `totals`.
inline QStringList statementsOf(const LogChange& change, const QString& totals) {
    QStringList statements;
    for (const char* sql : change.statements)
        if (sql)
            statements << QString::fromLatin1(sql).replace(QStringLiteral("%1"), totals);
    return statements;
}
