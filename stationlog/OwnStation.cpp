#include "OwnStation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Text.h"

namespace {

const QString kFields[] = {QStringLiteral("ccall"), QStringLiteral("GradN"), QStringLiteral("MinN"),
                           QStringLiteral("GradE"), QStringLiteral("MinE"),  QStringLiteral("Shir"),
                           QStringLiteral("Dolg")};

}  // namespace

bool OwnStation::load(QString* error) {
    QSqlQuery q(m_contest);
    if (!q.exec(QStringLiteral("SELECT id, ccall, GradN, MinN, GradE, MinE, Shir, Dolg FROM tbltit "
                               "ORDER BY id LIMIT 1"))) {
        *error = db::errorText(q);
        return false;
    }
    if (!q.next())
        return true;
    m_rowId = q.value(0).toLongLong();
    int column = 1;
    for (const QString& field : kFields)
        m_stored.insert(field, q.value(column++).toString());
    return true;
}

bool OwnStation::findOrMakeRow(QString* error) {
    QSqlQuery q(m_contest);
    if (!q.exec(QStringLiteral("SELECT min(id) FROM tbltit"))) {
        *error = db::errorText(q);
        return false;
    }
    if (q.next() && !q.value(0).isNull()) {
        m_rowId = q.value(0).toLongLong();
        return true;
    }
    if (!q.exec(QStringLiteral("INSERT INTO tbltit DEFAULT VALUES"))) {
        *error = db::errorText(q);
        return false;
    }
    m_rowId = q.lastInsertId().toLongLong();
    return true;
}

bool OwnStation::write(const Fields& fields, bool changedOnly, QString* error) {
    QStringList sets;
    QVariantList values;
    for (const auto& [field, text] : fields) {
        if (!changedOnly || text != m_stored.value(field)) {
            sets << field + QStringLiteral("=?");
            values << db::text(text);
        }
    }
    if (sets.isEmpty())
        return true;
    QSqlQuery q(m_contest);
    bool ok = q.prepare(QStringLiteral("UPDATE tbltit SET %1 WHERE id=?").arg(sets.join(',')));
    if (ok) {
        int i = 0;
        for (const QVariant& v : values)
            q.bindValue(i++, v);
        q.bindValue(i, m_rowId);
        ok = q.exec();
    }
    if (!ok) {
        *error = db::errorText(q);
        return false;
    }
    if (q.numRowsAffected() > 0)
        return true;
    if (!changedOnly) {
        *error = QStringLiteral("Запись таблицы tbltit удалена.");
        return false;
    }
    // The row went while the window was open (or the file had none): the typed text goes into
    // the first row, made when there is none, with every field the boxes show.
    return findOrMakeRow(error) && write(fields, false, error);
}

bool OwnStation::store(const Fields& fields, QString* error) {
    bool edited = false;
    for (const auto& [field, text] : fields)
        edited = edited || text != m_stored.value(field);
    if (!edited)
        return true;
    if (!m_contest.isOpen()) {
        *error = db::notOpenText(db::files::kContest);
        return false;
    }
    if (!write(fields, true, error))
        return false;
    for (const auto& [field, text] : fields)
        m_stored.insert(field, text);
    return true;
}
