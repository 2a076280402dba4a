#pragma once

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "print/ReportPrinter.h"
#include "serial/RecordingSerialPorts.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyboardLayout.h"
#include "ui/PendingEdits.h"

// Another program's write transaction on a file, held until release() or destruction, on a
// connection of its own.
class HeldWriteLock {
public:
    HeldWriteLock(const QString& dir, const QString& fileName);
    ~HeldWriteLock() { release(); }
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;
    void release();

private:
    QSqlDatabase m_db;
};

// Connections opened while it lives wait only `milliseconds` for another program's lock.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(int milliseconds = 100);
    ~ShortBusyTimeout();

private:
    int m_saved;
};

// Files larger than `bytes` opened while it lives are checked only after an unclean end (or in
// the background), as the large files of a real station are.
class SmallCheckedSize {
public:
    explicit SmallCheckedSize(qint64 bytes = 4096);
    ~SmallCheckedSize();

private:
    qint64 m_saved;
};

// A fresh program folder for each test, with scripted services in place of the platform.
class ProgramFolderTest : public ::testing::Test {
protected:
    ProgramFolderTest();
    ~ProgramFolderTest() override;

    QString dir() const { return m_dir.path(); }
    // A connection to one of the folder's files, opened (and created) as the programs do.
    QSqlDatabase database(const QString& fileName);
    // Runs a query with bound values and returns the first column of every row.
    QStringList column(const QString& fileName, const QString& sql,
                       const QVariantList& values = {});
    void exec(const QString& fileName, const QString& sql, const QVariantList& values = {});
    // `fields` of the contest log's QSO stored last, joined with "|"; empty without one.
    QString lastContestQso(const QStringList& fields);
    // The same as another program writes: on a connection of its own, which the programs'
    // connections see as a change made elsewhere.
    void execElsewhere(const QString& fileName, const QString& sql,
                       const QVariantList& values = {});
    // Prepares, binds and runs a query; a failure is reported and leaves the query unrun.
    QSqlQuery runQuery(const QString& fileName, const QString& sql,
                       const QVariantList& values = {});
    // The bytes of a file that must be there.
    static QByteArray fileBytes(const QString& path);

    // A window shown through `forms` and active, as the operator finds it.
    template <class T>
    T* showActive() {
        T* w = forms.show<T>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    // The one question about edits that cannot be stored, asked since the last clear: a Yes/No
    // "Ошибка !!!" box that gives `reason` and asks whether to go on as `then` says.
    void expectEditsQuestion(PendingEdits::Then then, const QString& reason);

    QTemporaryDir m_dir;
    ManualClock clock;
    ScriptedDialogs dialogs;
    NoKeyboardLayout layout;
    RecordingDelay delay;
    // Records into the same timeline as `delay`.
    RecordingSerialPorts serialPorts{&delay};
    Forms forms;
    // Prints into print.pdf of the program folder and keeps the pages of the last report.
    PdfReportPrinter reportPrinter{m_dir.filePath(QStringLiteral("print.pdf"))};
    AppContext ctx;
};
