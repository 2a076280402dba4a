#pragma once

#include <QAbstractListModel>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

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

    QString call(int row) const { return m_calls.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void databaseError(const QString& text);

private:
    void select(const QString& typed, std::optional<QString> ownTag);

    QSqlDatabase m_db;
    QString m_pattern;
    std::optional<QString> m_tag;
    QStringList m_calls;
    bool m_more = false;
};
