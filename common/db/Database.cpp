#include "db/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>

#include "db/FileWait.h"
#include "db/Schema.h"
#include "db/ShippedRows.h"
#include "db/SqlFunctions.h"
#include "db/Transaction.h"

namespace db {
namespace {

const QString kConnectionPrefix = QStringLiteral("suite-db|");

// Files up to this size are checked at every open (a few milliseconds); larger ones after an
// unclean end, else in the background after the start.
qint64 g_alwaysCheckedSize = 16 * 1024 * 1024;

int g_busyTimeout = 5000;

// Files opened without their check, and files found damaged after they were opened with the
// message that says so, by absolute path.
std::mutex g_filesMutex;
QSet<QString> g_unchecked;
QHash<QString, QString> g_refused;

// Stands in for the SQLite driver on a connection refused before SQLite saw the file, so that
// the connection's lastError() gives the reason like any other failed open.
class RefusedResult : public QSqlResult {
public:
    explicit RefusedResult(const QSqlDriver* driver) : QSqlResult(driver) {}

protected:
    QVariant data(int) override { return {}; }
    bool isNull(int) override { return true; }
    bool reset(const QString&) override { return false; }
    bool fetch(int) override { return false; }
    bool fetchFirst() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
};

class RefusedDriver : public QSqlDriver {
public:
    explicit RefusedDriver(const QString& reason) : m_reason(reason) {}
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString&, const QString&, const QString&, const QString&, int,
              const QString&) override {
        setOpenError(true);
        setLastError(QSqlError(m_reason, {}, QSqlError::ConnectionError));
        return false;
    }
    void close() override {}
    QSqlResult* createResult() const override { return new RefusedResult(this); }

private:
    QString m_reason;
};

// Read through SQLite's own file layer, never through a descriptor of ours: POSIX drops every
// lock a process holds on a file when it closes any descriptor of it, and this process may
// have the file open already. SQLite knows its open files by device and inode and keeps such a
// descriptor open until its last lock on the file goes.
bool hasSqliteHeader(const QString& path) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return true;  // SQLite says why when it opens the file
    std::unique_ptr<sqlite3_file, decltype(&sqlite3_free)> file(
        static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile)), &sqlite3_free);
    if (!file)
        return true;
    std::memset(file.get(), 0, vfs->szOsFile);
    // Kept until the file is closed: the layer keeps a pointer to the name.
    const QByteArray name = QFile::encodeName(path);
    int flags = 0;
    const int opened = vfs->xOpen(vfs, name.constData(), file.get(),
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags);
    if (opened != SQLITE_OK) {
        if (file->pMethods)
            file->pMethods->xClose(file.get());
        return true;  // unreadable: SQLite says why
    }
    char header[16] = {};
    const int read = file->pMethods->xRead(file.get(), header, sizeof header, 0);
    file->pMethods->xClose(file.get());
    static const char magic[] = "SQLite format 3";  // with its closing zero: 16 bytes
    return read == SQLITE_OK && std::memcmp(header, magic, sizeof header) == 0;
}

// The names of this process's connections carry the absolute path of their file.
QString pathOfConnection(const QString& name) {
    return name.section(QLatin1Char('|'), 2);
}

// True when both paths name one file, whatever their spelling.
bool sameFile(const QString& a, const QString& b) {
    namespace fs = std::filesystem;
    std::error_code failed;
    return fs::equivalent(fs::path(QFile::encodeName(a).toStdString()),
                          fs::path(QFile::encodeName(b).toStdString()), failed);
}

QString damagedText(const QString& path, const QString& damage) {
    // The integrity check heads its first finding with the schema's name; the operator knows
    // the file by its name.
    static const QRegularExpression schemaHeading(
        QStringLiteral("^\\s*\\*\\*\\* in database \\S+ \\*\\*\\*\\s*"));
    const QString finding = QString(damage).remove(schemaHeading).trimmed();
    const QString text = QStringLiteral("Файл %1 поврежден, он не будет изменен")
                             .arg(QDir::toNativeSeparators(path));
    return finding.isEmpty() ? text : text + QStringLiteral(": ") + finding;
}

