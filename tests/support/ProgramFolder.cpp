/*
 * Gives each test a temporary program folder and scripted services bundled in an AppContext.
 * Helpers run SQL on the folder's files through db::open and check the dialogs asked. Scope guards
 * hold a write transaction, or change db's busy timeout or always-checked size, saving the setting
 * in the constructor and restoring it in the destructor.
 */
#include "ProgramFolder.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "WindowTesting.h"
#include "db/Database.h"

ProgramFolderTest::ProgramFolderTest()
    : ctx{m_dir.path(), clock, dialogs, layout, delay, forms, serialPorts, reportPrinter} {
    forms.setContext(ctx);
}

ProgramFolderTest::~ProgramFolderTest() {
    // Open windows hold connections to the folder's files.
    closeOpenForms();
    // Runs after closeOpenForms, so no window still holds a connection when the folder's
    // connections close.
    db::closeAll(m_dir.path());
}

QSqlDatabase ProgramFolderTest::database(const QString& fileName) {
    QString error;
    QSqlDatabase d = db::open(dir(), fileName, &error);
    EXPECT_TRUE(d.isOpen()) << error.toStdString();
    return d;
}

QSqlQuery ProgramFolderTest::runQuery(const QString& fileName, const QString& sql,
                                      const QVariantList& values) {
    QSqlQuery q(database(fileName));
    const bool prepared = q.prepare(sql);
    EXPECT_TRUE(prepared) << q.lastError().text().toStdString();
    // A failed prepare returns the query unrun, so column() then reads no rows.
    if (!prepared)
        return q;
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q;
}

QStringList ProgramFolderTest::column(const QString& fileName, const QString& sql,
                                      const QVariantList& values) {
    QSqlQuery q = runQuery(fileName, sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString ProgramFolderTest::lastContestQso(const QStringList& fields) {
    // Fields join in SQL: {"ccall", "rstr2"} gives SELECT ccall || '|' || rstr2 FROM tbllog ORDER
    // BY id DESC LIMIT 1, and value(0) yields an empty string when no row exists.
    return column(QStringLiteral("dbcontest.mdb"), "SELECT " +
                                                       fields.join(QStringLiteral(" || '|' || ")) +
                                                       " FROM tbllog ORDER BY id DESC LIMIT 1")
        .value(0);
}

void ProgramFolderTest::exec(const QString& fileName, const QString& sql,
                             const QVariantList& values) {
    runQuery(fileName, sql, values);
}

void ProgramFolderTest::execElsewhere(const QString& fileName, const QString& sql,
                                      const QVariantList& values) {
    QString error;
    QSqlDatabase other = db::open(dir(), fileName, &error, QStringLiteral("another-program"));
    // ASSERT returns from this function on failure, so nothing runs on a connection that did not
    // open.
    ASSERT_TRUE(other.isOpen()) << error.toStdString();
    QSqlQuery q(other);
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

HeldWriteLock::HeldWriteLock(const QString& dir, const QString& fileName) {
    QString error;
    m_db = db::open(dir, fileName, &error, QStringLiteral("held-lock"));
    EXPECT_TRUE(m_db.isOpen()) << error.toStdString();
    QSqlQuery q(m_db);
    // BEGIN IMMEDIATE takes the write lock at once rather than at the first write, so others find
    // the file locked from construction on.
    EXPECT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE"))) << q.lastError().text().toStdString();
}

void HeldWriteLock::release() {
    if (m_db.isOpen()) {
        QSqlQuery q(m_db);
        // release() runs again from the destructor; the second COMMIT finds no transaction, and
        // its result is not checked.
        q.exec(QStringLiteral("COMMIT"));
    }
}

ShortBusyTimeout::ShortBusyTimeout(int milliseconds) : m_saved(db::busyTimeout()) {
    db::setBusyTimeout(milliseconds);
}

ShortBusyTimeout::~ShortBusyTimeout() {
    db::setBusyTimeout(m_saved);
}

void ProgramFolderTest::expectEditsQuestion(PendingEdits::Then then, const QString& reason) {
    const auto asked = dialogs.messages();
    // Exactly one box must have been asked; its text must name `reason` and end with the question
    // for `then`.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Ошибка !!!");
    EXPECT_EQ(asked[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_TRUE(asked[0].text.contains(reason)) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.endsWith(PendingEdits::question(then)))
        << asked[0].text.toStdString();
}

SmallCheckedSize::SmallCheckedSize(qint64 bytes) : m_saved(db::alwaysCheckedSize()) {
    db::setAlwaysCheckedSize(bytes);
}

SmallCheckedSize::~SmallCheckedSize() {
    db::setAlwaysCheckedSize(m_saved);
}

QByteArray ProgramFolderTest::fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}
