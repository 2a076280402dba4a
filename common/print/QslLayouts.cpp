#include "print/QslLayouts.h"

#include "print/LayoutParts.h"
#include "print/TextWrap.h"

namespace report {
namespace {

using parts::lineHeight;
using parts::placeWrapped;

const QString kBlank = QStringLiteral(
    "SELECT ccall, ddate, ttime, bband, rsts, mult, CONTR FROM tbllogTEMP ORDER BY bband, id");
const QString kOwnCall = QStringLiteral("SELECT ccall FROM tbltit ORDER BY id LIMIT 1");

// Cards: four on a landscape A4 sheet, in two rows of two.
constexpr double kCardWidth = 140;
constexpr double kCardHeight = 90;
constexpr double kCardsLeft = (297 - 2 * kCardWidth) / 2;
constexpr double kCardsTop = (210 - 2 * kCardHeight) / 2;
constexpr double kPad = 6;
constexpr double kInner = kCardWidth - 2 * kPad;

struct QsoColumn {
    const char* heading;
    const char* field;
    double width;
};
constexpr QsoColumn kQsoColumns[] = {
    {"Date", "ddate", 26}, {"UTC", "ttime", 18}, {"MHz", "bband", 18},
    {"2-way", "mult", 26}, {"RST", "rsts", 18},
};

// The largest of these type sizes at which the card lines fit their space.
constexpr double kLineSizes[] = {10, 9, 8, 7, 6, 5};

// A captioned callsign line of the card's head: the caption in the margin column, the call
// large beside it. Returns the height taken.
double placeCallLine(Page& page, double x0, double y, const QString& caption, const QString& call) {
    constexpr double kCaptionWidth = 26;
    page.items.push_back({QRectF(x0 + kPad, y, kCaptionWidth, 8), caption,
                          Qt::AlignLeft | Qt::AlignVCenter, 9, false});
    return std::max(8.0, placeWrapped(page, x0 + kPad + kCaptionWidth, y, kInner - kCaptionWidth,
                                      call, 16, true));
}

void placeCard(Page& page, double x0, double y0, const QString& ownCall, const parts::Record& qso,
               const parts::Record& header) {
    double y = y0 + kPad;
    y += placeCallLine(page, x0, y, QStringLiteral("From Radio"), ownCall) + 1;
    y += placeCallLine(page, x0, y, QStringLiteral("To Radio"), qso.value("ccall")) + 3;

    // The QSO as a row of cells under their headings; a long value wraps inside its cell.
    double x = x0 + kPad;
    double valuesHeight = lineHeight(10);
    for (const QsoColumn& c : kQsoColumns) {
        page.items.push_back({QRectF(x, y, c.width, lineHeight(8)), QString::fromLatin1(c.heading),
                              Qt::AlignLeft | Qt::AlignVCenter, 8, true});
        valuesHeight = std::max(valuesHeight, placeWrapped(page, x, y + lineHeight(8) + 1, c.width,
                                                           qso.value(c.field), 10));
        x += c.width;
    }
    y += lineHeight(8) + 1 + valuesHeight + 4;

    // The route stands at the foot of the card, the card lines between.
    const QString route = QStringLiteral("QSL via ") + qso.value("contr");
    const double routeHeight = wrapText(route, kInner, 10, true).size() * lineHeight(10);
    const double routeTop = y0 + kCardHeight - kPad - routeHeight;
    const QString cardLines[] = {header.value("contest"), header.value("adresstrit"),
                                 header.value("ps")};
    const double room = routeTop - 2 - y;
    double size = kLineSizes[std::size(kLineSizes) - 1];
    for (double candidate : kLineSizes) {
        double height = 0;
        for (const QString& text : cardLines)
            height += wrapText(text, kInner, candidate).size() * lineHeight(candidate);
        if (height <= room) {
            size = candidate;
            break;
        }
    }
    for (const QString& text : cardLines)
        y += placeWrapped(page, x0 + kPad, y, kInner, text, size);
    placeWrapped(page, x0 + kPad, std::max(routeTop, y + 2), kInner, route, 10, true);
}

// Labels: 3 x 8 labels of 70 x 37 mm cover an A4 sheet.
constexpr int kLabelColumns = 3;
constexpr int kLabelRows = 8;
constexpr double kLabelWidth = 70;
constexpr double kLabelHeight = 37;
constexpr double kLabelsTop = (297 - kLabelRows * kLabelHeight) / 2;
constexpr double kLabelPad = 4;
constexpr double kRouteSizes[] = {14, 12, 10, 8, 7, 6, 5};

void placeLabel(Page& page, double x0, double y0, const parts::Record& qso) {
    const QString call = qso.value("ccall");
    const QString route = qso.value("contr");
    const bool showCall = route.trimmed().compare(call.trimmed(), Qt::CaseInsensitive) != 0;
    const double width = kLabelWidth - 2 * kLabelPad;
    const double room = kLabelHeight - 2 * kLabelPad;

    double size = kRouteSizes[std::size(kRouteSizes) - 1];
    double height = 0;
    for (double candidate : kRouteSizes) {
        height = wrapText(route, width, candidate, true).size() * lineHeight(candidate);
        if (showCall)
            height += wrapText(call, width, candidate * 0.8).size() * lineHeight(candidate * 0.8);
        size = candidate;
        if (height <= room)
            break;
    }
    double y = y0 + kLabelPad + std::max(0.0, (room - height) / 2);
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    y += placeWrapped(page, x0 + kLabelPad, y, width, route, size, true, centred);
    if (showCall)
        placeWrapped(page, x0 + kLabelPad, y, width, call, size * 0.8, false, centred);
}

}  // namespace

std::optional<Document> qslCards(QSqlDatabase log, QSqlDatabase help, QSqlDatabase contest,
                                 QString* error) {
    const auto blank = parts::readRows(log, kBlank, error);
    if (!blank)
        return std::nullopt;
    const auto header = parts::headerRow(help, error);
    if (!header)
        return std::nullopt;
    const auto own = parts::readRows(contest, kOwnCall, error);
    if (!own)
        return std::nullopt;
    const QString ownCall = own->empty() ? QString() : own->front().value("ccall");
    Document doc;
    doc.orientation = QPageLayout::Landscape;
    doc.pages.emplace_back();
    int onPage = 0;
    for (const parts::Record& qso : *blank) {
        if (onPage == 4) {
            doc.pages.emplace_back();
            onPage = 0;
        }
        placeCard(doc.pages.back(), kCardsLeft + (onPage % 2) * kCardWidth,
                  kCardsTop + (onPage / 2) * kCardHeight, ownCall, qso, *header);
        ++onPage;
    }
    return doc;
}

std::optional<Document> qslLabels(QSqlDatabase log, QString* error) {
    const auto blank = parts::readRows(log, kBlank, error);
    if (!blank)
        return std::nullopt;
    Document doc;
    doc.pages.emplace_back();
    int onPage = 0;
    for (const parts::Record& qso : *blank) {
        if (onPage == kLabelColumns * kLabelRows) {
            doc.pages.emplace_back();
            onPage = 0;
        }
        placeLabel(doc.pages.back(), (onPage % kLabelColumns) * kLabelWidth,
                   kLabelsTop + (onPage / kLabelColumns) * kLabelHeight, qso);
        ++onPage;
    }
    return doc;
}

}  // namespace report