QString refusedMessage(const QString& path) {
    std::lock_guard lock(g_filesMutex);
    for (auto it = g_refused.cbegin(); it != g_refused.cend(); ++it)
        if (sameFile(it.key(), path))
            return it.value();
    return {};
}

// The connection reads only, and leaves what its WAL holds out of the file when it closes.
bool stopWrites(QSqlDatabase& database, QString* error) {
    const QVariant handle = database.driver()->handle();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (sqlite)
        sqlite3_db_config(sqlite, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    QSqlQuery q(database);
    if (q.exec(QStringLiteral("PRAGMA query_only = 1")))
        return true;
    if (error)
        *error = errorText(q);
    return false;
}

// Runs a step again while it fails because another connection holds the file, for as long as
// the busy timeout.
bool retryBusy(const std::function<bool(QString*)>& step, QString* error) {
    QElapsedTimer clock;
    clock.start();
    std::minstd_rand jitter(static_cast<unsigned>(QRandomGenerator::global()->generate()));
    for (;;) {
        QString text;
        if (step(&text))
            return true;
        if (!isBusyText(text) || clock.elapsed() >= g_busyTimeout) {
            if (error)
                *error = text;
            return false;
        }
        QThread::msleep(5 + jitter() % 20);
    }
}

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
            *error = errorText(q);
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
            *error = errorText(info);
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

// True when a table of the file lacks some of its keyed rows (or cannot tell).
bool keyedRowsMissing(QSqlDatabase& database, const DatabaseFile& file) {
    for (const Table& table : file.tables) {
        const auto missing = missingKeyedRows(database, table, nullptr);
        if (!missing || !missing->rows.empty())
            return true;
    }
    return false;
}

bool ensureSchema(QSqlDatabase& database, const DatabaseFile& file, QString* error) {
    if (complete(database, file) && !keyedRowsMissing(database, file))
        return true;
    // Checked again under the write lock: another program may be creating the same file.
    Transaction tx(database);
    if (!tx.active()) {
        if (error)
            *error = tx.errorText();
        return false;
    }
    for (const Table& table : file.tables) {
        if (!ensureTable(database, table, error) || !insertMissingKeyedRows(database, table, error))
            return false;  // the transaction rolls back
    }
    if (!tx.commit()) {
        if (error)
            *error = tx.errorText();
        return false;
    }
    return true;
}

bool readable(QSqlDatabase& database) {
    QSqlQuery q(database);
    return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
}

// `damage` gets the first problem found, or stays empty.
bool quickCheck(QSqlDatabase& database, QString* damage, QString* error) {
    QSqlQuery q(database);
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        const QString text = errorText(q);
        if (isBusyText(text)) {
            *error = text;
            return false;
        }
        *damage = text;  // "database disk image is malformed" and the like
        return true;
    }
    if (q.next() && q.value(0).toString() != QLatin1String("ok"))
        *damage = q.value(0).toString();
    return true;
}

}  // namespace

QString errorText(const QSqlError& error) {
    QString text = error.driverText();
    const QString detail = error.databaseText();
    if (!detail.isEmpty() && detail != text)
        text = text.isEmpty() ? detail : text + QStringLiteral(": ") + detail;
    return busyAware(text.isEmpty() ? error.text() : text);
}

namespace {

sqlite3* handleOf(const QSqlDriver* driver) {
    const QVariant handle = driver ? driver->handle() : QVariant();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(handle.data())
               : nullptr;
}

// `text` of a statement that failed on the connection `sqlite`, or the refusal's message when
// the statement was a write that the file's refusal stopped.
QString refusedOrAsIs(sqlite3* sqlite, const QString& text) {
    if (!sqlite || !text.contains(QLatin1String("readonly database")))
        return text;
    const char* file = sqlite3_db_filename(sqlite, "main");
    if (!file || !*file)
        return text;
    const QString refused = refusedMessage(QString::fromUtf8(file));
    return refused.isEmpty() ? text : refused;
}

}  // namespace

QString errorText(const QSqlQuery& query) {
    return refusedOrAsIs(handleOf(query.driver()), errorText(query.lastError()));
}

QString errorText(const QSqlDatabase& database) {
    return errorText(database, errorText(database.lastError()));
}

