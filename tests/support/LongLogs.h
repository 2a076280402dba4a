#pragma once

#include "KeptCounts.h"

// Logs of `rows` rows or more are built as large ones while it lives (for the tests of programs
// that link the contest loggers' plumbing).
class LongLogsFrom {
public:
    explicit LongLogsFrom(qint64 rows) : m_saved(korvan::OpenBuild::longRows()) {
        korvan::OpenBuild::setLongRows(rows);
    }
    ~LongLogsFrom() { korvan::OpenBuild::setLongRows(m_saved); }
    LongLogsFrom(const LongLogsFrom&) = delete;
    LongLogsFrom& operator=(const LongLogsFrom&) = delete;

private:
    qint64 m_saved;
};
