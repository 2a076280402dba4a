#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace reports {

// The band texts of the six scored rows, in row order. The "sat" row is never computed.
inline constexpr int kScoredBands = 6;
const std::array<QString, kScoredBands>& scoredBands();

struct BandScore {
    qint64 qsos = 0;
    qint64 mults = 0;  // marks of the band times the kind's multiplier factor
    qint64 zones = 0;  // second-multiplier marks times the zone factor
    // Point sum as the box shows it: a whole number, or a fraction with a decimal comma
    // (distance points are fractional).
    QString points = QStringLiteral("0");
    qint64 pointsWhole = 0;  // rounded down, as the totals take it
};

struct ScoreTable {
    std::array<BandScore, kScoredBands> bands;
    qint64 totalQsos = 0;
    qint64 totalMults = 0;
    qint64 totalZones = 0;
    qint64 totalPoints = 0;
    qint64 claimed = 0;
};

// Counts the whole contest log per band under a report kind: QSOs leave out rows whose call is
// a single double quote, marks and points count every row of the band; rows of any other band
// text are counted nowhere. Nothing on a database error (`error` filled).
std::optional<ScoreTable> computeScore(QSqlDatabase database, const QString& kind,
                                       QString* error = nullptr);

// The stored date texts of the first and the last QSO in report order, leaving out dates that
// do not read as dates.
struct DateRange {
    QString first;
    QString last;
    QString text() const { return first + QLatin1Char('-') + last; }
};
// Nothing when no row has a readable date, or on a database error (`error` filled).
std::optional<DateRange> readDateRange(QSqlDatabase database, QString* error = nullptr);

}  // namespace reports
