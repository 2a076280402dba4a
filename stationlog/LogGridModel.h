#pragma once

#include <QDate>
#include <utility>

#include "db/RowTableModel.h"

// The rows of the station log for the log window's grid: the 19 fields of a QSO under the
// captions the operator knows ("Call", "Date", "UTC", ..., "op").
class LogGridModel : public db::RowTableModel {
    Q_OBJECT
public:
    LogGridModel(QSqlDatabase database, QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static const QStringList& fields();
    static const QStringList& captions();
    // The grid's width of a column, in pixels.
    static int columnWidth(int column);
    // The query of the QSOs of a day, whichever way their date is written: tail and values.
    static std::pair<QString, QVariantList> dayQuery(const QDate& day);
};
