#include "ui/Clock.h"

#include <QTimeZone>

QDateTime SystemClock::utcNow() const {
    return QDateTime::currentDateTimeUtc();
}

QDateTime SystemClock::localNow() const {
    return QDateTime::currentDateTime();
}

ManualClock::ManualClock(QDateTime utc, int localOffsetSeconds)
    : m_utc(utc.toUTC()), m_offset(localOffsetSeconds) {}

QDateTime ManualClock::utcNow() const {
    return m_utc;
}

QDateTime ManualClock::localNow() const {
    // A local time without a zone of its own: the offset is all that matters here.
    QDateTime shifted = m_utc.addSecs(m_offset);
    return QDateTime(shifted.date(), shifted.time());
}

void ManualClock::setUtc(const QDateTime& utc) {
    m_utc = utc.toUTC();
}

void ManualClock::advance(qint64 seconds) {
    m_utc = m_utc.addSecs(seconds);
}
