#include "ProgramShell.h"
#include "dxcc1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvan"));
    ProgramShell shell;
    shell.openDatabases({"dbcontest.mdb", "dbdxcc1.mdb", "dbrusdx.mdb", "dbrezultat.mdb", "dbiaru.mdb"});
    shell.context().forms.show<dxcc1>();
    return QApplication::exec();
}
