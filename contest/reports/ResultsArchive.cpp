/*
 * Reads and writes the results archive: tblNazwanie maps contest names to codes, and tblRezus
 * holds results and conditions by code, year and mode. column() runs one prepared query and
 * returns its first column as text, storing a failure in m_error. number() decides whether a code
 * or year text may reach a query. conditionsRows() and resultRows() build BoundRow selections;
 * store() inserts a result after a duplicate check.
 */
#include "ResultsArchive.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace reports {

namespace {

const QString kNames =
    QStringLiteral("SELECT Nazwanie FROM tblNazwanie ORDER BY Nazwanie COLLATE ru");
const QString kCodeOfName = QStringLiteral(
    "SELECT code FROM tblNazwanie WHERE Nazwanie = ? COLLATE ru ORDER BY id LIMIT 1");
// Rows whose rezultat is a single double-quote character are left out of the year and mode lists.
const QString kYears = QStringLiteral(
    "SELECT DISTINCT god FROM tblRezus WHERE code = ? AND rezultat <> '\"' ORDER BY god");
const QString kModes = QStringLiteral(
    "SELECT DISTINCT mmod FROM tblRezus WHERE code = ? AND rezultat <> '\"' ORDER BY mmod");
const QString kAllYears = QStringLiteral("SELECT DISTINCT god FROM tblRezus ORDER BY god");
const QString kAllModes = QStringLiteral("SELECT DISTINCT mmod FROM tblRezus ORDER BY mmod");
const QString kFilledModes =
    QStringLiteral("SELECT DISTINCT mmod FROM tblRezus WHERE mmod <> '' ORDER BY mmod");
// Counts only non-empty results, so a row holding just conditions does not block a new result.
const QString kHasResult = QStringLiteral(
    "SELECT count(*) FROM tblRezus WHERE code = ? AND god = ? AND mmod = ? AND rezultat <> ''");
const QString kInsert = QStringLiteral(
    "INSERT INTO tblRezus (rezultat, code, god, mmod, uslow) VALUES (?, ?, ?, ?, ?)");

// Selects nothing: the clause for a code or year that is not a number.
const QString kNothing = QStringLiteral("0");

}  // namespace

// Only ASCII digits pass, so "-1", "+5" and " 5" are rejected. toLongLong still refuses a digit
// string too long for qint64, such as twenty nines.
std::optional<qint64> ResultsArchive::number(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QStringList ResultsArchive::column(const QString& sql, const QVariantList& values) {
    QSqlQuery q(m_db);
    // Binding is skipped once prepare fails; the error is then taken from the failed query.
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values[i]);
    QStringList out;
    // On failure the list is empty, the same as a query with no rows; only m_error tells them
    // apart.
    if (!ok || !q.exec()) {
        m_error = db::errorText(q);
        return out;
    }
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList ResultsArchive::contestNames() {
    return column(kNames);
}

std::optional<QString> ResultsArchive::codeOfName(const QString& name) {
    // When several rows share a name, the one with the lowest id gives the code.
    const QStringList codes = column(kCodeOfName, {db::text(name)});
    if (codes.isEmpty())
        return std::nullopt;
    return codes.first();
}

QStringList ResultsArchive::years(const QString& code) {
    const auto c = number(code);
    // A code that is not a number returns an empty list without any query.
    return c ? column(kYears, {*c}) : QStringList();
}

QStringList ResultsArchive::modes(const QString& code) {
    const auto c = number(code);
    return c ? column(kModes, {*c}) : QStringList();
}

QStringList ResultsArchive::allYears() {
    return column(kAllYears);
}

QStringList ResultsArchive::allModes(bool filledOnly) {
    return column(filledOnly ? kFilledModes : kAllModes);
}

namespace {

// A row of the contest, year and mode for typed text; or why there can be none.
BoundRow::Selection withNewRow(BoundRow::Selection selection, const QString& code,
                               const QString& year, const QString& mode) {
    // The code is checked first, so code "12a" with year "x" is refused for the code alone.
    const auto c = ResultsArchive::number(code);
    const auto y = ResultsArchive::number(year);
    if (!c)
        selection.refusal = QStringLiteral("Код соревнования должен быть числом: %1").arg(code);
    else if (!y)
        selection.refusal = QStringLiteral("Год должен быть числом: %1").arg(year);
    else
        selection.newRow = {{QStringLiteral("code"), *c},
                            {QStringLiteral("god"), *y},
                            {QStringLiteral("mmod"), db::text(mode)}};
    return selection;
}

}  // namespace

BoundRow::Selection ResultsArchive::conditionsRows(const QString& code, const QString& year,
                                                   const QString& mode) {
    const auto c = number(code);
    // kNothing as the WHERE clause selects no row, but withNewRow can still let typed text make a
    // row.
    BoundRow::Selection rows{kNothing, {}, {}, {}};
    if (c)
        rows = {QStringLiteral("code = ? AND uslow <> ''"), {*c}, {}, {}};
    return withNewRow(rows, code, year, mode);
}

BoundRow::Selection ResultsArchive::resultRows(const QString& code, const QString& year,
                                               const QString& mode) {
    const auto c = number(code);
    const auto y = number(year);
    BoundRow::Selection rows{kNothing, {}, {}, {}};
    if (c && y)
        rows = {QStringLiteral("code = ? AND god = ? AND rezultat <> '' AND mmod = ?"),
                {*c, *y, db::text(mode)},
                {},
                {}};
    return withNewRow(rows, code, year, mode);
}

ResultsArchive::Store ResultsArchive::store(const QString& code, const QString& year,
                                            const QString& mode, const QString& conditions,
                                            const QString& result) {
    const auto c = number(code);
    const auto y = number(year);
    // The conditions text may be empty; the result, mode, code and year may not.
    if (result.isEmpty() || mode.isEmpty() || !y || !c)
        return Store::Missing;
    const QStringList held = column(kHasResult, {*c, *y, mode});
    // count(*) always returns one row, so an empty list here means the query failed.
    if (held.isEmpty())
        return Store::Failed;
    // Another non-empty result for the same code, year and mode counts as a duplicate.
    if (held.first().toLongLong() > 0)
        return Store::Duplicate;
    QSqlQuery q(m_db);
    if (!q.prepare(kInsert)) {
        m_error = db::errorText(q);
        return Store::Failed;
    }
    // The result and mode are bound as given; only the conditions go through db::text.
    const QVariantList values = {result, *c, *y, mode, db::text(conditions)};
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        m_error = db::errorText(q);
        return Store::Failed;
    }
    return Store::Stored;
}

}  // namespace reports
