/*
 * Totals a contest log per band for the score box and finds the dates of its first and last QSO.
 * computeScore runs one grouped query over tbllog. It places each returned band in the row that
 * scoredBands gives it and scales marks by the kind's factors. It then sums the six rows and
 * derives the claimed score. readDateRange runs two single-row queries in opposite orders. Every
 * query failure becomes an empty optional with `error` filled.
 */
#include "ScoreTable.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "ReportKind.h"
#include "db/Database.h"
#include "text/VbText.h"

namespace reports {

namespace {

// Points are stored as texts; a decimal comma reads as well as a dot.
const QString kBandCounts = QStringLiteral(
    "SELECT bband, sum(ccall <> '\"'), sum(mult <> ''), sum(ps <> ''), "
    "sum(vbval(replace(point, ',', '.'))) FROM tbllog "
    "WHERE bband IN ('1,8', '3,5', '7', '14', '21', '28') GROUP BY bband");

// Ties on date and time fall through to rsts2 and then to id, so the same row is picked on each
// run; kLastDate is the exact reverse ordering.
const QString kFirstDate = QStringLiteral(
    "SELECT ddate FROM tbllog WHERE jdate(ddate) IS NOT NULL "
    "ORDER BY jdate(ddate), ttime, rsts2, id LIMIT 1");
const QString kLastDate = QStringLiteral(
    "SELECT ddate FROM tbllog WHERE jdate(ddate) IS NOT NULL "
    "ORDER BY jdate(ddate) DESC, ttime DESC, rsts2 DESC, id DESC LIMIT 1");

// A Double sum means some point text was fractional. With 12.75, `points` gets the comma form from
// vb::formatDecimalComma and `pointsWhole` gets 12; floor takes -1.5 to -2. Any other sum is read
// as a whole number and shown as such.
void setPoints(BandScore& band, const QVariant& sum) {
    if (sum.metaType().id() == QMetaType::Double) {
        const double value = sum.toDouble();
        band.points = vb::formatDecimalComma(value);
        band.pointsWhole = static_cast<qint64>(std::floor(value));
    } else {
        band.pointsWhole = sum.toLongLong();
        band.points = QString::number(band.pointsWhole);
    }
}

// Callers ignore the returned false; it only lets the error fill be written as one statement.
bool fail(const QSqlQuery& query, QString* error) {
    if (error)
        *error = db::errorText(query);
    return false;
}

// Gives nothing both on a failed query (error filled) and on an empty result (error left as it
// was).
std::optional<QString> firstValue(QSqlDatabase& database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(sql)) {
        fail(q, error);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

}  // namespace

// The order matches the IN list of kBandCounts and the row order of ScoreTable::bands; a band's
// index here is its row.
const std::array<QString, kScoredBands>& scoredBands() {
    static const std::array<QString, kScoredBands> bands = {
        QStringLiteral("1,8"), QStringLiteral("3,5"), QStringLiteral("7"),
        QStringLiteral("14"),  QStringLiteral("21"),  QStringLiteral("28")};
    return bands;
}

std::optional<ScoreTable> computeScore(QSqlDatabase database, const QString& kind, QString* error) {
    const KindRules& rules = kindRules(kind);
    ScoreTable table;
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(kBandCounts)) {
        fail(q, error);
        return std::nullopt;
    }
    const auto& bands = scoredBands();
    while (q.next()) {
        const QString band = q.value(0).toString();
        // The band text must match exactly, for example "1,8". The SQL filter already limits the
        // bands, so the skip is only a guard.
        const auto it = std::find(bands.begin(), bands.end(), band);
        if (it == bands.end())
            continue;
        // Bands with no log rows never appear in the result and keep their zero defaults.
        BandScore& score = table.bands[static_cast<size_t>(it - bands.begin())];
        score.qsos = q.value(1).toLongLong();
        score.mults = q.value(2).toLongLong() * rules.multFactor;
        score.zones = q.value(3).toLongLong() * rules.zoneFactor;
        setPoints(score, q.value(4));
    }
    // Checked after the loop because a failure while fetching rows ends next() without an exec
    // error.
    if (q.lastError().isValid()) {
        fail(q, error);
        return std::nullopt;
    }

    for (const BandScore& band : table.bands) {
        table.totalQsos += band.qsos;
        table.totalMults += band.mults;
        table.totalZones += band.zones;
        table.totalPoints += band.pointsWhole;
    }
    // With points 100, mults 20 and zones 5, a summed kind claims 125 and any other kind claims
    // 100 × 25 = 2500. The factors were already applied per band.
    table.claimed = rules.resultIsSum ? table.totalPoints + table.totalMults + table.totalZones
                                      : table.totalPoints * (table.totalMults + table.totalZones);
    return table;
}

std::optional<DateRange> readDateRange(QSqlDatabase database, QString* error) {
    const auto first = firstValue(database, kFirstDate, error);
    if (!first)
        return std::nullopt;
    // The last date is only looked up once a first one exists.
    const auto last = firstValue(database, kLastDate, error);
    if (!last)
        return std::nullopt;
    return DateRange{*first, *last};
}

}  // namespace reports
