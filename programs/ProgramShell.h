#pragma once

#include <QStringList>

#include "db/BackgroundCheck.h"
#include "print/ReportPrinter.h"
#include "serial/QtSerialPorts.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"
#include "ui/FileWaitDialog.h"
#include "ui/Forms.h"
#include "ui/KeyboardLayout.h"

// The real services of a program, wired into the context its windows receive.
class ProgramShell {
public:
    // The program folder is the folder of the executable: the database files live beside it.
    ProgramShell();

    AppContext& context() { return m_ctx; }

    // Opens the database files the program reads, creating them with their shipped rows on a
    // first start. Files that cannot be opened, or only for reading, are reported in one
    // message; the program still starts. Large files that were closed cleanly are checked in
    // the background right after; a damaged one is reported then and not written to.
    void openDatabases(const QStringList& fileNames);

private:
    SystemClock m_clock;
    QtDialogs m_dialogs;
    NoKeyboardLayout m_layout;
    SteadyDelay m_delay;
    Forms m_forms;
    QtSerialPorts m_serialPorts;
    DialogReportPrinter m_reportPrinter;
    AppContext m_ctx;
    // A store that waits for a file another program holds says so, and can be given up.
    FileWaitDialog m_fileWait;
    db::BackgroundCheck m_check{[this](const QString& message) {
        m_dialogs.message(nullptr, message, QStringLiteral("Ошибка"), Dialogs::Buttons::Ok);
    }};
};
