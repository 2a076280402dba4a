#include <QApplication>

#include "ProgramShell.h"
#include "db/Schema.h"
#include "dxcc1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenta"));
    ProgramShell shell;
    shell.openDatabases({db::files::kContest, db::files::kPrefixes, db::files::kRegions,
                         db::files::kResults, db::files::kStationLog, db::files::kHelp});
    shell.context().forms.show<dxcc1>();
    return QApplication::exec();
}
