#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

// What a report puts on paper, before it is painted: pages of text items placed in
// millimetres from the top left corner of an A4 sheet.
namespace report {

struct TextItem {
    QRectF box;  // mm
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double pointSize = 8;
    bool bold = false;
};

struct Page {
    std::vector<TextItem> items;
};

struct Document {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages;
};

}  // namespace report
