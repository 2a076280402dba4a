#pragma once

#include <QDir>
#include <QString>

class Clock;
class Delay;
class Dialogs;
class Forms;
class KeyboardLayout;
class ReportPrinter;
class SerialPorts;

// What every window gets from its program: the program folder that holds the database files,
// and the services that stand in for the platform. Tests build one with scripted services.
struct AppContext {
    QString programDir;
    Clock& clock;
    Dialogs& dialogs;
    KeyboardLayout& keyboardLayout;
    Delay& delay;
    Forms& forms;
    SerialPorts& serialPorts;
    ReportPrinter& reportPrinter;

    QString filePath(const QString& fileName) const { return QDir(programDir).filePath(fileName); }
};