QString errorText(const QSqlDatabase& database, const QString& text) {
    return refusedOrAsIs(database.isOpen() ? handleOf(database.driver()) : nullptr, text);
}

QString errorText(sqlite3* connection, const QString& text) {
    return refusedOrAsIs(connection, text);
}

QString notOpenText(const QString& fileName) {
    return QStringLiteral("Файл %1 не открыт.").arg(fileName);
}

bool isReadOnly(const QSqlDatabase& database) {
    if (!database.isOpen())
        return false;
    const QVariant handle = database.driver()->handle();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    return sqlite && sqlite3_db_readonly(sqlite, "main") == 1;
}

void setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

int busyTimeout() {
    return g_busyTimeout;
}

namespace {

enum class Use {
    Write,  // opened as the programs use it: WAL, tables and columns completed
    Look,   // only looked at: opened read-only and checked; a missing or empty file not at all
};

QSqlDatabase openFile(const QString& path, QString* error, const QString& connectionTag, Use use) {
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
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        database.close();
        return database;
    };
    auto refuse = [&](const QString& text) {
        if (error)
            *error = text;
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        database = QSqlDatabase::addDatabase(new RefusedDriver(text), name);
        database.open();
        return database;
    };
    const QString shown = QDir::toNativeSeparators(absolute);
    const QFileInfo info(absolute);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return refuse(
            QStringLiteral("Нет папки %1").arg(QDir::toNativeSeparators(folder.filePath())));

    // Looked at before SQLite sees the file: with a -wal file beside it SQLite would take any
    // file for a database and rewrite it on close.
    const bool exists = info.exists();
    if (exists && (!info.isFile() || (info.size() > 0 && !hasSqliteHeader(absolute))))
        return refuse(QStringLiteral("Файл %1 не является базой данных программы; он не изменен.")
                          .arg(shown));
    const bool filled = exists && info.size() > 0;
    if (use == Use::Look && !filled)
        return database;  // nothing to look at: a new file would be made there
    const bool readOnly =
        filled && (use == Use::Look || !info.isWritable() || !folder.isWritable());
    if (!filled && !folder.isWritable())
        return refuse(QStringLiteral("Файл %1 нельзя создать: папка только для чтения").arg(shown));
    // A reader without write access leaves an empty -wal behind even when it closes cleanly;
    // only a -wal with content says that a program did not close the file. Its size is read
    // from the folder, the -wal itself is not opened.
    const bool leftOpen = QFileInfo(absolute + QStringLiteral("-wal")).size() > 0;
    const bool checkNow = filled && (leftOpen || info.size() <= g_alwaysCheckedSize);

    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    database.setDatabaseName(absolute);
    database.setConnectOptions(options);
    if (!database.open())
        return fail(errorText(database));
    if (readOnly && !readable(database)) {
        // A folder nobody may write to has no room for the WAL index: read the file as it lies.
        database.close();
        QUrl url = QUrl::fromLocalFile(absolute);
        url.setQuery(QStringLiteral("immutable=1"));
        database.setDatabaseName(url.toString(QUrl::FullyEncoded));
        database.setConnectOptions(options + QStringLiteral(";QSQLITE_OPEN_URI"));
        if (!database.open() || !readable(database))
            return fail(errorText(database));
    }

    const QVariant handle = database.driver()->handle();
    auto* sqlite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (!sqlite || !registerFunctions(sqlite))
        return fail(QStringLiteral("SQL functions could not be registered"));
    // In place of SQLite's own waiting, which the driver set up from the option above.
    installBusyHandler(sqlite, g_busyTimeout);

    QString text;
    // Sorting and grouping stay in memory; the page cache holds the indexes of a large log.
    if (!exec(database, QStringLiteral("PRAGMA temp_store=MEMORY"), &text) ||
        !exec(database, QStringLiteral("PRAGMA cache_size=-65536"), &text))
        return fail(text);

