#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace db {

// One statement prepared once through Qt's driver and run on SQLite's own interface: the lookups
// that run on every key release bind and step it directly, which skips the driver's binding by
// name and its reading of the result's column description on every run. The driver keeps owning
// the statement and finalizes it when the connection closes.
//
//   SqliteStatement s(database, "SELECT a, b FROM t WHERE c = ?");
//   s.bind(0, value);
//   while (s.step()) ... s.text(0) ...
//   s.finish();  // also when the rows were not all read
class SqliteStatement {
public:
    SqliteStatement(QSqlDatabase database, const QString& sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return m_prepared; }
    int parameterCount() const;

    // Bind the `index`th "?" (from 0) for the next run; a null text binds as ''.
    void bind(int index, const QString& value);
    void bind(int index, qint64 value);
    // As Qt's driver binds it: null as NULL, whole numbers and doubles as numbers, the rest as
    // text.
    void bind(int index, const QVariant& value);
    // Runs the statement on its first call after bind() or finish(), then moves on: true while
    // there is a row to read. False at the end and on an error (then lastError() says why).
    bool step();
    // Ends the run and forgets the values bound, so the statement holds no read open.
    void finish();

    QString text(int column) const;  // '' for NULL
    // The texts of `count` columns from `first`, as text() reads them, and their fingerprint
    // (db::Fingerprint) in `print`.
    QStringList texts(int first, int count, qint64* print) const;
    qint64 integer(int column) const;
    // Empty after a run that worked.
    QString lastError() const { return m_error; }

    // A number that changes whenever the file's contents change: by this connection at once, by
    // other connections and programs as seen from the snapshot of the latest run. Nothing when
    // SQLite cannot say.
    std::optional<quint32> dataVersion();

private:
    sqlite3_stmt* current();

    QSqlQuery m_query;  // owns the statement
    bool m_prepared = false;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<QByteArray> m_bound;  // the texts bound, as SQLite reads them until finish()
    bool m_running = false;
    QString m_error;
};

}  // namespace db
