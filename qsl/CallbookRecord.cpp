/*
 * Keeps one tblcalbuk record bound to ten edit boxes. m_id names the shown record and m_stored
 * holds its fields as last read or written. store compares each box with m_stored and updates only
 * the fields that differ. Every move to another record goes through show, which calls store first
 * and then reloads m_id, m_stored and the boxes. add inserts a record only when the call is
 * absent, then shows it. Each query failure sets lastError and emits databaseError.
 */
#include "CallbookRecord.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

// Index i names the column for box i and for m_stored[i], and gives the column order of show's
// SELECT after id.
const QStringList& CallbookRecord::fields() {
    static const QStringList fields = {"ccall", "fam", "nname", "otch",    "indeks",
                                       "obl",   "qth", "adres", "telefon", "qslvia"};
    return fields;
}

CallbookRecord::CallbookRecord(QSqlDatabase database, QVector<QLineEdit*> boxes, QObject* parent)
    : QObject(parent), m_db(std::move(database)), m_boxes(std::move(boxes)) {}

bool CallbookRecord::fail(const QSqlQuery& query) {
    m_lastError = db::errorText(query);
    emit databaseError(m_lastError);
    return false;
}

bool CallbookRecord::boxesEmpty() const {
    for (const QLineEdit* box : m_boxes)
        if (!box->text().isEmpty())
            return false;
    return true;
}

bool CallbookRecord::store() {
    // With no record shown, or the database closed, nothing is written and the call succeeds.
    if (m_id == 0 || !m_db.isOpen())
        return true;  // with no record shown there is nothing the boxes could change
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_boxes.size(); ++i) {
        // m_stored.value(i) yields an empty string past its end, so such a box counts as changed
        // whenever it holds text.
        if (m_boxes[i]->text() != m_stored.value(i)) {
            sets << fields().at(i) + QStringLiteral(" = ?");
            values << db::text(m_boxes[i]->text());
        }
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery q(m_db);
    // The SET list is built only from fields() names; the texts are bound, with the id bound last.
    if (!q.prepare(QStringLiteral("UPDATE tblcalbuk SET %1 WHERE id = ?").arg(sets.join(", "))))
        return fail(q);
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(i++, v);
    q.bindValue(i, m_id);
    if (!q.exec())
        return fail(q);
    // m_stored now matches the boxes, so the next store writes nothing until another edit is made.
    for (int f = 0; f < m_boxes.size(); ++f)
        m_stored[f] = m_boxes[f]->text();
    return true;
}

bool CallbookRecord::show(const QString& where, const QVariantList& values) {
    // When storing fails, the record and the boxes are left unchanged.
    if (!store())
        return false;  // the edits stay in the boxes
    // Cleared before the read, so finding no record leaves m_id 0 and every field empty.
    m_id = 0;
    m_stored = QStringList(fields().size());
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // `where` is inserted as SQL text and `values` fill its placeholders in order; LIMIT 1
        // after ORDER BY id takes the lowest id.
        if (!q.prepare(QStringLiteral("SELECT id, %1 FROM tblcalbuk %2 ORDER BY id LIMIT 1")
                           .arg(fields().join(", "), where)))
            return fail(q);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            return fail(q);
        if (q.next()) {
            // Column 0 is the id, so field f is read from column f + 1.
            m_id = q.value(0).toLongLong();
            for (int f = 0; f < fields().size(); ++f)
                m_stored[f] = q.value(f + 1).toString();
        }
    }
    // The boxes are always rewritten; they are empty when no record was found.
    for (int f = 0; f < m_boxes.size(); ++f)
        m_boxes[f]->setText(m_stored.value(f));
    return true;
}

bool CallbookRecord::showFirst() {
    return show({}, {});
}

bool CallbookRecord::showCall(const QString& call) {
    return show(QStringLiteral("WHERE ccall = ?"), {call});
}

bool CallbookRecord::add(const QString& call, const QString& qth, const QString& name,
                         const QString& qslvia) {
    if (!store() || !m_db.isOpen())
        return false;
    // Checked and added in one statement: a call gets one record, whoever adds it.
    QSqlQuery q(m_db);
    // The call is bound twice, once to insert and once for the NOT EXISTS test.
    if (!q.prepare(QStringLiteral("INSERT INTO tblcalbuk (ccall, qth, nname, qslvia) "
                                  "SELECT ?, ?, ?, ? WHERE NOT EXISTS "
                                  "(SELECT 1 FROM tblcalbuk WHERE ccall = ?)")))
        return fail(q);
    const QVariantList values{call, qth, name, qslvia, call};
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        return fail(q);
    // No row inserted means the call already has a record; false is returned without changing what
    // is shown.
    if (q.numRowsAffected() < 1)
        return false;
    // The new record is re-read by its id, so the boxes show exactly what was stored.
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return show(QStringLiteral("WHERE id = ?"), {id});
}
