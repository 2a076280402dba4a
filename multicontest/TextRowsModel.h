#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace quenta {

// Rows of texts under fixed captions, for the lists and grids that show what the engine found;
// a refill that brings the same rows changes nothing on the screen.
class TextRowsModel : public QAbstractTableModel {
public:
    TextRowsModel(QStringList captions, QObject* parent);

    void setRows(std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_captions;
    std::vector<QStringList> m_rows;
};

}  // namespace quenta
