#pragma once

#include <QHash>
#include <QSet>

#include "db/RowTableModel.h"

// Rows of a table for a grid whose columns carry captions of their own. A column that the
// grid's current query leaves out shows empty and cannot be edited; a column may also show
// another column of the same field again (edits of either reach the one field).
class CaptionedRows : public db::RowTableModel {
    Q_OBJECT
public:
    CaptionedRows(QSqlDatabase database, QString table, QStringList columns, QStringList captions,
                  QObject* parent = nullptr);

    void setAbsentColumns(QSet<int> columns);
    bool isAbsent(int column) const { return m_absent.contains(column); }
    void setRepeatedColumn(int column, int sameAs) { m_repeats.insert(column, sameAs); }
    // Rows read from the table, the blank line for a new row not counted.
    int dataRows() const { return loadedRows(); }
    // The text a cell shows.
    QString text(int row, int column) const {
        return data(index(row, column), Qt::DisplayRole).toString();
    }

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_captions;
    QSet<int> m_absent;
    QHash<int, int> m_repeats;
};
