#include "SqliteStationTables.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/Database.h"
#include "db/Text.h"

namespace station {
KeptStatement::KeptStatement(QSqlDatabase database, const QString& sql)
    : m_statement(std::move(database), sql), m_error(m_statement.lastError()) {}

bool KeptStatement::run(const QString& value) {
    if (!m_statement.isPrepared())
        return false;
    m_statement.bind(0, value);
    const bool found = m_statement.step();
    m_error = m_statement.lastError();
    if (!found)
        m_statement.finish();
    return found;
}

SqliteRegionTable::SqliteRegionTable(QSqlDatabase regions)
    : m_statement(std::move(regions),
                  QStringLiteral("SELECT pref, prf, gorod, gradN, dolg, gradE, Shir FROM tblrus "
                                 "WHERE pref = ? ORDER BY id LIMIT 1")) {}

std::optional<RegionRow> SqliteRegionTable::find(const QString& districtKey) {
    if (!m_statement.run(districtKey))
        return std::nullopt;
    db::SqliteStatement& s = m_statement.statement();
    const auto v = [&s](int c) { return s.text(c); };
    RegionRow row{v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
    s.finish();
    return row;
}

SqliteCallbook::SqliteCallbook(QSqlDatabase callbook)
    : m_db(callbook),
      m_statement(
          std::move(callbook),
          QStringLiteral("SELECT id, ccall, fam, nname, otch, indeks, obl, qth, adres, "
                         "telefon, qslvia FROM tblcalbuk WHERE ccall = ? ORDER BY id LIMIT 1")) {}

std::optional<CallbookRow> SqliteCallbook::find(const QString& call) {
    if (!m_statement.run(call))
        return std::nullopt;
    db::SqliteStatement& s = m_statement.statement();
    const auto v = [&s](int c) { return s.text(c); };
    CallbookRow row{s.integer(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10)};
    s.finish();
    return row;
}

namespace {

bool write(QSqlDatabase database, const QString& sql, const QVariantList& values, QString* error) {
    QSqlQuery q(database);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (ok && q.exec())
        return true;
    *error = db::errorText(q);
    return false;
}

}  // namespace

bool SqliteCallbook::add(const QString& call, const QString& qth, const QString& nname,
                         const QString& qslvia, QString* error) {
    return write(
        m_db,
        QStringLiteral("INSERT INTO tblcalbuk (ccall, qth, nname, qslvia) VALUES (?, ?, ?, ?)"),
        {db::text(call), db::text(qth), db::text(nname), db::text(qslvia)}, error);
}

bool SqliteCallbook::update(qint64 id, const QString& qth, const QString& nname,
                            const QString& qslvia, QString* error) {
    return write(
        m_db,
        QStringLiteral("UPDATE tblcalbuk SET qth = CASE WHEN ? <> '' THEN ? ELSE qth END, "
                       "nname = CASE WHEN ? <> '' THEN ? ELSE nname END, qslvia = ? WHERE id = ?"),
        {db::text(qth), db::text(qth), db::text(nname), db::text(nname), db::text(qslvia), id},
        error);
}

std::optional<CountryCounts> SqliteCountTable::of(const QString& country) {
    const auto counts = m_counts.of(country);
    if (!counts) {
        m_error = m_counts.lastError();
        return std::nullopt;
    }
    m_error.clear();
    return CountryCounts{counts->calls, counts->qslCalls};
}

}  // namespace station
