#pragma once

#include <QAbstractListModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

// The callsigns of the station log, each once and in order, that begin with a typed text: a
// list of every call of a log of a million QSOs stays instant because the rows are read page
// by page from the call index as the list scrolls, each page starting after the last call read.
class LogCallList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LogCallList(QSqlDatabase log, QObject* parent = nullptr);

    // Lists the calls that begin with `typed` (every call when empty), letter case aside.
    void setPrefix(const QString& typed);
    // The same, among the QSOs logged under one own-call tag.
    void setPrefix(const QString& typed, const QString& ownTag);
    // Lists the calls of the QSOs that `condition` selects: fixed SQL over TBLLOG1 with a "?"
    // for each of `values`.
    void setCondition(const QString& condition, const QVariantList& values = {});

    QString call(int row) const { return m_calls.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void databaseError(const QString& text);

private:
    QSqlDatabase m_db;
    QString m_condition;
    QVariantList m_values;
    QStringList m_calls;
    bool m_more = false;
};
