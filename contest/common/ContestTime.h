#pragma once

#include <QString>
#include <QTime>

namespace korvan {

// The serial number of the next QSO: count + 1, zero-padded to three digits.
QString serialNumber(int count);

// The time from `since` to `now` as "hh:mm:ss"; past midnight it wraps round the day instead of
// going negative.
QString elapsedText(const QTime& since, const QTime& now);

// The QSOs per hour when `count` QSOs were made in the first `minute` minutes of the hour
// (`minute` is at least 1).
qint64 hourRate(qint64 count, int minute);

}  // namespace korvan
