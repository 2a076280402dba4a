#pragma once

#include "db/Text.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <utility>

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
    // Records a failure found outside run() (a commit, a schema step).
    void fail(const QString& reason);

    // The first failure since the last call, as "file: reason"; empty when there was none.
    QString takeError();
    // Whether a statement ran since the last call.
    bool takeSuccess() { return std::exchange(m_succeeded, false); }
    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
    QString m_fileName;
    QString m_openError;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    QString m_error;
    bool m_succeeded = false;
};

}  // namespace korvan
