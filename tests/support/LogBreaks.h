#pragma once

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
