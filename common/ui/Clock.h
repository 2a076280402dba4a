#pragma once

#include <QDateTime>
#include <QTimeZone>

// The system clock behind an interface, so windows with timers can be tested at a fixed time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime utcNow() const = 0;
    virtual QDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime utcNow() const override;
    QDateTime localNow() const override;
};

// A clock that only moves when told; local time is UTC plus a fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime utc = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                         int localOffsetSeconds = 3 * 3600);
    QDateTime utcNow() const override;
    QDateTime localNow() const override;

    void setUtc(const QDateTime& utc);
    void advance(qint64 seconds);
    void setLocalOffset(int seconds) { m_offset = seconds; }

private:
    QDateTime m_utc;
    int m_offset;
};
