#include "RuleRun.h"

#include <cmath>

#include "locator/Locator.h"
#include "text/DateText.h"
#include "text/VbText.h"

namespace korvan {

void QTH_Koord(LocatorState& state) {
    state.longitude = 0;
    state.latitude = 0;
    if (const auto centre = locator::centre(state.text)) {
        state.longitude = centre->longitude * 60;
        state.latitude = centre->latitude * 60;
    }
}

namespace {

using Scope = ContestLog::MarkScope;

Scope onBand(const QString& band) {
    Scope scope;
    scope.band = band;
    return scope;
}

}  // namespace

namespace {

EntryField markField(ContestLog::Mark mark) {
    return mark == ContestLog::Mark::Mult ? EntryField::Mark : EntryField::SecondMark;
}

}  // namespace

void RuleRun::markTest(ContestLog::Mark mark, const QString& v,
                       const ContestLog::MarkScope& scope) {
    // An empty value is never a multiplier.
    row[markField(mark)] = !v.isEmpty() && !log.markWorked(mark, v, scope) ? v : QString();
}

void RuleRun::firstBandTest(const QString& v) {
    markTest(ContestLog::Mark::Mult, v, onBand(band));
}

void RuleRun::firstLogTest(const QString& v) {
    markTest(ContestLog::Mark::Mult, v, {});
}

void RuleRun::hourTest(const QString& v) {
    Scope hour;
    hour.hour = vb::Left(now.time, 2);
    markTest(ContestLog::Mark::Mult, v, hour);
}

void RuleRun::secondBandTest(const QString& v) {
    markTest(ContestLog::Mark::Ps, v, onBand(band));
}

void RuleRun::secondLogTest(const QString& v) {
    markTest(ContestLog::Mark::Ps, v, {});
}

void RuleRun::dateTest(const QString& v) {
    // No QSO lies after a date box that holds no date.
    const std::optional<QDate> date = datetext::parseDate(now.date.trimmed());
    if (!date) {
        row.secondMark() = v;
        return;
    }
    Scope later;
    later.after = *date;
    markTest(ContestLog::Mark::Ps, v, later);
}

void RuleRun::refreshWorkedList(const QString& v) {
    workedList = log.secondMarksBeginningWith(v, band, kWorkedListLimit);
}

bool RuleRun::loggedCall() const {
    return !call().isEmpty() && log.hasCall(call(), {});
}

bool RuleRun::workedValueTest(ContestLog::Mark mark, const QString& v) {
    Scope withReport = onBand(band);
    withReport.received = row.receivedRst();
    markTest(mark, v, withReport);
    return !row[markField(mark)].isEmpty();
}

bool isAnyOf(const QString& value, std::initializer_list<const char16_t*> texts) {
    for (const char16_t* text : texts) {
        if (value == QStringView(text))
            return true;
    }
    return false;
}

bool isNumber(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<int> wholeNumber(const QString& text) {
    const std::optional<double> number = vb::parseNumber(text);
    if (!number)
        return std::nullopt;
    // The default rounding mode rounds halves to the even neighbour, as CInt does.
    const double rounded = std::nearbyint(*number);
    if (!(rounded >= -32768 && rounded <= 32767))
        return std::nullopt;
    return int(rounded);
}

QString decimalText(double value, const QString& separator) {
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', separator);
    return text;
}

}  // namespace korvan
