#pragma once

#include <QString>
#include <vector>

namespace korvan {

// Which logged calls the partial-call list offers.
enum class ListScope { Band, BandMode, Mode, AllBands };

// When a logged QSO with the typed call makes it a repeat.
enum class RepeatTest {
    AnyEarlier,      // any QSO in the list's scope
    WithinInterval,  // a QSO less than the repeat interval ago
    SameRound,       // a QSO in the same round of the round length
};

struct RepeatRule {
    ListScope list;
    RepeatTest test;
    bool byBand;  // the timed tests look only at QSOs on the current band
    bool byMode;  // ... and in the current mode
};

// The rule of a repeat rule value 1..9; nullptr for any other value, which tests nothing and
// lists the calls of the band.
const RepeatRule* repeatRule(int rule);

// The moment of a logged QSO and of the entry row, as their texts stand.
struct Moment {
    QString date;  // "dd.mm.yy"
    QString time;  // "hh:mm" (logged) or "hh:mm:ss" (time box)
};

// Minute of the day and of the hour of a time text: hours from its first two characters,
// minutes from characters 4 and 5.
int minuteOfDay(const QString& time);
int minuteOfHour(const QString& time);

// Whether one of the logged QSOs decides a repeat under a timed test at `now`. The interval or
// round length is the text of its box; one that is not a positive number decides no repeat, and
// a date that cannot be read is never the current date.
bool timedRepeat(RepeatTest test, const std::vector<Moment>& logged, const Moment& now,
                 const QString& interval, const QString& roundLength);

}  // namespace korvan
