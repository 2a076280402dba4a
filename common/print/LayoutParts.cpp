#include "print/LayoutParts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "db/Database.h"
#include "print/TextWrap.h"

namespace report::parts {

std::optional<std::vector<Record>> readRows(QSqlDatabase database, const QString& sql,
                                            QString* error) {
    QSqlQuery q(database);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        if (error)
            *error = db::errorText(q);
        return std::nullopt;
    }
    std::vector<Record> rows;
    while (q.next()) {
        const QSqlRecord fields = q.record();
        Record row;
        for (int i = 0; i < fields.count(); ++i)
            row.insert(fields.fieldName(i).toLower(), q.value(i).toString());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<Record> headerRow(QSqlDatabase help, QString* error) {
    auto rows = readRows(help, QStringLiteral("SELECT * FROM tbltitul ORDER BY id LIMIT 1"), error);
    if (!rows)
        return std::nullopt;
    return rows->empty() ? Record() : rows->front();
}

double placeWrapped(Page& page, double left, double top, double width, const QString& text,
                    double pointSize, bool bold, Qt::Alignment alignment) {
    const QStringList lines = wrapText(text, width, pointSize, bold);
    const double step = lineHeight(pointSize);
    double y = top;
    for (const QString& line : lines) {
        page.items.push_back({QRectF(left, y, width, step), line, alignment, pointSize, bold});
        y += step;
    }
    return y - top;
}

}  // namespace report::parts
