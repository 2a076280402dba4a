/*
 * Binds line-edit boxes to the fields of one tbltitul row. load() finds or creates the row, fills
 * box i from field i and keeps the texts it showed in m_stored. store() compares each box with
 * that snapshot and sends only the changed fields in one UPDATE; when the UPDATE reaches no row,
 * it creates the row again and writes every field. The field list and the box list pair up by
 * index, so they must have the same length and order. load() must run before store(), because it
 * sets m_id and the baseline texts.
 */
#include "PrintHeaderRow.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Schema.h"

namespace {

// An empty box may hold a null text, which would be written as NULL.
QString textOf(const QLineEdit* box) {
    // QString() and an empty string compare equal, so only isNull() separates them; the Latin-1
    // empty literal gives a non-null empty text, which is bound as text rather than NULL.
    const QString text = box->text();
    return text.isNull() ? QString(QLatin1String("")) : text;
}

}  // namespace

PrintHeaderRow::PrintHeaderRow(QSqlDatabase help, QStringList fields, QVector<QLineEdit*> boxes,
                               QObject* parent)
    : QObject(parent),
      m_db(std::move(help)),
      m_fields(std::move(fields)),
      m_boxes(std::move(boxes)) {}

// Always returns false, so callers can write `return fail(q, error)`. load() passes no pointer, so
// its errors go out through the signal.
bool PrintHeaderRow::fail(const QSqlQuery& query, QString* error) {
    const QString text = db::errorText(query);
    if (error)
        *error = text;
    else
        emit databaseError(text);
    return false;
}

bool PrintHeaderRow::ensureRow(QString* error) {
    QSqlQuery q(m_db);
    // min() returns one row even on an empty table, holding NULL; that is why the value is tested
    // for null and not just whether next() succeeded. With several rows, the smallest id is the
    // one used.
    if (!q.exec(QStringLiteral("SELECT min(id) FROM tbltitul")))
        return fail(q, error);
    if (q.next() && !q.value(0).isNull()) {
        m_id = q.value(0).toLongLong();
        return true;
    }
    // With no row at all, a row of default values is inserted and its id is taken from the query.
    if (!q.exec(QStringLiteral("INSERT INTO tbltitul DEFAULT VALUES")))
        return fail(q, error);
    m_id = q.lastInsertId().toLongLong();
    return true;
}

bool PrintHeaderRow::load() {
    // Boxes and snapshot are emptied first, so on a closed file or any failure the boxes show
    // nothing and m_stored holds no texts.
    m_stored.clear();
    for (QLineEdit* box : m_boxes)
        box->clear();
    if (!m_db.isOpen() || !ensureRow())
        return false;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // The field names are joined into the SELECT, so value(i) comes back in m_fields order and
    // goes into box i.
    if (!q.prepare(QStringLiteral("SELECT %1 FROM tbltitul WHERE id = ?").arg(m_fields.join(", "))))
        return fail(q);
    q.bindValue(0, m_id);
    if (!q.exec())
        return fail(q);
    if (q.next()) {
        for (int i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setText(q.value(i).toString());
    }
    // The snapshot is taken after filling, including when no row was read; store() writes only the
    // boxes that differ from it.
    for (const QLineEdit* box : m_boxes)
        m_stored << box->text();
    return true;
}

bool PrintHeaderRow::store(QString* error) {
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_boxes.size(); ++i) {
        // value(i) yields an empty text past the end of m_stored, so after a failed load any box
        // holding text counts as edited.
        if (m_boxes[i]->text() != m_stored.value(i)) {
            sets << m_fields.at(i) + QStringLiteral(" = ?");
            values << textOf(m_boxes[i]);
        }
    }
    // With nothing edited, store() succeeds without touching the file, even when the file is
    // closed.
    if (sets.isEmpty())
        return true;
    if (!m_db.isOpen()) {
        *error = db::notOpenText(db::files::kHelp);
        return false;
    }
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("UPDATE tbltitul SET %1 WHERE id = ?").arg(sets.join(", "))))
        return fail(q, error);
    // The values take placeholders 0 to n-1 in the order of `sets`; the row id takes the last one.
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(i++, v);
    q.bindValue(i, m_id);
    if (!q.exec())
        return fail(q, error);
    // Zero affected rows means that no row with m_id exists any more.
    if (q.numRowsAffected() == 0) {
        // The row went while the window was open: make it again, with every bound field.
        if (!ensureRow(error))
            return false;
        QStringList all;
        for (const QString& f : m_fields)
            all << f + QStringLiteral(" = ?");
        if (!q.prepare(QStringLiteral("UPDATE tbltitul SET %1 WHERE id = ?").arg(all.join(", "))))
            return fail(q, error);
        int k = 0;
        for (const QLineEdit* box : m_boxes)
            q.bindValue(k++, textOf(box));
        q.bindValue(k, m_id);
        if (!q.exec())
            return fail(q, error);
    }
    // The new baseline makes a second store() without further typing a no-op.
    m_stored.clear();
    for (const QLineEdit* box : m_boxes)
        m_stored << box->text();
    return true;
}
