#pragma once

#include <QTemporaryDir>

#include "print/ReportPrinter.h"
#include "serial/RecordingSerialPorts.h"
#include "ui/AppContext.h"
#include "ui/Clock.h"
#include "ui/Delay.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/KeyboardLayout.h"

// A program folder for a benchmark: a temporary folder and the services a window needs, with
// scripted dialogs, a manual clock and no real serial port or printer.
struct BenchProgram {
    BenchProgram() { forms.setContext(ctx); }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    QTemporaryDir dir;
    ManualClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
    ScriptedDialogs dialogs;
    NoKeyboardLayout layout;
    RecordingDelay delay;
    RecordingSerialPorts ports{&delay};
    Forms forms;
    PdfReportPrinter printer{QString()};
    AppContext ctx{dir.path(), clock, dialogs, layout, delay, forms, ports, printer};
};
