/*
 * Starts Quenta: the shell, then the contest, prefix, region, results, station log and help
 * databases, then the CONTEST window and the event loop.
 */
#include <QApplication>

#include "CONTEST.h"
#include "ProgramShell.h"
#include "db/Schema.h"

using quenta::CONTEST;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenta"));
    ProgramShell shell;
    shell.openDatabases({db::files::kContest, db::files::kPrefixes, db::files::kRegions,
                         db::files::kResults, db::files::kStationLog, db::files::kHelp});
    shell.context().forms.show<CONTEST>();
    return QApplication::exec();
}
