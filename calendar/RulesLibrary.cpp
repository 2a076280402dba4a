/*
 * Builds and runs the TBLHELP queries for the rules window: the rules row selection for the bound
 * box, the year list, one result, and storing a result. Each query goes through run, which writes
 * any failure text into m_error. Callers then see nullopt or Store::Failed and read lastError.
 */
#include "RulesLibrary.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace calendar {

namespace {

const QString kTable = QStringLiteral("TBLHELP");
// Rows of the key with an empty rules text are left out of the rules selection.
const QString kRules = QStringLiteral("CONTEST = ? AND TXTHELP <> ''");
const QString kYears = QStringLiteral(
    "SELECT DISTINCT rezgod FROM TBLHELP WHERE rezgod <> '' AND CONTEST = ? AND rezul <> '' "
    "AND rezmod = ? ORDER BY rezgod");
// rezul = '' sorts rows that hold a result first and then by lowest id. With id 3 empty and id 7
// holding text, LIMIT 1 gives id 7.
const QString kResult = QStringLiteral(
    "SELECT id, rezul FROM TBLHELP WHERE CONTEST = ? AND rezgod = ? AND rezmod = ? "
    "ORDER BY rezul = '', id LIMIT 1");
const QString kReplace = QStringLiteral("UPDATE TBLHELP SET rezul = ? WHERE id = ?");
const QString kAdd =
    QStringLiteral("INSERT INTO TBLHELP (CONTEST, rezgod, rezmod, rezul) VALUES (?, ?, ?, ?)");

// Binds values by position after a successful prepare; error is written only on failure and must
// not be null.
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

reports::BoundRow::Selection RulesLibrary::rulesRows(const QString& key) {
    // A rules text typed while no row is shown creates a row whose CONTEST is the key.
    return {.where = kRules,
            .values = {db::text(key)},
            .newRow = {{QStringLiteral("CONTEST"), db::text(key)}},
            .refusal = {}};
}

std::optional<QStringList> RulesLibrary::years(const QString& key, const QString& mode) {
    QSqlQuery q(m_db);
    if (!run(q, kYears, {db::text(key), db::text(mode)}, &m_error))
        return std::nullopt;
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::optional<QString> RulesLibrary::result(const QString& key, const QString& year,
                                            const QString& mode) {
    QSqlQuery q(m_db);
    if (!run(q, kResult, {db::text(key), db::text(year), db::text(mode)}, &m_error))
        return std::nullopt;
    // No matching row gives an empty string, which differs from the nullopt of a failed read.
    return q.next() ? q.value(1).toString() : QString();
}

RulesLibrary::Store RulesLibrary::store(const QString& key, const QString& year,
                                        const QString& mode, const QString& text,
                                        const std::function<bool()>& replace) {
    QSqlQuery q(m_db);
    // Uses the same query as result, so the row replaced is the one that result shows.
    if (!run(q, kResult, {db::text(key), db::text(year), db::text(mode)}, &m_error))
        return Store::Failed;
    // A matching row with an empty result is not updated; a new row is inserted instead, and
    // result prefers it afterwards.
    if (q.next() && !q.value(1).toString().isEmpty()) {
        const qint64 id = q.value(0).toLongLong();
        // Releases the read before the question and the update.
        q.finish();
        if (!replace())
            return Store::Kept;
        QSqlQuery update(m_db);
        if (!run(update, kReplace, {db::text(text), id}, &m_error))
            return Store::Failed;
        // No row changed means the row read above was deleted before the update ran.
        if (update.numRowsAffected() == 0) {
            m_error = QStringLiteral("Запись таблицы %1 удалена.").arg(kTable);
            return Store::Failed;
        }
        return Store::Replaced;
    }
    q.finish();
    QSqlQuery add(m_db);
    if (!run(add, kAdd, {db::text(key), db::text(year), db::text(mode), db::text(text)}, &m_error))
        return Store::Failed;
    return Store::Added;
}

}  // namespace calendar
