/*
 * Computes the points and marks of one QSO from a table of per-contest rules. POINTS finds the
 * contest key in kRules by exact comparison and, on a match, runs that rule on a Scoring object
 * that reads PointsInput and writes PointsBoxes. A rule is a fixed sequence of checks, and a later
 * check overwrites the points an earlier one set, so the order of the checks inside a rule decides
 * the result. A box that a rule never writes stays unset, so the caller keeps its previous text.
 * Only the "chemp" rule reads the log.
 */
#include "Points.h"

#include <algorithm>
#include <initializer_list>

namespace quenta {
namespace {

// The 26 upper-case Latin letters. In the "iaru" rule, an exchange starting with one of them
// scores 1 point.
const QString kLetters = QStringLiteral("ASDFGHJKLQWERTYUIOPZXCVBNM");

// Exact, case-sensitive comparison with each listed literal.
bool isAnyOf(const QString& text, std::initializer_list<const char16_t*> values) {
    return std::any_of(values.begin(), values.end(),
                       [&](const char16_t* v) { return text == QStringView(v); });
}

// One run of a rule: its steps read the input and overwrite what earlier steps wrote.
class Scoring {
public:
    Scoring(const PointsInput& in, PointsBoxes& out, ChempHourLog& log)
        : in(in), out(out), log(log) {}

    // C, P and B are the continent, the entity prefix and the band. Every rule reads them through
    // these accessors.
    const QString& C() const { return in.analysis.continent; }
    const QString& P() const { return in.analysis.entityPrefix; }
    const QString& B() const { return in.band; }
    bool europe() const { return C() == u"EU"; }
    // Band texts use a comma as PointsInput stores them, so "3,5" matches and "3.5" would not.
    bool lowBand() const { return isAnyOf(B(), {u"1,8", u"3,5", u"7"}); }

    // Keeps the number and the box text in step, so that pointsSoFar can add to the last value
    // set, as the "tops" rule does.
    void points(int value) {
        m_points = value;
        out.txtpoint = QString::number(value);
    }
    int pointsSoFar() const { return m_points; }
    // EU13 yields "1" or "3". The text is parsed back so that pointsSoFar agrees with what the box
    // will show.
    void eu13() {
        out.txtpoint = EU13(C());
        m_points = out.txtpoint->toInt();
    }
    void emptyMult() { out.txtmult = QString(); }
    void emptyMult2() { out.txtmult2 = QString(); }

