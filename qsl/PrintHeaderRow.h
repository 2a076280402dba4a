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
class PrintHeaderRow : public QObject {
    Q_OBJECT
public:
    PrintHeaderRow(QSqlDatabase help, QStringList fields, QVector<QLineEdit*> boxes,
                   QObject* parent = nullptr);

    // Reads the row into the boxes.
    bool load();
    // Writes the edited boxes; true when nothing was edited or the write succeeded.
    bool store();

signals:
    void databaseError(const QString& text);

private:
    bool fail(const class QSqlQuery& query);
    bool ensureRow();

    QSqlDatabase m_db;
    QStringList m_fields;
    QVector<QLineEdit*> m_boxes;
    qint64 m_id = 0;
    QStringList m_stored;
};
