/*
 * Implements the call-box rules as free functions. Each turns the typed texts into scopes, asks a
 * WorkedBeforeLog and returns what the boxes show. Contest keys select each rule's scope by exact
 * comparison, while calls are compared without case. WWOD fills the partial-call list and, in the
 * time-window contests, the time list plus the typed call's own rows. timeWindowRule reads those
 * rows, and repeatCheck reads the list's first call. A failed log read becomes nothing or
 * readFailed.
 */
#include "WorkedBefore.h"

#include <algorithm>
#include <initializer_list>

namespace quenta {
namespace {

bool isAnyOf(const QString& text, std::initializer_list<const char16_t*> values) {
    return std::any_of(values.begin(), values.end(),
                       [&](const char16_t* v) { return text == QStringView(v); });
}

// Calls are compared as the log compares them, without case.
bool sameCall(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasBonus(const QString& key) {
    return isAnyOf(key, {u"ES", u"chemp"});
}

// A whole number of two digits, or nothing.
std::optional<int> twoDigits(QStringView text) {
    // Example: 09 gives 9, while 9, 9a or 123 give nothing.
    if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit())
        return std::nullopt;
    return text.toInt();
}

// Minutes since midnight of `hours` and `minutes`, or nothing when either is not two digits.
std::optional<int> minuteOfDay(QStringView hours, QStringView minutes) {
    const std::optional<int> h = twoDigits(hours);
    const std::optional<int> m = twoDigits(minutes);
    if (!h || !m)
        return std::nullopt;
    // Example: 14 and 05 give 60*14 + 5 = 845.
    return 60 * *h + *m;
}

RepeatDecision hidden() {
    RepeatDecision d;
    d.txtrepitVisible = false;
    return d;
}

RepeatDecision early(bool showCall) {
    RepeatDecision d;
    d.txtrepitVisible = true;
    d.txtrepit = kEarlyMarker;
    d.txtpoint = QStringLiteral("0");
    d.txtmult = QString();
    d.runListHandler = showCall;
    return d;
}

std::optional<QString> newMark(const MarkScope& scope, WorkedBeforeLog& log) {
    if (scope.value.isEmpty())
        return QString();
    const std::optional<bool> worked = log.marked(scope);
    if (!worked)
        return std::nullopt;
    return *worked ? QString() : scope.value;
}

// Calls beginning with the typed text on every band, in either mode.
CallScope callsOf(const WwodInput& in) {
    CallScope scope;
    scope.key = in.key;
    scope.call = in.txtcall;
    return scope;
}

// The candidate on every band, in either mode.
MarkScope markOf(MarkField field, const MarkInput& in) {
    MarkScope scope;
    scope.field = field;
    scope.key = in.key;
    scope.value = in.candidate;
    return scope;
}

}  // namespace

CallScope partialCallScope(const WwodInput& in) {
    CallScope scope = callsOf(in);
    // chemp asks for the exact call over all bands, so the list holds one row per earlier QSO of
    // that call.
    if (in.key == u"chemp") {
        scope.exact = true;
    } else if (in.key == u"bal") {
        scope.rstr = in.defaultReport;
    } else {
        scope.band = in.band;
        // The other keys keep the band; these five also restrict to the current mode.
        if (isAnyOf(in.key, {u"hol", u"sp", u"arrl10", u"ukr", u"ari"}))
            scope.rstr = in.defaultReport;
    }
    return scope;
}

std::optional<CallScope> timeListScope(const WwodInput& in) {
    CallScope scope = callsOf(in);
    if (hasBonus(in.key)) {
        scope.band = in.band;
        return scope;
    }
    if (isAnyOf(in.key, {u"lzo", u"raem"}))
        return scope;
    return std::nullopt;
}

WwodResult WWOD(const WwodInput& in, WorkedBeforeLog& log) {
    WwodResult r;
    // A failed call read only sets readFailed and goes on, so the time list is still refilled.
    if (const std::optional<QStringList> calls = log.calls(partialCallScope(in), in.limit)) {
        r.DBList1 = *calls;
        r.DBList1Text = calls->value(0);
        if (hasBonus(in.key))
            r.txtpoint2 = sameCall(r.DBList1Text, in.txtcall) ? QString() : QStringLiteral("10");
    } else {
        r.readFailed = true;
    }

    const std::optional<CallScope> scope = timeListScope(in);
    if (!scope)
        return r;
    r.DBGrid1 = log.times(*scope, in.limit);
    if (!r.DBGrid1) {
        r.readFailed = true;
        return r;
    }
    // The typed call sorts first, so a list shorter than its limit holds all of its rows.
    if (int(r.DBGrid1->size()) < in.limit) {
        for (const TimeRow& row : *r.DBGrid1) {
            if (sameCall(row.ccall, in.txtcall))
                r.callTimes.push_back(row);
        }
        return r;
    }
    // The limit was reached, so the typed call's rows may be cut off. A second, exact question
    // without a limit fetches all of them; if it fails, callTimes stays empty.
    CallScope own = *scope;
    own.exact = true;
    if (std::optional<std::vector<TimeRow>> rows = log.times(own, kAllRows))
        r.callTimes = std::move(*rows);
    else
        r.readFailed = true;
    return r;
}

bool hasTimeWindow(const QString& key) {
    return isAnyOf(key, {u"chemp", u"ES", u"raem", u"lzo"});
}

RepeatDecision timeWindowRule(const TimeWindowInput& in) {
    if (!hasTimeWindow(in.key))
        return {};
    if (in.key == u"lzo") {
        // The hour is read from positions 0-1 and the minutes from 3-4 of hh:mm:ss, so 14:05:30
        // gives 845. The rows' hh:mm is read from its first and last two characters.
        const std::optional<int> now =
            minuteOfDay(QStringView(in.txttime).left(2), QStringView(in.txttime).mid(3, 2));
        if (!now)
            return hidden();
        for (const TimeRow& row : in.rows) {
            if (!sameCall(row.ccall, in.txtcall))
                continue;
            const std::optional<int> then =
                minuteOfDay(QStringView(row.ttime).left(2), QStringView(row.ttime).right(2));
            // Example: now 14:05 and a QSO at 13:50 give 845 - 830 = 15, which is too early. Now
            // 00:10 and a QSO at 23:50 give 10 - 1430, a negative number, also too early. The
            // first matching row decides.
            if (then && *now - *then < 30)
                return early(true);
        }
        return hidden();
    }
    // The other window contests compare clock hours as text. A time of 14:59 and a row at 14:02
    // share 14 and count as early.
    const QStringView hour = QStringView(in.txttime).left(2);
    if (!twoDigits(hour))
        return hidden();
    for (const TimeRow& row : in.rows) {
        if (sameCall(row.ccall, in.txtcall) && QStringView(row.ttime).left(2) == hour)
            return early(false);
    }
    return hidden();
}

RepeatDecision repeatCheck(const QString& key, const QString& txtcall, const QString& listText) {
    // Time-window contests are left to timeWindowRule. With nothing typed the empty decision
    // changes no box.
    if (hasTimeWindow(key) || txtcall.isEmpty())
        return {};
    // listText is the list's first call, so a longer call that only begins with the typed text
    // hides the marker.
    if (!sameCall(listText, txtcall))
        return hidden();
    RepeatDecision d;
    d.txtrepitVisible = true;
    d.txtrepit = kRepeatMarker;
    d.txtmult = QString();
    d.runListHandler = true;
    return d;
}

MarkScope firstMarkScope(const MarkInput& in) {
    MarkScope scope = markOf(MarkField::First, in);
    // vkzl asks over all bands with the sent mode marker. tops and wpx ask with neither filter, so
    // a mark counts once per contest.
    if (in.key == u"vkzl")
        scope.rsts = in.lblrsts;
    else if (!isAnyOf(in.key, {u"tops", u"wpx"}))
        scope.band = in.band;
    return scope;
}

MarkScope secondMarkScope(const MarkInput& in) {
    MarkScope scope = markOf(MarkField::Second, in);
    scope.band = in.band;
    return scope;
}

std::optional<QString> multnew(const MarkInput& in, WorkedBeforeLog& log) {
    return newMark(firstMarkScope(in), log);
}

std::optional<QString> multnew2(const MarkInput& in, WorkedBeforeLog& log) {
    return newMark(secondMarkScope(in), log);
}

QString listHandlerCall(const QString& listText, const QString& txtcall) {
    // The list's text wins whenever the list has one; the typed call is used only for an empty
    // list.
    return listText.isEmpty() ? txtcall : listText;
}

std::optional<std::vector<LogGridRow>> listHandler(const QString& key, const QString& listText,
                                                   const QString& txtcall, WorkedBeforeLog& log) {
    return log.logGrid(key, listHandlerCall(listText, txtcall));
}

}  // namespace quenta