    const PointsInput& in;
    PointsBoxes& out;
    ChempHourLog& log;

private:
    // Starts at 0, so pointsSoFar before any points call reads 0 rather than the box's old text.
    int m_points = 0;
};

using Rule = void (*)(Scoring&);

// The received value of "chemp" is typed into the report box: once per clock hour it is a
// first multiplier, and values beyond "5" are not valid.
void chemp(Scoring& s) {
    // The championship value is typed into the received report box. An empty value writes nothing
    // at all.
    const QString& value = s.in.lblrstr;
    if (value.isEmpty())
        return;
    // An unreadable log (nullopt) leaves txtmult unset. A value already logged in this clock hour
    // empties the mark; a new one sets it to "100". The hour is the first two characters of
    // hh:mm:ss.
    if (const std::optional<bool> logged =
            s.log.receivedInHour(s.in.key, value, s.in.txttime.left(2)))
        s.out.txtmult = *logged ? QString() : QStringLiteral("100");
    if (isAnyOf(value, {u"1", u"2"}))
        s.points(10);
    else if (value == u"3")
        s.points(11);
    else if (value == u"4")
        s.points(13);
    else if (value == u"5")
        s.points(15);
    // The comparison is by text, character by character. So "6" and "51" get the marker, while
    // "10" does not, because '1' sorts before '5'.
    if (QString::compare(value, QStringLiteral("5")) > 0)
        s.out.txtrepit = kInvalidMarker;
}

struct KeyRule {
    const char16_t* key;
    Rule rule;
};

// POINTS searches this table in order with a case-sensitive match, so "HA" and "ES" must arrive in
// capitals and the other keys in lower case. The first matching entry is the one run.
const KeyRule kRules[] = {
    {u"kcj",
     [](Scoring& s) {
         if (s.P() == u"JA")
             s.points(1);
     }},
    {u"vkzl",
     [](Scoring& s) {
         // Outside Oceania the QSO scores 0 and its first mark is emptied. Inside Oceania, a band
         // missing from the table (such as "1,8" or "sat") leaves the points unset.
         if (s.C() != u"OC") {
             s.points(0);
             s.emptyMult();
             return;
         }
         const struct {
             const char16_t* band;
             int points;
         } table[] = {{u"3,5", 10}, {u"7", 5}, {u"14", 1}, {u"21", 2}, {u"28", 3}};
         for (const auto& row : table) {
             if (s.B() == QStringView(row.band))
                 s.points(row.points);
         }
     }},
    {u"ari",
     [](Scoring& s) {
         s.eu13();
         if (s.P() == u"UA")
             s.points(0);
         if (isAnyOf(s.P(), {u"I", u"IS"}))
             s.points(10);
     }},
    {u"cqww",
     [](Scoring& s) {
         s.eu13();
         if (s.P() == u"UA")
             s.points(0);
     }},
    {u"aa",
     [](Scoring& s) {
         if (s.C() != u"AS") {
             s.points(0);
             s.emptyMult();
         } else {
             s.points(s.B() == u"1,8" ? 3 : s.B() == u"3,5" ? 2 : 1);
         }
     }},
    {u"bal",
     [](Scoring& s) {
         s.points(isAnyOf(s.P(), {u"YL", u"ES", u"LY"}) ? 10 : 1);
     }},
    {u"cqm",
     [](Scoring& s) {
         // A UA station gets 1 even in Europe, because the second step overwrites the 2.
         s.points(s.europe() ? 2 : 3);
         if (s.P() == u"UA")
             s.points(1);
     }},
    {u"cro",
     [](Scoring& s) {
         // On 1,8, 3,5 and 7 the points are 2 in Europe and 6 outside, and a 9A station gets 10.
         // On other bands EU13 applies and 9A gets 6.
         const bool low = s.lowBand();
         if (low)
             s.points(s.europe() ? 2 : 6);
         else
             s.eu13();
         if (s.P() == u"9A")
             s.points(low ? 10 : 6);
     }},
    {u"ea", [](Scoring& s) { s.points(s.in.analysis.country == u"SPAIN" ? 1 : 0); }},
    {u"ES",
     [](Scoring& s) {
         if (s.P() != u"ES") {
             s.points(0);
             return;
         }
         if (s.in.mode == u"CW")
             s.points(2);
         if (s.in.mode == u"SSB")
             s.points(1);
     }},
    {u"euhf",
     [](Scoring& s) {
         if (s.in.mode == u"CW")
             s.points(2);
         if (s.in.mode == u"SSB")
             s.points(1);
         // This check comes last, so outside Europe the mode points are replaced by 0.
         if (!s.europe())
             s.points(0);
     }},
    {u"fd",
     [](Scoring& s) {
         s.points(s.europe() ? 2 : 3);
         const QString& call = s.in.txtcall;
         // The size check keeps a bare "/P" from counting. A portable call such as "X1YZ/P" scores
         // 4 in Europe and 6 outside.
         if (call.size() > 3 && (call.endsWith(u"/P") || call.endsWith(u"/A")))
             s.points(s.europe() ? 4 : 6);
     }},
    {u"HA",
     [](Scoring& s) {
         // HA stations always get 6. Other stations get 3 outside Europe and end at 0 inside it.
         s.points(s.P() == u"HA" ? 6 : 3);
         if (s.europe() && s.P() != u"HA")
             s.points(0);
     }},
    {u"iaru",
     [](Scoring& s) {
         const QString& exchange = s.in.txtrstr;
         // An empty exchange writes nothing, so the points keep their old text until the exchange
         // is typed.
         if (exchange.isEmpty())
             return;
         s.points(s.europe() ? 3 : 5);
         // A letter-first exchange scores 1. An exchange "28" from outside Europe keeps 5; from
         // Europe it keeps 3, unless it equals the fixed exchange part, in which case it drops to
         // 1.
         if (kLetters.contains(exchange.front()))
             s.points(1);
         if (exchange == s.in.fixedPart && s.europe())
             s.points(1);
     }},
    {u"jid",
     [](Scoring& s) {
         // Only JA stations are scored. For any other prefix, and for JA on "sat", nothing is
         // written.
         if (s.P() != u"JA")
             return;
         if (s.B() == u"1,8")
             s.points(4);
         else if (isAnyOf(s.B(), {u"3,5", u"28"}))
             s.points(2);
         else if (isAnyOf(s.B(), {u"7", u"14", u"21"}))
             s.points(1);
     }},
    {u"lzd",
     [](Scoring& s) {
         s.eu13();
         if (s.P() == u"LZ")
             s.points(6);
     }},
    {u"lzo", [](Scoring& s) { s.points(s.P() == u"UA" ? 1 : 2); }},
    {u"marc", [](Scoring& s) { s.points(1); }},
    {u"ok",
     [](Scoring& s) {
         if (isAnyOf(s.P(), {u"OK", u"OM"})) {
             s.points(1);
         } else {
             s.points(0);
             s.emptyMult();
         }
     }},
    {u"pacc",
     [](Scoring& s) {
         if (s.P() == u"PA") {
             s.points(1);
         } else {
             s.points(0);
             s.emptyMult();
         }
     }},
    {u"rudx",
     [](Scoring& s) {
         s.points(s.europe() ? 3 : 5);
         if (isAnyOf(s.P(), {u"UA", u"UA2"}))
             s.points(2);
     }},
    {u"rsgb",
     [](Scoring& s) {
         const QString& call = s.in.txtcall;
         if (!call.isEmpty())
             s.points(call.startsWith(u'G') || call.startsWith(u'M') ? 3 : 0);
     }},
    {u"ref", [](Scoring& s) { s.eu13(); }},
    {u"toec", [](Scoring& s) { s.eu13(); }},
    {u"sp", [](Scoring& s) { s.points(s.P() == u"SP" ? 3 : 0); }},
    {u"ukr",
     [](Scoring& s) {
         s.points(s.europe() ? 2 : 3);
         if (s.P() == u"UA")
             s.points(1);
         // Only a UR station keeps the second mark. For every other prefix, txtmult2 is emptied.
         if (s.P() == u"UR")
             s.points(10);
         else
             s.emptyMult2();
     }},
    {u"wae", [](Scoring& s) { s.points(s.europe() ? 0 : 1); }},
    {u"wag",
     [](Scoring& s) {
         if (s.P() == u"DL") {
             s.points(3);
         } else {
             s.points(0);
             s.emptyMult();
         }
     }},
    {u"wpx",
     [](Scoring& s) {
         if (s.lowBand())
             s.points(s.europe() ? 2 : 6);
         else
             s.eu13();
         if (s.P() == u"UA")
             s.points(1);
     }},
    {u"wwg",
     [](Scoring& s) {
         s.eu13();
         const QString& call = s.in.txtcall;
         const qsizetype n = call.size();
         // Both "/M" and "/MM" endings match. In "X1YZ/MM" the last character is M and the slash
         // sits three from the end. n > 4 keeps index n - 3 inside the string.
         if (n > 4 && call[n - 1] == u'M' && (call[n - 2] == u'/' || call[n - 3] == u'/'))
             s.points(3);
     }},
    {u"yo",
     [](Scoring& s) {
         // The steps overwrite one another. A YO station outside Europe ends at 4, and a UA
         // station in Europe ends at 0, because the continent test comes last.
         if (s.europe())
             s.points(2);
         if (s.P() == u"YO")
             s.points(8);
         if (s.P() == u"UA")
             s.points(0);
         if (!s.europe())
             s.points(4);
     }},
    {u"yu",
     [](Scoring& s) {
         s.points(s.europe() ? 3 : 5);
         // Equal received and sent exchanges score 1 instead of 3 or 5.
         if (s.in.txtrstr == s.in.txtrsts)
             s.points(1);
     }},
    {u"agcw", [](Scoring& s) { s.points(1); }},
    {u"cq160",
     [](Scoring& s) {
         if (s.europe())
             s.points(5);
         if (s.P() == u"UA")
             s.points(2);
         if (!s.europe())
             s.points(10);
         const QString& call = s.in.txtcall;
         // A maritime mobile call scores 5 and empties both marks, after every continent step has
         // run.
         if (call.size() > 3 && call.endsWith(u"/MM")) {
             s.points(5);
             s.emptyMult();
             s.emptyMult2();
         }
     }},
    {u"hol", [](Scoring& s) { s.points(s.lowBand() ? 2 : 1); }},
    {u"hel", [](Scoring& s) { s.points(s.P() == u"HB" ? 3 : 0); }},
    {u"tops",
     [](Scoring& s) {
         if (s.europe())
             s.points(2);
         if (s.P() == u"UA")
             s.points(1);
         if (!s.europe())
             s.points(6);
         // pointsSoFar adds 2 to whatever the earlier steps left. A European station with a
         // five-character exchange gets 2 + 2 = 4.
         if (s.in.txtrstr.size() > 4)
             s.points(s.pointsSoFar() + 2);
     }},
    {u"chemp", chemp},
    {u"arrl10",
     [](Scoring& s) {
         // This reads the received report, not the exchange. "599" gives 4; anything else, empty
         // included, gives 2.
         s.points(s.in.lblrstr == u"599" ? 4 : 2);
         const QString& call = s.in.txtcall;
         if (s.P() == u"K" && (call.endsWith(u"/N") || call.endsWith(u"/T")))
             s.points(8);
     }},
};

}  // namespace

QString EU13(const QString& continent) {
    return continent == u"EU" ? QStringLiteral("1") : QStringLiteral("3");
}

PointsBoxes POINTS(const PointsInput& in, ChempHourLog& log) {
    PointsBoxes out;
    // Linear search over the table. A key with no entry leaves every member of the result unset.
    const auto* found = std::find_if(std::begin(kRules), std::end(kRules), [&](const KeyRule& r) {
        return in.key == QStringView(r.key);
    });
    if (found != std::end(kRules)) {
        Scoring scoring(in, out, log);
        found->rule(scoring);
    }
    return out;
}

}  // namespace quenta
