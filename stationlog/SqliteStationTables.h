#pragma once

#include <QSqlDatabase>

#include "LogCounts.h"
#include "StationTables.h"
#include "db/SqliteStatement.h"

// The station lookup's tables on the SQLite files; each statement is prepared once.
namespace station {

class SqlitePrefixTable final : public PrefixTable {
public:
    explicit SqlitePrefixTable(QSqlDatabase prefixes) : m_longest(std::move(prefixes)) {}
    std::optional<callsign::PrefixRow> longest(const QString& call) override {
        return m_longest.find(call);
    }
    QString lastError() const override { return m_longest.lastError(); }

private:
    callsign::LongestPrefix m_longest;
};

// One kept statement with one bound value.
class KeptStatement {
public:
    KeptStatement(QSqlDatabase database, const QString& sql);
    // Runs it; true when a row was found (read it, then finish()).
    bool run(const QString& value);
    db::SqliteStatement& statement() { return m_statement; }
    QString lastError() const { return m_error; }

private:
    db::SqliteStatement m_statement;
    QString m_error;
};

class SqliteRegionTable final : public RegionTable {
public:
    explicit SqliteRegionTable(QSqlDatabase regions);
    std::optional<RegionRow> find(const QString& districtKey) override;
    QString lastError() const override { return m_statement.lastError(); }

private:
    KeptStatement m_statement;
};

class SqliteCallbook final : public Callbook {
public:
    explicit SqliteCallbook(QSqlDatabase callbook);
    std::optional<CallbookRow> find(const QString& call) override;
    QString lastError() const override { return m_statement.lastError(); }

    // A new record with these texts.
    bool add(const QString& call, const QString& qth, const QString& nname, const QString& qslvia,
             QString* error);
    // QTH and name of record `id` where given, its QSL route always.
    bool update(qint64 id, const QString& qth, const QString& nname, const QString& qslvia,
                QString* error);

private:
    QSqlDatabase m_db;
    KeptStatement m_statement;
};

class SqliteCountTable final : public CountTable {
public:
    explicit SqliteCountTable(QSqlDatabase log) : m_counts(std::move(log)) {}
    std::optional<CountryCounts> of(const QString& country) override;
    QString lastError() const override { return m_error; }

private:
    LogCounts m_counts;
    QString m_error;
};

}  // namespace station
