/*
 * Holds a fixed contest calendar as two static tables, the twelve months and the contests under
 * them, and serves it read-only. The spans hand out the tables whole; calendarNode instead walks
 * them as one flat list in which each month is followed by its own contests, so a single running
 * index reaches either kind of node. Nothing is allocated or changed: every pointer returned
 * points into the static tables and stays valid for the whole run.
 */
#include "calendar/ContestCalendar.h"

namespace calendar {
namespace {

// Months in calendar order, each with a key from n1 to n12 and its Russian name; calendarNode
// treats position month - 1 as month number month, so the order here is the numbering.
constexpr CalendarMonth kMonths[] = {
    {u"n1", u"Январь"},   {u"n2", u"Февраль"},  {u"n3", u"Март"},    {u"n4", u"Апрель"},
    {u"n5", u"Май"},      {u"n6", u"Июнь"},     {u"n7", u"Июль"},    {u"n8", u"Август"},
    {u"n9", u"Сентябрь"}, {u"n10", u"Октябрь"}, {u"n11", u"Ноябрь"}, {u"n12", u"Декабрь"},
};

// Each row holds a month number, a display line, an icon key (lux, bek or net, which calendarIcon
// draws as faces), a short code and a flag. Rows are grouped by month from 1 to 12, though
// calendarNode does not rely on that. The code repeats for one contest across months, as cq160 in
// January and February. The flag is true exactly on the rows whose mode column is SSB alone; rows
// marked CW/SSB keep false.
constexpr CalendarEntry kEntries[] = {
    {1, u"1 янв     0900-1200  AGCW Happy New Year Contest    CW", u"bek", u"agcw", false},
    {1, u"1 сб-вс   1800-0700  Кубок РФ и Чемпионат РФ среди женщин SSB", u"lux", u"chemp", true},
    {1, u"2 пт-вс  2200-2200  Japan Int. DX Contest ,160-40m      CW", u"lux", u"jid", false},
    {1, u"1 сб-вс   1700-0800  Кубок РФ                               CW", u"lux", u"chemp", false},
    {1, u"3 сб       1200-2000  LZ Open Championship                   CW", u"lux", u"lzo", false},
    {1, u"   вс       0000-2400  HA DX Contest                                CW", u"net", u"ha",
     false},
    {1, u"4 пт-вс  2000-1600  CQ 160 meter Contest                      CW", u"lux", u"cq160",
     false},
    {1, u"   сб-вс  0600-1800  REF Contest                                    CW", u"bek", u"ref",
     false},
    {1, u"   сб-вс  1300-1300  UBA Contest                                   SSB", u"lux", u"uba",
     true},
    {2, u"2 сб-вс  1200-1200  Duch PACC Contest              CW/SSB", u"lux", u"pacc", false},
    {2, u"   сб-вс  2100-2100  RSGB 1,8 Mhz Contest            CW", u"bek", u"rsgb", false},
    {2, u"3  сб-вс  0000-2400  ARRL Int.DX Contest              CW", u"lux", u"arrl10", false},
    {2, u"4   пт-вс  2200-1600  CQ 160 meter Contest             SSB", u"net", u"cq160", true},
    {2, u"    сб-вс  0600-1800  REF Contest                          SSB", u"bek", u"ref", true},
    {2, u"    сб-вс  1300-1300  UBA Contest                          CW", u"lux", u"uba", false},
    {2, u"    сб-вс  1900-0900  RSGB 7 Mhz Contest              CW", u"net", u"rsgb", false},
    {3, u"1  сб-вс  0000-2400  ARRL Int.DX Contest              SSB", u"lux", u"arrl10", true},
    {3, u"2  сб-вс  1900-1900  RSGB Common. Contest        CW", u"net", u"rsgb", false},
    {3, u"   сб-вс  1800-0700  Чемпионат РФ                      SSB", u"lux", u"chemp", true},
    {3, u"3  сб-вс  1200-1200  Russian DX Contest               CW/SSB", u"lux", u"rudx", false},
    {3, u"4  сб-вс  0000-2400  CQ WW WPX DX Contest              SSB", u"lux", u"wpx", true},
    {4, u"1  сб-вс  1500-1500  SP DX Contest                       CW/SSB", u"net", u"sp", false},
    {4, u"2  пт-вс  2300-2300  JID DX Contest ,20-10m             CW", u"lux", u"jid", false},
    {4, u"   сб-вс  1800-0700  Чемпионат РФ                        CW", u"lux", u"chemp", false},
    {4, u"3  сб     0500-0900  ES Open HF Championship           CW/SSB", u"net", u"es", false},
    {4, u"   сб-вс  1200-1200  YU DX Contest                         CW/SSB", u"lux", u"yu", false},
    {4, u"   сб-вс  1800-1800  Holyland DX Contest                 CW/SSB", u"bek", u"hol", false},
    {4, u"4  сб-вс  1300-1300  Helvetia DX Contest                 CW/SSB", u"net", u"hel", false},
    {5, u"1  сб-вс  2000-2000  ARI Int.DX Contest                  CW/SSB/RTTY", u"lux", u"ari",
     false},
    {5, u"2  сб-вс  2100-2100  CQ-M Int.DX Contest                CW/SSB/SSTV", u"lux", u"cqm",
     false},
    {5, u"3  сб-вс  2100-0200  Baltic  Contest                         CW/SSB", u"net", u"bal",
     false},
    {5, u"4  сб-вс  0000-2400  CQ WW WPX Contest                    CW", u"lux", u"wpx", false},
    {6, u"1  сб-вс  1500-1500  IARU Reg.1 FieldDay                   CW", u"net", u"fd", false},
    {6, u"2  сб-вс  1200-1200  TOEC WW Grid Contest                   SSB", u"bek", u"toec", true},
    {6, u"3  сб-вс  0000-2400  All Asia DX Contest                     CW", u"net", u"aa", false},
    {6, u"4  сб-вс  1400-1400  Marconi Mem. Contest                     CW", u"lux", u"marc",
     false},
    {7, u"1-июля    0000-2400  RAC Canada Day Contest                   CW/SSB", u"net", u"rac",
     false},
    {7, u"2  сб-вс  1200-1200  IARU HF World Championship             CW/SSB", u"lux", u"iaru",
     false},
    {7, u"4  сб-вс  1200-1200  IOTA Contest                                       CW/SSB", u"lux",
     u"iota", false},
    {8, u"1  сб      1000-2100  Europen HF Chempionship                  CW/SSB", u"lux", u"euhf",
     false},
    {8, u"     вс     0000-2000  YO DX Contest                                   CW/SSB", u"net",
     u"yo", false},
    {8, u"2  сб-вс   0000-2400  Worked All Europe DX Contest            CW", u"lux", u"wae", false},
    {8, u"3  сб-вс  1200-1200  KCJ Contest                                        CW", u"lux",
     u"kcj", false},
    {8, u"4  сб-вс  1200-1200  TOEC WW Grid Contest                      CW", u"bek", u"toec",
     false},
    {9, u"1  сб-вс  0000-2400  ALL Asian DX Contest                         SSB", u"net", u"aa",
     true},
    {9, u"2  сб-вс  0000-2400  Worked All Europe DX Contest             SSB", u"net", u"wae", true},
    {9, u"   сб-вс  1200-1200  Scandinavian Activity Contest               CW", u"net", u"sac",
     false},
    {9, u"3  сб-вс  1200-1200  Scandinavian Activity Contest              SSB", u"net", u"sac",
     true},
    {10, u"1  сб-вс  1000-1000  VK/ZL/OC  DX Contest                         SSB", u"net", u"vkzl",
     true},
    {10, u"      вс  0700-1900  RSGB 21/28 DX Contest                         SSB", u"net", u"rsgb",
     true},
    {10, u"2  сб-вс  1000-1000  VK/ZL/OC  DX Contest                           CW", u"net", u"vkzl",
     false},
    {10, u"3     вс  0700-1900  RSGB 21/28 DX Contest                         CW", u"net", u"rsgb",
     false},
    {10, u"   сб-вс  1500-1500  Worked All Germany Contest                   CW/SSB", u"lux",
     u"wag", false},
    {10, u"4  сб-вс  0000-2400  CQ WW DX                                         SSB", u"lux",
     u"cqww", true},
    {11, u"1  сб-вс  1200-1200  Ukrainian  DX Contest                         CW/SSB/RTTY", u"net",
     u"ukr", false},
    {11, u"2  пт-вс  2300-2300  Japan Int. DX Contest                         SSB", u"net", u"jid",
     true},
    {11, u"   сб-вс  1200-1200  OK/OM  DX Contest                              CW", u"net", u"ok",
     false},
    {11, u"3  сб-вс  1200-1200  LZ  DX Contest                                 CW", u"lux", u"lzd",
     false},
    {11, u"   сб-вс  2100-0100  RSGB 1,8  DX Contest                           CW", u"net", u"rsgb",
     false},
    {11, u"4  сб-вс  0000-2400  CQ WW  DX Contest                              CW", u"lux", u"cqww",
     false},
    {12, u"1  сб-вс  1600-1600  EA  DX Contest                                 CW", u"bek", u"ea",
     false},
    {12, u"   сб-вс  1800-1800  TOPS Activity 80m Contest                       CW", u"lux",
     u"tops", false},
    {12, u"2  сб-вс  0000-2400  ARRL 10m  DX Contest                             CW/SSB", u"lux",
     u"arrl10", false},
    {12, u"3  сб-вс  1400-1400  Croatian  DX Contest                              CW", u"net",
     u"cro", false},
    {12, u"   сб-вс  2100-0900  RAEM                                               CW", u"lux",
     u"raem", false},
};

}  // namespace

// Returns a view of the static table with no copy, so the span stays valid for the whole run.
std::span<const CalendarMonth> calendarMonths() {
    return kMonths;
}

// Table order, which is also the order calendarNode visits the contests within each month.
std::span<const CalendarEntry> calendarEntries() {
    return kEntries;
}

// The index is 1-based over the flattened tree: with January's nine contests, 1 is January, 2 to
// 10 are its contests (agcw first) and 11 is February. A zero, negative or too large index falls
// through to the empty node.
CalendarNode calendarNode(int index) {
    int at = 0;
    // For each month the whole entry table is scanned and filtered, so one call costs up to twelve
    // passes over it, and a caller stepping through every index pays that per index.
    for (int month = 1; month <= int(std::size(kMonths)); ++month) {
        // at counts the nodes visited so far; the pre-increment makes the month itself the first
        // node of its group.
        if (++at == index)
            return {.month = &kMonths[month - 1]};
        for (const CalendarEntry& entry : kEntries) {
            // The month test comes first, so at advances only on this month's contests and the
            // count stays in tree order.
            if (entry.month == month && ++at == index)
                return {.entry = &entry};
        }
    }
    // Reached when the index is below 1 or past the last contest of December; neither pointer is
    // set.
    return {};
}

}  // namespace calendar
