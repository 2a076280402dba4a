#include "QslCounts.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "LogCounts.h"
#include "db/Database.h"
#include "db/Text.h"

namespace qslcounts {
namespace {

// The log's way of saying "country unknown" in old imports: a lone double quote.
const QString kNoCountry = QStringLiteral("\"");

std::nullopt_t failed(const QSqlQuery& q, QString* error) {
    if (error)
        *error = db::errorText(q);
    return std::nullopt;
}

// Runs a statement whose rows are (band, worked, sent, received) into a table.
std::optional<BandTable> bandRows(QSqlQuery& q, QString* error) {
    if (!q.exec())
        return failed(q, error);
    BandTable table;
    while (q.next()) {
        const int i = static_cast<int>(bands().indexOf(q.value(0).toString()));
        if (i < 0)
            continue;
        table.worked[i] = q.value(1).toInt();
        table.sent[i] = q.value(2).toInt();
        table.received[i] = q.value(3).toInt();
    }
    return table;
}

}  // namespace

const QStringList& bands() {
    static const QStringList texts = {"1,8", "3,5", "7", "14", "21", "28", "10", "18", "24"};
    return texts;
}

std::optional<BandTable> country(QSqlDatabase log, const QString& country, QString* error) {
    // The country index gives the QSOs of the country band by band.
    QSqlQuery q(log);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT bband, count(*), sum(QSLO <> ''), sum(QSLP <> '') "
                                  "FROM TBLLOG1 WHERE CONTR = ? AND CONTR <> ? GROUP BY bband")))
        return failed(q, error);
    q.bindValue(0, db::text(country));
    q.bindValue(1, kNoCountry);
    return bandRows(q, error);
}

std::optional<BandTable> district(QSqlDatabase log, const QString& key, QString* error) {
    // Stations are told apart regardless of letter case, as the log compares calls.
    QSqlQuery q(log);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT bband, count(DISTINCT upper(ccall)), "
            "count(DISTINCT CASE WHEN QSLO <> '' THEN upper(ccall) END), "
            "count(DISTINCT CASE WHEN QSLP <> '' THEN upper(ccall) END) FROM TBLLOG1 "
            "WHERE CONTR = 'RUSSIAN' AND substr(ccall, 3, 2) = ? COLLATE NOCASE GROUP BY bband")))
        return failed(q, error);
    q.bindValue(0, db::text(key));
    return bandRows(q, error);
}

std::optional<CountryTotals> countries(QSqlDatabase log, QString* error) {
    // One pass over the log: every country and band worked, with whether a card went or came
    // on it; the few thousand pairs are then counted here.
    QSqlQuery q(log);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT CONTR, bband, max(QSLO <> ''), max(QSLP <> '') "
                                  "FROM TBLLOG1 WHERE CONTR <> ? AND CONTR <> '' "
                                  "GROUP BY CONTR, bband")))
        return failed(q, error);
    q.bindValue(0, kNoCountry);
    if (!q.exec())
        return failed(q, error);
    struct Seen {
        bool sent = false;
        bool received = false;
    };
    QHash<QString, Seen> seen;  // by country, letter case aside as the log compares it
    CountryTotals totals;
    while (q.next()) {
        Seen& country = seen[q.value(0).toString().toUpper()];
        const bool sent = q.value(2).toInt() != 0;
        const bool received = q.value(3).toInt() != 0;
        country.sent = country.sent || sent;
        country.received = country.received || received;
        const int i = static_cast<int>(bands().indexOf(q.value(1).toString()));
        if (i < 0)
            continue;
        ++totals.bands.worked[i];
        totals.bands.sent[i] += sent ? 1 : 0;
        totals.bands.received[i] += received ? 1 : 0;
    }
    for (const Seen& country : std::as_const(seen)) {
        ++totals.worked;
        totals.sent += country.sent ? 1 : 0;
        totals.received += country.received ? 1 : 0;
    }
    return totals;
}

std::optional<Overall> overall(QSqlDatabase log, QString* error, const WorkProgress& progress) {
    // The log's count tables hold a row per country and callsign with its QSOs and QSLs, kept
    // by triggers: a few thousand rows in place of the whole log.
    QString ignored;
    const bool counted = LogCounts::ensure(log, &ignored, progress);
    QSqlQuery q(log);
    q.setForwardOnly(true);
    const QString sql = counted
                            ? QStringLiteral(
                                  "SELECT (SELECT coalesce(sum(qsos), 0) FROM log_call_counts), "
                                  "(SELECT count(DISTINCT ccall) FROM log_call_counts), "
                                  "(SELECT count(DISTINCT ccall) FROM log_call_counts "
                                  "WHERE qsls > 0)")
                            : QStringLiteral(
                                  "SELECT count(*), count(DISTINCT upper(ccall)), "
                                  "count(DISTINCT CASE WHEN QSLP <> '' THEN upper(ccall) END) "
                                  "FROM TBLLOG1");
    if (!q.exec(sql) || !q.next())
        return failed(q, error);
    Overall numbers;
    numbers.qsos = q.value(0).toInt();
    numbers.calls = q.value(1).toInt();
    numbers.qslCalls = q.value(2).toInt();
    return numbers;
}

}  // namespace qslcounts
