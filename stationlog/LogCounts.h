#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "ui/WorkProgress.h"

namespace db {
class SqliteStatement;
}

// How many different callsigns of a country the station log holds, and how many of them sent a
// QSL. Counting them in TBLLOG1 on every key would read every QSO of the country (a big country
// holds a third of a large log), so dbiaru.mdb keeps the numbers in two tables of its own that
// triggers on TBLLOG1 update in the same transaction as every insert, edit and delete, whichever
// program writes. They are built from the log the first time a file is opened here.
class LogCounts {
public:
    struct Counts {
        int calls = 0;     // different callsigns
        int qslCalls = 0;  // different callsigns with a QSL received (`QSLP` filled)
    };

    // What a window shows while the tables are first built.
    static inline const QString kProgressTitle = QStringLiteral("Журнал");
    static inline const QString kProgressLabel =
        QStringLiteral("Подсчет позывных и QSL журнала...");

    // Creates the count tables and triggers when the file lacks them, or rebuilds them from the
    // log when they were kept by an older build whose merge left them stale; true when they
    // are there. A first build on a large log takes seconds: `progress` hears how far it is.
    static bool ensure(QSqlDatabase database, QString* error, const WorkProgress& progress = {});

    // A country and a callsign, as the log holds them.
    using Key = std::pair<QString, QString>;
    // Counts the QSOs of the given countries and callsigns again, in the file attached to the
    // connection as `schema` ("main" or an alias), after rows of theirs were written on a
    // connection on which triggers do not run (the merge). Runs in the caller's transaction.
    // Does nothing to a file that does not keep counts: they are built when it is opened here.
    static bool recount(QSqlDatabase database, const QString& schema, const QSet<Key>& keys,
                        QString* error);

    explicit LogCounts(QSqlDatabase database);
    ~LogCounts();

    // The counts of one country (compared as the log compares `CONTR`); nothing when the
    // database cannot be read. Asked again for the same country, they are read again only when
    // the file changed since, as far as the connection's latest read has seen (the station log
    // window reads the log's grid first on every key).
    std::optional<Counts> of(const QString& country);
    QString lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    std::unique_ptr<db::SqliteStatement> m_statement;  // prepared on first use
    QString m_error;
    // The last counts read, their country and the file's version they were read from.
    QString m_lastCountry;
    Counts m_lastCounts;
    std::optional<quint32> m_lastVersion;
};
