/*
 * Arithmetic for the contest window's serial number, elapsed clock and hourly rate.
 */
#include "ContestTime.h"

#include "text/VbText.h"

namespace korvan {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

QString serialNumber(int count) {
    return vb::zeroPad(qint64(count) + 1, 3);
}

QString elapsedText(const QTime& since, const QTime& now) {
    // Wraps into 0..86399: since 23:00, now 01:00 gives -79200, then 7200, shown as 02:00:00.
    const int seconds = ((since.secsTo(now) % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

qint64 hourRate(qint64 count, int minute) {
    return count * 60 / minute;
}

}  // namespace korvan
