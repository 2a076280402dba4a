#include "CallAnalysis.h"

#include "PrefixTable.h"
#include "RegionTable.h"
#include "SingleContestScoring.h"

namespace quenta {

namespace {

// The window's character sets: upper-case ASCII letters and digits only.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The region table's key of a call of at least four characters: the call-area digit and the
// letter after it. A call with no digit in second or third place gives a key no row has.
QString districtKeyOf(const QString& call) {
    if (isDigit(call[2]))
        return call.mid(2, 2);
    if (isDigit(call[1]))
        return call.mid(1, 2);
    return call.mid(1, 1);
}

void padZone(QString& zone) {
    if (zone.size() == 1)
        zone.prepend(u'0');
}

}  // namespace

void wpxpref(const QString& call, CallAnalysis& analysis) {
    const qsizetype length = call.size();
    if (length <= 1)
        return;
    // A call-area suffix ("/9") puts its digit in place of the call's own; the last of the first
    // three characters that is a digit marks where the call's own prefix ends.
    const bool areaSuffix = length >= 4 && call[length - 2] == u'/' && isDigit(call[length - 1]);
    bool slash = false;
    for (qsizetype i = 1; i <= length; ++i) {
        const QChar c = call[i - 1];
        if (c == u'/') {
            slash = true;
            if (i == 2)
                analysis.wpxPrefix = call.left(1) + u'0';
            else if (i == 3 && isLetter(call[1]))
                analysis.wpxPrefix = call.left(2) + u'0';
        } else if (isDigit(c) && !slash) {
            analysis.wpxPrefix = call.left(i);
        }
    }
    if (areaSuffix) {
        for (qsizetype j = 1; j <= 3; ++j) {
            if (isDigit(call[j - 1]))
                analysis.wpxPrefix = call.left(j - 1) + call[length - 1];
        }
    }
}

std::optional<QString> STRAN(const QString& call, const QString& key, korvan::PrefixTable& prefixes,
                             korvan::RegionTable& regions, CallAnalysis& analysis) {
    if (call.isEmpty())
        return std::nullopt;
    // Rows without a country do not count, so the longest beginning that names one wins.
    std::optional<QString> shown;
    for (const std::optional<korvan::PrefixRow>& row : prefixes.findBeginnings(call)) {
        if (!row || row->strana.isEmpty())
            continue;
        analysis.country = row->strana;
        analysis.continent = row->kont;
        analysis.entityPrefix = row->PREF;
        analysis.ituZone = row->iaru;
        analysis.cqZone = row->cq;
        shown = row->strana;
    }
    const QString& entity = analysis.entityPrefix;
    if (call.startsWith(u'R') || entity == u"UA9" || entity == u"UA2" || entity == u"UA")
        RUS(call, key, regions, analysis);
    padZone(analysis.ituZone);
    padZone(analysis.cqZone);
    return shown;
}

void RUS(const QString& call, const QString& key, korvan::RegionTable& regions,
         CallAnalysis& analysis) {
    const qsizetype length = call.size();
    if (length > 2) {
        const auto setPart = [&](const char16_t* continent, const char16_t* entity) {
            analysis.continent = QString::fromUtf16(continent);
            analysis.entityPrefix = QString::fromUtf16(entity);
        };
        const QChar area = call[2];
        if (area == u'9' || area == u'0')
            setPart(u"AS", u"UA9");
        else if (area == u'2')
            setPart(u"EU", u"UA2");
        if (call[length - 2] == u'/') {
            const QChar suffix = call[length - 1];
            if (suffix == u'9' || suffix == u'0')
                setPart(u"AS", u"UA9");
            else if (suffix == u'1' || suffix == u'3' || suffix == u'4' || suffix == u'6')
                setPart(u"EU", u"UA");
            else if (suffix == u'2')
                setPart(u"EU", u"UA2");
        }
    }
    if (key == u"cqm")
        CQM(call, analysis);
    if (length > 3) {
        analysis.districtKey = districtKeyOf(call);
        const std::optional<korvan::RegionRow> region = regions.find(analysis.districtKey);
        analysis.ituZone = region ? region->itu : QString();
        analysis.cqZone = region ? region->cq : QString();
    }
}

void rusdx(const QString& call, korvan::RegionTable& regions, CallAnalysis& analysis) {
    analysis.districtKey.clear();
    analysis.regionCode.clear();
    if (call.size() < 4)
        return;
    analysis.districtKey = districtKeyOf(call);
    if (const std::optional<korvan::RegionRow> region = regions.find(analysis.districtKey))
        analysis.regionCode = region->kodsrr;
}

}  // namespace quenta
