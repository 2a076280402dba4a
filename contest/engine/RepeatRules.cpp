#include "RepeatRules.h"

#include <array>
#include <cmath>

#include "text/DateText.h"
#include "text/VbText.h"

namespace korvan {
namespace {

const std::array<RepeatRule, 9> kRules{{
    /* 1 */ {ListScope::Band, RepeatTest::AnyEarlier, false, false},
    /* 2 */ {ListScope::BandMode, RepeatTest::AnyEarlier, false, false},
    /* 3 */ {ListScope::Band, RepeatTest::WithinInterval, true, false},
    /* 4 */ {ListScope::Band, RepeatTest::SameRound, true, false},
    /* 5 */ {ListScope::Band, RepeatTest::WithinInterval, true, true},
    /* 6 */ {ListScope::Band, RepeatTest::SameRound, true, true},
    /* 7 */ {ListScope::AllBands, RepeatTest::SameRound, false, false},
    /* 8 */ {ListScope::AllBands, RepeatTest::WithinInterval, false, false},
    /* 9 */ {ListScope::Mode, RepeatTest::AnyEarlier, false, false},
}};

// A logged QSO's minutes: its hour from the first two characters, its minute from the last two.
int loggedMinuteOfDay(const QString& ttime) {
    return int(vb::Val(vb::Left(ttime, 2))) * 60 + int(vb::Val(vb::Right(ttime, 2)));
}
int loggedMinuteOfHour(const QString& ttime) {
    return int(vb::Val(vb::Right(ttime, 2)));
}

}  // namespace

const RepeatRule* repeatRule(int rule) {
    if (rule < 1 || rule > int(kRules.size()))
        return nullptr;
    return &kRules[rule - 1];
}

int minuteOfDay(const QString& time) {
    return int(vb::Val(vb::Left(time, 2))) * 60 + minuteOfHour(time);
}

int minuteOfHour(const QString& time) {
    return int(vb::Val(vb::Mid(time, 4, 2)));
}

bool timedRepeat(RepeatTest test, const std::vector<Moment>& logged, const Moment& now,
                 const QString& interval, const QString& roundLength) {
    if (test == RepeatTest::AnyEarlier)
        return !logged.empty();
    const auto span = vb::parseNumber(test == RepeatTest::WithinInterval ? interval : roundLength);
    if (!span || !(*span > 0))
        return false;
    const auto today = datetext::parseDate(now.date);
    if (!today)
        return false;
    const int nowMinute = minuteOfDay(now.time);
    const int nowInHour = minuteOfHour(now.time);
    for (const Moment& qso : logged) {
        const auto day = datetext::parseDate(qso.date);
        if (!day || *day != *today)
            continue;
        const int qsoMinute = loggedMinuteOfDay(qso.time);
        if (test == RepeatTest::WithinInterval) {
            const int ago = nowMinute - qsoMinute;
            if (ago >= 0 && ago < *span)
                return true;
        } else if (nowMinute / 60 == qsoMinute / 60 &&
                   std::floor(nowInHour / *span) ==
                       std::floor(loggedMinuteOfHour(qso.time) / *span)) {
            return true;
        }
    }
    return false;
}

}  // namespace korvan
