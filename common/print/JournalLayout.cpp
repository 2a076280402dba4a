#include "print/JournalLayout.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"

namespace report {
namespace {

// A4 landscape, millimetres.
constexpr double kLeft = 10;
constexpr double kHeadingTop = 10;
constexpr double kRowHeight = 5;
constexpr double kFirstRowTop = kHeadingTop + 7;
constexpr double kLastRowBottom = 192;
constexpr double kPageWidth = 297;
constexpr double kFooterTop = 197;
constexpr int kRowsPerPage = static_cast<int>((kLastRowBottom - kFirstRowTop) / kRowHeight);

struct JournalColumn {
    const char* heading;
    const char* field;
    double width;
};

constexpr JournalColumn kColumns[] = {
    {"Date", "ddate", 17},     {"UTC", "ttime", 12},     {"MHz", "bband", 12},
    {"mode", "ps1", 13},       {"Call", "ccall", 28},    {"RSTs", "rsts", 12},
    {"RSTr", "rstr", 12},      {"Name", "NNAME", 25},    {"QTH", "QTH", 34},
    {"QSL via", "QSLVIA", 25}, {"QSL sent", "QSLO", 18}, {"QSL received", "QSLP", 21},
    {"Country", "CONTR", 48},
};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

const QString kSelect = QStringLiteral(
    "SELECT ddate, ttime, bband, ps1, ccall, rsts, rstr, NNAME, QTH, QSLVIA, QSLO, QSLP, CONTR "
    "FROM tblprint ORDER BY jdate(ddate), ttime, id");

Page newPage(int number) {
    Page page;
    double x = kLeft;
    for (const JournalColumn& c : kColumns) {
        page.items.push_back({QRectF(x, kHeadingTop, c.width, kRowHeight + 1),
                              QString::fromLatin1(c.heading), Qt::AlignLeft | Qt::AlignVCenter, 8,
                              true});
        x += c.width;
    }
    page.items.push_back({QRectF(kLeft, kFooterTop, kPageWidth - 2 * kLeft, kRowHeight),
                          QString::number(number), Qt::AlignHCenter | Qt::AlignVCenter, 8, false});
    return page;
}

}  // namespace

std::optional<Document> journal(QSqlDatabase printCopy, QString* error) {
    QSqlQuery q(printCopy);
    q.setForwardOnly(true);
    if (!q.exec(kSelect)) {
        if (error)
            *error = db::errorText(q);
        return std::nullopt;
    }
    Document doc;
    doc.orientation = QPageLayout::Landscape;
    doc.pages.push_back(newPage(1));
    int row = 0;
    while (q.next()) {
        if (row == kRowsPerPage) {
            doc.pages.push_back(newPage(static_cast<int>(doc.pages.size()) + 1));
            row = 0;
        }
        const double top = kFirstRowTop + row * kRowHeight;
        double x = kLeft;
        for (int c = 0; c < kColumnCount; ++c) {
            doc.pages.back().items.push_back(
                {QRectF(x, top, kColumns[c].width, kRowHeight), q.value(c).toString()});
            x += kColumns[c].width;
        }
        ++row;
    }
    return doc;
}

}  // namespace report
