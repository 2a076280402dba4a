#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace quenta {

// What a QTC block shares over its lines.
struct QtcHeader {
    QString number;  // `rstr1`, as typed
    QString call;    // `ccall`, the station that sent it
    QString time;    // `ttime`
    QString band;    // `bband`
    QString date;    // `ddate`, the clock's date box when stored
};

// One QTC line as the QTC table holds it: its first 14 characters and the rest.
struct QtcRecord {
    QtcHeader header;
    QString ps2;
    QString contr;
    bool operator==(const QtcRecord&) const = default;
};

// The records of a block: one per line from the first on, up to the first empty line (what
// follows an empty line is not a line of the block).
std::vector<QtcRecord> qtcRecords(const QtcHeader& header, const QStringList& lines);

// The QTC table `tbllogTemp` of the contest log. The station log may be attached to the same
// connection, and its QSL blank has the same name but for case: the contest log's own table is
// written by its schema name.
class QtcLog {
public:
    explicit QtcLog(QSqlDatabase contest, QString openError = {})
        : m_db(std::move(contest)), m_openError(std::move(openError)) {}

    // Stores the records together or none of them; false with the reason in `error`.
    bool store(const std::vector<QtcRecord>& records, QString* error);

private:
    QSqlDatabase m_db;
    QString m_openError;
};

}  // namespace quenta
