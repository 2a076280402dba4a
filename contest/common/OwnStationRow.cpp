/*
 * Reads and writes the one own-station row of `tbltit` through a StatementCache. rowId() picks the
 * row with the lowest id and inserts a default row when the table is empty, so read() and each
 * store() work on that row by id. The static helpers turn the stored degrees and minutes into a
 * locator or into the exchange's coordinate text.
 */
#include "OwnStationRow.h"

#include <QVariant>

#include "locator/Locator.h"
#include "text/VbText.h"

namespace korvan {

// Nothing when the select or the insert fails; a file with several rows always uses its lowest id.
std::optional<qint64> OwnStationRow::rowId() {
    std::optional<qint64> id;
    const QString first = QStringLiteral("SELECT id FROM tbltit ORDER BY id LIMIT 1");
    if (!m_sql.forEachRow(first, {}, [&](const QSqlQuery& q) { id = q.value(0).toLongLong(); }))
        return std::nullopt;
    if (id)
        return id;
    // A file without its row (emptied elsewhere): the window needs one to bind to.
    QSqlQuery* made = m_sql.run(QStringLiteral("INSERT INTO tbltit DEFAULT VALUES"), {});
    if (!made)
        return std::nullopt;
    id = made->lastInsertId().toLongLong();
    made->finish();
    return id;
}

std::optional<OwnStationRow::Values> OwnStationRow::read() {
    const std::optional<qint64> id = rowId();
    // read() also gives nothing when the select finds no row for the id.
    if (!id)
        return std::nullopt;
    std::optional<Values> values;
    m_sql.forEachRow(
        QStringLiteral("SELECT ccall, contest, GradN, MinN, GradE, MinE FROM tbltit WHERE id = ?"),
        {*id}, [&](const QSqlQuery& q) {
            values = Values{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        });
    return values;
}

bool OwnStationRow::store(const char* sql, const QString& value) {
    const std::optional<qint64> id = rowId();
    if (!id)
        return false;
    QSqlQuery* q = m_sql.run(QString::fromLatin1(sql), {db::text(value), *id});
    if (q)
        q->finish();
    return q != nullptr;
}

bool OwnStationRow::storeCall(const QString& ccall) {
    return store("UPDATE tbltit SET ccall = ? WHERE id = ?", ccall);
}

bool OwnStationRow::storeContest(const QString& name) {
    return storeContestWhole(name.left(25));
}

bool OwnStationRow::storeContestWhole(const QString& title) {
    return store("UPDATE tbltit SET contest = ? WHERE id = ?", title);
}

QString OwnStationRow::locatorOf(const Values& v) {
    // Each position is counted in whole minutes, fraction cut: GradN "55" and MinN "45" give
    // 55*60+45 = 3345.
    const auto latitude = qint64(vb::Val(v.GradN) * 60 + vb::Val(v.MinN));
    const auto longitude = qint64(vb::Val(v.GradE) * 60 + vb::Val(v.MinE));
    return locator::fromMinutes(latitude, longitude).value_or(QString());
}

QString OwnStationRow::coordinatesOf(const Values& v) {
    // Fields are trimmed and zero-padded to two digits ("5" becomes "05"). East degrees are then
    // padded to three, so "37" becomes "037" and the result is "5545N03737O".
    auto two = [](const QString& s) { return s.trimmed().rightJustified(2, u'0'); };
    return two(v.GradN) + two(v.MinN) + u'N' + two(v.GradE).rightJustified(3, u'0') + two(v.MinE) +
           u'O';
}

}  // namespace korvan
