#include "print/TextWrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace report {
namespace {

constexpr int kDotsPerInch = 1200;  // the resolution reports are printed at
// Room left for the difference between measuring here and painting on the printer.
constexpr double kSafety = 0.94;

const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int perMetre = static_cast<int>(kDotsPerInch / 0.0254 + 0.5);
        i.setDotsPerMeterX(perMetre);
        i.setDotsPerMeterY(perMetre);
        return i;
    }();
    return image;
}

QFont reportFont(double pointSize, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

double textWidthMm(const QString& text, double pointSize, bool bold) {
    const QFontMetricsF metrics(reportFont(pointSize, bold), &measuringDevice());
    return metrics.horizontalAdvance(text) * 25.4 / kDotsPerInch;
}

QStringList wrapText(const QString& text, double widthMm, double pointSize, bool bold) {
    const QFontMetricsF metrics(reportFont(pointSize, bold), &measuringDevice());
    const double width = widthMm * kSafety * kDotsPerInch / 25.4;
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };

    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than the line is broken where it reaches the edge.
            line.clear();
            for (const QChar ch : word) {
                if (!line.isEmpty() && !fits(line + ch)) {
                    lines << line;
                    line.clear();
                }
                line += ch;
            }
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

}  // namespace report
