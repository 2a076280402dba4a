#include "SingleContestScoring.h"

#include <QStringView>
#include <cstdlib>
#include <optional>

#include "text/VbText.h"

namespace quenta {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The R-150-S regions of CQ-M by the call's area digit and the letter after it; each gives the
// entity prefix "UA" + digit + letter.
struct R150Area {
    char16_t area;
    const char16_t* letters;
};
constexpr R150Area kR150Areas[] = {
    {u'1', u"N"}, {u'4', u"SPUWY"}, {u'6', u"IEJPQWXY"}, {u'9', u"XWZ"}, {u'0', u"OQWY"},
};

// The EU prefix list: 29 cells of three characters, blank-padded.
constexpr QStringView kEuPrefixes =
    u"CT CU DL EA EA6EI F  G  GD GI GJ GM GU GW I  IS LX OE OH OH0OJ0OZ PA SM SV SV5SV9SY TK ";

// A coordinate field whose characters are all digits; anything else (a letter, a blank, a
// missing character) makes it unreadable.
std::optional<int> degrees(const QString& field, qsizetype length) {
    if (field.size() != length)
        return std::nullopt;
    int value = 0;
    for (QChar c : field) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

struct RaemCoordinates {
    int latitude;
    int longitude;
    int ownLatitude;
    int ownLongitude;
};

// The fields of a nine- or ten-character exchange (latitude at 4-5, longitude at 7-8 or 7-9)
// and of the own coordinates ("??N??O"); nothing when one of them is not all digits.
std::optional<RaemCoordinates> raemCoordinates(const QString& fixedExchangePart,
                                               const QString& exchange) {
    const qsizetype length = exchange.size();
    if (length != 9 && length != 10)
        return std::nullopt;
    const std::optional<int> latitude = degrees(exchange.mid(3, 2), 2);
    const std::optional<int> longitude = degrees(exchange.mid(6, length - 7), length - 7);
    const std::optional<int> ownLatitude = degrees(fixedExchangePart.left(2), 2);
    const std::optional<int> ownLongitude = degrees(fixedExchangePart.mid(3, 2), 2);
    if (!latitude || !longitude || !ownLatitude || !ownLongitude)
        return std::nullopt;
    return RaemCoordinates{*latitude, *longitude, *ownLatitude, *ownLongitude};
}

}  // namespace

void CQM(const QString& call, CallAnalysis& analysis) {
    if (call.size() <= 3)
        return;
    const QChar area = call[2];
    const QChar letter = call[3];
    for (const R150Area& r : kR150Areas) {
        if (area == r.area && QStringView(r.letters).contains(letter)) {
            analysis.entityPrefix = QStringLiteral("UA") + area + letter;
            return;
        }
    }
}

bool EUstran(const CallAnalysis& analysis, ScoringBoxes& boxes) {
    const QString prefix = analysis.entityPrefix.leftJustified(3, u' ');
    bool offered = false;
    for (qsizetype cell = 0; cell < kEuPrefixes.size(); cell += 3) {
        if (kEuPrefixes.mid(cell, 3) == prefix) {
            boxes.firstCandidate = analysis.entityPrefix;
            offered = true;
            boxes.txtpoint = QStringLiteral("3");
        }
        if (vb::Val(boxes.txtpoint) == 0)
            boxes.txtpoint = QStringLiteral("1");
    }
    return offered;
}

bool raemCoordinatesAreDigits(const QString& fixedExchangePart, const QString& exchange) {
    return raemCoordinates(fixedExchangePart, exchange).has_value();
}

void raempoints(const QString& fixedExchangePart, ScoringBoxes& boxes) {
    const QString& exchange = boxes.txtrstr;
    const std::optional<RaemCoordinates> c = raemCoordinates(fixedExchangePart, exchange);
    if (!c)
        return;
    const int latitude = c->latitude;
    const int longitude = c->longitude;
    const int longitudeHead = exchange.mid(6, 2).toInt();
    if (latitude <= 1 || latitude >= 90 || longitudeHead <= 1 || longitude >= 180)
        return;
    // Both differences without sign: a station west of the own one is as far as one east.
    const int points = std::abs(c->ownLatitude - latitude) + std::abs(longitude - c->ownLongitude);
    boxes.txtpoint = QString::number(points);
    if (latitude >= 69)
        boxes.txtpoint2 = QStringLiteral("100");
    if (boxes.txtcall == u"RAEM")
        boxes.txtpoint2 = QStringLiteral("300");
    if (boxes.repeatShown) {
        boxes.txtpoint = QStringLiteral("0");
        boxes.txtpoint2.clear();
    }
}

bool SAC(const CallAnalysis& analysis, ScoringBoxes& boxes) {
    if (boxes.repeatShown) {
        boxes.txtpoint = QStringLiteral("0");
        return false;
    }
    boxes.txtpoint = QStringLiteral("1");
    const QString area = boxes.txtcall.mid(2, 1);
    const bool digit = area.size() == 1 && isDigit(area[0]);
    boxes.firstCandidate = analysis.entityPrefix + (digit ? area : QStringLiteral("0"));
    return true;
}

void SAC1(const ScoringBoxes&) {
    // The call area the old step derived here from the candidate was read by nothing.
}

}  // namespace quenta
