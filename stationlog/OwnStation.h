#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include <vector>

// The own-station row of dbcontest.mdb (`tbltit`, its first row) as the station log window
// edits it: the own callsign and the own position.
class OwnStation {
public:
    // Field and text.
    using Fields = std::vector<std::pair<QString, QString>>;

    explicit OwnStation(QSqlDatabase contest) : m_contest(std::move(contest)) {}

    // Reads the row; true also when the file has no such row (the first store makes it).
    bool load(QString* error);
    // The text of a field as last read or stored ("" before).
    QString value(const QString& field) const { return m_stored.value(field); }
    // Writes the fields whose text differs from what was read or stored here: the contest
    // loggers edit the same row. A row that has gone, or that the file never had, is made
    // again with every field given. True when nothing needed writing or the write succeeded;
    // false with the reason (also when the file is not open and something was edited).
    bool store(const Fields& fields, QString* error);

private:
    bool findOrMakeRow(QString* error);
    // After the row was made again (`changedOnly` false) every field is written.
    bool write(const Fields& fields, bool changedOnly, QString* error);

    QSqlDatabase m_contest;
    qint64 m_rowId = 0;
    QHash<QString, QString> m_stored;
};
