#pragma once

#include <QSqlDatabase>
#include <QString>

// Attaches a second database file to a connection, so that one statement or one transaction
// can read and write both files; detaches it again when it goes out of scope. The path is a
// bound value; the alias is a fixed name of the caller.
class AttachedFile {
public:
    AttachedFile(QSqlDatabase database, const QString& path, const QString& alias);
    ~AttachedFile();
    AttachedFile(const AttachedFile&) = delete;
    AttachedFile& operator=(const AttachedFile&) = delete;

    bool ok() const { return m_ok; }
    QString errorText() const { return m_error; }

private:
    QSqlDatabase m_db;
    QString m_alias;
    bool m_ok = false;
    QString m_error;
};
