#include "print/ApplicationLayout.h"

#include "print/LayoutParts.h"
#include "print/TextWrap.h"

namespace report {
namespace {

using parts::lineHeight;
using parts::placeWrapped;

// A4 portrait, millimetres.
constexpr double kLeft = 15;
constexpr double kWidth = 180;
constexpr double kTop = 15;
constexpr double kLastBottom = 280;
constexpr double kFooterTop = 285;
constexpr double kText = 10;
constexpr double kCell = 8;
constexpr double kLabelWidth = 45;

struct Column {
    const char* heading;
    const char* field;  // none: the row number
    double width;
};
constexpr Column kColumns[] = {
    {"No", nullptr, 9},     {"Call", "ccall", 27}, {"Date", "ddate", 18},
    {"UTC", "ttime", 13},   {"Band", "bband", 13}, {"RST", "rsts", 12},
    {"Remarks", "ps1", 30}, {"Remark", "ps2", 29}, {"Rem.", "contr", 29},
};

double placeLabelled(Page& page, double y, const QString& label, const QString& value) {
    page.items.push_back({QRectF(kLeft, y, kLabelWidth, lineHeight(kText)), label,
                          Qt::AlignLeft | Qt::AlignVCenter, kText, false});
    return std::max(lineHeight(kText), placeWrapped(page, kLeft + kLabelWidth, y,
                                                    kWidth - kLabelWidth, value, kText, true));
}

double placeHeadings(Page& page, double y) {
    double x = kLeft;
    for (const Column& c : kColumns) {
        page.items.push_back({QRectF(x, y, c.width, lineHeight(kCell) + 1),
                              QString::fromLatin1(c.heading), Qt::AlignLeft | Qt::AlignVCenter,
                              kCell, true});
        x += c.width;
    }
    return lineHeight(kCell) + 2;
}

QString cellText(const Column& c, const parts::Record& row, int number) {
    return c.field ? row.value(QString::fromLatin1(c.field)) : QString::number(number);
}

}  // namespace

std::optional<Document> application(QSqlDatabase log, QSqlDatabase help, QString* error) {
    const auto header = parts::headerRow(help, error);
    if (!header)
        return std::nullopt;
    const auto blank = parts::readRows(
        log,
        QStringLiteral("SELECT ccall, ddate, ttime, bband, rsts, ps1, PS2, CONTR FROM tbllogTEMP "
                       "ORDER BY ccall, id"),
        error);
    if (!blank)
        return std::nullopt;

    Document doc;
    doc.pages.emplace_back();
    Page* page = &doc.pages.back();
    const parts::Record& h = *header;
    double y = kTop;
    y += placeWrapped(*page, kLeft, y, kWidth, h.value("award"), 16, true,
                      Qt::AlignHCenter | Qt::AlignVCenter);
    y += 5;
    y += placeLabelled(*page, y, QStringLiteral("date of basic award"), h.value("ddate"));
    y += placeLabelled(*page, y, QStringLiteral("QSL-card enclosed"), h.value("wybor"));
    y += 3;
    y += placeLabelled(*page, y, QStringLiteral("Call"), h.value("ccall"));
    for (const char* field : {"nname", "adresstr1", "adresgor", "adresstran"})
        y += placeWrapped(*page, kLeft + kLabelWidth, y, kWidth - kLabelWidth,
                          h.value(QString::fromLatin1(field)), kText);
    y += 3;
    y += placeLabelled(*page, y, QStringLiteral("Emission"), h.value("mod"));
    y += placeLabelled(*page, y, QStringLiteral("Band"), h.value("bband"));
    y += 6;
    y += placeHeadings(*page, y);

    int number = 0;
    for (const parts::Record& row : *blank) {
        ++number;
        double rowHeight = lineHeight(kCell);
        for (const Column& c : kColumns)
            rowHeight =
                std::max(rowHeight, wrapText(cellText(c, row, number), c.width, kCell).size() *
                                        lineHeight(kCell));
        if (y + rowHeight > kLastBottom) {
            doc.pages.emplace_back();
            page = &doc.pages.back();
            y = kTop + placeHeadings(*page, kTop);
        }
        double x = kLeft;
        for (const Column& c : kColumns) {
            placeWrapped(*page, x, y, c.width, cellText(c, row, number), kCell);
            x += c.width;
        }
        y += rowHeight;
    }
    if (doc.pages.size() > 1) {
        for (std::size_t p = 0; p < doc.pages.size(); ++p)
            doc.pages[p].items.push_back({QRectF(kLeft, kFooterTop, kWidth, lineHeight(kCell)),
                                          QString::number(p + 1),
                                          Qt::AlignHCenter | Qt::AlignVCenter, kCell, false});
    }
    return doc;
}

}  // namespace report
