/*
 * Starts Korvan: the Qt application, the shell with its real services, the contest, prefix,
 * region, results and station log databases, then the KorvanNew window and the event loop.
 */
#include <QApplication>

#include "KorvanNew.h"
#include "ProgramShell.h"
#include "db/Schema.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    // Built after `app`, because the shell reads the application directory, which needs a
    // QCoreApplication instance.
    ProgramShell shell;
    shell.openDatabases({db::files::kContest, db::files::kPrefixes, db::files::kRegions,
                         db::files::kResults, db::files::kStationLog});
    shell.context().forms.show<KorvanNew>();
    return QApplication::exec();
}
