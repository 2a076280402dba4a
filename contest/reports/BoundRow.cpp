#include "BoundRow.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace reports {

BoundRow::BoundRow(QSqlDatabase database, QString table, QVector<Field> fields, QObject* parent)
    : QObject(parent),
      m_db(std::move(database)),
      m_table(std::move(table)),
      m_fields(std::move(fields)) {}

QString BoundRow::boxText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(box))
        return text->toPlainText();
    return {};
}

void BoundRow::setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
}

bool BoundRow::show(const QString& where, const QVariantList& values) {
    const bool stored = store();
    QStringList names;
    for (const Field& f : m_fields)
        names << f.name;
    QSqlQuery q(m_db);
    const QString sql = QStringLiteral("SELECT id, %1 FROM %2 %3 ORDER BY id LIMIT 1")
                            .arg(names.join(QStringLiteral(", ")), m_table,
                                 where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values[i]);
    ok = ok && q.exec();
    m_id = 0;
    m_read.clear();
    if (ok && q.next()) {
        m_id = q.value(0).toLongLong();
        for (int i = 0; i < m_fields.size(); ++i)
            m_read << q.value(i + 1).toString();
    } else {
        for (int i = 0; i < m_fields.size(); ++i)
            m_read << QString();
    }
    if (!ok)
        m_error = db::errorText(q.lastError());
    for (int i = 0; i < m_fields.size(); ++i)
        setBoxText(m_fields[i].box, m_read[i]);
    return ok && stored;
}

bool BoundRow::store() {
    if (m_id == 0)
        return true;
    QStringList sets;
    QVariantList values;
    QList<int> changed;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString text = boxText(m_fields[i].box);
        if (text == m_read[i])
            continue;
        sets << m_fields[i].name + QStringLiteral("=?");
        values << db::text(text);
        changed << i;
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery q(m_db);
    bool ok = q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE id=?")
                            .arg(m_table, sets.join(QStringLiteral(", "))));
    values << m_id;
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!ok || !q.exec()) {
        m_error = db::errorText(q.lastError());
        return false;
    }
    for (int i : changed)
        m_read[i] = boxText(m_fields[i].box);
    return true;
}

}  // namespace reports
