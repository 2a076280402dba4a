#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

class QLineEdit;
class QSqlQuery;

// One callbook record (a row of `tblcalbuk` of dbcalbuk.mdb) shown in the ten boxes of its
// fields, as a bound data source shows its row: what the operator types into the boxes is
// stored in that record the next time another record is shown, or by store(). Only the fields
// edited here are written, so a change another program made to the others survives.
class CallbookRecord : public QObject {
    Q_OBJECT
public:
    // `boxes` in the order of fields().
    CallbookRecord(QSqlDatabase database, QVector<QLineEdit*> boxes, QObject* parent = nullptr);

    // ccall, fam, nname, otch, indeks, obl, qth, adres, telefon, qslvia.
    static const QStringList& fields();

    // Stores the edits, then shows the first record of the table; empty boxes when it has none.
    bool showFirst();
    // Stores the edits, then shows the first record of `call`; empty boxes when it has none.
    bool showCall(const QString& call);
    // Stores the edits; unless the table already holds a record of `call`, adds one with the
    // given town, name and QSL route (every other field empty) and shows it. True when added.
    bool add(const QString& call, const QString& qth, const QString& name, const QString& qslvia);
    // Writes the edits of the record shown; true when there were none or they were written.
    bool store();

    bool shown() const { return m_id != 0; }
    // The text of the last database error.
    QString lastError() const { return m_lastError; }
    bool boxesEmpty() const;

signals:
    void databaseError(const QString& text);

private:
    bool show(const QString& where, const QVariantList& values);
    bool fail(const QSqlQuery& query);

    QSqlDatabase m_db;
    QVector<QLineEdit*> m_boxes;
    qint64 m_id = 0;       // the record shown; 0: none
    QStringList m_stored;  // its fields as last read or written
    QString m_lastError;
};
