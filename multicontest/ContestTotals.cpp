/*
 * Turns log reads for the chosen contest key into the texts the window shows: qsonr gives the next
 * sent exchange and inform gives the per-band totals. Both read through ContestTotalsLog and treat
 * a failed read as zero or empty. The caller finds the failure in takeError(). The keys "raem",
 * "chemp", "lzo" and "bal" change which box gets which value.
 */
#include "ContestTotals.h"

#include <algorithm>
#include <limits>

#include "ContestTime.h"

namespace quenta {
namespace {

// A log that cannot be read counts as an empty one here; the caller learns of the failure from
// takeError() and keeps what it shows.
QString countText(const std::optional<qint64>& count) {
    return QString::number(count.value_or(0));
}

}  // namespace

SentExchange qsonr(const ContestSettings& settings, ContestTotalsLog& log) {
    const QString& key = settings.key;
    const qint64 count = log.contestQsos(key).value_or(0);
    SentExchange sent;
    sent.TXTRSTS2 = QString::number(count);
    // The count is capped at INT_MAX - 1 before the int cast, so a huge count cannot wrap to a
    // negative number.
    sent.txtrsts = settings.fixedExchange ? settings.fixedExchangePart
                                          : korvan::serialNumber(int(std::min<qint64>(
                                                count, std::numeric_limits<int>::max() - 1)));
    // For "raem" the computed number moves to lblrsts, txtrsts gets the fixed part, and the
    // received label is blanked.
    if (key == u"raem") {
        sent.lblrsts = sent.txtrsts;
        sent.txtrsts = settings.fixedExchangePart;
        sent.lblrstr = QString();
    }
    if (key == u"chemp") {
        sent.lblrstr = QString();
        sent.lblrsts = QStringLiteral("1");
    }
    if (key == u"lzo") {
        // The first QSO passes on no exchange: "000" stands for it.
        QString previous;
        // This compares the text qsonr just made, not the count. Otherwise the first three
        // characters of the last received exchange are used, which is empty when there is none or
        // the read fails.
        if (sent.txtrsts == u"001")
            previous = QStringLiteral("000");
        else
            previous = log.lastReceivedExchange(key).value_or(QString()).left(3);
        sent.lblrsts = sent.txtrsts;
        sent.txtrsts = previous;
    }
    return sent;
}

BandTotals inform(const ContestSettings& settings, ContestTotalsLog& log) {
    const QString& key = settings.key;
    // In "chemp" the two columns hold point sums instead of counts of different marks.
    const bool sums = key == u"chemp";
    const auto counts =
        log.bandCounts(key).value_or(std::array<ContestTotalsLog::BandCounts, kBandButtons>{});
    BandTotals totals;
    qint64 qsoTotal = 0;
    qint64 multTotal = 0;
    qint64 mult1Total = 0;
    for (int i = 0; i < kBandButtons; ++i) {
        const ContestTotalsLog::BandCounts& band = counts[std::size_t(i)];
        // For example, a band with points 40 and firstMarks 5 shows 40 under "chemp" and 5
        // otherwise.
        const qint64 first = sums ? band.points : band.firstMarks;
        const qint64 second = sums ? band.bonusPoints : band.secondMarks;
        totals.qsoband[std::size_t(i)] = QString::number(band.qsos);
        totals.multband[std::size_t(i)] = QString::number(first);
        totals.multband1[std::size_t(i)] = QString::number(second);
        qsoTotal += band.qsos;
        multTotal += first;
        mult1Total += second;
    }
    totals.qsotot = QString::number(qsoTotal);
    totals.multtot = QString::number(multTotal);
    totals.multtot1 = QString::number(mult1Total);
    // For "lzo" and "bal" a separate read replaces the first-column total with the whole point
    // sum. If that read fails, the total becomes "0".
    if (key == u"lzo" || key == u"bal")
        totals.multtot = countText(log.pointTotal(key));
    return totals;
}

}  // namespace quenta
