/*
 * Binds a list of edit boxes to one row of a table. show first stores pending edits, then selects
 * the first matching row by id. It records the stored values in m_read as the baseline and resets
 * the boxes to them. store writes only the boxes whose text differs from that baseline. It inserts
 * together with the selection's newRow columns when there is no row (m_id 0) and updates by id
 * otherwise. discard puts the baseline back into the boxes.
 */
#include "BoundRow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace reports {

namespace {

// Values are bound by position in order. error must point somewhere, and it is set only on
// failure.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values, QString* error) {
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ok = ok && q.exec();
    if (!ok)
        *error = db::errorText(q);
    return ok;
}

}  // namespace

BoundRow::BoundRow(QSqlDatabase database, QString table, QVector<Field> fields, QObject* parent)
    : QObject(parent),
      m_db(std::move(database)),
      m_table(std::move(table)),
      m_fields(std::move(fields)) {
    // Nothing counts as typed until the operator types.
    for (const Field& f : m_fields)
        m_read << boxText(f.box);
}

QString BoundRow::boxText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    // Widgets of other types read as empty text.
    return {};
}

void BoundRow::setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
}

bool BoundRow::show(const Selection& selection, QString* error) {
    // Pending edits are stored first. If that fails, the current row, baseline and boxes all stay
    // as they were.
    if (!store(error))
        return false;
    QStringList names;
    for (const Field& f : m_fields)
        names << f.name;
    QSqlQuery q(m_db);
    // An empty where clause selects the lowest id of the whole table.
    const QString where =
        selection.where.isEmpty() ? QString() : QStringLiteral("WHERE ") + selection.where;
    const bool ok = run(q,
                        QStringLiteral("SELECT id, %1 FROM %2 %3 ORDER BY id LIMIT 1")
                            .arg(names.join(QStringLiteral(", ")), m_table, where),
                        selection.values, error);
    m_selection = selection;
    // Unread, a row may be there: typed text makes none.
    if (!ok)
        m_selection.refusal = *error;
    m_id = 0;
    m_read.clear();
    // Without a row, m_id stays 0 and the baseline is empty, so the next typed text becomes an
    // insert.
    if (ok && q.next()) {
        m_id = q.value(0).toLongLong();
        for (int i = 0; i < m_fields.size(); ++i)
            m_read << q.value(i + 1).toString();
    } else {
        for (int i = 0; i < m_fields.size(); ++i)
            m_read << QString();
    }
    discard();
    return ok;
}

bool BoundRow::store(QString* error) {
    QStringList names;
    QVariantList values;
    QList<int> changed;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString text = boxText(m_fields[i].box);
        // Only changed fields are written. With one changed box, the statement is "UPDATE t SET
        // name=? WHERE id=?".
        if (text == m_read[i])
            continue;
        names << m_fields[i].name;
        values << db::text(text);
        changed << i;
    }
    if (changed.isEmpty())
        return true;

    QSqlQuery q(m_db);
    if (m_id == 0) {
        if (!m_selection.refusal.isEmpty()) {
            *error = m_selection.refusal;
            return false;
        }
        // The newRow columns are appended after the typed ones, so names and values keep the same
        // order.
        for (const auto& [name, value] : m_selection.newRow) {
            names << name;
            values << value;
        }
        const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
        if (!run(q,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m_table, names.join(QStringLiteral(", ")), marks),
                 values, error))
            return false;
        // The new id makes the next store an update of this row.
        m_id = q.lastInsertId().toLongLong();
    } else {
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral("=?");
        // The id is bound last to match the placeholder of the WHERE clause.
        values << m_id;
        if (!run(q,
                 QStringLiteral("UPDATE %1 SET %2 WHERE id=?")
                     .arg(m_table, sets.join(QStringLiteral(", "))),
                 values, error))
            return false;
        // No affected row means the row is gone. It is reported, and the baseline is kept so the
        // edits stay pending.
        if (q.numRowsAffected() == 0) {
            *error = QStringLiteral("Запись таблицы %1 удалена.").arg(m_table);
            return false;
        }
    }
    // The baseline moves only after a successful write, so a failed store is tried again next
    // time.
    for (int i : changed)
        m_read[i] = boxText(m_fields[i].box);
    return true;
}

void BoundRow::discard() {
    for (int i = 0; i < m_fields.size(); ++i)
        if (boxText(m_fields[i].box) != m_read[i])
            setBoxText(m_fields[i].box, m_read[i]);
}

}  // namespace reports
