#pragma once

#include <QStringList>

// Breaks a text into lines that fit a width on paper, at blanks where it can and inside a
// word longer than a line; no character is lost. Widths are measured at printer resolution in
// the font the reports are painted with.
namespace report {

QStringList wrapText(const QString& text, double widthMm, double pointSize, bool bold = false);

// Width of a text in millimetres in the reports' font.
double textWidthMm(const QString& text, double pointSize, bool bold = false);

}  // namespace report
