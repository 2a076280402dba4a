#pragma once

#include <QString>
#include <optional>

#include "ContestQso.h"

namespace korvan {

// The scratch copy that the recalculation stores the log again from. begin() opens one
// transaction on the contest log, copies Korvan's rows (those without a contest key) in the
// order they are stored again and takes them out of the log; the rows of the multi-contest
// logger stay. Until commit() nothing is final: rollback() (or the scratch going away) leaves
// the log as it was.
class LogScratch {
public:
    virtual ~LogScratch() = default;

    virtual bool begin(QString* error) = 0;
    // The next row in date, time, sent-exchange and table order, rows with an unreadable date
    // last; nothing at the end or when the scratch cannot be read (error() says which).
    virtual std::optional<ContestQso> next() = 0;
    virtual QString error() const = 0;
    virtual bool commit(QString* error) = 0;
    virtual void rollback() = 0;
};

}  // namespace korvan
