#pragma once

#include "print/ReportPrinter.h"
#include "serial/RecordingSerialPorts.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyboardLayout.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh program folder for each test, with scripted services in place of the platform.
class ProgramFolderTest : public ::testing::Test {
protected:
    ProgramFolderTest();
    ~ProgramFolderTest() override;

    QString dir() const { return m_dir.path(); }
    // A connection to one of the folder's files, opened (and created) as the programs do.
    QSqlDatabase database(const QString& fileName);
    // Runs a query with bound values and returns the first column of every row.
    QStringList column(const QString& fileName, const QString& sql, const QVariantList& values = {});
    void exec(const QString& fileName, const QString& sql, const QVariantList& values = {});
    // Prepares, binds and runs a query; a failure is reported and leaves the query unrun.
    QSqlQuery runQuery(const QString& fileName, const QString& sql, const QVariantList& values = {});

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
