#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FailureNotice.h"
#include "db/Text.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korvan {

// Prepared statements of one connection, prepared on first use and kept, so the lookups that run
// on every key release do not parse their SQL again.
class StatementCache {
public:
    // `fileName` names the file in the error texts; `openError` is why the connection is not
    // open, when it is not.
    explicit StatementCache(QSqlDatabase database, QString fileName = {}, QString openError = {})
        : m_db(std::move(database)),
          m_fileName(std::move(fileName)),
          m_openError(std::move(openError)) {}

    // Binds the values in order and executes; nullptr when the statement cannot be prepared or
    // run, with the reason kept for takeError(). The caller reads the rows and calls finish().
    QSqlQuery* run(const QString& sql, const QVariantList& values);
    // Runs the statement and calls `onRow` with each row; false when it could not be run.
    template <class OnRow>
    bool forEachRow(const QString& sql, const QVariantList& values, OnRow&& onRow) {
        QSqlQuery* q = run(sql, values);
        if (!q)
            return false;
        while (q->next())
            onRow(*q);
        q->finish();
        return true;
    }
    // Runs a statement that returns no rows (an insert, an update) on SQLite's own interface:
    // the hot writes skip the driver's binding by name. False when it could not be run.
    bool execute(const QString& sql, const QVariantList& values);
    // Records a failure of the statement `sql`, or one found outside any statement (a commit,
    // a schema step) when `sql` is empty.
    void fail(const QString& reason, const QString& sql = {});

    // The rows of a read, each as its values in column order.
    using Rows = std::vector<QVariantList>;
    // Runs a read and returns its rows (valid until the next call), or nullptr when it could not
    // be run. Inside a snapshot the rows of an identical earlier read are given again while the
    // database is unchanged.
    const Rows* rows(const QString& sql, const QVariantList& values);

    // Reads between openSnapshot() and the matching closeSnapshot() (nested pairs count as one)
    // see the database as one state: a read repeated with the same values gives the rows it gave
    // before, as long as no row was changed on this connection since and no other connection had
    // committed when the snapshot opened. The key releases repeat many reads unchanged.
    void openSnapshot();
    void closeSnapshot();
    // Whether the remembered reads still hold; they are forgotten when this connection changed a
    // row since they were made.
    bool remembering();
    // Counts the times the remembered reads were forgotten: a value kept with the same number
    // describes the database as the reads do.
    quint64 memoryGeneration() const { return m_generation; }
    // A read answered from values kept outside the cache counts as the statement `sql` that
    // would have given them.
    void countAsRead(const QString& sql);
    // Forgets the remembered reads: this connection has just changed the database.
    void forgetReads();

    // A number that changes with every commit another connection makes to the file; nothing
    // when it cannot be read. Reading it is no failure of the lookups.
    std::optional<qint64> dataVersion();

    // The first failure since the last call, as "file: reason"; empty when there was none.
    QString takeError();
    // The statements that failed and those that ran since the last call, for `told` to note.
    // The file's schema version is read only when a statement failed or `told` remembers a
    // failure of the file; where the version changed since such a failure was told, its
    // statements are prepared afresh, and those that prepare are given.
    ReadsDone takeReads(const FailureNotice& told);
    QSqlDatabase database() const { return m_db; }

private:
    // A statement prepared once and kept, with the name of its read made once.
    struct Statement {
        std::unique_ptr<QSqlQuery> query;
        QString name;         // "file|statement"
        bool worked = false;  // since the reads were last taken
    };
    struct Version {
        qint64 dataVersion = -1;   // changes with every commit of another connection
        qint64 totalChanges = -1;  // rows changed on this connection
        bool operator==(const Version&) const = default;
    };
    bool readVersion(Version* version);
    // The number the first row of `sql` gives (a PRAGMA such as "PRAGMA data_version");
    // nothing when it cannot be read or gives no row. Reading it is no read of the lookups: it
    // is neither kept as a failure nor named.
    std::optional<qint64> numberAside(const QString& sql);
    Statement* prepared(const QString& sql);
    // The prepared statement of `sql` with `values` bound, ready to step, and in `statement` the
    // one it belongs to; nullptr when it cannot be prepared or bound. The driver keeps owning it
    // (and finalizes it when it closes).
    sqlite3_stmt* bound(const QString& sql, const QVariantList& values, Statement** statement);
    // Resets a stepped statement; false with the reason kept when `rc` is an error.
    bool done(Statement& statement, sqlite3_stmt* stmt, int rc);
    void worked(Statement& statement);
    // Records a failure of the read `name`.
    void failed(const QString& reason, const QString& name);
    // Whether `sql` prepares on the file's schema as it is now; nothing is kept of it.
    bool preparesAfresh(const QString& sql);
    sqlite3* handle() const;
    qint64 totalChanges() const;
    void forget();

    QSqlDatabase m_db;
    QString m_fileName;
    QString m_openError;
    std::map<QString, Statement> m_statements;
    QString m_error;
    // The reads that failed, and the statements that worked, since the reads were last taken.
    QSet<QString> m_failed;
    std::vector<Statement*> m_worked;

    int m_snapshotDepth = 0;
    bool m_memoryValid = false;
    Version m_version;
    quint64 m_generation = 0;
    struct Remembered {
        Rows rows;
        Statement* statement = nullptr;  // the read that gave them
    };
    QHash<QString, Remembered> m_memory;
    Rows m_scratch;
    // The texts bound to the statement being run, as SQLite reads them.
    std::vector<QByteArray> m_bound;
};

}  // namespace korvan
