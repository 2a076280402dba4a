#pragma once

#include <QAbstractListModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// A list of the first column of a query, for the data-bound lists of the log window. The
// statement is prepared once and run again with new values; long results are read in steps as
// the list scrolls, each step a run of its own (a statement left open would pin the connection
// to an old snapshot of a file that other programs write).
class QueryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `sql` selects one column and ends where "LIMIT ? OFFSET ?" can follow.
    QueryListModel(QSqlDatabase database, const QString& sql, QObject* parent = nullptr);

    // Runs the query with these values (one for each "?" of the statement) and shows the first
    // step of its rows.
    bool select(const QVariantList& values);
    void clear();
    QString lastError() const { return m_error; }
    // Row of an entry among the rows read so far, or -1.
    int rowOf(const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool read(int limit, QStringList& rows);

    QSqlQuery m_query;
    bool m_prepared = false;
    QVariantList m_values;
    QStringList m_rows;
    bool m_more = false;
    QString m_error;
};
