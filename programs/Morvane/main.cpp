/*
 * Starts Morvane, unless it was started as a child to read a workbook, in which case it returns
 * that run's exit code before any Qt application exists. Otherwise it builds the shell, opens the
 * logs, print, names, key map, callbook, awards, prefix, region, contest and help databases, and
 * shows frmlog.
 */
#include <QApplication>

#include "ProgramShell.h"
#include "db/Schema.h"
#include "frmlog.h"
#include "ui/ChildMode.h"

int main(int argc, char* argv[]) {
    // Started by itself to read a workbook apart from the windows.
    if (const auto code = childmode::run(argc, argv))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    ProgramShell shell;
    shell.openDatabases({db::files::kStationLog, db::files::kParallelLog, db::files::kPrint,
                         db::files::kNames, db::files::kKeyMap, db::files::kCallbook,
                         db::files::kAwards, db::files::kPrefixes, db::files::kRegions,
                         db::files::kContest, db::files::kHelp});
    shell.context().forms.show<frmlog>();
    return QApplication::exec();
}
