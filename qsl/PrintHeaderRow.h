#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

class QLineEdit;

// The print header row, the single row of `tbltitul` in dbhelp.mdb, shown in boxes bound to
// some of its fields. What is typed into the boxes is stored by store(); only the fields that
// changed are written, so another window's edits of the other fields survive. A missing row
// is created, on opening and again when it has gone by the time edits are stored.
// load() reports its errors through databaseError(); store() hands them to its caller.
class PrintHeaderRow : public QObject {
    Q_OBJECT
public:
    PrintHeaderRow(QSqlDatabase help, QStringList fields, QVector<QLineEdit*> boxes,
                   QObject* parent = nullptr);

    // Reads the row into the boxes.
    bool load();
    // Writes the edited boxes; true when nothing was edited or the write succeeded, else false
    // with the reason (also when the file is not open).
    bool store(QString* error);

signals:
    void databaseError(const QString& text);

private:
    // Puts the reason in `error` when given, else reports it.
    bool fail(const class QSqlQuery& query, QString* error = nullptr);
    bool ensureRow(QString* error = nullptr);

    QSqlDatabase m_db;
    QStringList m_fields;
    QVector<QLineEdit*> m_boxes;
    qint64 m_id = 0;
    QStringList m_stored;
};
