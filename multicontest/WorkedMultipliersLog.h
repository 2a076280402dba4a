#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quenta {

// Which second-multiplier marks `ps` of a contest the multiplier window asks for: every mark of
// one band, or each value once over all bands (`band` empty); `distinct` gives each value once
// on a band too. At most `limit` values (-1: all), in text order.
struct SecondMarksScope {
    QString key;
    std::optional<QString> band{};
    bool distinct = false;
    int limit = -1;
};

// Which first-multiplier marks `mult` of a contest the worked-multiplier list asks for: of one
// band, or of all bands (`band` empty); with `rsts` only the QSOs sent with that report.
struct FirstMarksScope {
    QString key;
    std::optional<QString> band{};
    std::optional<QString> rsts{};
};

// The marks worked in a contest, as the multiplier window and the worked-multiplier list read
// them from the contest log. The contest key is compared without case; an empty mark is no mark.
class WorkedMultipliersLog {
public:
    virtual ~WorkedMultipliersLog() = default;
    // nullopt when the log cannot be read.
    virtual std::optional<QStringList> secondMarks(const SecondMarksScope& scope) = 0;
    // In the order the QSOs were stored; nullopt when the log cannot be read.
    virtual std::optional<QStringList> firstMarks(const FirstMarksScope& scope) = 0;
};

}  // namespace quenta
