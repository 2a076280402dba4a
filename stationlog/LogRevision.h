#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The revision of the whole station log: every QSO gets the country of the longest prefix row
// that begins its callsign, and a QSO without an own-call tag gets the tag of the own callsign.
// The prefix table is read once; the log is read once and only the QSOs that change are
// written, all in one transaction.
class LogRevision {
public:
    struct Result {
        int rows = 0;      // QSOs of the log
        int changed = 0;   // QSOs written
        QString lastCall;  // callsign of the last QSO in table order, empty for an empty log
    };

    // `log` holds TBLLOG1, `prefixes` the prefix table tbldxcc.
    LogRevision(QSqlDatabase log, QSqlDatabase prefixes);

    // Revises the log for the own callsign `ownCall`. Nothing is changed when it fails; then
    // `error` holds the engine's text.
    std::optional<Result> run(const QString& ownCall, QString* error);

    // The tag the revision gives a QSO without one: the last 3 characters of a 6-character
    // own callsign, the last 2 of a 5-character one, none for any other length.
    static QString tag(const QString& ownCall);

    // Country of the longest prefix row whose `prf` begins `call` (compared without regard to
    // case); empty when no row matches. The first row of a `prf` in table order counts, and a
    // row without a country name is no row. Valid after run() or loadPrefixes().
    QString country(const QString& call) const;
    bool loadPrefixes(QString* error);

private:
    QSqlDatabase m_log;
    QSqlDatabase m_prefixes;
    QHash<QString, QString> m_countries;  // upper-case prf -> strana
    qsizetype m_longest = 0;              // the longest prf
};
