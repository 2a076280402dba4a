#include "ParallelLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "db/Database.h"
#include "db/Schema.h"
#include "db/Text.h"
#include "db/Transaction.h"

namespace {

const QString kMoveKey = QStringLiteral("movekey");

QString quotedColumns(const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

bool failed(const QSqlQuery& q, QString* error) {
    if (error)
        *error = db::errorText(q);
    return false;
}

// Inserts one row; `table` and the column names are fixed names of the caller, values are bound.
bool insert(QSqlDatabase& database, const QString& table, const QStringList& columns,
            const QVariantList& values, QString* error) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(database);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, quotedColumns(columns), marks.join(QLatin1Char(',')))))
        return failed(q, error);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec() || failed(q, error);
}

qint64 lastRowId(QSqlDatabase& database) {
    QSqlQuery q(database);
    return q.exec(QStringLiteral("SELECT last_insert_rowid()")) && q.next()
               ? q.value(0).toLongLong()
               : 0;
}

struct Pending {
    qint64 id = 0;
    QString key;
    QVariantList values;  // in the columns of the station QSO record
};

}  // namespace

ParallelLog::ParallelLog(QSqlDatabase log, QString programDir)
    : m_log(std::move(log)), m_programDir(std::move(programDir)) {}

bool ParallelLog::store(const Row& qso, const Row* parallel, QString* error, QString* copyError) {
    qint64 qsoId = 0;
    QString key;
    if (parallel) {
        // A parallel log that cannot be opened (missing folder rights, a foreign file) stops
        // the store before anything is written.
        if (!db::open(m_programDir, db::files::kParallelLog, error).isOpen())
            return false;
    }
    {
        db::Transaction tx(m_log);
        if (!tx.active()) {
            *error = tx.errorText();
            return false;
        }
        QStringList columns;
        QVariantList values;
        for (const auto& [column, value] : qso) {
            columns << column;
            values << db::text(value);
        }
        if (!insert(m_log, QStringLiteral("main.TBLLOG1"), columns, values, error))
            return false;
        qsoId = lastRowId(m_log);
        if (parallel) {
            key = QUuid::createUuid().toString(QUuid::WithoutBraces);
            columns = QStringList{kMoveKey};
            values = QVariantList{key};
            for (const auto& [column, value] : *parallel) {
                columns << column;
                values << db::text(value);
            }
            if (!insert(m_log, QStringLiteral("main.") + db::kPendingParallelTable, columns, values,
                        error))
                return false;
        }
        if (!tx.commit()) {
            *error = tx.errorText();
            return false;
        }
    }
    reached(Step::Stored);
    QString copyText;
    if (complete(&copyText))
        return true;
    if (!parallel) {
        if (copyError)  // rows an earlier store left pending
            *copyError = copyText;
        return true;
    }
    // The parallel log refused the row (a full disk, a lock held too long): the QSO is taken
    // back, so that the operator's retry stores it once. What cannot be taken back stays
    // pending and is copied later.
    switch (takeBack(qsoId, key)) {
        case TakeBack::Done:
            *error = copyText;
            return false;
        case TakeBack::Copied:
            return true;
        case TakeBack::Kept:
            if (copyError)
                *copyError = copyText;
            return true;
    }
    return true;
}

ParallelLog::TakeBack ParallelLog::takeBack(qint64 qsoId, const QString& key) {
    db::Transaction tx(m_log);
    if (!tx.active())
        return TakeBack::Kept;
    QSqlQuery q(m_log);
    if (!q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                       .arg(db::kPendingParallelTable, kMoveKey)))
        return TakeBack::Kept;
    q.bindValue(0, key);
    if (!q.exec())
        return TakeBack::Kept;
    if (!q.next())
        return TakeBack::Copied;  // another program completed it meanwhile
    q.finish();
    // Copied already by another program that stopped before removing it: it stays.
    QSqlDatabase parallel = db::open(m_programDir, db::files::kParallelLog);
    QSqlQuery copied(parallel);
    if (!parallel.isOpen() || !copied.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                                  .arg(db::kCopiedParallelTable, kMoveKey)))
        return TakeBack::Kept;
    copied.bindValue(0, key);
    if (!copied.exec() || copied.next())
        return TakeBack::Kept;
    copied.finish();
    QSqlQuery remove(m_log);
    if (!remove.prepare(QStringLiteral("DELETE FROM main.TBLLOG1 WHERE id = ?")))
        return TakeBack::Kept;
    remove.bindValue(0, qsoId);
    if (!remove.exec())
        return TakeBack::Kept;
    if (!remove.prepare(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::kPendingParallelTable, kMoveKey)))
        return TakeBack::Kept;
    remove.bindValue(0, key);
    if (!remove.exec())
        return TakeBack::Kept;
    return tx.commit() ? TakeBack::Done : TakeBack::Kept;
}

