#pragma once

#include <QAbstractTableModel>
#include <QIdentityProxyModel>
#include <QStringList>
#include <vector>

#include "ContestQso.h"

// The columns of the contest log grid `DBGrid1`: their `tbllog` fields and their captions.
struct ContestGridColumns {
    static const QStringList& fields();
    static const QStringList& captions();
};

// The QSOs the engine shows in the contest log grid (those of the call being typed).
class ContestGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setQsos(const std::vector<korvan::ContestQso>& qsos);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<korvan::ContestQso> m_qsos;
    std::vector<QString korvan::ContestQso::*> m_members;
};

// The grid's captions over a model of the same columns (the whole log at start).
class ContestGridHeaders : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
