#include "db/Database.h"

#include "db/Schema.h"
#include "db/ShippedRows.h"
#include "db/SqlFunctions.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

namespace db {
namespace {

const QString kConnectionPrefix = QStringLiteral("suite-db|");

QString quoteIdentifier(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString columnDefinition(const Column& c) {
    if (c.type == ColumnType::Integer)
        return quoteIdentifier(c.name) + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
    return quoteIdentifier(c.name) + QStringLiteral(" TEXT NOT NULL DEFAULT '' COLLATE NOCASE");
}

bool exec(QSqlDatabase& database, const QString& sql, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(sql)) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return true;
}

QString indexName(const Table& table, const QStringList& columns) {
    return QStringLiteral("idx_%1_%2").arg(table.name, columns.join(QLatin1Char('_')));
}

bool createIndexes(QSqlDatabase& database, const Table& table, QString* error) {
    for (const QStringList& cols : table.indexes) {
        QStringList quoted;
        for (const QString& c : cols)
            quoted << quoteIdentifier(c);
        const QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                .arg(quoteIdentifier(indexName(table, cols)),
                                     quoteIdentifier(table.name), quoted.join(QLatin1String(", ")));
        if (!exec(database, sql, error))
            return false;
    }
    return true;
}

bool ensureTable(QSqlDatabase& database, const Table& table, QString* error) {
    QSqlQuery info(database);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table.name)))) {
        if (error)
            *error = errorText(info.lastError());
        return false;
    }
    QSet<QString> present;
    while (info.next())
        present.insert(info.value(1).toString().toLower());

    if (present.isEmpty()) {
        QStringList defs{QStringLiteral("id INTEGER PRIMARY KEY")};
        for (const Column& c : table.columns)
            defs << columnDefinition(c);
        const QString sql = QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(quoteIdentifier(table.name), defs.join(QLatin1String(", ")));
        if (!exec(database, sql, error) || !createIndexes(database, table, error))
            return false;
        if (!table.shippedRows.isEmpty())
            return insertShippedRows(database, table, error);
        return true;
    }

    // An older file: add what is missing, keep everything it has.
    for (const Column& c : table.columns) {
        if (present.contains(c.name.toLower()))
            continue;
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(quoteIdentifier(table.name), columnDefinition(c));
        if (!exec(database, sql, error))
            return false;
    }
    return createIndexes(database, table, error);
}

// True when the file already has every table, column and index. Looked at before any lock is
// taken, so that opening a file never waits for another program's long write transaction.
bool complete(QSqlDatabase& database, const DatabaseFile& file) {
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='index'")))
        return false;
    QSet<QString> indexes;
    while (q.next())
        indexes.insert(q.value(0).toString());
    for (const Table& table : file.tables) {
        for (const QStringList& cols : table.indexes) {
            if (!indexes.contains(indexName(table, cols).toLower()))
                return false;
        }
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table.name))))
            return false;
        QSet<QString> present;
        while (q.next())
            present.insert(q.value(1).toString().toLower());
        for (const Column& c : table.columns) {
            if (!present.contains(c.name.toLower()))
                return false;
        }
    }
    return true;
}

bool ensureSchema(QSqlDatabase& database, const DatabaseFile& file, QString* error) {
    if (complete(database, file))
        return true;
    // Checked again under the write lock: another program may be creating the same file.
    Transaction tx(database);
    if (!tx.active()) {
        if (error)
            *error = tx.errorText();
        return false;
    }
    for (const Table& table : file.tables) {
        if (!ensureTable(database, table, error))
            return false;  // the transaction rolls back
    }
    if (!tx.commit()) {
        if (error)
            *error = tx.errorText();
        return false;
    }
    return true;
}

}  // namespace

QString errorText(const QSqlError& error) {
    QString text = error.driverText();
    const QString detail = error.databaseText();
    if (!detail.isEmpty() && detail != text)
        text = text.isEmpty() ? detail : text + QStringLiteral(": ") + detail;
    return text.isEmpty() ? error.text() : text;
}

QSqlDatabase openPath(const QString& path, QString* error, const QString& connectionTag) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString name = kConnectionPrefix + connectionTag + QLatin1Char('|') + absolute;
    if (QSqlDatabase::contains(name)) {
        {
            QSqlDatabase existing = QSqlDatabase::database(name, false);
            if (existing.isOpen())
                return existing;
        }  // no handle of our own may be left when the failed connection is removed
        QSqlDatabase::removeDatabase(name);
    }

    const DatabaseFile* file = findFile(QFileInfo(absolute).fileName());
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(absolute);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        database.close();
        return database;
    };
    if (!QFileInfo(absolute).dir().exists())
        return fail(QStringLiteral("Нет папки %1").arg(QFileInfo(absolute).absolutePath()));
    if (!database.open())
        return fail(errorText(database.lastError()));

    const QVariant handle = database.driver()->handle();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (!sqlite || !registerFunctions(sqlite))
        return fail(QStringLiteral("SQL functions could not be registered"));

    QString text;
    QSqlQuery q(database);
    // A file that is not a database shows up here, before anything is written to it.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return fail(errorText(q.lastError()));
    q.finish();
    if (file && !ensureSchema(database, *file, &text))
        return fail(text);
    return database;
}

QSqlDatabase open(const QString& programDir, const QString& fileName, QString* error,
                  const QString& connectionTag) {
    return openPath(QDir(programDir).filePath(fileName), error, connectionTag);
}

void closeAll(const QString& programDir) {
    const QString dir = programDir.isEmpty() ? QString() : QDir(programDir).absolutePath() + '/';
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(kConnectionPrefix))
            continue;
        const QString path = name.section(QLatin1Char('|'), 2);
        if (!dir.isEmpty() && !path.startsWith(dir))
            continue;
        {
            QSqlDatabase database = QSqlDatabase::database(name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

}  // namespace db