int ParallelLog::pendingRows() {
    QSqlQuery q(m_log);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM ") + db::kPendingParallelTable) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool ParallelLog::complete(QString* error) {
    if (!m_log.isOpen()) {
        *error = db::errorText(m_log);
        return false;
    }
    const int waiting = pendingRows();
    if (waiting == 0)
        return true;
    if (waiting < 0) {
        *error = db::errorText(m_log);
        return false;
    }
    QSqlDatabase parallel = db::open(m_programDir, db::files::kParallelLog, error);
    if (!parallel.isOpen())
        return false;

    // The station log's write lock keeps another program from completing the same rows now.
    db::Transaction logTx(m_log);
    if (!logTx.active()) {
        *error = logTx.errorText();
        return false;
    }
    const QStringList columns = db::stationQsoColumns();
    std::vector<Pending> rows;
    {
        QSqlQuery q(m_log);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT id, %1, %2 FROM %3 ORDER BY id")
                        .arg(kMoveKey, quotedColumns(columns), db::kPendingParallelTable)))
            return failed(q, error);
        while (q.next()) {
            Pending p;
            p.id = q.value(0).toLongLong();
            p.key = db::text(q.value(1));
            for (int c = 0; c < columns.size(); ++c)
                p.values << db::text(q.value(2 + c));
            rows.push_back(std::move(p));
        }
    }
    if (rows.empty())
        return true;

    {
        db::Transaction parallelTx(parallel);
        if (!parallelTx.active()) {
            *error = parallelTx.errorText();
            return false;
        }
        QSqlQuery copied(parallel);
        if (!copied.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                .arg(db::kCopiedParallelTable, kMoveKey)))
            return failed(copied, error);
        for (const Pending& p : rows) {
            copied.bindValue(0, p.key);
            if (!copied.exec())
                return failed(copied, error);
            const bool done = copied.next();
            copied.finish();
            if (done)
                continue;  // copied before the program stopped; only its removal is left
            if (!insert(parallel, QStringLiteral("TBLLOG1"), columns, p.values, error) ||
                !insert(parallel, db::kCopiedParallelTable, {kMoveKey}, {p.key}, error))
                return false;
        }
        // Keys of rows whose pending copy is gone are no longer needed.
        QStringList marks;
        QVariantList keys;
        for (const Pending& p : rows) {
            marks << QStringLiteral("?");
            keys << p.key;
        }
        QSqlQuery stale(parallel);
        if (!stale.prepare(
                QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (%3)")
                    .arg(db::kCopiedParallelTable, kMoveKey, marks.join(QLatin1Char(',')))))
            return failed(stale, error);
        for (int i = 0; i < keys.size(); ++i)
            stale.bindValue(i, keys.at(i));
        if (!stale.exec())
            return failed(stale, error);
        if (!parallelTx.commit()) {
            *error = parallelTx.errorText();
            return false;
        }
    }
    reached(Step::Copied);

    QSqlQuery remove(m_log);
    if (!remove.prepare(
            QStringLiteral("DELETE FROM %1 WHERE id <= ?").arg(db::kPendingParallelTable)))
        return failed(remove, error);
    remove.bindValue(0, rows.back().id);
    if (!remove.exec())
        return failed(remove, error);
    if (!logTx.commit()) {
        *error = logTx.errorText();
        return false;
    }
    reached(Step::Completed);
    return true;
}
