#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "db/SqliteStatement.h"

// The country of a callsign by the longest matching prefix of the prefix table `tbldxcc`,
// shared by the station log and the contest loggers.
namespace callsign {

// The fields of a prefix row.
struct PrefixRow {
    QString prf;
    QString strana;
    QString PREF;
    QString kont;
    QString iaru;
    QString cq;
    QString GradN;
    QString Dolg;
    QString GradE;
    QString Shir;
};

class LongestPrefix {
public:
    // Beginnings of a call that are looked for; no prefix row is nearly this long.
    static constexpr int kLongestBeginning = 16;

    explicit LongestPrefix(QSqlDatabase prefixes);

    // The row whose `prf` is the longest beginning of `call` (compared as the table compares,
    // letter case aside) among the rows that name a country; of several rows with that `prf`
    // the first in table order. One statement, run through the index. Nothing when no row
    // matches, the call is empty, or the table cannot be read (then lastError() says why).
    // A call typed on by one character after the last one asked needs only the row of the whole
    // call: the shorter beginnings answered the last time, unless the table changed meanwhile.
    std::optional<PrefixRow> find(const QString& call);
    QString lastError() const { return m_error; }

private:
    std::optional<PrefixRow> run(db::SqliteStatement& statement);
    std::optional<PrefixRow> typedOn(const QString& call, bool* answered);

    db::SqliteStatement m_statement;  // every beginning of the call
    db::SqliteStatement m_whole;      // the call itself
    QString m_error;
    // The last call answered, its row and the table's version it was read from.
    QString m_lastCall;
    std::optional<PrefixRow> m_lastRow;
    std::optional<quint32> m_lastVersion;
};

}  // namespace callsign
