#pragma once

#include <QStringView>
#include <span>

namespace calendar {

// A month of the contest calendar: a root node with a key of its own.
struct CalendarMonth {
    QStringView key;  // "n1" to "n12"
    QStringView text;
};

// A contest of the calendar, under its month.
struct CalendarEntry {
    int month;          // 1 to 12
    QStringView text;   // shown exactly as written, blanks included
    QStringView image;  // the face: "lux", "bek" or "net"
    QStringView key;    // the contest key that choosing the entry sets
    bool ssb;           // choosing it switches the window to SSB
};

// The twelve months, January first.
std::span<const CalendarMonth> calendarMonths();
// The 65 entries, in the order the tree shows them: by month, then as listed.
std::span<const CalendarEntry> calendarEntries();

// A node of the tree by its index, 1 to 77 in the order the tree adds them (each month
// followed by its entries): a month, an entry, or neither for any other index.
struct CalendarNode {
    const CalendarMonth* month = nullptr;
    const CalendarEntry* entry = nullptr;
};
CalendarNode calendarNode(int index);

}  // namespace calendar
