#pragma once

#include <QString>
#include <array>
#include <optional>

#include "ContestSettings.h"
#include "FailureNotice.h"

namespace quenta {

inline constexpr int kBandButtons = 7;
// The captions of the band buttons `cmbband(0)` .. `cmbband(6)`; a band's text is its caption.
inline constexpr std::array<const char16_t*, kBandButtons> kBandTexts = {
    u"1,8", u"3,5", u"7", u"14", u"21", u"28", u"sat"};

// What Quenta's totals read of the contest log `tbllog`, always for one contest key (compared
// without case). Calls that are one double-quote character are not QSOs.
class ContestTotalsLog {
public:
    virtual ~ContestTotalsLog() = default;

    struct BandCounts {
        qint64 qsos = 0;
        qint64 firstMarks = 0;   // different non-empty `mult`
        qint64 secondMarks = 0;  // different non-empty `ps`
        qint64 points = 0;       // sum of `point`, whole
        qint64 bonusPoints = 0;  // sum of `point2`, whole
    };

    // The QSOs of the contest; nothing when the log cannot be read.
    virtual std::optional<qint64> contestQsos(const QString& key) = 0;
    // The counts of each band of `kBandTexts`, in that order.
    virtual std::optional<std::array<BandCounts, kBandButtons>> bandCounts(const QString& key) = 0;
    // The sum of `point` over the contest, whole.
    virtual std::optional<qint64> pointTotal(const QString& key) = 0;
    // `rstr2` of the contest's last row in table order; empty when it has none.
    virtual std::optional<QString> lastReceivedExchange(const QString& key) = 0;
    // Band and `ps` of the contest's last row in table order whose `ps` is filled.
    struct LastMark {
        QString band;
        QString ps;
    };
    virtual std::optional<std::optional<LastMark>> lastSecondMark(const QString& key) = 0;

    // The first failure since the last call, as "file: reason"; empty when there was none.
    virtual QString takeError() = 0;
    // What was read since the last call, and what of it failed, for `told` to note (see
    // korvan::StatementCache::takeReads).
    virtual korvan::ReadsDone takeReads(const korvan::FailureNotice& /*told*/) { return {}; }
    // A number that changes whenever another program commits to the log's file (a store, a
    // correction, a deletion); nothing when it is not known.
    virtual std::optional<qint64> othersVersion() { return std::nullopt; }
};

// The sent exchange `qsonr` prepares. A report box is written only when it holds a value.
struct SentExchange {
    QString TXTRSTS2;  // the QSO count
    QString txtrsts;   // next serial number, fixed exchange part or previous received exchange
    std::optional<QString> lblrsts;
    std::optional<QString> lblrstr;
};

// The per-band totals `inform` shows.
struct BandTotals {
    std::array<QString, kBandButtons> qsoband, multband, multband1;
    QString qsotot, multtot, multtot1;

    bool operator==(const BandTotals&) const = default;
};

// A read of the log that fails counts as an empty result (a count of 0, an empty exchange); the
// caller finds the failure in `log.takeError()` and then keeps the values it shows.

// The next sent exchange of the chosen contest.
SentExchange qsonr(const ContestSettings& settings, ContestTotalsLog& log);
// The per-band totals of the chosen contest.
BandTotals inform(const ContestSettings& settings, ContestTotalsLog& log);

}  // namespace quenta