    // A damaged file is found before anything is written to it.
    if (checkNow) {
        QString damage;
        if (!retryBusy([&](QString* e) { return quickCheck(database, &damage, e); }, &text))
            return refuse(QStringLiteral("Файл %1 не удалось проверить: %2").arg(shown, text));
        if (!damage.isEmpty())
            return refuse(damagedText(absolute, damage));
    }
    if (use == Use::Write) {
        std::lock_guard lock(g_filesMutex);
        if (checkNow)
            g_unchecked.remove(absolute);
        else if (filled)
            g_unchecked.insert(absolute);
    }
    if (readOnly)
        return database;
    // Found damaged since the start: read, never written.
    if (!refusedMessage(absolute).isEmpty())
        return stopWrites(database, &text) ? database : fail(text);

    // Another program starting at the same moment may hold the file for its own switch or
    // schema step, and SQLite does not always wait for that by itself.
    if (!retryBusy(
            [&](QString* e) {
                return exec(database, QStringLiteral("PRAGMA journal_mode=WAL"), e);
            },
            &text))
        return fail(text);
    if (file && !retryBusy([&](QString* e) { return ensureSchema(database, *file, e); }, &text))
        return fail(text);
    return database;
}

}  // namespace

QSqlDatabase openPath(const QString& path, QString* error, const QString& connectionTag) {
    return openFile(path, error, connectionTag, Use::Write);
}

bool check(const QString& path, QString* error) {
    QString text;
    QString name;
    bool ok = false;
    {
        QSqlDatabase database = openFile(path, &text, QStringLiteral("look"), Use::Look);
        name = database.connectionName();
        ok = database.isOpen() || text.isEmpty();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok && error)
        *error = text;
    return ok;
}

QSqlDatabase open(const QString& programDir, const QString& fileName, QString* error,
                  const QString& connectionTag) {
    return openPath(QDir(programDir).filePath(fileName), error, connectionTag);
}

QString openAtStart(const QString& programDir, const QStringList& fileNames,
                    QStringList* unchecked) {
    QStringList lines;
    bool readOnly = false;
    for (const QString& name : fileNames) {
        QString error;
        const QSqlDatabase database = open(programDir, name, &error);
        if (!database.isOpen()) {
            lines << name + QStringLiteral(": ") + error;
            continue;
        }
        readOnly = readOnly || isReadOnly(database);
        const QString absolute = QFileInfo(QDir(programDir).filePath(name)).absoluteFilePath();
        std::lock_guard lock(g_filesMutex);
        if (unchecked && g_unchecked.contains(absolute))
            *unchecked << absolute;
    }
    if (readOnly)
        lines.prepend(QStringLiteral("Папка программы %1 открыта только для чтения: "
                                     "изменения не могут быть сохранены.")
                          .arg(QDir::toNativeSeparators(QDir(programDir).absolutePath())));
    return lines.join(QLatin1Char('\n'));
}

void setAlwaysCheckedSize(qint64 bytes) {
    g_alwaysCheckedSize = bytes;
}

qint64 alwaysCheckedSize() {
    return g_alwaysCheckedSize;
}

QString refuseWrites(const QString& path, const QString& damage) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString message = damagedText(absolute, damage);
    {
        std::lock_guard lock(g_filesMutex);
        g_refused.insert(absolute, message);
    }
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(kConnectionPrefix) || !sameFile(pathOfConnection(name), absolute))
            continue;
        QSqlDatabase database = QSqlDatabase::database(name, false);
        if (database.isOpen())
            stopWrites(database, nullptr);
    }
    return message;
}

QString writesRefused(const QString& path) {
    return refusedMessage(path);
}

QString heldFileError(const QString& path) {
    namespace fs = std::filesystem;
    const fs::path file(QFile::encodeName(path).toStdString());
    std::error_code failed;
    if (!fs::exists(file, failed))
        return {};
    QSet<QString> held;
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(kConnectionPrefix))
            held.insert(pathOfConnection(name));
    for (const QString& database : std::as_const(held)) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const fs::path other(QFile::encodeName(database + QLatin1String(suffix)).toStdString());
            if (fs::equivalent(file, other, failed))
                return QStringLiteral("Файл %1 открыт программой как база данных")
                    .arg(QDir::toNativeSeparators(path));
        }
    }
    return {};
}

void closeAll(const QString& programDir) {
    const QString dir = programDir.isEmpty() ? QString() : QDir(programDir).absolutePath() + '/';
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(kConnectionPrefix))
            continue;
        const QString path = pathOfConnection(name);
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
