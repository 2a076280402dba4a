#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>
#include <vector>

#include "print/PageModel.h"

// Pieces the print layouts share: reading their rows and placing wrapped text.
namespace report::parts {

using Record = QHash<QString, QString>;

// Every row of a query, each as field name -> text; nothing, with `error`, when it fails.
std::optional<std::vector<Record>> readRows(QSqlDatabase database, const QString& sql,
                                            QString* error);

// The print header row (`tbltitul` of dbhelp.mdb); every field empty when there is none.
std::optional<Record> headerRow(QSqlDatabase help, QString* error);

// Line height in mm of a point size.
inline double lineHeight(double pointSize) {
    return pointSize * 0.45;
}

// Puts the lines of a text, wrapped to `width`, one under the other from `top`; returns the
// height taken (none for an empty text).
double placeWrapped(Page& page, double left, double top, double width, const QString& text,
                    double pointSize, bool bold = false,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace report::parts
